// The rows of the days-off table exactly as stored, and what the row rules make of each: the
// report behind listing and checking the table, and the rows the Days-Off form edits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/calendar/weekend.h"
#include "trellium/days_off/table/reading.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/stored_value.h"

namespace trellium::days_off {

struct StoredRow {
    StoredValue date;                        // the "Day-Off Date" as stored
    std::optional<std::string> description;  // nullopt for NULL
    friend bool operator==(const StoredRow&, const StoredRow&) = default;
};

// A summary of the rows as stored, in table order, and of the weekend: two reads with equal
// fingerprints read the same table.
using Fingerprint = std::uint64_t;
Fingerprint fingerprintOf(const std::vector<StoredRow>& rows, Weekend weekend);

struct TableRows {
    std::vector<StoredRow> rows;  // in table order
    Fingerprint fingerprint = 0;
    Weekend weekend;  // the table's (weekend_table.h)
};

// Every row of the table, in table order and in one read transaction, with the table's weekend;
// nullopt with the reason in `why` when the table cannot be opened or read to its end.
std::optional<TableRows> readStoredRows(const ReadOptions& options, std::string& why);

// The same rows handed to `take` one at a time as they are read, none of them kept (`take` may
// move what it wants out of the row): however long the table, memory stays as it is. The table's
// weekend goes to `begin` before the first row. false with the reason in `why` when the table
// cannot be opened or read to its end (after the rows read until then).
[[nodiscard]] bool eachStoredRow(const ReadOptions& options,
                                 const std::function<void(Weekend)>& begin,
                                 const std::function<void(StoredRow&)>& take, std::string& why);

// The weekend of the table (weekend_table.h): Saturday and Sunday where there is no table yet;
// nullopt with the reason in `why` when it cannot be opened or read.
std::optional<Weekend> readTableWeekend(const ReadOptions& options, std::string& why);

// A row that the library passes over or treats specially, and why, in the words the check of the
// table uses.
struct Finding {
    std::size_t row;  // its position in table order, from 1
    std::string text;
};

// How a finding names the row's day, and the row that describes a day listed twice. The check of
// the table names them as stored ("1995-05-29 is listed already in row 3"). A list that shows
// the rows in date order names the day as it shows dates, and no row by a number that would
// change as rows come and go: of the rows of one date the first describes the day, so it is the
// one above ("5/29/1995 is listed already above").
enum class FindingWords { kAsStored, kAsListed };

// The findings of the rows of a table with that weekend, in row order.
std::vector<Finding> findingsOf(const std::vector<StoredRow>& rows, Weekend weekend,
                                FindingWords words = FindingWords::kAsStored);

// The same findings of rows given one at a time in table order, for a table too long to hold:
// what it keeps grows with the listed weekdays, not with the rows.
class RowFindings {
  public:
    explicit RowFindings(Weekend weekend, FindingWords words = FindingWords::kAsStored)
        : weekend_(weekend), words_(words) {}
    // Room for that many rows, when it is known.
    void reserve(std::size_t rows) { firstRows_.reserve(rows); }
    // The finding of the next row, or nullopt when there is none.
    std::optional<Finding> next(const StoredRow& row);

  private:
    Weekend weekend_;
    FindingWords words_;
    std::size_t position_ = 0;
    FirstRowOfDay firstRows_;
};

}  // namespace trellium::days_off
