// The Days-Off form's longer texts: the counts its lines give, what reading, saving, importing and
// exporting the rows come to, and the questions it asks, each with its answers in the order of the
// enum beside it, for the form to act on the answer.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

#include "trellium/calendar/date.h"
#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/host/alerts.h"

namespace trellium::forms {

// "1 row", "3 rows".
QString countOf(std::size_t n, const char* one, const char* many);
// "no unsaved changes", "1 unsaved change", "3 unsaved changes".
QString unsavedChangesText(int steps);

// The status line's summary of the rows: "14 rows, 2 marked, 1 unsaved change", and that a missing
// table is made at the first Save, or that the table could not be read.
QString summaryText(const DaysOffDocument& document);
// Why the form changes nothing of a table that it could not read.
QString unreadableTableText(const QString& tableName);
// The box for a table that cannot be read as a days-off table.
QString unreadableLoadText(const QString& tableName, const LoadOutcome& outcome);

// The boxes and lines of a save that did not write the table: it failed, or the user chose to keep
// the edits over a table that another program had changed. The line goes before the summary.
QString saveFailedText(const QString& tableName, const SaveOutcome& outcome);
QString keptUnsavedText(const QString& tableName);

// The titles, names and filters of the file dialogs of Import... and Export....
inline constexpr const char* kImportTitle = "Import Days Off";
inline constexpr const char* kImportFilter =
    "Days off (*.csv *.ics);;CSV files (*.csv);;iCalendar files (*.ics);;All files (*)";
inline constexpr const char* kExportTitle = "Export Days Off";
inline constexpr const char* kExportName = "days-off.csv";
inline constexpr const char* kExportFilter = "CSV files (*.csv);;All files (*)";

// The steps of the undo stack that add days off: "Import holidays.csv", "New from germany, 2026 to
// 2030".
QString importStepText(const QString& fileName);
QString rulesStepText(const QString& source);
// The lines of an import or New from Rules... whose dialog was cancelled; each goes before the
// summary.
QString nothingImportedText(const QString& fileName);
QString nothingFromRulesText();
// The line of days off that add nothing new.
QString nothingNewText(const ImportOutcome& outcome);
// The line of days off added, "2 rows added from holidays.csv (1 listed already). ", which goes
// before the summary.
QString addedText(const ImportOutcome& outcome);

// The box of an export that failed, and the line of one written, which goes before the summary.
QString exportFailedText(const ExportOutcome& outcome);
QString exportedText(const ExportOutcome& outcome);

// The box for a file with lines that hold nothing good, every one of them listed: "holidays.csv
// has 2 bad lines, so nothing of it was added:" and the lines.
QString badLinesText(const QString& fileName, const QStringList& badLines);
// The box for a file that cannot be taken at all, saying why.
QString cannotReadText(const QString& failure);

// A save found the table changed by another program: reload it, keep the edits unsaved, or,
// where the table could be read as it is now, write the edits over it. The text lists what
// writing over would undo of that program's change. Keep is the default and the escape.
enum ChangedTableAnswer { kReloadTable, kKeepEdits, kWriteOver };
host::Question changedTableQuestion(const QString& caption, const QString& tableName,
                                    const SaveOutcome& outcome);

// The window is to close while edits are unsaved. Save is the default, Cancel the escape.
enum CloseAnswer { kSaveBeforeClosing, kDiscardEdits, kCancelClosing };
host::Question closeQuestion(const QString& caption);

// A day of the calendar is to be calculated while edits are unsaved: the calculation form counts
// from the table as saved. Calculating from the saved table is the default, Cancel the escape.
enum CalculateAnswer { kSaveThenCalculate, kCalculateFromSaved, kCancelCalculation };
host::Question calculateQuestion(const QString& caption, const QString& tableName, int steps,
                                 Date day);
// The line of a day calculated from the table as saved, which goes before the summary.
QString calculatedFromSavedText(Date day, const QString& tableName);

}  // namespace trellium::forms
