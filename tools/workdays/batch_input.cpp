#include "batch_input.h"

#include <unistd.h>

#include <cerrno>

namespace trellium::workdays {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string readAll(int fd) {
    std::string text;
    std::size_t size = 0;
    for (;;) {
        if (text.size() - size < 65536) {
            text.resize(text.size() * 2 + 65536);
        }
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n > 0) {
            size += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    text.resize(size);
    return text;
}

bool Lines::next(std::string_view& line) {
    if (rest_.empty()) {
        return false;
    }
    const auto end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    ++number_;
    return true;
}

std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& why) {
    std::vector<std::string> words;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            return words;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && !isBlank(line[i])) {
                word.push_back(line[i++]);
            }
            words.push_back(std::move(word));
            continue;
        }
        ++i;  // the opening quote
        for (;;) {
            if (i == line.size()) {
                why = "a quote is never closed";
                return std::nullopt;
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
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
}

void Output::flush() {
    if (!buffer_.empty()) {
        std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
        buffer_.clear();
    }
    std::fflush(out_);
}

}  // namespace trellium::workdays
