/*
 * Turns a calendar, its weekend and its days off, into a binary payload and into text, and back
 * from both. Rows of a table and the days of a text go through the same row rules before they make
 * a calendar, while a payload is checked against those rules and refused if it breaks them.
 * Encoding writes the body first and stamps the fingerprint last; decoding checks the length and
 * the fingerprint before it reads any other field. The text reader walks one position forward
 * through the text, and its error messages report that position. Failures come back as nullopt,
 * with a reason in `why` where the function takes one.
 */
#include "calendar_value.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "trellium/calendar/names.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/text/text.h"

namespace trellium::pg {

namespace {

// The format of the weekend of Saturday and Sunday, and that of any other weekend.
constexpr std::uint32_t kSaturdaySundayFormat = 1;
constexpr std::uint32_t kWeekendFormat = 2;
// The format, the count and the fingerprint; in format 2, the weekend after them.
constexpr std::size_t kHeaderBytes = 16;
// Follows the two four-byte numbers and runs to byte 16, where the bytes that it covers begin.
constexpr std::size_t kFingerprintAt = 8;
constexpr std::size_t kWeekendAt = 16;
constexpr std::size_t kWeekendHeaderBytes = 20;

// What begins the weekend in a calendar's text.
constexpr std::string_view kWeekendWord = "weekend";

// The numbers of a payload are little-endian on every machine: the least significant byte
// first. Each is written and read a byte at a time by its value, which is the same code on every
// machine; the compiler makes each one move (byte-reversed where the machine keeps numbers the
// other way).
template <class T, std::size_t... I>
void putBytes(char* at, T value, std::index_sequence<I...>) {
    // Shifted as an unsigned number, a negative day keeps its exact bit pattern. The 32-bit value
    // 0x01020304 is laid down as 04 03 02 01.
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    ((at[I] = static_cast<char>(static_cast<unsigned char>(bits >> (8 * I)))), ...);
}

template <class T>
void putAt(char* at, T value) {
    putBytes(at, value, std::make_index_sequence<sizeof(T)>{});
}

// The type of the argument fixes the width of the field, so callers cast to the width that the
// format lays down.
template <class T>
void put(std::string& bytes, T value) {
    char raw[sizeof value];
    putAt(raw, value);
    bytes.append(raw, sizeof value);
}

template <class T, std::size_t... I>
T takeBytes(const char* at, std::index_sequence<I...>) {
    using Bits = std::make_unsigned_t<T>;
    // Each byte goes through unsigned char first: where char is signed, a byte such as 0xFF would
    // otherwise widen to all ones and spoil the higher bytes when they are joined.
    return static_cast<T>(
        ((static_cast<Bits>(static_cast<unsigned char>(at[I])) << (8 * I)) | ...));
}

// Does not check the length: the caller must know that sizeof(T) bytes stand at `at`.
template <class T>
T take(std::string_view bytes, std::size_t at) {
    return takeBytes<T>(bytes.data() + at, std::make_index_sequence<sizeof(T)>{});
}

// Reading a calendar's text, one piece at a time.
class TextReader {
  public:
    explicit TextReader(std::string_view text) : text_(text) {}

    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }
    // Passes over white space even when the character is not there, so that where() then points at
    // what stands in its place.
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool atEnd() {
        skipSpace();
        return at_ == text_.size();
    }
    // Moves on only when the ten characters make a date; otherwise the reader stays at their
    // start, which is the place the error names. Fewer than ten left are handed over as they are.
    std::optional<Date> date() {
        skipSpace();
        const auto day = dateFromIsoText(text_.substr(at_, 10));
        if (day) {
            at_ += 10;
        }
        return day;
    }
    std::optional<std::string> quoted() {
        if (!take('"')) {
            return std::nullopt;
        }
        std::string kind;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"') {
                return kind;
            }
            if (c == '\\') {
                if (at_ == text_.size() || (text_[at_] != '"' && text_[at_] != '\\')) {
                    return std::nullopt;
                }
                c = text_[at_++];
            }
            kind += c;
        }
        return std::nullopt;
    }
    // Whether the word comes next, taken if it does.
    bool takeWord(std::string_view word) {
        skipSpace();
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }
    // The text up to the first of the characters, or to the end, without taking that character.
    std::string_view until(std::string_view ends) {
        const std::size_t from = at_;
        // With none of the characters left, find_first_of gives npos, which the minimum turns into
        // the end of the text.
        at_ = std::min(text_.find_first_of(ends, at_), text_.size());
        return text_.substr(from, at_ - from);
    }
    // Where the reader stands, as "at character N" (counted from 1).
    std::string where() const { return "at character " + std::to_string(at_ + 1); }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

CalendarDays byTheTablesRules(const std::vector<DayOff>& rows, Weekend weekend) {
    days_off::ListedDays listed(weekend);
    for (const DayOff& row : rows) {
        // A blank date is handed on as no date, and the rows go in table order, since the first
        // row of a day is the one that describes it.
        listed.add(row.date.isBlank() ? std::nullopt : std::optional<Date>(row.date),
                   row.description);
    }
    listed.finish();
    CalendarDays days;
    days.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        days.push_back({Date::fromSerial(listed.serialAt(i)), listed.kindAt(i)});
    }
    return days;
}

std::optional<Weekend> weekendOfRows(const std::vector<std::string>& rows, std::string& why) {
    unsigned bits = 0;
    for (const std::string& row : rows) {
        const auto day = weekdayNamed(row);
        if (!day) {
            why = "holds " + text::inQuotes(text::escapeControls(row)) +
                  ", which names no day of the week (Monday to Sunday)";
            return std::nullopt;
        }
        // Setting a bit again changes nothing, so repeated days are harmless. Friday and Saturday
        // give 32 + 64 = 96.
        bits |= 1U << day->c_encoding();
    }
    // No rows must be told apart here, before ofBits: they mean the default weekend and are no
    // error.
    if (bits == 0) {
        return Weekend{};
    }
    const auto weekend = Weekend::ofBits(bits);
    if (!weekend) {
        why = "names all seven days of the week, which leaves no work day";
    }
    return weekend;
}

std::string encodeCalendar(const Calendar& calendar) {
    const CalendarDays& days = calendar.days;
    const bool saturdaySunday = calendar.weekend == Weekend{};
    std::string bytes;
    put(bytes, saturdaySunday ? kSaturdaySundayFormat : kWeekendFormat);
    put(bytes, static_cast<std::uint32_t>(days.size()));
    // Holds the place of the fingerprint, which can be computed only once the bytes after it are
    // written.
    put(bytes, std::uint64_t{0});
    if (!saturdaySunday) {
        put(bytes, std::uint32_t{calendar.weekend.bits()});
    }
    for (const DayOff& day : days) {
        put(bytes, day.date.serial());
    }
    // The ends are running totals: "Memorial Day" and "Independence Day", 12 and 16 bytes long,
    // give 12 and 28. In format 1 the payload of these two days takes 16 + 8 + 8 + 28 = 60 bytes.
    std::uint32_t end = 0;
    for (const DayOff& day : days) {
        end += static_cast<std::uint32_t>(day.description.size());
        put(bytes, end);
    }
    for (const DayOff& day : days) {
        bytes += day.description;
    }
    // The hash starts after the header, so it covers the weekend of format 2 but neither the
    // format nor the count.
    const std::uint64_t fingerprint = text::fnv1a(std::string_view(bytes).substr(kHeaderBytes));
    putAt(bytes.data() + kFingerprintAt, fingerprint);
    return bytes;
}

std::uint64_t fingerprintOf(std::string_view payload) {
    return payload.size() < kHeaderBytes ? 0 : take<std::uint64_t>(payload, kFingerprintAt);
}

std::optional<Calendar> decodeCalendar(std::string_view payload) {
    if (payload.size() < kHeaderBytes ||
        text::fnv1a(payload.substr(kHeaderBytes)) != fingerprintOf(payload)) {
        return std::nullopt;
    }
    Calendar calendar;
    std::size_t header = kHeaderBytes;
    switch (take<std::uint32_t>(payload, 0)) {
        case kSaturdaySundayFormat:
            break;
        case kWeekendFormat: {
            if (payload.size() < kWeekendHeaderBytes) {
                return std::nullopt;
            }
            const auto weekend = Weekend::ofBits(take<std::uint32_t>(payload, kWeekendAt));
            // Saturday and Sunday is format 1's.
            if (!weekend || *weekend == Weekend{}) {
                return std::nullopt;
            }
            calendar.weekend = *weekend;
            header = kWeekendHeaderBytes;
            break;
        }
        default:
            return std::nullopt;
    }
    const std::size_t count = take<std::uint32_t>(payload, 4);
    const std::size_t textsAt = header + 8 * count;
    // The count comes from the payload, so it is held against the room for its eight bytes a day
    // before anything is reserved or read by it. Dividing the room, rather than multiplying the
    // count, cannot overflow.
    if (count > (payload.size() - header) / 8) {
        return std::nullopt;
    }
    const std::string_view texts = payload.substr(textsAt);
    CalendarDays& days = calendar.days;
    days.reserve(count);
    std::uint32_t begin = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Date date = Date::fromSerial(take<LongInt>(payload, header + 4 * i));
        // The ends stand after all the days: with two days in format 1, the days are at 16 and 20,
        // the ends at 24 and 28, and the texts from 32.
        const auto end = take<std::uint32_t>(payload, header + 4 * (count + i));
        // Strictly rising dates rule out both disorder and duplicates. The bounds on `end` must
        // hold before the kind is cut out, as end - begin is unsigned and would wrap.
        if (date.isBlank() || calendar.weekend.holds(date) ||
            (!days.empty() && days.back().date >= date) || end < begin || end > texts.size()) {
            return std::nullopt;
        }
        // A kind is text as the server keeps it: UTF-8 without NUL, as the text form takes it.
        const std::string_view kind = texts.substr(begin, end - begin);
        if (!text::isUtf8Text(kind)) {
            return std::nullopt;
        }
        days.push_back({date, std::string(kind)});
        begin = end;
    }
    // The last kind must end where the payload does; without days, no text may follow at all.
    if (begin != texts.size()) {
        return std::nullopt;
    }
    return calendar;
}

std::optional<Calendar> readCalendarText(std::string_view text, std::string& why) {
    TextReader reader(text);
    if (!reader.take('{')) {
        why = "a calendar begins with \"{\"";
        return std::nullopt;
    }
    Weekend weekend;
    if (reader.takeWord(kWeekendWord)) {
        if (!reader.take(':')) {
            why = "\":\" is expected after \"weekend\" " + reader.where();
            return std::nullopt;
        }
        reader.skipSpace();
        // Taken before until() moves the reader, so that the message points at the start of the
        // weekend's names.
        const std::string where = reader.where();
        std::string wrong;
        std::string_view days = reader.until(";}");
        // For nothing but white space find_last_not_of gives npos, and npos + 1 is 0, which leaves
        // an empty text for fromText to judge.
        days = days.substr(0, days.find_last_not_of(" \t\n\r") + 1);
        const auto named = Weekend::fromText(days, wrong);
        if (!named) {
            why = "the weekend named " + where + ": " + wrong;
            return std::nullopt;
        }
        weekend = *named;
        // The ";" ends the weekend before the days, if any.
        reader.take(';');
    }
    std::vector<DayOff> rows;
    bool first = true;
    while (!reader.take('}')) {
        // A comma is required before every day but the first, so {} is an empty calendar, while a
        // comma right before "}" fails for want of a date.
        if (!first && !reader.take(',')) {
            why = "\",\" or \"}\" is expected " + reader.where();
            return std::nullopt;
        }
        first = false;
        const auto date = reader.date();
        if (!date) {
            why = "a date as YYYY-MM-DD from " + Date::isoRangeText() + " is expected " +
                  reader.where();
            return std::nullopt;
        }
        auto kind = reader.quoted();
        if (!kind) {
            why = "the kind of day off in double quotes is expected " + reader.where() +
                  " (a double quote or a backslash inside it stands after a backslash)";
            return std::nullopt;
        }
        rows.push_back({*date, std::move(*kind)});
    }
    if (!reader.atEnd()) {
        why = "nothing may follow \"}\", " + reader.where();
        return std::nullopt;
    }
    // The days may stand in the text in any order, repeat, or fall on the weekend: the rules
    // settle that here instead of refusing it.
    return Calendar{byTheTablesRules(rows, weekend), weekend};
}

std::string calendarText(const Calendar& calendar) {
    std::string text = "{";
    if (calendar.weekend != Weekend{}) {
        text += std::string(kWeekendWord) + ": " + calendar.weekend.text();
        // The separator is written only when days follow, which gives {weekend: Sunday} without a
        // trailing ";".
        if (!calendar.days.empty()) {
            text += "; ";
        }
    }
    bool first = true;
    for (const DayOff& day : calendar.days) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += day.date.isoText() + " \"";
        for (const char c : day.description) {
            if (c == '"' || c == '\\') {
                text += '\\';
            }
            text += c;
        }
        text += '"';
    }
    return text + "}";
}

}  // namespace trellium::pg
