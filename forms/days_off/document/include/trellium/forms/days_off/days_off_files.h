// The files the Days-Off form reads and writes besides the table: days off imported from a CSV or
// iCalendar file (the formats that `workdays days-off import` takes), holiday rules, and a file
// written whole, as the rows are exported.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/text/line_problem.h"

namespace trellium::forms {

// A file read whole: its bytes, or why it could not be read ("holidays.csv cannot be read:
// Permission denied.").
struct FileBytes {
    QByteArray bytes;
    QString failure;  // "" when read
};
FileBytes readWholeFile(const QString& path);

// The bytes as the text that the days-off module reads.
inline std::string_view textOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Each problem as "line 3: ...", in the order given.
QStringList problemLines(const std::vector<text::LineProblem>& problems);

// Why the days of an iCalendar file cannot be listed when an event of it repeats without end.
QString endlessRepeatFailure(std::size_t line, const QString& fileName);

struct ImportedDays {
    std::vector<DayOff> daysOff;  // in file order
    // Each line that holds no good day off, as "line 3: ..."; when there is any, nothing of the
    // file is taken.
    QStringList badLines;
    // Why nothing of the file can be taken at all (it cannot be read, or an event of a calendar
    // repeats without end); "" when it can.
    QString failure;
};

// The days off of the file at path, whose bytes these are, read as every import reads a file
// (days_off/import_file.h): every event of an iCalendar file.
ImportedDays readImportFile(const QString& path, const FileBytes& file);

// Writes the text to path through a temporary file beside it, which takes the name only once the
// whole text is written: the file is either the old one or the new one, never half of it. "" when
// the file is written, else why not.
QString writeWholeFile(const QString& path, const std::string& text);

}  // namespace trellium::forms
