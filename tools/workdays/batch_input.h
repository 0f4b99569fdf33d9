// The input and output of a batch: all of standard input read at once, taken a line at a time,
// and the answers collected in one buffer.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trellium::workdays {

// Everything that can be read from the file descriptor, to its end.
std::string readAll(int fd);

// The lines of a text, without their line ends (LF or CRLF). A last line without a line end is a
// line; the empty text has none.
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    // The next line, or false at the end of the text.
    bool next(std::string_view& line);
    // The number of the line last returned, from 1.
    std::size_t number() const { return number_; }

  private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

// The words of a line, separated by blanks or tabs. A word in double quotes may hold blanks or be
// empty, and "" inside it stands for one quote. nullopt, with the reason in `why`, when a quote is
// never closed or a closing quote is followed by more than a blank.
std::optional<std::vector<std::string>> splitWords(std::string_view line, std::string& why);

// Answers collected and written in large pieces.
class Output {
  public:
    explicit Output(std::FILE* out) : out_(out) { buffer_.reserve(kFlushSize + 4096); }
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void append(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= kFlushSize) {
            flush();
        }
    }
    void flush();

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;
    std::FILE* out_;
    std::string buffer_;
};

}  // namespace trellium::workdays
