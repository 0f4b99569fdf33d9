#include "tools/workdays/batch_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace trellium::workdays {

namespace {

constexpr std::size_t kReadSize = 64 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Whether more input can be read at once, without waiting.
bool inputWaiting(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

}  // namespace

bool LineReader::fill() {
    if (ended_) {
        return false;
    }
    if (!inputWaiting(fd_)) {
        if (!mayWait_) {
            return false;
        }
        output_.flush();
    }
    // Keep only the unread part, so the buffer never holds more than a line and one read.
    if (start_ > 0) {
        buffer_.erase(0, start_);
        wholeEnd_ = wholeEnd_ > start_ ? wholeEnd_ - start_ : 0;
        start_ = 0;
    }
    const std::size_t size = buffer_.size();
    buffer_.resize(size + kReadSize);
    ssize_t n = 0;
    do {
        n = ::read(fd_, buffer_.data() + size, kReadSize);
    } while (n < 0 && errno == EINTR);
    buffer_.resize(size + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0) {
        error_ = errno;
    }
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    const std::size_t lastEnd = std::string_view(buffer_).substr(size).rfind('\n');
    if (lastEnd != std::string_view::npos) {
        wholeEnd_ = size + lastEnd + 1;
    }
    return true;
}

bool LineReader::next(std::string_view& line) {
    std::size_t scanned = start_;
    for (;;) {
        const std::size_t end = buffer_.find('\n', scanned);
        if (end != std::string::npos) {
            line = std::string_view(buffer_).substr(start_, end - start_);
            start_ = end + 1;
            break;
        }
        if (buffer_.size() - start_ > kLongestLine) {
            // Too long to keep: drop what is there and go on to the line's end.
            dropping_ = true;
            buffer_.clear();
            start_ = 0;
            wholeEnd_ = 0;
        }
        // Filling may move the unread part to the front; the part already searched stays so.
        const std::size_t searched = buffer_.size() - start_;
        if (!fill()) {
            if (error_ != 0 || (start_ == buffer_.size() && !dropping_)) {
                return false;
            }
            line = std::string_view(buffer_).substr(start_);
            start_ = buffer_.size();
            break;
        }
        scanned = start_ + searched;
    }
    tooLong_ = finishLine(line) || dropping_;
    dropping_ = false;
    if (tooLong_) {
        line = {};
    }
    ++number_;
    return true;
}

bool LineReader::finishLine(std::string_view& line) {
    if (line.size() > kLongestLine) {
        line = {};
        return true;
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return false;
}

bool LineReader::holdWaiting(std::size_t least, std::size_t most) {
    if (dropping_) {
        return false;  // a line too long to keep is passed over line by line
    }
    if (wholeEnd_ <= start_) {
        mayWait_ = false;
        while (buffer_.size() - start_ < most && fill()) {
        }
        mayWait_ = true;
    }
    return wholeEnd_ > start_ && wholeEnd_ - start_ >= least;
}

std::string_view LineReader::takeLines(std::size_t& lines) {
    if (wholeEnd_ <= start_) {
        lines = 0;
        return {};
    }
    const std::string_view text = std::string_view(buffer_).substr(start_, wholeEnd_ - start_);
    start_ = wholeEnd_;
    lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    number_ += lines;
    return text;
}

bool WordSplitter::split(std::string_view line, std::string& why) {
    words_.clear();
    std::size_t quotedCount = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            return true;
        }
        if (line[i] != '"') {
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i])) {
                ++i;
            }
            words_.push_back(line.substr(start, i - start));
            continue;
        }
        if (quotedCount == quoted_.size()) {
            quoted_.emplace_back();
        }
        std::string& word = quoted_[quotedCount++];
        word.clear();
        ++i;  // the opening quote
        for (;;) {
            if (i == line.size()) {
                why = "a quote is never closed";
                return false;
            }
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    word.push_back('"');
                    i += 2;
                    continue;
                }
                ++i;  // the closing quote
                break;
            }
            word.push_back(line[i++]);
        }
        if (i < line.size() && !isBlank(line[i])) {
            why = "a closing quote must end its word";
            return false;
        }
        words_.push_back(word);
    }
}

bool Output::flush() {
    if (error_ != 0) {
        buffer_.clear();
        return false;
    }
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
        error_ = errno != 0 ? errno : EIO;
    }
    buffer_.clear();
    if (error_ == 0 && std::fflush(out_) != 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0;
}

ExitStatus readFailure(ConsoleHost& host, int error) {
    host.setLineNumber(0);
    host.report(std::string("cannot read the standard input: ") + std::strerror(error));
    return kFailed;
}

}  // namespace trellium::workdays
