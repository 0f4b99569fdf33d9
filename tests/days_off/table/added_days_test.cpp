// Days off added to a table's rows: the rows stay as they are, and each date is listed once.
#include "trellium/days_off/table/added_days.h"

#include <gtest/gtest.h>

namespace trellium::days_off {
namespace {

StoredRow textRow(const char* date, const char* description) {
    return {StoredValue::text(date), std::string(description)};
}

TEST(AddedDays, RowsStayAndEachDateIsListedOnce) {
    const std::vector<StoredRow> rows{
        textRow("2024-12-25", "Christmas (ours)"),
        // A weekend row names its date too; an unreadable one names none.
        textRow("2024-12-28", "Saturday"),
        textRow("12/24/2024", "Not ISO"),
        {StoredValue{}, std::nullopt},
    };
    const auto iso = [](const char* text) { return dateFromIsoText(text).value(); };
    const AddedDays added = withDaysAdded(rows, {
                                                    {iso("2024-12-24"), "Christmas Eve"},
                                                    {iso("2024-12-25"), "Christmas Day"},
                                                    {iso("2024-12-28"), "Saturday again"},
                                                    {iso("2024-12-26"), "Boxing Day"},
                                                    {iso("2024-12-26"), "Boxing Day twice"},
                                                });
    std::vector<StoredRow> expected = rows;
    expected.push_back(textRow("2024-12-24", "Christmas Eve"));
    expected.push_back(textRow("2024-12-26", "Boxing Day"));
    EXPECT_EQ(added.rows, expected);
    EXPECT_EQ(added.added, 2u);
    EXPECT_EQ(added.listedAlready, 3u);
}

}  // namespace
}  // namespace trellium::days_off
