// The streams of a command: standard input taken a line at a time as it arrives, and answers
// written in large pieces, with every failure to read or write noticed.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console_host.h"
#include "exit_status.h"

namespace trellium::workdays {

// The lines of a file descriptor, read as they come, a piece of whole lines at a time, with
// their line ends (LF or CRLF). A last line without a line end is a line. Memory stays bounded: of
// a line longer than kLongestLine bytes before its LF, only the first kLongestLine + 1 bytes are
// kept, which is enough to tell that it is too long.
class LineReader {
  public:
    static constexpr std::size_t kLongestLine = 64 * 1024;

    // A line as it stands before its LF made what the batch answers: without its CR, or empty
    // when it is too long to keep. Whether it is too long. Every line of a batch, however it is
    // read, goes through this one rule.
    static bool finishLine(std::string_view& line);

    explicit LineReader(int fd) : fd_(fd) {}

    int fd() const { return fd_; }
    // Whether a read would not wait: input is waiting, or its end or an error is there to be seen.
    bool inputWaiting() const;
    // Reads once, waiting for input when none is there. The whole lines it completes join lines();
    // at the end of the input a last line without a line end is given one.
    void read();
    // Whether the input has ended or could not be read; nothing more comes.
    bool ended() const { return ended_; }
    // The whole lines read and not yet taken, each with its LF.
    std::string_view lines() const { return std::string_view(buffer_).substr(0, wholeEnd_); }
    // Drops lines(), once they are answered.
    void takeLines();
    // 0, or the errno of a failed read.
    int readError() const { return error_; }

  private:
    int fd_;
    // lines(), then the beginning of a line whose LF has not come.
    std::string buffer_;
    std::size_t wholeEnd_ = 0;
    // Within a line too long to keep, whose rest is passed over up to its LF.
    bool dropping_ = false;
    bool ended_ = false;
    int error_ = 0;
};

// The words of a line, read one after another where they stand, separated by blanks or tabs. A
// word in double quotes may hold blanks or be empty, and "" inside it stands for one quote.
class LineWords {
  public:
    enum class Read {
        kWord,
        kEnd,             // no more words
        kUnclosedQuote,   // a quote is never closed
        kQuoteNotEnding,  // a closing quote is followed by more than a blank
    };

    explicit LineWords(std::string_view line) : line_(line) {}

    // Reads the next word into `word`: a view into the line, or, for a quoted word that holds "",
    // into `unquoted`, which is overwritten. Once a read gives other than kWord, every read does.
    Read next(std::string_view& word, std::string& unquoted) {
        if (refused_ != Read::kWord) {
            return refused_;
        }
        const std::size_t size = line_.size();
        std::size_t i = at_;
        while (i < size && isBlank(line_[i])) {
            ++i;
        }
        at_ = i;
        if (i == size) {
            return Read::kEnd;
        }
        if (line_[i] == '"') {
            return nextQuoted(word, unquoted);
        }
        while (i < size && !isBlank(line_[i])) {
            ++i;
        }
        word = std::string_view(line_.data() + at_, i - at_);
        at_ = i;
        return Read::kWord;
    }
    // The reason a line is refused for a read that gave kUnclosedQuote or kQuoteNotEnding.
    static std::string_view why(Read read);

    // Whether a line of eight to sixteen bytes holds no blank, tab or quote, and so is one word
    // as it stands: its first eight and its last eight bytes are looked at in two steps. Most
    // lines of a batch are one date of that size; false for any other line, which is read word
    // by word.
    static bool isOneWord(std::string_view line) {
        const std::size_t n = line.size();
        if (n < 8 || n > 16) {
            return false;
        }
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::memcpy(&head, line.data(), 8);
        std::memcpy(&tail, line.data() + n - 8, 8);
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        // Taking one from every byte of v sets the high bit of a zero byte, which is clear in v:
        // what this leaves is not zero exactly when some byte of v is.
        const auto zeroHighs = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
        // The bytes that isBlank() and a quote stand for. The masks are joined as numbers, not as
        // truth values, so that the test stays one run of arithmetic without a branch.
        const auto highsOf = [&zeroHighs](std::uint64_t v) {
            return zeroHighs(v ^ (kOnes * ' ')) | zeroHighs(v ^ (kOnes * '\t')) |
                   zeroHighs(v ^ (kOnes * '"'));
        };
        return (highsOf(head) | highsOf(tail)) == 0;
    }

  private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }
    // next() for the quoted word that begins at at_.
    Read nextQuoted(std::string_view& word, std::string& unquoted);

    std::string_view line_;
    std::size_t at_ = 0;
    Read refused_ = Read::kWord;
};

// The first N words of a batch line, read as LineWords reads them, so that every batch takes the
// same words from the same line: blanks and tabs between words, double quotes around a word that
// holds blanks or is empty, "" for a quote inside one. The words past the N-th are read only to
// be counted and to find a quote out of place, which refuses the whole line. The storage is kept
// from line to line, so that a line costs no new storage: a word is a view into the line, or into
// the reader's own storage for a quoted word that holds "", and lasts until the next line.
//
//   FirstWords<2> words;
//   words.read("5/8/1995 \"two words\" x");  // true; count() 3, words[1] "two words"
template <std::size_t N>
class FirstWords {
  public:
    // Reads the line; false when a quote is never closed or a closing quote is followed by more
    // than a blank, with the reason in why().
    bool read(std::string_view line) {
        count_ = 0;
        why_ = {};
        if (LineWords::isOneWord(line)) {
            words_[0] = line;
            count_ = 1;
            return true;
        }
        LineWords reader(line);
        for (;;) {
            std::string_view word;
            const LineWords::Read read = reader.next(word, count_ < N ? unquoted_[count_] : spare_);
            if (read == LineWords::Read::kEnd) {
                return true;
            }
            if (read != LineWords::Read::kWord) {
                why_ = LineWords::why(read);
                return false;
            }
            if (count_ < N) {
                words_[count_] = word;
            }
            ++count_;
        }
    }
    // How many words the line holds, all of them counted.
    std::size_t count() const { return count_; }
    // The first min(count(), N) words.
    const std::string_view* data() const { return words_.data(); }
    std::string_view operator[](std::size_t i) const { return words_[i]; }
    std::string_view why() const { return why_; }

  private:
    std::array<std::string_view, N> words_;
    std::array<std::string, N> unquoted_;
    std::string spare_;
    std::size_t count_ = 0;
    std::string_view why_;
};

// Answers collected and written in large pieces, of about a megabyte when a batch has that many
// waiting: the kernel takes less time over each byte of a larger write. A write that fails is
// remembered: failed() tells, and nothing more is written.
class Output {
  public:
    explicit Output(std::FILE* out) : out_(out) { buffer_.reserve(kFlushSize + 4096); }
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void append(std::string_view text) {
        buffer_.append(text);
        flushIfFull();
    }
    // What is collected and not yet written, for answers that are put straight into it; once it
    // has grown large, flushIfFull() writes it.
    std::string& collected() { return buffer_; }
    void flushIfFull() {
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
    static constexpr std::size_t kFlushSize = 1 << 20;
    std::FILE* out_;
    std::string buffer_;
    int error_ = 0;
};

// Reports, on one line, that standard input could not be read; the status of that failure.
ExitStatus readFailure(ConsoleHost& host, int error);

}  // namespace trellium::workdays
