// The days-off table as the days-off commands read it: all its rows or one line that says why
// not, and the rows the library reads, in date order, for the commands that list them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "days_off/stored_rows.h"
#include "tools/workdays/console_host.h"
#include "trellium/calendar/day_off.h"

namespace trellium::workdays {

// Every row of DAYS-OFF.DB in the working directory. nullopt after one line to host,
// "cannot read the days-off table DAYS-OFF.DB: WHY", `consequence` at its end.
std::optional<days_off::TableRows> readTable(ConsoleHost& host, std::string_view consequence = {});
// That line, for a command that reads the table otherwise.
std::string cannotReadTable(std::string_view why);

// A row whose date the library reads, with its position in the table, from 1, for the messages.
struct DatedRow {
    std::size_t position;
    DayOff dayOff;
};

struct DatedRows {
    std::vector<DatedRow> rows;  // in date order; rows of one date in table order
    std::size_t undated = 0;     // the rows whose date the library does not read
};

DatedRows rowsInDateOrder(const days_off::TableRows& table);
// The same, built a row at a time as the rows are read: the row at the position (from 1) in table
// order, whose description is taken; then, when every row is added, the order.
void addDatedRow(DatedRows& dated, std::size_t position, days_off::StoredRow& row);
void putInDateOrder(DatedRows& dated);

// "row N: the description of YYYY-MM-DD (TEXT) holds a control character or is not UTF-8 text",
// for a row whose description is no plain one.
std::string notPlainDescription(const DatedRow& row);

// "N rows have no date the library reads and are not LEFT_OUT; workdays days-off check shows
// them", where `leftOut` says what the command did not do with them ("listed").
std::string undatedRows(std::size_t count, std::string_view leftOut);

}  // namespace trellium::workdays
