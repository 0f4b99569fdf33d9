/*
 * Reads the table's rows as they are stored, fingerprints them and explains which ones the row
 * rules skip or change. readStoredRows collects what eachStoredRow hands out and hashes it once
 * the read has succeeded. RowFindings judges one row at a time and remembers its position and the
 * first row of each weekday, so it must be given the rows in table order from the first;
 * findingsOf does that for a vector.
 */
#include "days_off/stored_rows.h"

#include <sqlite3.h>

#include "days_off/row_rules.h"
#include "days_off/schema.h"
#include "days_off/table.h"
#include "days_off/text.h"
#include "trellium/calendar/day_off.h"
#include "trellium/calendar/names.h"

namespace trellium::days_off {

namespace {

// FNV-1a over every byte that tells two rows apart; a number as its eight bytes, lowest first.
class Hash {
  public:
    void add(std::string_view bytes) { value_ = fnv1a(bytes, value_); }
    // The shifts fix the byte order whatever the machine: 258 goes in as 2, 1 and six zeros.
    void add(std::uint64_t n) {
        char bytes[8];
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        }
        add(std::string_view(bytes, sizeof bytes));
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = kFnv1aStart;
};

// True as well for a text of nothing but spaces and tabs.
bool isEmptyText(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Meant for a date that dayOfStoredDate has refused; the default case takes integers, reals and
// blobs.
std::string unreadableDate(const StoredValue& date) {
    switch (date.type) {
        case StoredValue::Type::kNull:
            return "no date; the row is passed over";
        case StoredValue::Type::kText:
            return inQuotes(date.bytes) + " is not a date as YYYY-MM-DD; the row is passed over";
        default:
            return "the date " + date.shown() +
                   " is not stored as text YYYY-MM-DD; the row is passed over";
    }
}

}  // namespace

Fingerprint fingerprintOf(const std::vector<StoredRow>& rows) {
    Hash hash;
    hash.add(static_cast<std::uint64_t>(rows.size()));
    for (const StoredRow& row : rows) {
        hash.add(static_cast<std::uint64_t>(row.date.type));
        hash.add(static_cast<std::uint64_t>(row.date.integer));
        // The length goes in before the bytes. The hash sees one unbroken run of bytes, and
        // without lengths the neighbours "ab", "c" would hash like "a", "bc".
        hash.add(static_cast<std::uint64_t>(row.date.bytes.size()));
        hash.add(row.date.bytes);
        // The double goes in as its bytes in memory, so 0.0 and -0.0 give different fingerprints
        // although they compare equal.
        hash.add(std::string_view(reinterpret_cast<const char*>(&row.date.real), sizeof(double)));
        // NULL goes in as 0 and an empty text as 1, which keeps the two apart.
        hash.add(static_cast<std::uint64_t>(row.description ? row.description->size() + 1 : 0));
        if (row.description) {
            hash.add(*row.description);
        }
    }
    return hash.value();
}

std::optional<TableRows> readStoredRows(const ReadOptions& options, std::string& why) {
    TableRows table;
    if (!eachStoredRow(
            options, [&table](StoredRow& row) { table.rows.push_back(std::move(row)); }, why)) {
        return std::nullopt;
    }
    table.fingerprint = fingerprintOf(table.rows);
    return table;
}

bool eachStoredRow(const ReadOptions& options, const std::function<void(StoredRow&)>& take,
                   std::string& why) {
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return false;
    }
    sql::Statement rows;
    if (!connection->prepare(rows, kAllRowsSql, why)) {
        return false;
    }
    connection->startReading();
    if (takeRows(rows, take) != SQLITE_DONE) {
        why = connection->errorMessage();
        return false;
    }
    // Reaching the last row is not enough: the read still fails when the connection's check says
    // so, and by then `take` has had all the rows.
    return connection->unchanged(why);
}

std::optional<Finding> RowFindings::next(const StoredRow& row) {
    // Counted before any check, so that rows passed over keep their number too.
    const std::size_t position = ++position_;
    const auto finding = [position](std::string text) {
        return std::optional<Finding>(Finding{position, std::move(text)});
    };
    // The checks run in a fixed order and the first that applies returns, so a row has at most one
    // finding: a weekend row without a description is reported as a weekend.
    const auto day = dayOfStoredDate(row.date);
    if (!day) {
        return finding(unreadableDate(row.date));
    }
    const bool asStored = words_ == FindingWords::kAsStored;
    const std::string date = asStored ? row.date.bytes : day->text();
    if (isWeekend(*day)) {
        return finding(date + " is a " +
                       std::string(weekdayName(std::chrono::weekday{day->days()})) +
                       "; weekends are days off anyway, so the row changes nothing");
    }
    // Weekends have left by now, so weekdays alone are recorded. A position other than this row's
    // means a repeat: with 1995-05-29 in rows 3 and 7, row 7 gets 3 back.
    if (const std::size_t first = firstRows_.describing(day->serial(), position);
        first != position) {
        const std::string other = std::to_string(first);
        return finding(asStored ? date + " is listed already in row " + other +
                                      "; it counts once, as row " + other + " describes it"
                                : date +
                                      " is listed already above; it counts once, as its first "
                                      "row describes it");
    }
    const std::string description = row.description.value_or(std::string());
    if (isEmptyText(description)) {
        return finding(date + " has no description; the day off shows an empty kind");
    }
    // The same exact comparison as in kindOfDayOff, so the finding names the kind that lookups
    // really show.
    if (description == kWorkDay) {
        return finding(date + " is described as " + kWorkDay +
                       ", which would read as a work day; it shows as " +
                       inQuotes(kDayOffNamedFalse));
    }
    return std::nullopt;
}

std::vector<Finding> findingsOf(const std::vector<StoredRow>& rows, FindingWords words) {
    std::vector<Finding> findings;
    // One object serves the whole loop, since repeats are found from what it remembers of earlier
    // rows.
    RowFindings each(words);
    for (const StoredRow& row : rows) {
        if (auto finding = each.next(row)) {
            findings.push_back(std::move(*finding));
        }
    }
    return findings;
}

}  // namespace trellium::days_off
