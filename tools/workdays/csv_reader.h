// Reading a CSV file: fields separated by commas, records by line ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trellium::workdays {

struct CsvRecord {
    // The line on which the record starts, from 1.
    std::size_t line = 0;
    std::vector<std::string> fields;
    // Why the record cannot be read; empty when it can.
    std::string problem;
};

// The records of the text. A field in double quotes may hold commas, line ends and doubled quotes
// ("" for one quote); blanks around a field are dropped. Line ends are LF or CRLF, a byte-order
// mark at the start is skipped, and lines holding nothing but blanks are no records. A quote that
// is never closed ends the reading with a record that names the line where it opened.
std::vector<CsvRecord> readCsv(std::string_view text);

}  // namespace trellium::workdays
