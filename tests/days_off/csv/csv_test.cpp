// Days off as CSV: what import reads, line by line, and what listing writes so that it reads back.
#include "trellium/days_off/csv/csv.h"

#include <gtest/gtest.h>

namespace trellium::days_off {
namespace {

// Throws on a text that is no date, so a typing error in an expected row ends the test.
Date iso(const char* text) {
    return dateFromIsoText(text).value();
}

TEST(DaysOffCsv, ReadsBothDateFormsQuotesBlanksAndAHeader) {
    // The byte-order mark must be dropped before the header is looked at. The lines end in \r\n or
    // \n, the last has no line end at all, and the empty line gives neither a row nor a problem.
    const CsvDaysOff read = readDaysOffCsv(
        "\xEF\xBB\xBF"
        "Day-Off Date,Description\r\n"
        "1995-07-04,Independence Day\r\n"
        "\r\n"
        "  5/29/1995 , Memorial Day \r\n"
        "\"12/25/1995\",\"Christmas, the day\"\r\n"
        "1995-11-23,\"Thanksgiving \"\"Day\"\"\"\r\n"
        "1995-01-02,\r\n"
        "1995-01-03\n"
        "1995-07-01,\"  kept blanks  \"");
    EXPECT_TRUE(read.problems.empty());
    // Rows keep the order of the file and are not sorted by date. Blanks around an unquoted field
    // are dropped, while those inside quotes are kept. A doubled quote inside quotes stands for
    // one, and a line without a comma reads as a date with an empty description.
    EXPECT_EQ(read.daysOff, (std::vector<DayOff>{
                                {iso("1995-07-04"), "Independence Day"},
                                {iso("1995-05-29"), "Memorial Day"},
                                {iso("1995-12-25"), "Christmas, the day"},
                                {iso("1995-11-23"), "Thanksgiving \"Day\""},
                                {iso("1995-01-02"), ""},
                                {iso("1995-01-03"), ""},
                                {iso("1995-07-01"), "  kept blanks  "},
                            }));
}

TEST(DaysOffCsv, EveryBadLineIsNamedWithItsNumber) {
    const CsvDaysOff read = readDaysOffCsv(
        "1995-13-01,A mistyped first date is no header\n"
        "1995-5-29,ISO without zeros\n"
        "5/29/95,two-digit year\n"
        "1995-05-29,\"Memorial\" Day\n"
        "1995-05-30,M\xE9morial\n"
        "1995-05-31,\"two\nlines\"\n"
        "1995-06-01,tab\there\n"
        "1995-06-02,a,b\n"
        ",no date\n"
        "1995-06-05,good\n"
        "\"1995-06-06,never closed\n"
        "1995-06-07,after the open quote\n");
    // Copied into pairs so that one comparison covers the numbers, the texts, their order and the
    // absence of further problems.
    std::vector<std::pair<std::size_t, std::string>> problems;
    for (const text::LineProblem& p : read.problems) {
        problems.emplace_back(p.line, p.text);
    }
    EXPECT_EQ(problems,
              (std::vector<std::pair<std::size_t, std::string>>{
                  {1, "\"1995-13-01\" is not a date of the calendar (M/D/YYYY or YYYY-MM-DD)"},
                  {2, "\"1995-5-29\" is not a date of the calendar (M/D/YYYY or YYYY-MM-DD)"},
                  {3, "\"5/29/95\" is not a date of the calendar (M/D/YYYY or YYYY-MM-DD)"},
                  {4, "a closing quote must end its field"},
                  {5, "the description is not UTF-8 text"},
                  {6,
                   "the description \"two\\nlines\" holds a control character (a line break, a "
                   "tab or the like)"},
                  {8,
                   "the description \"tab\\there\" holds a control character (a line break, a "
                   "tab or the like)"},
                  {9,
                   "3 fields, where a day off is a date and a description (quote a "
                   "description that holds a comma)"},
                  {10, "the date is missing"},
                  {12, "a quote opened on this line is never closed"},
              }));
    EXPECT_EQ(read.daysOff, (std::vector<DayOff>{{iso("1995-06-05"), "good"}}));
}

// What listing writes, import reads back as it was, however the description looks.
TEST(DaysOffCsv, WrittenLinesReadBackUnchanged) {
    // Each description is one that careless writing would change: a comma, quotes, outer blanks, a
    // text that looks like a date, and characters beyond ASCII.
    const std::vector<DayOff> daysOff{
        {iso("1995-05-29"), "Memorial Day"},
        {iso("1995-05-30"), ""},
        {iso("1995-05-31"), "Christmas, the day"},
        {iso("1995-06-01"), "Thanksgiving \"Day\""},
        {iso("1995-06-02"), " leading and trailing "},
        {iso("1995-06-05"), "\"quoted\""},
        {iso("1995-06-06"), "1995-06-06"},
        {iso("1995-06-07"), "F\xC3\xAAte \xE2\x80\x94 <b>x</b>"},
    };
    // csvLine writes one row with its line end and no header, so the header is put in front here.
    std::string text = std::string(kCsvHeader) + "\n";
    for (const DayOff& d : daysOff) {
        text += csvLine(d);
    }
    const CsvDaysOff read = readDaysOffCsv(text);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.daysOff, daysOff);
    // A plain description is written without quotes; the comma in the next one makes them
    // necessary.
    EXPECT_EQ(csvLine(daysOff[0]), "1995-05-29,Memorial Day\n");
    EXPECT_EQ(csvLine(daysOff[2]), "1995-05-31,\"Christmas, the day\"\n");
}

}  // namespace
}  // namespace trellium::days_off
