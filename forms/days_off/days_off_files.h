// The files the Days-Off form reads and writes besides the table: days off imported from a CSV or
// iCalendar file (the formats that `workdays days-off import` takes), and the rows exported as
// CSV.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <vector>

#include "days_off/stored_rows.h"
#include "trellium/calendar/day_off.h"

namespace trellium::forms {

struct ImportedDays {
    std::vector<DayOff> daysOff;  // in file order
    // Each line that holds no good day off, as "line 3: ..."; when there is any, nothing of the
    // file is taken.
    QStringList badLines;
    // Why nothing of the file can be taken at all (it cannot be read, or an event of a calendar
    // repeats without end); "" when it can.
    QString failure;
};

// The days off of the file at path, read as every import reads a file (days_off/import_file.h).
ImportedDays readImportFile(const QString& path);

struct CsvExport {
    std::string text;  // the header line, then one line for each row written
    std::size_t written = 0;
    // Rows that would not read back as they are: no date the library reads, or a description
    // that import refuses.
    std::size_t leftOut = 0;
};

// The rows as CSV, in their order.
CsvExport csvOf(const std::vector<days_off::StoredRow>& rows);

// Writes the text to path through a temporary file beside it, which takes the name only once the
// whole text is written: the file is either the old one or the new one, never half of it. "" when
// the file is written, else why not.
QString writeWholeFile(const QString& path, const std::string& text);

}  // namespace trellium::forms
