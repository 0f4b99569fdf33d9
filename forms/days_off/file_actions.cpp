/*
 * Carries out the form's file work in one pattern: the document does the step and returns an
 * outcome, and the outcome is turned into a box, a refusal or a status line, with true returned
 * only on success. Plain imports, calendar imports and holiday rules all end in addDaysOff, and
 * both ways of saving end in showSaved. The methods that add rows check mayEdit before they read a
 * file or open a dialog.
 */
#include "file_actions.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>

#include "calendar_import_dialog.h"
#include "days_off_texts.h"
#include "refusals.h"
#include "rules_dialog.h"
#include "trellium/days_off/icalendar/import_file.h"
#include "trellium/days_off/rules/shipped_rules.h"
#include "trellium/forms/days_off/days_off_form.h"
#include "trellium/forms/days_off/rules_reading.h"
#include "trellium/library.h"

namespace trellium::forms {

namespace {

QString caption() {
    return QString::fromUtf8(DaysOffForm::kCaption);
}

}  // namespace

FileActions::FileActions(DaysOffDocument& document, QWidget* page, host::FormHost& host)
    : document_(document), page_(page), host_(host), rulesFolder_(days_off::shippedRulesFolder()) {}

void FileActions::stop(const QString& text) {
    host_.msgStop(kOops, text.toStdString());
}

void FileActions::showSummary(const QString& line) {
    // The two texts are joined with nothing between them, so a line passed in has to bring its own
    // separator.
    host_.message(line + summaryText(document_));
}

QString FileActions::load() {
    const LoadOutcome outcome = document_.load();
    // Every status but kUnreadable counts as loaded, and the empty string tells the caller, and
    // tell, that there is nothing to show.
    if (outcome.status != LoadOutcome::Status::kUnreadable) {
        return {};
    }
    return unreadableLoadText(document_.tableName(), outcome);
}

void FileActions::tell(const QString& failure) {
    if (!failure.isEmpty()) {
        stop(failure);
    }
}

bool FileActions::save() {
    return showSaved(document_.save());
}

// Works in turns with askAboutChangedTable: a changed table leads to the question, and the answer
// to write over leads back here with the outcome of saveOver. If that outcome is kChanged as well,
// the user is asked again.
bool FileActions::showSaved(const SaveOutcome& outcome) {
    switch (outcome.status) {
        case SaveOutcome::Status::kSaved:
            showSummary();
            return true;
        case SaveOutcome::Status::kChanged:
            return askAboutChangedTable(outcome);
        case SaveOutcome::Status::kTableUnreadable:
            refuseUnreadableTable(host_, document_);
            return false;
        case SaveOutcome::Status::kFailed:
            // Leaves the switch for the failure box below it.
            break;
    }
    stop(saveFailedText(document_.tableName(), outcome));
    return false;
}

bool FileActions::askAboutChangedTable(const SaveOutcome& outcome) {
    const QString name = document_.tableName();
    switch (host_.ask(changedTableQuestion(caption(), name, outcome))) {
        case kReloadTable:
            tell(load());
            // False even when the reload succeeds, because the edits were dropped and not written;
            // a caller must not take it for a save.
            return false;
        case kWriteOver:
            return showSaved(document_.saveOver());
        // Any answer other than the two above keeps the edits, so an unexpected answer neither
        // drops rows nor writes the file.
        default:
            showSummary(keptUnsavedText(name));
            return false;
    }
}

void FileActions::chooseImport() {
    // Checked before the file dialog, so the user is not asked for a file that cannot be used.
    // importFrom checks again, since it can be called without coming through here.
    if (!mayEdit(host_, document_)) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(page_, QString::fromUtf8(kImportTitle),
                                                      QString(), QString::fromUtf8(kImportFilter));
    // Qt gives an empty path when the dialog is cancelled.
    if (!path.isEmpty()) {
        importFrom(path);
    }
}

void FileActions::chooseExport() {
    if (!mayEdit(host_, document_)) {
        return;
    }
    const QString path = QFileDialog::getSaveFileName(page_, QString::fromUtf8(kExportTitle),
                                                      QString::fromUtf8(kExportName),
                                                      QString::fromUtf8(kExportFilter));
    if (!path.isEmpty()) {
        exportTo(path);
    }
}

bool FileActions::importFrom(const QString& path) {
    if (!mayEdit(host_, document_)) {
        return false;
    }
    const FileBytes file = readWholeFile(path);
    // Only a file that was read is tested for being iCalendar. One that could not be read goes on
    // to importFile with its failure, and addDaysOff shows the outcome. The file is read once, and
    // both branches work from the same bytes.
    if (file.failure.isEmpty() &&
        days_off::isICalendarFile(textOf(file.bytes), path.toStdString())) {
        return importCalendar(path, file.bytes);
    }
    return addDaysOff([&] { return document_.importFile(path, file); });
}

bool FileActions::importCalendar(const QString& path, const QByteArray& bytes) {
    const QString name = QFileInfo(path).fileName();
    CalendarImportDialog dialog(name, bytes, document_, page_->window());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Looked at before the accepted flag: a failed reading with the dialog not accepted would
    // otherwise be told as nothing imported, without the reason.
    if (const auto& failed = dialog.failedReading()) {
        // No bad lines means that the reading failed as a whole, so the failure text is shown;
        // otherwise the lines are listed.
        stop(failed->badLines.isEmpty() ? cannotReadText(failed->failure)
                                        : badLinesText(name, failed->badLines));
        return false;
    }
    if (!accepted) {
        showSummary(nothingImportedText(name));
        return false;
    }
    // addDaysOff runs the lambda before it returns, so capturing the local dialog and name by
    // reference holds.
    return addDaysOff(
        [&] { return document_.addDaysOff(name, importStepText(name), dialog.daysOff()); });
}

bool FileActions::newFromRules(int thisYear) {
    if (!mayEdit(host_, document_)) {
        return false;
    }
    RulesDialog dialog(shippedRulesChoices(rulesFolder_), thisYear, document_, page_->window());
    // Problems are shown while the dialog is still open, as exec runs its own event loop; the
    // connection ends with the dialog.
    connect(&dialog, &RulesDialog::problem, this, [this](const QString& text) { stop(text); });
    if (dialog.exec() != QDialog::Accepted) {
        showSummary(nothingFromRulesText());
        return false;
    }
    // Unlike a calendar import, this also passes a weekend, so the rules' days and their weekend
    // go to the document in one call.
    return addDaysOff([&] {
        return document_.addDaysOff(dialog.source(), rulesStepText(dialog.source()),
                                    dialog.daysOff(), dialog.weekend());
    });
}

// Calls add exactly once and shows its outcome. The caller supplies only the step, so all imports
// report the same statuses in the same way.
bool FileActions::addDaysOff(const std::function<ImportOutcome()>& add) {
    const ImportOutcome outcome = add();
    switch (outcome.status) {
        case ImportOutcome::Status::kAdded:
            showSummary(addedText(outcome));
            return true;
        case ImportOutcome::Status::kTableUnreadable:
            refuseUnreadableTable(host_, document_);
            return false;
        case ImportOutcome::Status::kCannotRead:
            stop(cannotReadText(outcome.failure));
            return false;
        case ImportOutcome::Status::kBadLines:
            stop(badLinesText(outcome.fileName, outcome.badLines));
            return false;
        case ImportOutcome::Status::kNothingNew:
            refuse(host_, nothingNewText(outcome));
            return false;
    }
    // Reached only by a value outside the named statuses. The switch has no default, which lets a
    // compiler warn when a new status is not handled.
    return false;
}

bool FileActions::exportTo(const QString& path) {
    const ExportOutcome outcome = document_.exportTo(path);
    switch (outcome.status) {
        case ExportOutcome::Status::kWritten:
            // The rows stay as unsaved as they were: the file written is no save of the table.
            showSummary(exportedText(outcome));
            return true;
        case ExportOutcome::Status::kTableUnreadable:
            refuseUnreadableTable(host_, document_);
            return false;
        case ExportOutcome::Status::kFailed:
            stop(exportFailedText(outcome));
            return false;
    }
    return false;
}

}  // namespace trellium::forms
