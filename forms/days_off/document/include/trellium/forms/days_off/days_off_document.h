// The document behind the Days-Off form: the rows of the days-off table DAYS-OFF.DB as they are
// edited, apart from any widget.
//
// It reads the table, and nothing it does reaches the file before save(). Every change of the
// rows (add, change, delete, import) is one step of its undo stack, back to the last save. Save
// writes the whole table through the days-off module's one writer, complete or not at all, rows
// whose date the library cannot read included unless they were deleted; and only if the table
// still holds the rows that were read: when another program has changed it since, nothing is
// written, and the outcome tells what writing over that change would undo; saveOver() then writes
// over it, if the table still stands as it was seen. A missing table reads as an empty one, which
// save makes. A file that cannot be read as a days-off table gives no rows and is never changed
// nor written.
//
// The table's weekend belongs to the document too: it is read with the rows, set as a step of its
// own that Undo takes back (or with the days off of rules that name their own weekend, in their
// step), and written with the rows at save, one write of both.
//
// Days off are added to the rows by one rule, whatever they come from (a CSV file, the events
// chosen of an iCalendar file, holiday rules): a day whose date a row names already is left out.
//
// Each of load, save, import and export comes back as an outcome, how it ended and why, which the
// form shows as it sees fit. What the document does tell, as signals, is that its rows have
// changed and whether they hold unsaved edits, so that whatever shows the rows follows them.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "trellium/days_off/table/stored_rows.h"
#include "trellium/forms/days_off/days_off_files.h"
#include "trellium/forms/days_off/days_off_rows.h"
#include "trellium/forms/days_off/row_commands.h"
#include "trellium/forms/days_off/row_differences.h"

namespace trellium::forms {

struct LoadOutcome {
    enum class Status {
        kRead,        // the rows are those of the table
        kMissing,     // there is no file yet: no rows, and save makes the file
        kUnreadable,  // the file cannot be read as a days-off table: no rows, and it stays as it is
    };
    Status status = Status::kRead;
    std::string why;  // for kUnreadable
};

struct SaveOutcome {
    enum class Status {
        kSaved,            // the table holds the rows; the undo stack starts afresh
        kChanged,          // another program has changed the table since it was read: nothing is
                           // written, and the edits stay
        kFailed,           // nothing is written (`why` says why), and the edits stay
        kTableUnreadable,  // the table could not be read, so it is never written
    };
    Status status = Status::kFailed;
    std::string why;  // for kChanged and kFailed, in the writer's words
    // For kChanged: whether the table as it is now could be read, so that saveOver() may write
    // over it (else `why` says why not), and what writing over it would undo of the change.
    bool mayWriteOver = false;
    OtherChange otherChange;
};

struct ImportOutcome {
    enum class Status {
        kAdded,            // the days off not listed yet are added, as one step
        kCannotRead,       // the file cannot be taken at all; `failure` says why
        kBadLines,         // the file has bad lines, so nothing of it is added
        kNothingNew,       // the file lists no days off, or only dates that are listed already
        kTableUnreadable,  // the table could not be read, so nothing is added to it
    };
    Status status = Status::kCannotRead;
    QString fileName;               // the name of the file, without its folder; or what else
                                    // the days come from ("us-federal, 2026 to 2030")
    QString failure;                // for kCannotRead
    QStringList badLines;           // for kBadLines: each "line N: WHAT IS WRONG", in line order
    std::size_t listed = 0;         // the days off the file lists
    std::size_t added = 0;          // the days off added
    std::size_t listedAlready = 0;  // the days off left out because a row names their date
    // For kAdded: the weekend the step sets with the days off, where it sets one.
    std::optional<Weekend> weekend;
    // For kAdded, the step that added them, as made: the undo stack's, valid while it holds it.
    const RowsCommand* step = nullptr;
};

// What adding days off to the rows would come to, by the rule that every import follows.
struct DaysToAdd {
    std::size_t added = 0;
    std::size_t listedAlready = 0;  // left out because a row names their date
};

struct ExportOutcome {
    enum class Status {
        kWritten,
        kFailed,           // the file is not written (`why` says why), nor changed
        kTableUnreadable,  // the table could not be read, so there are no rows to write
    };
    Status status = Status::kFailed;
    QString fileName;  // the name of the file, without its folder
    QString why;       // for kFailed
    std::size_t written = 0;
    // Rows that would not read back as they are: no date as YYYY-MM-DD, or a description that
    // import refuses.
    std::size_t leftOut = 0;
};

class DaysOffDocument : public QObject {
    Q_OBJECT

  public:
    DaysOffDocument();
    ~DaysOffDocument() override;
    DaysOffDocument(const DaysOffDocument&) = delete;
    DaysOffDocument& operator=(const DaysOffDocument&) = delete;

    // The table file: DAYS-OFF.DB in the working directory unless set otherwise.
    void setTablePath(std::filesystem::path path) { tablePath_ = std::move(path); }
    const std::filesystem::path& tablePath() const { return tablePath_; }
    // The table file's name, as the form's texts name it.
    QString tableName() const;

    // Reads the table afresh, dropping every edit and every step of the undo stack.
    [[nodiscard]] LoadOutcome load();
    // Writes the rows as the whole table, if it still holds the rows that were read.
    [[nodiscard]] SaveOutcome save();
    // After a save that found the table changed by another program: writes the rows over that
    // change, if the table still holds what that save found; else as save().
    [[nodiscard]] SaveOutcome saveOver();
    // Adds the days off of a CSV or iCalendar file (read as every import reads a file), all or
    // none, as one step. They are added to the rows by the days-off module's one rule, the one
    // that merging into the table follows too: a day whose date a row names already is left out.
    [[nodiscard]] ImportOutcome importFrom(const QString& path);
    // The same, of the file at path as read.
    [[nodiscard]] ImportOutcome importFile(const QString& path, const FileBytes& file);
    // Adds the days off by that rule, as one step: the days of the events chosen of an iCalendar
    // file, or those that holiday rules give. source names where they come from, as the
    // outcome's fileName; stepText names the step of the undo stack. A weekend given (that of
    // rules that name their own) becomes the table's in the same step, if it is another than the
    // table's: then the step is made even when every day off is listed already.
    [[nodiscard]] ImportOutcome addDaysOff(const QString& source, const QString& stepText,
                                           const std::vector<DayOff>& daysOff,
                                           std::optional<Weekend> weekend = std::nullopt);
    // What addDaysOff would add of the days off, and leave out, to the rows as they stand.
    DaysToAdd countToAdd(const std::vector<DayOff>& daysOff) const;
    // Writes the rows that name a day to a CSV file that import reads back as they are, in the
    // rows' order. The file is the old one or the new one, never half of either.
    [[nodiscard]] ExportOutcome exportTo(const QString& path) const;

    // One step: the rows at the positions takenOut (in the rows as they stand) are taken out, and
    // the rows of putIn put in at their places in date order. The step as made (the undo stack's);
    // nullptr when the table could not be read, whose rows never change.
    const RowsCommand* change(const QString& text, std::vector<std::size_t> takenOut,
                              std::vector<days_off::StoredRow> putIn,
                              std::optional<Weekend> weekend = std::nullopt);
    // One step that makes the weekend the table's: "Weekend Friday Saturday". nullptr, and no
    // step, when it is the weekend already or the table could not be read.
    const RowsCommand* setWeekend(Weekend weekend);
    // Undoes or redoes one step: the step, as undone or redone; nullptr when there is none.
    const RowsCommand* undo();
    const RowsCommand* redo();

    const DaysOffRows& rows() const { return rows_; }
    // The weekend of the table as edited: as read, until a step sets another.
    Weekend weekend() const { return rows_.weekend(); }
    // The weekend as read or last saved.
    Weekend savedWeekend() const { return savedWeekend_; }
    // The rows for a view to show; they change only through the document.
    QAbstractItemModel* model() { return &rows_; }
    const QUndoStack& undoStack() const { return undoStack_; }
    bool hasUnsavedEdits() const { return !undoStack_.isClean(); }
    // How many steps the rows stand from the last save (or read): each add, change, delete and
    // import, less those undone.
    int unsavedSteps() const;
    bool tableReadable() const { return tableReadable_; }
    bool tableMissing() const { return tableMissing_; }

  signals:
    // The rows were read afresh (load): any row may differ, and no step is left to undo.
    void rowsReset();
    // A step is about to change the rows: it is made (a change, an import), undone or redone.
    // rowsChanged follows, once the rows stand as the step leaves them.
    void rowsAboutToChange();
    // A step has changed the rows: once for each step made, undone or redone.
    void rowsChanged(const trellium::forms::RowsCommand& step);
    // The rows have come to hold edits that are not saved, or no longer hold any.
    void unsavedEditsChanged(bool unsaved);
    // The weekend has become another: a step set it, undone or redone, or the table was read
    // afresh with another weekend. It comes after rowsChanged or rowsReset.
    void weekendChanged(trellium::Weekend weekend);

  private:
    // Reads the table into the rows, as load() tells of it.
    LoadOutcome read();
    // Writes the rows if the table still has the fingerprint; what came of it.
    SaveOutcome write(days_off::Fingerprint expected);
    // For a table found changed: reads it as it is now, for the outcome to say what writing over
    // it would undo.
    void seeOtherChange(SaveOutcome& outcome);
    // Tells of the weekend when it is another than before.
    void tellWeekend(Weekend before);

    DaysOffRows rows_;
    QUndoStack undoStack_;
    std::filesystem::path tablePath_;
    // The fingerprint of the rows as read or last saved (which rows_ holds as its saved rows).
    days_off::Fingerprint readFingerprint_ = 0;
    // The fingerprint of the table as another program left it, when a save found it changed.
    std::optional<days_off::Fingerprint> seenFingerprint_;
    // The weekend as read or last saved.
    Weekend savedWeekend_;
    bool tableReadable_ = false;
    bool tableMissing_ = false;
};

}  // namespace trellium::forms
