// The days-off table as the days-off commands read it: all its rows or one line that says why
// not, and what the commands that list its rows say of those they leave out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console_host.h"
#include "trellium/days_off/table/date_order.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::workdays {

// Every row of DAYS-OFF.DB in the working directory. nullopt after one line to host,
// "cannot read the days-off table DAYS-OFF.DB: WHY", `consequence` at its end.
std::optional<days_off::TableRows> readTable(ConsoleHost& host, std::string_view consequence = {});
// The rows there are now, with their fingerprint, as readTable reads them; a table not made yet
// has none, under Saturday and Sunday, and a writer given that fingerprint makes it.
std::optional<days_off::TableRows> rowsThereNow(ConsoleHost& host, std::string_view consequence);
// That line, for a command that reads the table otherwise.
std::string cannotReadTable(std::string_view why);

// "row N: the description of YYYY-MM-DD (TEXT) holds a control character or is not UTF-8 text",
// for a row whose description is no plain one.
std::string notPlainDescription(const days_off::DatedRow& row);

// "N rows have no date the library reads and are not LEFT_OUT; workdays days-off check shows
// them", where `leftOut` says what the command did not do with them ("listed").
std::string undatedRows(std::size_t count, std::string_view leftOut);

}  // namespace trellium::workdays
