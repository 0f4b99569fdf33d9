/*
 * Reads the stored rows and the weekend, either whole with a fingerprint or one row at a time, and
 * explains which rows have no effect or show oddly. Each reader opens its own ReadConnection,
 * calls startReading before each stage, and puts the reason in `why` when it fails. Both row
 * readers finish by asking whether the file stayed unchanged, and report failure if not. The
 * fingerprint taken here is what a later write compares with the table's state under its lock.
 * RowFindings keeps state between rows, so rows must reach it in table order.
 */
#include "trellium/days_off/table/stored_rows.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "table.h"
#include "trellium/calendar/day_off.h"
#include "trellium/calendar/names.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/text/text.h"

namespace trellium::days_off {

namespace {

// A hash of every byte that tells two rows apart, taken eight bytes at a time (a table of many
// rows is hashed whenever it is read): each word is mixed in by a multiplication by an odd
// constant, and a text's length is always added before it, so that no two sequences of values
// give the same words.
class Hash {
  public:
    // The last one to seven bytes are padded with zeros to a full word. "abc" and "abc" followed
    // by a zero byte thus give the same word, which is why callers add the length first. memcpy is
    // used because the bytes need not be aligned for a 64-bit read.
    void add(std::string_view bytes) {
        std::size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, 8);
            add(word);
        }
        if (at < bytes.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, bytes.size() - at);
            add(word);
        }
    }
    void add(std::uint64_t word) {
        value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ULL;
        // A multiplication carries changes only towards the higher bits; the shift brings them
        // back down, so the next word meets them in the low bits as well.
        value_ ^= value_ >> 29;
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = text::kFnv1aStart;
};

bool isEmptyText(std::string_view text) {
    // Text of no characters counts as empty too, since nothing is found in it; line breaks do not.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string unreadableDate(const StoredValue& date) {
    switch (date.type) {
        case StoredValue::Type::kNull:
            return "no date; the row is passed over";
        case StoredValue::Type::kText:
            return text::inQuotes(date.bytes) +
                   " is not a date as YYYY-MM-DD; the row is passed over";
        default:
            return "the date " + date.shown() +
                   " is not stored as text YYYY-MM-DD; the row is passed over";
    }
}

}  // namespace

// Each field is added whatever the type of the date, so every row gives the same sequence of
// parts. The order of rows counts: the same rows in another order give another fingerprint. Reader
// and writer must both use this function, or an untouched table would look changed.
Fingerprint fingerprintOf(const std::vector<StoredRow>& rows, Weekend weekend) {
    Hash hash;
    hash.add(static_cast<std::uint64_t>(weekend.bits()));
    hash.add(static_cast<std::uint64_t>(rows.size()));
    for (const StoredRow& row : rows) {
        hash.add(static_cast<std::uint64_t>(row.date.type));
        hash.add(static_cast<std::uint64_t>(row.date.integer));
        hash.add(static_cast<std::uint64_t>(row.date.bytes.size()));
        hash.add(row.date.bytes);
        // The real is hashed by its bytes, not its value, so 0.0 and -0.0 differ.
        hash.add(std::string_view(reinterpret_cast<const char*>(&row.date.real), sizeof(double)));
        // One is added to the length to keep NULL apart from empty text: NULL gives 0, "" gives 1
        // and "hello" gives 6.
        hash.add(static_cast<std::uint64_t>(row.description ? row.description->size() + 1 : 0));
        if (row.description) {
            hash.add(*row.description);
        }
    }
    return hash.value();
}

// Room is made for the rows first, so that they are not moved again and again as they come; the
// count is only a measure of the room, and a table whose count fails reads without it.
std::optional<TableRows> readStoredRows(const ReadOptions& options, std::string& why) {
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return std::nullopt;
    }
    sql::Statement count;
    sql::Statement rows;
    if (!connection->prepare(count, kCountRowsSql, why) ||
        !connection->prepare(rows, kAllRowsSql, why)) {
        return std::nullopt;
    }
    TableRows table;
    connection->startReading();
    if (count.step() == SQLITE_ROW) {
        // At most 4,194,304 rows are reserved for, whatever the count says. A longer table is
        // still read whole, as the vector grows past that.
        constexpr std::int64_t kRoomAtMost = std::int64_t{1} << 22;
        table.rows.reserve(static_cast<std::size_t>(
            std::clamp<std::int64_t>(count.columnInteger(0), 0, kRoomAtMost)));
    }
    // A statement that has given a row stays active until it is reset or run to its end.
    count.reset();
    connection->startReading();
    // Any other code means that the rows stopped early, so the part already taken is dropped, not
    // returned as a whole table.
    if (takeRows(rows, table.rows) != SQLITE_DONE) {
        why = connection->errorMessage();
        return std::nullopt;
    }
    connection->startReading();
    const std::optional<Weekend> weekend = connection->weekend(why);
    if (!weekend) {
        return std::nullopt;
    }
    table.weekend = *weekend;
    // Asked after both the rows and the weekend are in, so that the answer covers both reads.
    if (!connection->unchanged(why)) {
        return std::nullopt;
    }
    table.fingerprint = fingerprintOf(table.rows, table.weekend);
    return table;
}

// The weekend is read first, so `begin` runs once before any row reaches `take`. A false result
// can come after rows were handed over, so the caller must then discard what it gathered. The row
// passed to `take` is used again for the next one: it may be moved from, but no reference to it
// may be kept.
bool eachStoredRow(const ReadOptions& options, const std::function<void(Weekend)>& begin,
                   const std::function<void(StoredRow&)>& take, std::string& why) {
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return false;
    }
    connection->startReading();
    const std::optional<Weekend> weekend = connection->weekend(why);
    if (!weekend) {
        return false;
    }
    begin(*weekend);
    sql::Statement rows;
    if (!connection->prepare(rows, kAllRowsSql, why)) {
        return false;
    }
    connection->startReading();
    if (takeRows(rows, take) != SQLITE_DONE) {
        why = connection->errorMessage();
        return false;
    }
    return connection->unchanged(why);
}

std::optional<Weekend> readTableWeekend(const ReadOptions& options, std::string& why) {
    struct stat st {};
    // Only a path with nothing at it gives the default weekend. lstat does not follow links, so a
    // link to a missing file counts as present and goes on to the open, as does a path that fails
    // for another reason.
    if (::lstat(options.path.c_str(), &st) != 0 && errno == ENOENT) {
        return Weekend{};
    }
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return std::nullopt;
    }
    connection->startReading();
    return connection->weekend(why);
}

// Gives at most one finding a row, the first that applies: unreadable date, weekend, repeated
// date, empty description, then the work-day word. Positions start at 1 and count rows without
// findings too, so they match the row's place in the table.
std::optional<Finding> RowFindings::next(const StoredRow& row) {
    const std::size_t position = ++position_;
    const auto finding = [position](std::string text) {
        return std::optional<Finding>(Finding{position, std::move(text)});
    };
    const auto day = dayOfStoredDate(row.date);
    if (!day) {
        return finding(unreadableDate(row.date));
    }
    const bool asStored = words_ == FindingWords::kAsStored;
    // Written only into a finding: most rows have none.
    const auto shownDate = [&] { return asStored ? row.date.bytes : day->text(); };
    // A weekend row returns before its day is recorded below, so a second row for the same weekend
    // day is again reported as a weekend, not as a repeat.
    if (weekend_.holds(*day)) {
        return finding(shownDate() + " is a " +
                       std::string(weekdayName(std::chrono::weekday{day->days()})) +
                       "; weekends are days off anyway, so the row changes nothing");
    }
    // The day's first position comes back, which is this row's own when the day is new. If rows 3
    // and 7 hold the same day, row 7 gets 3 and is reported as a repeat.
    if (const std::size_t first = firstRows_.describing(day->serial(), position);
        first != position) {
        const std::string other = std::to_string(first);
        const std::string date = shownDate();
        return finding(asStored ? date + " is listed already in row " + other +
                                      "; it counts once, as row " + other + " describes it"
                                : date +
                                      " is listed already above; it counts once, as its first "
                                      "row describes it");
    }
    // NULL is treated as empty text from here on, so both give the same finding.
    const std::string_view description =
        row.description ? std::string_view(*row.description) : std::string_view();
    if (isEmptyText(description)) {
        return finding(shownDate() + " has no description; the day off shows an empty kind");
    }
    if (description == kWorkDay) {
        return finding(shownDate() + " is described as " + std::string(kWorkDay) +
                       ", which would read as a work day; it shows as " +
                       text::inQuotes(kDayOffNamedFalse));
    }
    return std::nullopt;
}

std::vector<Finding> findingsOf(const std::vector<StoredRow>& rows, Weekend weekend,
                                FindingWords words) {
    std::vector<Finding> findings;
    // One RowFindings serves the whole list, as repeats are found only among rows it has already
    // seen.
    RowFindings each(weekend, words);
    each.reserve(rows.size());
    for (const StoredRow& row : rows) {
        if (auto finding = each.next(row)) {
            findings.push_back(std::move(*finding));
        }
    }
    return findings;
}

}  // namespace trellium::days_off
