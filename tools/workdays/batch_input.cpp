/*
 * Input is gathered in one buffer whose first wholeEnd_ bytes are complete lines and whose rest is
 * a line still arriving. A caller alternates read(), lines() and takeLines(), and each read
 * appends to the unfinished rest. Splitting a line into words and collecting output share no state
 * with that, but each remembers its first failure and repeats it on later calls.
 */
#include "batch_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace trellium::workdays {

namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

bool LineReader::inputWaiting() const {
    pollfd p{fd_, POLLIN, 0};
    return ended_ || ::poll(&p, 1, 0) > 0;
}

void LineReader::read() {
    if (ended_) {
        return;
    }
    const std::size_t size = buffer_.size();
    buffer_.resize(size + kReadSize);
    ssize_t n = 0;
    do {
        n = ::read(fd_, buffer_.data() + size, kReadSize);
    } while (n < 0 && errno == EINTR);
    buffer_.resize(size + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0) {
        // The line begun is lost with the rest of the input; the whole lines before it stand.
        error_ = errno;
        buffer_.resize(wholeEnd_);
        ended_ = true;
        return;
    }
    if (n == 0) {
        ended_ = true;
        // A cut-off line gets its LF here too; it still has kLongestLine + 1 bytes before it, so
        // finishLine() refuses it.
        if (buffer_.size() > wholeEnd_) {
            buffer_.push_back('\n');
            wholeEnd_ = buffer_.size();
            dropping_ = false;
        }
        return;
    }
    if (dropping_) {
        // The kept bytes end at size, so the erase begins there and stops short of the LF, which
        // must stay to end the line.
        const std::size_t end = buffer_.find('\n', size);
        buffer_.erase(size, (end == std::string::npos ? buffer_.size() : end) - size);
        dropping_ = end == std::string::npos;
    }
    const std::size_t lastEnd = buffer_.rfind('\n');
    if (lastEnd != std::string::npos && lastEnd >= wholeEnd_) {
        wholeEnd_ = lastEnd + 1;
    }
    if (buffer_.size() - wholeEnd_ > kLongestLine + 1) {
        // Enough of the line is kept to be too long; the rest of it is passed over.
        buffer_.resize(wholeEnd_ + kLongestLine + 1);
        dropping_ = true;
    }
}

void LineReader::takeLines() {
    buffer_.erase(0, wholeEnd_);
    wholeEnd_ = 0;
}

bool LineReader::finishLine(std::string_view& line) {
    // Measured with the CR still on: 65536 bytes of text plus a CR make 65537, which is too long.
    if (line.size() > kLongestLine) {
        line = {};
        return true;
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return false;
}

LineWords::Read LineWords::nextQuoted(std::string_view& word, std::string& unquoted) {
    const std::size_t size = line_.size();
    std::size_t i = at_;
    // A quoted word: up to the next quote, which closes it unless another quote follows it.
    const std::size_t start = ++i;
    std::size_t close = line_.find('"', start);
    bool doubled = false;
    // For "a""b" the quote at 2 is followed by another, so the search resumes at 4 and closes at
    // 5. The pair is reduced to one quote below, giving a"b.
    while (close != std::string_view::npos && close + 1 < size && line_[close + 1] == '"') {
        doubled = true;
        close = line_.find('"', close + 2);
    }
    if (close == std::string_view::npos) {
        refused_ = Read::kUnclosedQuote;
        return refused_;
    }
    if (close + 1 < size && !isBlank(line_[close + 1])) {
        refused_ = Read::kQuoteNotEnding;
        return refused_;
    }
    at_ = close + 1;
    word = line_.substr(start, close - start);
    if (doubled) {
        unquoted.clear();
        for (std::size_t j = 0; j < word.size(); ++j) {
            unquoted.push_back(word[j]);
            if (word[j] == '"') {
                ++j;  // the second of the pair
            }
        }
        word = unquoted;
    }
    return Read::kWord;
}

std::string_view LineWords::why(Read read) {
    return read == Read::kUnclosedQuote ? "a quote is never closed"
                                        : "a closing quote must end its word";
}

bool Output::flush() {
    if (error_ != 0) {
        // Dropping the answers keeps the buffer from growing after a failure.
        buffer_.clear();
        return false;
    }
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
        // Zero in error_ means no failure, so EIO stands in when errno was not set.
        error_ = errno != 0 ? errno : EIO;
    }
    // Cleared even after a short write, so no part is written twice.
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
