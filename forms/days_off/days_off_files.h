// The files the Days-Off form reads and writes besides the table: days off imported from a CSV or
// iCalendar file (the formats that `workdays days-off import` takes), and a file written whole, as
// the rows are exported.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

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

// Writes the text to path through a temporary file beside it, which takes the name only once the
// whole text is written: the file is either the old one or the new one, never half of it. "" when
// the file is written, else why not.
QString writeWholeFile(const QString& path, const std::string& text);

}  // namespace trellium::forms
