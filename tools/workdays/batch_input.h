// The streams of a command: standard input taken a line at a time as it arrives, and answers
// written in large pieces, with every failure to read or write noticed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/workdays/console_host.h"
#include "tools/workdays/exit_status.h"

namespace trellium::workdays {

class Output;

// The lines of a file descriptor, read as they come, without their line ends (LF or CRLF). A
// last line without a line end is a line. Memory stays bounded: a line of more than kLongestLine
// bytes before its LF is not kept; it comes back empty, marked too long.
class LineReader {
  public:
    static constexpr std::size_t kLongestLine = 64 * 1024;

    // A line as it stands before its LF made what the reader returns: without its CR, or empty
    // when it is too long to keep. Whether it is too long. Every line of a batch, however it is
    // read, goes through this one rule.
    static bool finishLine(std::string_view& line);

    // Before it waits for more input, the reader flushes the output, so that a script that writes
    // one line and waits for its answer gets it.
    LineReader(int fd, Output& output) : fd_(fd), output_(output) {}

    // The next line, or false at the end of the input or when it could not be read.
    bool next(std::string_view& line);
    // Whether at least `least` bytes of whole lines are held. When none is held, it first reads
    // what input is waiting, without waiting for more, up to about `most` bytes; while whole lines
    // are held it reads nothing, so lines answered one at a time cost no look at the input each.
    bool holdWaiting(std::size_t least, std::size_t most);
    // Hands over all the whole lines held, line ends included, as one text that stays valid
    // until the reader is next used; they count as read (number() moves on by `lines`).
    std::string_view takeLines(std::size_t& lines);

    // The number of the line last returned, from 1.
    std::size_t number() const { return number_; }
    // Whether the line last returned was longer than kLongestLine (it is then empty).
    bool tooLong() const { return tooLong_; }
    // 0, or the errno of a failed read.
    int readError() const { return error_; }

  private:
    // More bytes into the buffer; false at the end or on an error.
    bool fill();

    int fd_;
    Output& output_;
    std::string buffer_;
    std::size_t start_ = 0;
    // One past the last line end in the buffer; no more than start_ when no whole line is held.
    std::size_t wholeEnd_ = 0;
    std::size_t number_ = 0;
    bool tooLong_ = false;
    // Within a line too long to keep, whose rest is being passed over.
    bool dropping_ = false;
    bool ended_ = false;
    bool mayWait_ = true;
    int error_ = 0;
};

// The words of one line after another, separated by blanks or tabs. A word in double quotes may
// hold blanks or be empty, and "" inside it stands for one quote. The storage is kept from line to
// line so that a line costs no new storage: a word is a view into the line, or into the
// splitter's own storage for a quoted word, and lasts until the next split.
class WordSplitter {
  public:
    // False, with the reason in `why`, when a quote is never closed or a closing quote is
    // followed by more than a blank.
    bool split(std::string_view line, std::string& why);
    const std::vector<std::string_view>& words() const { return words_; }

  private:
    std::vector<std::string_view> words_;
    std::vector<std::string> quoted_;
};

// Answers collected and written in large pieces. A write that fails is remembered: failed()
// tells, and nothing more is written.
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
    // Writes what is collected and flushes the stream; false once any write has failed.
    bool flush();
    bool failed() const { return error_ != 0; }
    // The errno of the failed write.
    int error() const { return error_; }

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;
    std::FILE* out_;
    std::string buffer_;
    int error_ = 0;
};

// Reports, on one line, that standard input could not be read; the status of that failure.
ExitStatus readFailure(ConsoleHost& host, int error);

}  // namespace trellium::workdays
