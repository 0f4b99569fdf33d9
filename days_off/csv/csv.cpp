#include "trellium/days_off/csv/csv.h"

#include <algorithm>

#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

struct CsvRecord {
    // The line on which the record starts, from 1.
    std::size_t line = 0;
    std::vector<std::string> fields;
    // Why the record cannot be read; empty when it can.
    std::string problem;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

class CsvParser {
  public:
    explicit CsvParser(std::string_view text) : text_(text::withoutByteOrderMark(text)) {}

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

    bool atLineEnd() const {
        return at_ == text_.size() || text_[at_] == '\n' ||
               (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ||
               (text_[at_] == '\r' && at_ + 1 == text_.size());
    }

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
                if (at_ < text_.size() && text_[at_] == '"') {
                    field.push_back('"');
                    ++at_;
                    continue;
                }
                return true;
            }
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

// The records of the text. A field in double quotes may hold commas, line ends and doubled quotes
// ("" for one quote); blanks around a field are dropped. Line ends are LF or CRLF, a byte-order
// mark at the start is skipped, and lines holding nothing but blanks are no records. A quote that
// is never closed ends the reading with a record that names the line where it opened.
std::vector<CsvRecord> readCsv(std::string_view text) {
    return CsvParser(text).records();
}

bool holdsDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The problem of one record, or "" when it is a good day off.
std::string problemOf(const CsvRecord& record, DayOff& dayOff) {
    if (!record.problem.empty()) {
        return record.problem;
    }
    if (record.fields.size() > 2) {
        return std::to_string(record.fields.size()) +
               " fields, where a day off is a date and a description (quote a description that "
               "holds a comma)";
    }
    const std::string& date = record.fields[0];
    if (date.empty()) {
        return "the date is missing";
    }
    const auto read =
        date.find('/') != std::string::npos ? dateFromText(date) : dateFromIsoText(date);
    if (!read) {
        return text::inQuotes(text::escapeControls(date)) +
               " is not a date of the calendar (M/D/YYYY or YYYY-MM-DD)";
    }
    dayOff.date = *read;
    dayOff.description = record.fields.size() > 1 ? record.fields[1] : std::string();
    if (!text::isUtf8Text(dayOff.description)) {
        return "the description is not UTF-8 text";
    }
    if (text::holdsControlCharacter(dayOff.description)) {
        return "the description " + text::inQuotes(text::escapeControls(dayOff.description)) +
               " holds a control character (a line break, a tab or the like)";
    }
    return {};
}

}  // namespace

CsvDaysOff readDaysOffCsv(std::string_view text) {
    CsvDaysOff result;
    const std::vector<CsvRecord> records = readCsv(text);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CsvRecord& record = records[i];
        if (i == 0 && record.problem.empty() && !holdsDigit(record.fields[0])) {
            continue;  // the header
        }
        DayOff dayOff;
        if (std::string problem = problemOf(record, dayOff); !problem.empty()) {
            result.problems.push_back({record.line, std::move(problem)});
            continue;
        }
        result.daysOff.push_back(std::move(dayOff));
    }
    return result;
}

std::string csvLine(const DayOff& dayOff) {
    const std::string& text = dayOff.description;
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.front() != '\t' &&
                                         text.back() != ' ' && text.back() != '\t'));
    std::string line = dayOff.date.isoText() + ",";
    if (plain) {
        line += text;
    } else {
        line += '"';
        for (const char c : text) {
            line += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        line += '"';
    }
    return line + "\n";
}

}  // namespace trellium::days_off
