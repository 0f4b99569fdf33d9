// The Days-Off form's longer texts: the counts its lines give, and the questions it asks, each
// with its answers in the order of the enum beside it, for the form to act on the answer.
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

// A day of the calendar is to be calculated while edits are unsaved: the calculation form counts
// from the table as saved. Calculating from the saved table is the default, Cancel the escape.
enum CalculateAnswer { kSaveThenCalculate, kCalculateFromSaved, kCancelCalculation };
host::Question calculateQuestion(const QString& caption, const QString& tableName, int steps,
                                 Date day);

}  // namespace trellium::forms
