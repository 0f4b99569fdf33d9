// The one read path: a month's rows, one month or many, give the listed days that the row rules
// make of the whole table, whatever indexes the table has, and whichever of them SQLite can
// search.
#include "trellium/days_off/table/month_reader.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "tests/support/days_off_fixture.h"
#include "trellium/days_off/table/reading.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::days_off {
namespace {

using testing::Row;
using testing::WorkingDirectory;

Date iso(const char* text) {
    return *dateFromIsoText(text);
}

// Every kind of row the rules read in their own way, on the first and last days a date can be,
// and some hundreds of others.
std::vector<Row> awkwardRows() {
    std::vector<Row> rows = testing::kAwkwardRows;
    std::mt19937 random(7);
    std::uniform_int_distribution<LongInt> day(iso("1890-01-01").serial(),
                                               iso("2110-12-31").serial());
    for (int i = 0; i < 800; ++i) {
        const Date d = Date::fromDays(std::chrono::sys_days{std::chrono::days{day(random)}});
        rows.push_back({d.isoText(), "day " + std::to_string(i)});
    }
    return rows;
}

// The listed days the rules make of every row, read in table order.
ListedDays expectedDays() {
    std::string why;
    const auto table = readStoredRows({}, why);
    EXPECT_TRUE(table) << why;
    ListedDays days(Weekend{});
    for (const StoredRow& row : table.value_or(TableRows{}).rows) {
        days.add(dayOfStoredDate(row.date), row.description);
    }
    days.finish();
    return days;
}

std::vector<std::pair<LongInt, std::string>> listed(const ListedDays& days) {
    std::vector<std::pair<LongInt, std::string>> all;
    for (std::size_t i = 0; i < days.size(); ++i) {
        all.emplace_back(days.serialAt(i), days.kindAt(i));
    }
    return all;
}

struct Shape {
    const char* name;
    const char* sql;  // run after the rows are written
    bool searched;    // whether a month is a search of an index
};

TEST(MonthReader, EveryIndexGivesTheDaysOfTheWholeTable) {
    const std::vector<Shape> shapes{
        {"no index", "", false},
        {"an index on the date", R"(CREATE INDEX "by date" ON "DAYS-OFF" ("Day-Off Date"))", true},
        {"a descending index", R"(CREATE INDEX d ON "DAYS-OFF" ("Day-Off Date" DESC))", true},
        {"a quote in the index's name",
         R"(CREATE INDEX "by ""date""" ON "DAYS-OFF" ("Day-Off Date"))", true},
        {"an index on the date and the description, which orders a day's rows otherwise",
         R"(CREATE INDEX ds ON "DAYS-OFF" ("Day-Off Date", "Description"))", false},
        {"an index in another collation",
         R"(CREATE INDEX n ON "DAYS-OFF" ("Day-Off Date" COLLATE NOCASE))", false},
        {"a partial index",
         R"(CREATE INDEX p ON "DAYS-OFF" ("Day-Off Date") WHERE "Description" <> '')", false},
        {"an index on an expression",
         R"(CREATE INDEX e ON "DAYS-OFF" (substr("Day-Off Date", 1, 7)))", false},
        {"an index on the description", R"(CREATE INDEX s ON "DAYS-OFF" ("Description"))", false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        WorkingDirectory dir;
        dir.writeTable(awkwardRows());
        if (*shape.sql != '\0') {
            dir.execute(shape.sql);
        }
        const auto expected = listed(expectedDays());
        std::string why;
        const auto connection = ReadConnection::open({}, why);
        ASSERT_NE(connection, nullptr) << why;
        const auto reader = connection->monthReader(why);
        ASSERT_NE(reader, nullptr) << why;
        EXPECT_EQ(reader->searchesIndex(), shape.searched);

        // All at once, and month by month.
        ListedDays all(Weekend{});
        ASSERT_EQ(reader->read(Date::earliest(), Date::latest(), all), SQLITE_DONE);
        all.finish();
        EXPECT_EQ(listed(all), expected);
        ListedDays byMonth(Weekend{});
        for (Date month = iso("1890-01-01"); month <= iso("2110-12-01");
             month = month + month.daysInMonth()) {
            ASSERT_EQ(reader->read(month, month, byMonth), SQLITE_DONE);
        }
        const Date lastMonth = Date::latest().firstOfMonth();
        ASSERT_EQ(reader->read(Date::earliest(), Date::earliest(), byMonth), SQLITE_DONE);
        ASSERT_EQ(reader->read(lastMonth, lastMonth, byMonth), SQLITE_DONE);
        byMonth.finish();
        EXPECT_EQ(listed(byMonth), expected);
    }
}

// A span holds the days of its months and no others, one month or centuries long.
TEST(MonthReader, ASpanHoldsTheDaysOfItsMonths) {
    WorkingDirectory dir;
    dir.writeTable(awkwardRows());
    dir.execute(R"(CREATE INDEX "by date" ON "DAYS-OFF" ("Day-Off Date"))");
    const ListedDays every = expectedDays();
    std::string why;
    const auto connection = ReadConnection::open({}, why);
    ASSERT_NE(connection, nullptr) << why;
    const auto reader = connection->monthReader(why);
    ASSERT_NE(reader, nullptr) << why;
    const std::vector<std::pair<const char*, const char*>> spans{
        {"1995-07-04", "1995-07-04"},
        {"1995-05-31", "1995-07-01"},
        {"1950-03-15", "1999-01-01"},
        {"1890-01-01", "2110-12-31"},
    };
    for (const auto& [from, to] : spans) {
        SCOPED_TRACE(std::string(from) + " " + to);
        ListedDays span(Weekend{});
        ASSERT_EQ(reader->read(iso(from), iso(to), span), SQLITE_DONE);
        span.finish();
        const Date first = iso(from) - (iso(from).day() - 1);
        const Date last = iso(to) + (iso(to).daysInMonth() - iso(to).day());
        std::vector<std::pair<LongInt, std::string>> expected;
        for (const auto& day : listed(every)) {
            if (day.first >= first.serial() && day.first <= last.serial()) {
                expected.push_back(day);
            }
        }
        EXPECT_EQ(listed(span), expected);
    }
}

}  // namespace
}  // namespace trellium::days_off
