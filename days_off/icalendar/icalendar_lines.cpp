#include "icalendar_lines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "trellium/text/text.h"
#include "trellium/text/windows_1252.h"

namespace trellium::days_off {

namespace {

// A content line longer than this is no calendar line but a fault (or an attack on memory).
constexpr std::size_t kLongestLine = 64 * 1024;

constexpr const char* kNotICalendar = "not an iCalendar file: it must begin with BEGIN:VCALENDAR";

// The text handed to libical's parser in the pieces it asks for, never more than one physical
// line at a time, noting on which physical line each piece begins. libical reads one piece
// ahead of the content line it returns (to see whether the next line continues it), so the
// content line returned by a call begins with the piece that was read last before the call.
class LineFeed {
  public:
    explicit LineFeed(std::string_view text) : text_(text::withoutByteOrderMark(text)) {}

    static char* next(char* buffer, std::size_t size, void* self) {
        return static_cast<LineFeed*>(self)->fill(buffer, size);
    }
    // The physical line, from 1, on which the piece read last begins; 0 before the first.
    std::size_t lineOfLastPiece() const { return pieceLine_; }

  private:
    char* fill(char* buffer, std::size_t size) {
        if (at_ >= text_.size() || size < 2) {
            return nullptr;
        }
        if (atLineStart_) {
            ++line_;
            atLineStart_ = false;
        }
        pieceLine_ = line_;
        std::size_t n = 0;
        while (n + 1 < size && at_ < text_.size()) {
            const char c = text_[at_++];
            buffer[n++] = c;
            if (c == '\n') {
                atLineStart_ = true;
                break;
            }
        }
        buffer[n] = '\0';
        return buffer;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 0;
    bool atLineStart_ = true;
    std::size_t pieceLine_ = 0;
};

// A line as a message quotes it: its first 60 bytes or so, cut between characters.
std::string quoted(std::string_view line) {
    constexpr std::size_t kShown = 60;
    if (line.size() <= kShown) {
        return '"' + text::escapeControls(line) + '"';
    }
    std::size_t cut = kShown;
    // A byte 10xxxxxx continues a character; the cut goes before the byte that begins it.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return '"' + text::escapeControls(line.substr(0, cut)) + "...\"";
}

// While lines are fed to the parser, a malformed line is a value the parser notes, never a
// fatal error, as in libical's own icalparser_parse().
class MalformedDataNoted {
  public:
    MalformedDataNoted() : before_(icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR)) {
        icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
    }
    ~MalformedDataNoted() { icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, before_); }
    MalformedDataNoted(const MalformedDataNoted&) = delete;
    MalformedDataNoted& operator=(const MalformedDataNoted&) = delete;

  private:
    icalerrorstate before_;
};

// A content line cut into its parts: NAME *(";" param) ":" value.
struct ContentLine {
    std::string name;  // in upper case
    std::string_view value;
};

// The name and value of a content line, or nullopt for a line that is none: its name must be
// letters, digits and dashes, followed by its parameters or its value; a colon inside a
// parameter's quotes ends nothing.
std::optional<ContentLine> contentLineOf(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() &&
           (std::isalnum(static_cast<unsigned char>(line[at])) != 0 || line[at] == '-')) {
        ++at;
    }
    if (at == 0 || at == line.size() || (line[at] != ';' && line[at] != ':')) {
        return std::nullopt;
    }
    ContentLine content{std::string(line.substr(0, at)), {}};
    std::transform(content.name.begin(), content.name.end(), content.name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    bool quoted = false;
    for (; at < line.size(); ++at) {
        if (line[at] == '"') {
            quoted = !quoted;
        } else if (line[at] == ':' && !quoted) {
            content.value = line.substr(at + 1);
            while (!content.value.empty() &&
                   (content.value.back() == '\r' || content.value.back() == '\n')) {
                content.value.remove_suffix(1);
            }
            return content;
        }
    }
    return std::nullopt;
}

// The components the reader needs, each inside the one before it.
bool isNeededComponent(std::string_view parent, std::string_view name) {
    return (parent.empty() && name == "VCALENDAR") ||
           (parent == "VCALENDAR" && (name == "VEVENT" || name == "VTIMEZONE")) ||
           (parent == "VTIMEZONE" && (name == "STANDARD" || name == "DAYLIGHT"));
}

// The properties the reader needs in each of those components.
bool isNeededProperty(std::string_view component, std::string_view name) {
    static constexpr std::array<std::string_view, 13> kOfEvent{
        "UID",    "DTSTART", "DTEND",         "DURATION", "RRULE",       "EXRULE",     "RDATE",
        "EXDATE", "STATUS",  "RECURRENCE-ID", "SUMMARY",  "DESCRIPTION", "CATEGORIES",
    };
    static constexpr std::array<std::string_view, 6> kOfZonePart{
        "DTSTART", "TZOFFSETFROM", "TZOFFSETTO", "RRULE", "RDATE", "TZNAME",
    };
    const auto holds = [name](const auto& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (component == "VEVENT") {
        return holds(kOfEvent);
    }
    if (component == "VTIMEZONE") {
        return name == "TZID";
    }
    return (component == "STANDARD" || component == "DAYLIGHT") && holds(kOfZonePart);
}

// A component the file has begun and not ended: its name, whether libical is given it, and,
// when it is, its place in beginLines.
struct OpenComponent {
    std::string name;
    bool given;
    std::size_t index;
};

class LineParser {
  public:
    explicit LineParser(std::string_view text) : feed_(text), parser_(icalparser_new()) {
        icalparser_set_gen_data(parser_.get(), &feed_);
    }

    ParsedFile parse() {
        const MalformedDataNoted noted;
        std::size_t startOfNext = feed_.lineOfLastPiece();
        for (;;) {
            BufferPtr line(icalparser_get_line(parser_.get(), LineFeed::next));
            const std::size_t number = startOfNext;
            startOfNext = feed_.lineOfLastPiece();
            if (!line) {
                break;
            }
            const std::string_view text = line.get();
            if (text::trimmed(text).find_first_not_of("\r\n") == std::string_view::npos) {
                continue;
            }
            if (text.size() > kLongestLine) {
                problem(number, "the line is longer than 65536 bytes");
                return std::move(parsed_);
            }
            if (!take(number, text)) {
                return std::move(parsed_);
            }
        }
        if (first_) {
            problem(1, kNotICalendar);
        } else if (!open_.empty()) {
            problem(beginOf_.back(),
                    "the component that begins here is never ended: the file ends before its END");
        }
        return std::move(parsed_);
    }

  private:
    void problem(std::size_t line, std::string text) {
        parsed_.problems.push_back({line, std::move(text)});
    }

    // False when the file can be read no further.
    bool take(std::size_t number, std::string_view text) {
        const auto content = contentLineOf(text);
        const bool begins = content && content->name == "BEGIN";
        if (first_) {
            first_ = false;
            if (!begins || text::lowered(content->value) != "vcalendar") {
                problem(number, kNotICalendar);
                return false;
            }
        }
        if (!content) {
            badLine(number, text);
        } else if (begins) {
            begin(number, text, *content);
        } else if (content->name == "END") {
            end(number, text, *content);
        } else if (open_.empty()) {
            badLine(number, text);
        } else if (open_.back().given) {
            property(number, text, *content);
        }
        return true;
    }

    void badLine(std::size_t number, std::string_view text) {
        problem(number, quoted(text) + " cannot be read as a line of iCalendar");
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->given) {
                parsed_.holdsBadLine[it->index] = true;
                break;
            }
        }
    }

    void begin(std::size_t number, std::string_view text, const ContentLine& content) {
        std::string name(content.value);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (open_.empty() && name != "VCALENDAR") {
            problem(number, "this component lies outside of any VCALENDAR");
        }
        const bool parentGiven = open_.empty() || open_.back().given;
        const bool given =
            parentGiven && isNeededComponent(open_.empty() ? "" : open_.back().name, name);
        open_.push_back({name, given, parsed_.beginLines.size()});
        beginOf_.push_back(number);
        if (given) {
            parsed_.beginLines.push_back(number);
            parsed_.holdsBadLine.push_back(false);
            give(number, text);
        }
    }

    void end(std::size_t number, std::string_view text, const ContentLine& content) {
        if (open_.empty() || text::lowered(open_.back().name) != text::lowered(content.value)) {
            badLine(number, text);
            return;
        }
        const bool given = open_.back().given;
        open_.pop_back();
        beginOf_.pop_back();
        if (given) {
            give(number, text);
        }
    }

    void property(std::size_t number, std::string_view text, const ContentLine& content) {
        const std::string& component = open_.back().name;
        if (component == "VCALENDAR" && content.name == "X-WR-TIMEZONE") {
            if (!parsed_.calendarZone) {
                parsed_.calendarZone = std::string(text::trimmed(content.value));
            }
            return;
        }
        if (!isNeededProperty(component, content.name) ||
            (content.value.empty() && isText(content.name))) {
            return;  // an empty text is no text
        }
        if (isList(content.name)) {
            giveInPieces(number, text, content);
        } else {
            give(number, text);
        }
    }

    static bool isText(std::string_view name) {
        return name == "SUMMARY" || name == "DESCRIPTION" || name == "CATEGORIES" ||
               name == "UID" || name == "STATUS";
    }
    static bool isList(std::string_view name) {
        return name == "RDATE" || name == "EXDATE" || name == "CATEGORIES";
    }

    // libical keeps the first 500 values of a list and drops the rest, so a long list is given
    // in lines of a hundred values.
    void giveInPieces(std::size_t number, std::string_view text, const ContentLine& content) {
        constexpr std::size_t kValuesALine = 100;
        const std::string_view head =
            text.substr(0, static_cast<std::size_t>(content.value.data() - text.data()));
        std::size_t values = 0;
        std::size_t pieceStart = 0;
        for (std::size_t i = 0; i <= content.value.size(); ++i) {
            const bool comma = i < content.value.size() && content.value[i] == ',' &&
                               (i == 0 || content.value[i - 1] != '\\');
            if (i == content.value.size() || (comma && ++values == kValuesALine)) {
                give(number, std::string(head) +
                                 std::string(content.value.substr(pieceStart, i - pieceStart)));
                pieceStart = i + 1;
                values = 0;
            }
        }
    }

    // Gives the line to libical, as UTF-8.
    void give(std::size_t number, std::string_view text) {
        std::string line(text);
        if (!text::isUtf8Text(line)) {
            if (!parsed_.windows1252Line) {
                parsed_.windows1252Line = number;
            }
            line = text::utf8OfWindows1252(line);
        }
        ComponentPtr done(icalparser_add_line(parser_.get(), line.data()));
        if (icalparser_get_state(parser_.get()) == ICALPARSER_ERROR) {
            badLine(number, text);
        }
        if (done) {
            parsed_.roots.push_back(std::move(done));
        }
    }

    LineFeed feed_;
    ParserPtr parser_;
    ParsedFile parsed_;
    std::vector<OpenComponent> open_;
    std::vector<std::size_t> beginOf_;  // the begin line of each open component
    bool first_ = true;
};

}  // namespace

ParsedFile parseICalendarLines(std::string_view text) {
    return LineParser(text).parse();
}

}  // namespace trellium::days_off
