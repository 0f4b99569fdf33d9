// The one read path of the listed days: every reader of the table (a cursor of the library, a
// snapshot, a batch) reads the rows of a month by the same query, in the same way, so that one
// table gives one set of answers however it is asked, even where damage that SQLite does not
// notice makes an index and its table disagree.
//
// How a month is read is settled once for a connection:
// - Through an index on "Day-Off Date" when the table has one that SQLite can search by a range
//   of dates and that keeps the rows of a day in table order (an index of that column alone, in
//   the column's own collation, with no WHERE clause): the month's rows are one search of it.
// - Otherwise by a scan of the whole table, which keeps the rows that lie in the month.
// Rows of a month are the rows of that query whose date, read by the row rules, lies in the month:
// a row that only looks as if it belongs there is left out.
//
// Many months at once (a span of a century, the whole table for a batch) are read month by month
// in the same way. A scan reads them all in one pass, since each month's query would see the same
// rows; through an index, one pass over the index finds the months that hold rows, and each of
// those is then searched on its own, exactly as a single month is.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/sqlite.h"

struct sqlite3;

namespace trellium::days_off {

class MonthReader {
  public:
    // The reader of "DAYS-OFF" in the schema on the connection, which holds the table and both
    // columns (checkTable); nullptr with SQLite's reason in `why`.
    static std::unique_ptr<MonthReader> open(sqlite3* db, const std::string& schema,
                                             std::string& why);

    // Holds its reads to the deadline, as a connection of this module holds every statement to
    // its limit (limits.h), for a connection that someone else set up.
    void boundBy(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }

    // The weekend of the table (weekend_table.h), read when the reader was opened; every month it
    // reads leaves its days out.
    Weekend weekend() const { return weekend_; }
    // Days listed under that weekend, for the months to be read into.
    ListedDays listedDays() const { return ListedDays(weekend_); }

    // Whether a month is one search of an index (else it is a scan of the table).
    bool searchesIndex() const { return searchesIndex_; }

    // Adds to `days` the rows of every month from the month of `first` to the month of `last`
    // (neither blank, first <= last), month after month. The last SQLite result code: SQLITE_DONE
    // when every row was read; after any other, `days` holds part of them.
    [[nodiscard]] int read(Date first, Date last, ListedDays& days);
    // The same for every month that a Date can name: the whole table, month after month.
    [[nodiscard]] int readEveryMonth(ListedDays& days);

  private:
    MonthReader() = default;
    // The rows of the query from the first day to the last that name a day between them: through
    // an index, the days of one month; in a scan, of any span.
    int rowsBetween(Date first, Date last, ListedDays& days);
    // The first days of the months that the index lists rows of, among those from first to last.
    int monthsListed(Date first, Date last, std::vector<Date>& months);

    Weekend weekend_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool searchesIndex_ = false;
    sqlite3* db_ = nullptr;
    sql::Statement range_;  // the rows whose stored date lies in a text range, ?1 to ?2
    std::string datesSql_;
    sql::Statement dates_;  // every stored date, in the order of the index; made when first needed
};

}  // namespace trellium::days_off
