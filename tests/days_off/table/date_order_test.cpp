// The rows in date order, as every list of them stands: by date, rows of one date in table order,
// the rows that name no day last; and the place a row put in takes among them.
#include "trellium/days_off/table/date_order.h"

#include <gtest/gtest.h>

#include <random>

namespace trellium::days_off {
namespace {

StoredRow textRow(const char* date, std::optional<std::string> description) {
    return {StoredValue::text(date), std::move(description)};
}

StoredRow numberRow(std::int64_t number, const char* description) {
    StoredRow row{{}, std::string(description)};
    row.date.type = StoredValue::Type::kInteger;
    row.date.integer = number;
    return row;
}

Date iso(const char* text) {
    return dateFromIsoText(text).value();
}

// In table order: a date listed twice, a weekend, and three rows that name no day among them.
const std::vector<StoredRow> kTableRows{
    textRow("1995-12-25", "Christmas Day"),    textRow("5/29/1995", "Not ISO"),
    textRow("1995-07-04", "Independence Day"), {StoredValue{}, std::nullopt},
    textRow("1995-05-29", std::nullopt),       textRow("1995-07-04", "again"),
    numberRow(19950101, "A number"),           textRow("1995-07-01", "A Saturday"),
};

TEST(DateOrder, DatedRowsStandByDateWithTheirTablePositions) {
    const DatedRows dated = datedRows(kTableRows);
    std::vector<std::pair<std::size_t, DayOff>> rows;
    for (const DatedRow& row : dated.rows) {
        rows.emplace_back(row.position, row.dayOff);
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::size_t, DayOff>>{
                        {5, {iso("1995-05-29"), ""}},
                        {8, {iso("1995-07-01"), "A Saturday"}},
                        {3, {iso("1995-07-04"), "Independence Day"}},
                        {6, {iso("1995-07-04"), "again"}},
                        {1, {iso("1995-12-25"), "Christmas Day"}},
                    }));
    EXPECT_EQ(dated.undated, 3u);
}

TEST(DateOrder, EveryRowStandsInDateOrderThoseThatNameNoDayLast) {
    const std::vector<StoredRow>& t = kTableRows;
    EXPECT_EQ(inDateOrder(t),
              (std::vector<StoredRow>{t[4], t[7], t[2], t[5], t[0], t[1], t[3], t[6]}));
}

struct Placing {
    const char* name;
    StoredRow row;
    std::size_t place;
};

// Among rows in date order, a row goes after every row of an earlier or the same date.
TEST(DateOrder, ARowPutInGoesLastOfItsDate) {
    const std::vector<StoredRow> ordered = inDateOrder(kTableRows);
    const std::vector<Placing> cases{
        {"before every day", textRow("1990-01-01", "First"), 0},
        {"after its date", textRow("1995-07-04", "third"), 4},
        {"between two dates", textRow("1995-08-01", "Between"), 4},
        {"after every day, before the undated", textRow("2099-12-31", "Last"), 5},
        {"no day", textRow("someday", "Undated"), ordered.size()},
        {"no date at all", {StoredValue{}, std::nullopt}, ordered.size()},
    };
    for (const Placing& c : cases) {
        EXPECT_EQ(placeInDateOrder(ordered, c.row), c.place) << c.name;
    }
    EXPECT_EQ(placeInDateOrder({}, textRow("1995-07-04", "Alone")), 0u);
}

// Rows put in one at a time, each at its place, stand as the same rows put in date order at once.
TEST(DateOrder, RowsPutInOneByOneStandAsIfOrderedAtOnce) {
    std::mt19937 random(20240501);
    const char* dates[] = {"1995-01-02", "1995-01-03", "1995-01-04", "not a date"};
    for (int round = 0; round < 50; ++round) {
        std::vector<StoredRow> table;
        std::vector<StoredRow> placed;
        for (int i = 0; i < 12; ++i) {
            StoredRow row = textRow(dates[random() % std::size(dates)], std::to_string(i));
            const std::size_t place = placeInDateOrder(placed, row);
            placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(place), row);
            table.push_back(std::move(row));
        }
        EXPECT_EQ(placed, inDateOrder(table)) << "round " << round;
    }
}

}  // namespace
}  // namespace trellium::days_off
