/*
 * Splits a text into CSV records in one forward pass over a view of the caller's text. records()
 * steps over blank lines and has nextRecord() read every other record field by field, the first
 * character after blanks deciding between the quoted and the unquoted reader. They all share one
 * position and one line count. A malformed record comes back with its problem set rather than as
 * an exception, so after a misplaced closing quote the reading goes on with the next line.
 */
#include "csv_reader.h"

namespace trellium::workdays {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

class CsvParser {
  public:
    explicit CsvParser(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            text_.remove_prefix(3);
        }
    }

    std::vector<CsvRecord> records() {
        std::vector<CsvRecord> records;
        while (at_ < text_.size()) {
            if (restOfLineIsBlank()) {
                skipLine();
                continue;
            }
            CsvRecord record = nextRecord();
            const bool unclosed = record.problem == kUnclosed;
            records.push_back(std::move(record));
            if (unclosed) {
                break;
            }
        }
        return records;
    }

  private:
    static constexpr std::string_view kUnclosed = "a quote opened on this line is never closed";

    // A CR counts as a line end only before an LF or as the very last character; anywhere else it
    // belongs to the field.
    bool atLineEnd() const {
        return at_ == text_.size() || text_[at_] == '\n' ||
               (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ||
               (text_[at_] == '\r' && at_ + 1 == text_.size());
    }

    // Looks ahead without moving at_. A comma is not blank, so a line holding only "," is a record
    // of two empty fields.
    bool restOfLineIsBlank() const {
        std::size_t i = at_;
        while (i < text_.size() && (isBlank(text_[i]) || text_[i] == '\r')) {
            ++i;
        }
        return i == text_.size() || text_[i] == '\n';
    }

    // Past the end of the current line, the line end included.
    void skipLine() {
        while (at_ < text_.size() && text_[at_] != '\n') {
            ++at_;
        }
        if (at_ < text_.size()) {
            ++at_;
        }
        ++line_;
    }

    void skipBlanks() {
        while (at_ < text_.size() && isBlank(text_[at_])) {
            ++at_;
        }
    }

    CsvRecord nextRecord() {
        CsvRecord record;
        record.line = line_;
        for (;;) {
            skipBlanks();
            std::string field;
            if (at_ < text_.size() && text_[at_] == '"') {
                if (!readQuoted(field)) {
                    record.problem = kUnclosed;
                    at_ = text_.size();
                    return record;
                }
                skipBlanks();
                if (!atLineEnd() && text_[at_] != ',') {
                    record.problem = "a closing quote must end its field";
                    skipLine();
                    return record;
                }
            } else {
                readUnquoted(field);
            }
            // Stored before the line end is tested, so "a," gives two fields: the comma starts
            // another round, which reads an empty one.
            record.fields.push_back(std::move(field));
            if (atLineEnd()) {
                skipLine();
                return record;
            }
            ++at_;  // the comma
        }
    }

    // From the opening quote to the closing one; false when the text ends first.
    bool readQuoted(std::string& field) {
        ++at_;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                // at_ is already past the quote just read. In "a""b" the second quote is followed
                // by a third, so one quote is stored and both are consumed; the last has no such
                // follower and closes the field.
                if (at_ < text_.size() && text_[at_] == '"') {
                    field.push_back('"');
                    ++at_;
                    continue;
                }
                return true;
            }
            // skipLine() counts one line per record, so line ends inside quotes are counted here;
            // otherwise later records would carry too low a number.
            if (c == '\n') {
                ++line_;
            }
            field.push_back(c);
        }
        return false;
    }

    void readUnquoted(std::string& field) {
        while (!atLineEnd() && text_[at_] != ',') {
            field.push_back(text_[at_++]);
        }
        while (!field.empty() && isBlank(field.back())) {
            field.pop_back();
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

}  // namespace

std::vector<CsvRecord> readCsv(std::string_view text) {
    return CsvParser(text).records();
}

}  // namespace trellium::workdays
