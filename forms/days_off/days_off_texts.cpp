/*
 * Turns the document's state and the outcomes of loading, saving, importing and exporting into the
 * sentences the form shows. The functions keep no state: the caller passes an outcome in and gets
 * back a QString or a host::Question. Names, descriptions and reasons come from outside, so they
 * go in through a single arg call or are joined on with +, which leaves a percent sign in them as
 * it is.
 */
#include "days_off_texts.h"

#include <QStringList>
#include <string>

#include "trellium/days_off/table/row_rules.h"
#include "trellium/gui/utf8_text.h"
#include "trellium/text/text.h"

namespace trellium::forms {

namespace {

using days_off::StoredRow;
using gui::fromUtf8;

// A row as a line of a box: its date as the list shows it, and its description, each as the
// characters it holds.
QString rowLine(const StoredRow& row) {
    const auto day = days_off::dayOfStoredDate(row.date);
    // A stored date that names no day is escaped, so a line break in it cannot split the row:
    // otherChangeText counts one list entry as one line.
    const QString date =
        day ? fromUtf8(day->text()) : fromUtf8(text::escapeControls(row.date.shown()));
    return date + QStringLiteral("  ") +
           fromUtf8(text::escapeControls(row.description.value_or(std::string())));
}

// What writing the edits over another program's change would undo of it, a row a line, as many
// rows as a box can show.
QString otherChangeText(const OtherChange& change) {
    if (change.undoesNothing()) {
        return QStringLiteral(
            "Writing the edits over it loses none of the rows that program wrote or took out.");
    }
    constexpr qsizetype kMostLines = 12;
    QStringList lines;
    for (const StoredRow& row : change.addedThere) {
        lines << QStringLiteral("    %1    (added there: it would go)").arg(rowLine(row));
    }
    for (const StoredRow& row : change.deletedThere) {
        lines << QStringLiteral("    %1    (deleted there: it would come back)").arg(rowLine(row));
    }
    if (change.weekendThere) {
        // Put in front so that the cut below, which takes lines from the end, cannot drop the
        // weekend.
        lines.prepend(
            QStringLiteral("    the weekend %1    (set there: it would be %2)")
                .arg(fromUtf8(change.weekendThere->text()), fromUtf8(change.weekendHere.text())));
    }
    // Signed, so a short list gives a negative number and is left whole. With 9 rows added, 5
    // deleted and the weekend changed there are 15 lines: the first 12 stay and "and 3 more"
    // follows, 13 lines in all.
    const qsizetype more = lines.size() - kMostLines;
    if (more > 0) {
        lines.erase(lines.begin() + kMostLines, lines.end());
        lines << QStringLiteral("    and %1 more").arg(more);
    }
    return QStringLiteral("Writing the edits over it would undo what that program did:\n") +
           lines.join('\n');
}

}  // namespace

// Exactly 1 takes the singular, so 0 gives "0 rows".
QString countOf(std::size_t n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

QString unsavedChangesText(int steps) {
    // Zero and below are caught before the cast, which would turn -1 into a huge unsigned count.
    return steps <= 0
               ? QStringLiteral("no unsaved changes")
               : countOf(static_cast<std::size_t>(steps), "unsaved change", "unsaved changes");
}

QString summaryText(const DaysOffDocument& document) {
    // Returns before the rows are looked at, so a table that could not be read is not reported as
    // one with 0 rows.
    if (!document.tableReadable()) {
        return document.tableName() + QStringLiteral(" could not be read; nothing is shown.");
    }
    const DaysOffRows& rows = document.rows();
    // markedCount counts rows, not findings: a row with two reasons joined by "; " adds 1.
    QString text = countOf(rows.rows().size(), "row", "rows") + QStringLiteral(", ") +
                   QString::number(rows.markedCount()) + QStringLiteral(" marked, ") +
                   unsavedChangesText(document.unsavedSteps());
    if (document.tableMissing()) {
        text += QStringLiteral(" (%1 is made at the first Save)").arg(document.tableName());
    }
    return text;
}

QString unreadableTableText(const QString& tableName) {
    return tableName + QStringLiteral(
                           " could not be read, so the form changes nothing. Mend the file, then "
                           "open the form again.");
}

QString unreadableLoadText(const QString& tableName, const LoadOutcome& outcome) {
    return tableName + QStringLiteral(
                           " cannot be read as a days-off table: %1.\n\nThe form shows nothing of "
                           "it and will not write it.")
                           .arg(fromUtf8(outcome.why));
}

QString saveFailedText(const QString& tableName, const SaveOutcome& outcome) {
    return tableName + QStringLiteral(
                           " was not saved: %1.\n\nThe edits are still here; "
                           "nothing of them is lost.")
                           .arg(fromUtf8(outcome.why));
}

QString keptUnsavedText(const QString& tableName) {
    return QStringLiteral("Not saved: %1 was changed by another program. ").arg(tableName);
}

QString importStepText(const QString& fileName) {
    return QStringLiteral("Import %1").arg(fileName);
}

QString rulesStepText(const QString& source) {
    return QStringLiteral("New from %1").arg(source);
}

QString nothingImportedText(const QString& fileName) {
    return QStringLiteral("Nothing was added from %1. ").arg(fileName);
}

QString nothingFromRulesText() {
    return QStringLiteral("Nothing was added from rules. ");
}

// A listed count of 0 means the file held no days off; any other number is taken to mean that the
// table had them all before. The added count is not checked here, so the caller must pick this
// text only when nothing was added.
QString nothingNewText(const ImportOutcome& outcome) {
    return outcome.listed == 0
               ? QStringLiteral("%1 lists no days off; nothing was added.").arg(outcome.fileName)
               : QStringLiteral("Every day off in %1 is listed already; nothing was added.")
                     .arg(outcome.fileName);
}

QString addedText(const ImportOutcome& outcome) {
    QString note = QStringLiteral("%1 added from %2")
                       .arg(countOf(outcome.added, "row", "rows"), outcome.fileName);
    if (outcome.listedAlready > 0) {
        note += QStringLiteral(" (%1 listed already)").arg(outcome.listedAlready);
    }
    if (outcome.weekend) {
        note +=
            QStringLiteral(", and the weekend is %1 now").arg(fromUtf8(outcome.weekend->text()));
    }
    // The full stop comes last so that the optional parts stay within the sentence: "2 rows added
    // from holidays.csv (1 listed already), and the weekend is ... now. "
    return note + QStringLiteral(". ");
}

QString exportFailedText(const ExportOutcome& outcome) {
    // One call fills both places in a single pass. Chained calls would put the reason inside a
    // file name such as "a%2.csv" as well.
    return QStringLiteral("%1 was not written: %2.\n\nNothing of it was changed.")
        .arg(outcome.fileName, outcome.why);
}

QString exportedText(const ExportOutcome& outcome) {
    QString note = QStringLiteral("%1 written to %2")
                       .arg(countOf(outcome.written, "row", "rows"), outcome.fileName);
    // With 12 written and 1 left out the line reads "12 rows written to days-off.csv; 1 row left
    // out" and then the reason in brackets; with none left out the clause is absent.
    if (outcome.leftOut > 0) {
        note += QStringLiteral(
                    "; %1 left out (no date as YYYY-MM-DD, or a description with a "
                    "control character)")
                    .arg(countOf(outcome.leftOut, "row", "rows"));
    }
    return note + QStringLiteral(". ");
}

QString badLinesText(const QString& fileName, const QStringList& badLines) {
    return QStringLiteral("%1 has %2, so nothing of it was added:\n\n%3")
        .arg(fileName, countOf(static_cast<std::size_t>(badLines.size()), "bad line", "bad lines"),
             badLines.join('\n'));
}

QString cannotReadText(const QString& failure) {
    return failure + QStringLiteral("\n\nNothing was added.");
}

host::Question changedTableQuestion(const QString& caption, const QString& tableName,
                                    const SaveOutcome& outcome) {
    host::Question question{
        .title = caption,
        .text = QStringLiteral("%1 has been changed by another program since this form read it, "
                               "so nothing was saved.\n\n")
                    .arg(tableName),
        .answers = {QStringLiteral("&Reload"), QStringLiteral("&Keep Edits")},
        .defaultAnswer = kKeepEdits,
        .escapeAnswer = kKeepEdits,
    };
    // Without leave to write over, the reason takes the place of the list of changes, and the
    // question goes out with two answers. otherChange is not looked at in this branch.
    if (!outcome.mayWriteOver) {
        question.text +=
            fromUtf8(outcome.why) + QStringLiteral(
                                        ".\n\nReload the table as it is now, losing the edits made "
                                        "here, or keep the edits, unsaved (Export can keep a "
                                        "copy)?");
        return question;
    }
    question.text += otherChangeText(outcome.otherChange) +
                     QStringLiteral(
                         "\n\nReload the table as it is now, losing the edits made "
                         "here; write the edits over it; or keep the edits, unsaved "
                         "(Export can keep a copy)?");
    // Appended as the third answer, at the place of kWriteOver (2). Being last, it can be left out
    // above without moving Reload (0) and Keep Edits (1).
    question.answers.append(QStringLiteral("&Write Over"));
    return question;
}

// Reordering the answers means reordering CloseAnswer too: the default and the escape are given as
// enum values that stand for places in this list.
host::Question closeQuestion(const QString& caption) {
    return {
        .title = caption,
        .text = QStringLiteral("The days-off table has edits that are not saved. Save them "
                               "before the form closes?"),
        .answers = {QStringLiteral("&Save"), QStringLiteral("&Discard"), QStringLiteral("&Cancel")},
        .defaultAnswer = kSaveBeforeClosing,
        .escapeAnswer = kCancelClosing,
    };
}

// Ask this only with steps above 0. With 3 the text says "without the 3 unsaved changes made
// here"; 0 would give "without the no unsaved changes made here".
host::Question calculateQuestion(const QString& caption, const QString& tableName, int steps,
                                 Date day) {
    return {
        .title = caption,
        .text = QStringLiteral("The calculation form counts from %1 as saved, without the %2 made "
                               "here, so its figures for %3 may differ from the calendar's.\n\n"
                               "Save the edits first, or calculate from the table as saved?")
                    .arg(tableName, unsavedChangesText(steps), fromUtf8(day.text())),
        .answers = {QStringLiteral("&Save, then Calculate"),
                    QStringLiteral("Calculate from the Saved &Table"), QStringLiteral("&Cancel")},
        .defaultAnswer = kCalculateFromSaved,
        .escapeAnswer = kCancelCalculation,
    };
}

QString calculatedFromSavedText(Date day, const QString& tableName) {
    return QStringLiteral(
               "The calculation form counts %1 from %2 as saved, without the edits made "
               "here. ")
        .arg(fromUtf8(day.text()), tableName);
}

}  // namespace trellium::forms
