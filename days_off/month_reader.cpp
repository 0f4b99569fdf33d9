#include "days_off/month_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "days_off/schema.h"
#include "days_off/table.h"

namespace trellium::days_off {

namespace {

// Up to this many months are searched one by one without a look at which of them hold rows: each
// search costs about as much as a look at a few dozen rows of the index.
constexpr int kMonthsSearchedBlind = 600;

// The indexes of "Day-Off Date" alone, in the column's own collation, for all rows: those that
// SQLite can search by a range of dates, and that keep the rows of one day in table order.
constexpr const char* kIndexesSql =
    "SELECT il.name FROM pragma_index_list('DAYS-OFF', ?1) AS il"
    " JOIN pragma_index_xinfo(il.name, ?1) AS x"
    " WHERE il.partial = 0 AND x.seqno = 0 AND x.name = 'Day-Off Date' COLLATE NOCASE"
    " AND x.coll = ?2 COLLATE NOCASE"
    " AND (SELECT count(*) FROM pragma_index_xinfo(il.name, ?1) WHERE key = 1) = 1"
    " ORDER BY il.seq";

Date firstOfMonth(Date day) {
    return day - (day.day() - 1);
}

Date lastOfMonth(Date day) {
    return firstOfMonth(day) + (day.daysInMonth() - 1);
}

int monthNumber(Date day) {
    return day.year() * 12 + day.month() - 1;
}

// The collation of "Day-Off Date", which an index must share to be searched by it; nullptr with
// the reason in `why`.
const char* dateCollation(sqlite3* db, const std::string& schema, std::string& why) {
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(db, schema.c_str(), kTableName, kDateColumn, nullptr,
                                      &collation, nullptr, nullptr, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return nullptr;
    }
    return collation != nullptr ? collation : "BINARY";
}

// The name of the first index that a month can be searched through, or "" when there is none.
std::string searchableIndex(sqlite3* db, const std::string& schema, const char* collation,
                            std::string& why) {
    sql::Statement indexes;
    if (indexes.prepare(db, kIndexesSql) != SQLITE_OK || !indexes.bindText(1, schema) ||
        !indexes.bindText(2, collation)) {
        why = sqlite3_errmsg(db);
        return {};
    }
    const int rc = indexes.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
    }
    return rc == SQLITE_ROW ? std::string(indexes.columnText(0)) : std::string();
}

}  // namespace

std::unique_ptr<MonthReader> MonthReader::open(sqlite3* db, const std::string& schema,
                                               std::string& why) {
    const char* collation = dateCollation(db, schema, why);
    if (collation == nullptr) {
        return nullptr;
    }
    why.clear();
    const std::string index = searchableIndex(db, schema, collation, why);
    if (!why.empty()) {
        return nullptr;
    }
    const std::string table = sql::quotedName(schema) + ".[DAYS-OFF]";
    const std::string by = index.empty() ? " NOT INDEXED" : " INDEXED BY " + sql::quotedName(index);
    const std::string range = "SELECT [Day-Off Date], [Description] FROM " + table + by +
                              " WHERE [Day-Off Date] >= ?1 AND [Day-Off Date] <= ?2";
    std::unique_ptr<MonthReader> reader(new MonthReader);
    reader->searchesIndex_ = !index.empty();
    if (reader->range_.prepare(db, range.c_str()) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return nullptr;
    }
    reader->db_ = db;
    reader->datesSql_ = "SELECT [Day-Off Date] FROM " + table + by;
    return reader;
}

int MonthReader::read(Date first, Date last, ListedDays& days) {
    const Date from = firstOfMonth(first);
    const Date to = lastOfMonth(last);
    if (!searchesIndex_) {
        return rowsBetween(from, to, days);
    }
    std::vector<Date> months;
    if (monthNumber(to) - monthNumber(from) < kMonthsSearchedBlind) {
        for (Date month = from; !month.isBlank() && month <= to;
             month = month + month.daysInMonth()) {
            months.push_back(month);
        }
    } else if (const int rc = monthsListed(from, to, months); rc != SQLITE_DONE) {
        return rc;
    }
    for (const Date month : months) {
        if (const int rc = rowsBetween(month, lastOfMonth(month), days); rc != SQLITE_DONE) {
            return rc;
        }
    }
    return SQLITE_DONE;
}

int MonthReader::rowsBetween(Date first, Date last, ListedDays& days) {
    range_.reset();
    if (!range_.bindText(1, first.isoText()) || !range_.bindText(2, last.isoText())) {
        return SQLITE_NOMEM;
    }
    const int rc = takeRows(range_, first, last, days);
    range_.reset();
    return rc;
}

int MonthReader::monthsListed(Date first, Date last, std::vector<Date>& months) {
    if (!dates_) {
        if (const int rc = dates_.prepare(db_, datesSql_.c_str()); rc != SQLITE_OK) {
            return rc;
        }
    }
    dates_.reset();
    std::vector<LongInt> listed;
    int rc = SQLITE_ROW;
    while ((rc = dates_.step()) == SQLITE_ROW) {
        const auto day = dayOfStoredDate(dates_.columnType(0) == SQLITE_TEXT, dates_.columnText(0));
        if (!day || *day < first || *day > last) {
            continue;
        }
        const LongInt month = firstOfMonth(*day).serial();
        if (listed.empty() || listed.back() != month) {
            listed.push_back(month);
        }
    }
    dates_.reset();
    if (rc != SQLITE_DONE) {
        return rc;
    }
    // In the order of the index, which damage may have upset.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    for (const LongInt serial : listed) {
        months.push_back(Date::fromDays(std::chrono::sys_days{std::chrono::days{serial}}));
    }
    return SQLITE_DONE;
}

}  // namespace trellium::days_off
