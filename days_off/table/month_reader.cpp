#include "trellium/days_off/table/month_reader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "table.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/weekend_table.h"

namespace trellium::days_off {

namespace {

// Up to this many months are searched one by one without a look at which of them hold rows: each
// search costs about as much as a look at a few dozen rows of the index.
constexpr int kMonthsSearchedBlind = 600;

// SQLite's names are alike whatever the case of their ASCII letters.
bool sameName(std::optional<std::string_view> name, std::string_view other) {
    return name && name->size() == other.size() &&
           sqlite3_strnicmp(name->data(), other.data(), static_cast<int>(other.size())) == 0;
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

// The indexes of "Day-Off Date" alone, in the column's own collation, for all rows: those that
// SQLite can search by a range of dates, and that keep the rows of one day in table order. The
// pragmas are asked as statements, not through their table-valued functions: SQLite keeps such a
// function's table from one statement to the next, naming a schema that sqlite3_deserialize may
// since have replaced.
bool searchesByDate(sqlite3* db, const std::string& schema, const std::string& index,
                    const char* collation, std::string& why) {
    sql::Statement columns;
    const std::string sql =
        "PRAGMA " + sql::quotedName(schema) + ".index_xinfo(" + sql::quotedName(index) + ")";
    if (columns.prepare(db, sql.c_str()) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    bool firstIsTheDate = false;
    int keys = 0;
    int rc = SQLITE_ROW;
    while ((rc = columns.step()) == SQLITE_ROW) {
        // seqno, cid, name, desc, coll, key
        if (columns.columnInteger(0) == 0) {
            firstIsTheDate = sameName(columns.columnTextOrNull(2), kDateColumn) &&
                             sameName(columns.columnTextOrNull(4), collation);
        }
        keys += columns.columnInteger(5) == 1 ? 1 : 0;
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return false;
    }
    return firstIsTheDate && keys == 1;
}

// The name of the first index that a month can be searched through, or "" when there is none.
std::string searchableIndex(sqlite3* db, const std::string& schema, const char* collation,
                            std::string& why) {
    sql::Statement indexes;
    const std::string sql = "PRAGMA " + sql::quotedName(schema) + ".index_list('DAYS-OFF')";
    if (indexes.prepare(db, sql.c_str()) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return {};
    }
    // seq, name, unique, origin, partial: the whole indexes, in the order of their seq.
    std::vector<std::pair<std::int64_t, std::string>> whole;
    int rc = SQLITE_ROW;
    while ((rc = indexes.step()) == SQLITE_ROW) {
        if (indexes.columnInteger(4) == 0) {
            whole.emplace_back(indexes.columnInteger(0), std::string(indexes.columnText(1)));
        }
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return {};
    }
    std::sort(whole.begin(), whole.end());
    for (const auto& [seq, name] : whole) {
        if (searchesByDate(db, schema, name, collation, why)) {
            return name;
        }
        if (!why.empty()) {
            return {};
        }
    }
    return {};
}

}  // namespace

std::unique_ptr<MonthReader> MonthReader::open(sqlite3* db, const std::string& schema,
                                               std::string& why) {
    const std::optional<Weekend> weekend = readWeekend(db, schema, why);
    if (!weekend) {
        return nullptr;
    }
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
    reader->weekend_ = *weekend;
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
    const Date from = first.firstOfMonth();
    const Date to = last.lastOfMonth();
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
        if (const int rc = rowsBetween(month, month.lastOfMonth(), days); rc != SQLITE_DONE) {
            return rc;
        }
    }
    return SQLITE_DONE;
}

int MonthReader::readEveryMonth(ListedDays& days) {
    return read(Date::earliest(), Date::latest(), days);
}

int MonthReader::rowsBetween(Date first, Date last, ListedDays& days) {
    range_.reset();
    if (!range_.bindText(1, first.isoText()) || !range_.bindText(2, last.isoText())) {
        return SQLITE_NOMEM;
    }
    const int rc = takeRows(range_, first, last, days, deadline_);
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
    std::size_t taken = 0;
    while ((rc = dates_.step()) == SQLITE_ROW) {
        if (deadline_ && ++taken % 1024 == 0 && std::chrono::steady_clock::now() > *deadline_) {
            rc = SQLITE_INTERRUPT;
            break;
        }
        const auto day = dayOfStoredDate(dates_.columnType(0) == SQLITE_TEXT, dates_.columnText(0));
        if (!day || *day < first || *day > last) {
            continue;
        }
        const LongInt month = day->firstOfMonth().serial();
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
        months.push_back(Date::fromSerial(serial));
    }
    return SQLITE_DONE;
}

}  // namespace trellium::days_off
