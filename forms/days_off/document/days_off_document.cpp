/*
 * Holds the days-off table while it is edited and moves it between disk and memory. An edit goes
 * through change(), which pushes a RowsCommand on undoStack_; undo and redo walk the same stack,
 * and all three do their work between rowsAboutToChange and rowsChanged. load() belongs before the
 * edits, since it replaces the rows and clears the stack. The fingerprint taken at reading or
 * saving is handed to replaceTable at the next save, so that a table changed meanwhile comes back
 * as kChanged. While tableReadable_ is false, saving, importing, exporting and editing are
 * refused.
 */
#include "trellium/forms/days_off/days_off_document.h"

#include <QFileInfo>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "trellium/days_off/csv/rows_csv.h"
#include "trellium/days_off/table/added_days.h"
#include "trellium/days_off/table/date_order.h"
#include "trellium/days_off/table/reading.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/writer.h"
#include "trellium/forms/days_off/days_off_files.h"

namespace trellium::forms {

using days_off::StoredRow;

namespace {

SaveOutcome saveOutcome(SaveOutcome::Status status, std::string why = {}) {
    SaveOutcome outcome;
    outcome.status = status;
    outcome.why = std::move(why);
    return outcome;
}

}  // namespace

DaysOffDocument::DaysOffDocument() : tablePath_(days_off::kFileName) {
    // The stack reports being clean, while listeners are told of unsaved edits, hence the
    // negation. Clearing a stack that is not clean, as a save does, comes through here too.
    connect(&undoStack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit unsavedEditsChanged(!clean); });
}

DaysOffDocument::~DaysOffDocument() {
    // A stack that is not clean says so as it goes; by then the document it would speak for is
    // half gone, and so may be whoever listens.
    QObject::disconnect(&undoStack_, nullptr, this, nullptr);
}

QString DaysOffDocument::tableName() const {
    return QString::fromStdString(tablePath_.filename().string());
}

LoadOutcome DaysOffDocument::load() {
    // Taken before read(), which overwrites the weekend, so that tellWeekend has something to
    // compare with. rowsReset goes out whatever the outcome, as a failed read empties the rows
    // too.
    const Weekend before = rows_.weekend();
    const LoadOutcome outcome = read();
    savedWeekend_ = rows_.weekend();
    emit rowsReset();
    tellWeekend(before);
    return outcome;
}

void DaysOffDocument::tellWeekend(Weekend before) {
    if (rows_.weekend() != before) {
        emit weekendChanged(rows_.weekend());
    }
}

LoadOutcome DaysOffDocument::read() {
    undoStack_.clear();
    seenFingerprint_.reset();
    namespace fs = std::filesystem;
    std::error_code ignored;
    // symlink_status does not follow links, so a link whose target is gone is not taken for a
    // missing table but goes on to readStoredRows. An error other than "not found" leaves
    // tableMissing_ false as well.
    tableMissing_ = fs::symlink_status(tablePath_, ignored).type() == fs::file_type::not_found;
    tableReadable_ = true;
    if (tableMissing_) {
        // Nothing to read yet: the table starts empty, and save makes the file.
        rows_.reset({}, Weekend{});
        // The first save will expect the fingerprint of an empty table with the default weekend.
        readFingerprint_ = days_off::fingerprintOf({}, rows_.weekend());
        return {LoadOutcome::Status::kMissing, {}};
    }
    std::string why;
    days_off::ReadOptions options;
    options.path = tablePath_;
    auto table = days_off::readStoredRows(options, why);
    if (!table) {
        // readFingerprint_ keeps its old value here but is not used: save() and saveOver() stop at
        // tableReadable_ first.
        tableReadable_ = false;
        rows_.reset({}, Weekend{});
        return {LoadOutcome::Status::kUnreadable, std::move(why)};
    }
    readFingerprint_ = table->fingerprint;
    rows_.reset(std::move(table->rows), table->weekend);
    return {LoadOutcome::Status::kRead, {}};
}

SaveOutcome DaysOffDocument::save() {
    if (!tableReadable_) {
        return saveOutcome(SaveOutcome::Status::kTableUnreadable);
    }
    return write(readFingerprint_);
}

SaveOutcome DaysOffDocument::saveOver() {
    if (!tableReadable_) {
        return saveOutcome(SaveOutcome::Status::kTableUnreadable);
    }
    // seenFingerprint_ is set once a save has met a changed table and could read it. Expecting
    // that one lets the write replace the table the user was told about, while a further change
    // since then still gives kChanged. Without it, this does the same as save().
    return write(seenFingerprint_.value_or(readFingerprint_));
}

SaveOutcome DaysOffDocument::write(days_off::Fingerprint expected) {
    days_off::WriteOptions options;
    options.expected = expected;
    // The rows and the weekend in one write: a reader sees both as they were, or both as edited.
    days_off::WriteOutcome written =
        days_off::replaceTable(tablePath_, rows_.rows(), rows_.weekend(), options);
    switch (written.status) {
        case days_off::WriteOutcome::Status::kWritten:
            // Worked out from the rows in memory, not by reading the file again, so a change
            // another program makes right after the write is not mistaken for this document's own.
            readFingerprint_ = days_off::fingerprintOf(rows_.rows(), rows_.weekend());
            savedWeekend_ = rows_.weekend();
            seenFingerprint_.reset();
            tableMissing_ = false;
            rows_.markSaved();
            // Undo goes back as far as the last save: what is saved is the table now.
            undoStack_.clear();
            return saveOutcome(SaveOutcome::Status::kSaved);
        case days_off::WriteOutcome::Status::kChanged: {
            SaveOutcome outcome =
                saveOutcome(SaveOutcome::Status::kChanged, std::move(written.why));
            seeOtherChange(outcome);
            return outcome;
        }
        case days_off::WriteOutcome::Status::kFailed:
            break;
    }
    return saveOutcome(SaveOutcome::Status::kFailed, std::move(written.why));
}

void DaysOffDocument::seeOtherChange(SaveOutcome& outcome) {
    days_off::ReadOptions options;
    options.path = tablePath_;
    std::string why;
    const auto now = days_off::readStoredRows(options, why);
    // An earlier kChanged may have left a fingerprint. It is dropped, so saveOver() goes back to
    // expecting the one from the last read or save.
    if (!now) {
        // A table that is gone is no change to write over, either.
        seenFingerprint_.reset();
        outcome.why = tableName().toStdString() + " cannot be read now: " + why;
        return;
    }
    seenFingerprint_ = now->fingerprint;
    outcome.mayWriteOver = true;
    // Three states are compared: the rows as last read or saved, the rows on disk now, and the
    // rows as edited here.
    outcome.otherChange = otherChangeOf(rows_.savedRows(), now->rows, rows_.rows());
    // A weekend that program set, and the edits did not set alike, writing over would set back.
    if (now->weekend != savedWeekend_ && now->weekend != rows_.weekend()) {
        // If Saturday and Sunday were saved and still stand here, and the disk now has Friday and
        // Saturday, both weekends are reported; had the edits chosen Friday and Saturday too,
        // neither would be.
        outcome.otherChange.weekendThere = now->weekend;
        outcome.otherChange.weekendHere = rows_.weekend();
    }
}

int DaysOffDocument::unsavedSteps() const {
    // The stack is cleared at every read and save, so it is clean at its bottom, and the steps
    // since are those it has done; undoing one takes it away again.
    const int clean = undoStack_.cleanIndex();
    // Three steps done since a save give index 3 and clean index 0, hence 3; one undo makes it 2.
    // cleanIndex is -1 when the stack has no clean state to return to, and then all the steps done
    // are counted.
    return clean < 0 ? undoStack_.index() : std::abs(undoStack_.index() - clean);
}

ImportOutcome DaysOffDocument::importFrom(const QString& path) {
    return importFile(path, readWholeFile(path));
}

ImportOutcome DaysOffDocument::importFile(const QString& path, const FileBytes& file) {
    const QString fileName = QFileInfo(path).fileName();
    ImportOutcome outcome;
    outcome.fileName = fileName;
    if (!tableReadable_) {
        outcome.status = ImportOutcome::Status::kTableUnreadable;
        return outcome;
    }
    ImportedDays imported = readImportFile(path, file);
    // A file can have both a failure and bad lines. The failure is tested first and is then the
    // only one reported.
    if (!imported.failure.isEmpty()) {
        outcome.status = ImportOutcome::Status::kCannotRead;
        outcome.failure = std::move(imported.failure);
        return outcome;
    }
    if (!imported.badLines.isEmpty()) {
        outcome.status = ImportOutcome::Status::kBadLines;
        outcome.badLines = std::move(imported.badLines);
        return outcome;
    }
    return addDaysOff(fileName, QStringLiteral("Import %1").arg(fileName), imported.daysOff);
}

ImportOutcome DaysOffDocument::addDaysOff(const QString& source, const QString& stepText,
                                          const std::vector<DayOff>& daysOff,
                                          std::optional<Weekend> weekend) {
    ImportOutcome outcome;
    outcome.fileName = source;
    if (!tableReadable_) {
        outcome.status = ImportOutcome::Status::kTableUnreadable;
        return outcome;
    }
    days_off::AddedDays added = days_off::withDaysAdded(rows_.rows(), daysOff);
    outcome.listed = daysOff.size();
    outcome.added = added.added;
    outcome.listedAlready = added.listedAlready;
    // A weekend equal to the table's own is no change, so it is dropped; otherwise an import that
    // adds no day would still leave a step to undo.
    if (weekend == rows_.weekend()) {
        weekend.reset();
    }
    outcome.weekend = weekend;
    if (added.added == 0 && !weekend) {
        outcome.status = ImportOutcome::Status::kNothingNew;
        return outcome;
    }
    // The rows there were stand first, as they were; the days added follow them.
    std::vector<StoredRow> putIn(
        std::make_move_iterator(added.rows.end() - static_cast<std::ptrdiff_t>(added.added)),
        std::make_move_iterator(added.rows.end()));
    // With 12 rows in added.rows and added.added at 2, putIn holds the last two. change() does not
    // return null here, as tableReadable_ was tested above.
    outcome.step = change(stepText, {}, std::move(putIn), weekend);
    outcome.status = ImportOutcome::Status::kAdded;
    return outcome;
}

DaysToAdd DaysOffDocument::countToAdd(const std::vector<DayOff>& daysOff) const {
    // The same calculation as in addDaysOff but with nothing changed, so the counts match those of
    // adding the same days to the same rows.
    const days_off::AddedDays added = days_off::withDaysAdded(rows_.rows(), daysOff);
    return {added.added, added.listedAlready};
}

ExportOutcome DaysOffDocument::exportTo(const QString& path) const {
    // The rows are exported as they stand in memory, with any edits not yet saved.
    ExportOutcome outcome;
    outcome.fileName = QFileInfo(path).fileName();
    if (!tableReadable_) {
        outcome.status = ExportOutcome::Status::kTableUnreadable;
        return outcome;
    }
    // The rows stand in date order, so the rows that name a day come in the rows' own order.
    const days_off::DatedRows dated = days_off::datedRows(rows_.rows());
    const days_off::RowsCsv csv = days_off::csvOf(dated.rows);
    outcome.why = writeWholeFile(path, csv.text);
    if (!outcome.why.isEmpty()) {
        outcome.status = ExportOutcome::Status::kFailed;
        return outcome;
    }
    outcome.status = ExportOutcome::Status::kWritten;
    outcome.written = csv.written;
    // Two kinds of row are left out: those datedRows finds no day for, and dated ones that csvOf
    // does not take.
    outcome.leftOut = csv.leftOut.size() + dated.undated;
    return outcome;
}

const RowsCommand* DaysOffDocument::change(const QString& text, std::vector<std::size_t> takenOut,
                                           std::vector<StoredRow> putIn,
                                           std::optional<Weekend> weekend) {
    if (!tableReadable_) {
        return nullptr;
    }
    const Weekend before = rows_.weekend();
    // push() takes ownership of the step and runs its redo() at once, so the rows change between
    // the two signals, not when the step is built. The pointer returned is good only while the
    // stack keeps the step: a save or load clears the stack, and a new change after an undo
    // deletes the steps undone.
    auto* step = new RowsCommand(rows_, text, std::move(takenOut), std::move(putIn), weekend);
    emit rowsAboutToChange();
    undoStack_.push(step);
    emit rowsChanged(*step);
    tellWeekend(before);
    return step;
}

const RowsCommand* DaysOffDocument::setWeekend(Weekend weekend) {
    // Setting the same weekend makes no step, so it neither counts as an unsaved edit nor drops
    // steps waiting to be redone.
    if (weekend == rows_.weekend()) {
        return nullptr;
    }
    return change(QStringLiteral("Weekend %1").arg(QString::fromStdString(weekend.text())), {}, {},
                  weekend);
}

const RowsCommand* DaysOffDocument::undo() {
    if (!undoStack_.canUndo()) {
        return nullptr;
    }
    const Weekend before = rows_.weekend();
    emit rowsAboutToChange();
    undoStack_.undo();
    // index() has already moved down: undoing the third of three steps leaves it at 2, which is
    // where that step sits, now the next to redo.
    const auto* step = static_cast<const RowsCommand*>(undoStack_.command(undoStack_.index()));
    emit rowsChanged(*step);
    tellWeekend(before);
    return step;
}

const RowsCommand* DaysOffDocument::redo() {
    if (!undoStack_.canRedo()) {
        return nullptr;
    }
    const Weekend before = rows_.weekend();
    emit rowsAboutToChange();
    undoStack_.redo();
    // Redoing moves index() up past the step, from 2 to 3 for the third, so the step sits one
    // below it.
    const auto* step = static_cast<const RowsCommand*>(undoStack_.command(undoStack_.index() - 1));
    emit rowsChanged(*step);
    tellWeekend(before);
    return step;
}

}  // namespace trellium::forms
