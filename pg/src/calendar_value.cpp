#include "calendar_value.h"

#include <type_traits>
#include <utility>

#include "trellium/days_off/table/row_rules.h"
#include "trellium/text/text.h"

namespace trellium::pg {

namespace {

constexpr std::uint32_t kFormat = 1;
// The format, the count and the fingerprint.
constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kFingerprintAt = 8;

// The numbers of a payload are little-endian on every machine: the least significant byte
// first. Each is written and read a byte at a time by its value, which is the same code on every
// machine; the compiler makes each one move (byte-reversed where the machine keeps numbers the
// other way).
template <class T, std::size_t... I>
void putBytes(char* at, T value, std::index_sequence<I...>) {
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    ((at[I] = static_cast<char>(static_cast<unsigned char>(bits >> (8 * I)))), ...);
}

template <class T>
void putAt(char* at, T value) {
    putBytes(at, value, std::make_index_sequence<sizeof(T)>{});
}

template <class T>
void put(std::string& bytes, T value) {
    char raw[sizeof value];
    putAt(raw, value);
    bytes.append(raw, sizeof value);
}

template <class T, std::size_t... I>
T takeBytes(const char* at, std::index_sequence<I...>) {
    using Bits = std::make_unsigned_t<T>;
    return static_cast<T>(
        ((static_cast<Bits>(static_cast<unsigned char>(at[I])) << (8 * I)) | ...));
}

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
    // Where the reader stands, as "at character N" (counted from 1).
    std::string where() const { return "at character " + std::to_string(at_ + 1); }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

CalendarDays byTheTablesRules(const std::vector<DayOff>& rows) {
    days_off::ListedDays listed(Weekend{});
    for (const DayOff& row : rows) {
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

std::string encodeCalendar(const CalendarDays& days) {
    std::string bytes;
    put(bytes, kFormat);
    put(bytes, static_cast<std::uint32_t>(days.size()));
    put(bytes, std::uint64_t{0});
    for (const DayOff& day : days) {
        put(bytes, day.date.serial());
    }
    std::uint32_t end = 0;
    for (const DayOff& day : days) {
        end += static_cast<std::uint32_t>(day.description.size());
        put(bytes, end);
    }
    for (const DayOff& day : days) {
        bytes += day.description;
    }
    const std::uint64_t fingerprint = text::fnv1a(std::string_view(bytes).substr(kHeaderBytes));
    putAt(bytes.data() + kFingerprintAt, fingerprint);
    return bytes;
}

std::uint64_t fingerprintOf(std::string_view payload) {
    return payload.size() < kHeaderBytes ? 0 : take<std::uint64_t>(payload, kFingerprintAt);
}

std::optional<CalendarDays> decodeCalendar(std::string_view payload) {
    if (payload.size() < kHeaderBytes || take<std::uint32_t>(payload, 0) != kFormat ||
        text::fnv1a(payload.substr(kHeaderBytes)) != fingerprintOf(payload)) {
        return std::nullopt;
    }
    const std::size_t count = take<std::uint32_t>(payload, 4);
    const std::size_t textsAt = kHeaderBytes + 8 * count;
    if (count > (payload.size() - kHeaderBytes) / 8) {
        return std::nullopt;
    }
    const std::string_view texts = payload.substr(textsAt);
    CalendarDays days;
    days.reserve(count);
    std::uint32_t begin = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Date date = Date::fromSerial(take<LongInt>(payload, kHeaderBytes + 4 * i));
        const auto end = take<std::uint32_t>(payload, kHeaderBytes + 4 * (count + i));
        if (date.isBlank() || Weekend{}.holds(date) ||
            (!days.empty() && days.back().date >= date) || end < begin || end > texts.size()) {
            return std::nullopt;
        }
        days.push_back({date, std::string(texts.substr(begin, end - begin))});
        begin = end;
    }
    if (begin != texts.size()) {
        return std::nullopt;
    }
    return days;
}

std::optional<CalendarDays> readCalendarText(std::string_view text, std::string& why) {
    TextReader reader(text);
    if (!reader.take('{')) {
        why = "a calendar begins with \"{\"";
        return std::nullopt;
    }
    std::vector<DayOff> rows;
    bool first = true;
    while (!reader.take('}')) {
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
    return byTheTablesRules(rows);
}

std::string calendarText(const CalendarDays& days) {
    std::string text = "{";
    for (const DayOff& day : days) {
        if (text.size() > 1) {
            text += ", ";
        }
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
