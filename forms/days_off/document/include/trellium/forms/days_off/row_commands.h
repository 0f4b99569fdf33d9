// The changes the Days-Off form makes to its rows, each one step of Undo and Redo.
//
// Every change is made of the same two steps: rows taken out, then rows put in at their places in
// date order. Redo takes out the rows at the given positions (counted in the rows as they stand
// before the change) and puts in the new ones; Undo takes the new rows out again and puts the old
// ones back where they were, so that Undo leaves the rows exactly as they were, order included.
// Adding a row takes out none; deleting puts in none; changing a row does both.
//
// A step may also set the table's weekend, alone (the weekend chosen on the form) or with the rows
// it puts in (days off made from rules that name their own weekend): Redo sets it, and Undo puts
// back the weekend that stood before, in the same step as the rows.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <cstddef>
#include <optional>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/forms/days_off/days_off_rows.h"

namespace trellium::forms {

class RowsCommand final : public QUndoCommand {
  public:
    RowsCommand(DaysOffRows& rows, const QString& text, std::vector<std::size_t> takenOut,
                std::vector<days_off::StoredRow> putIn,
                std::optional<Weekend> weekend = std::nullopt);

    void redo() override;
    void undo() override;

    // The row to show the user after the last redo or undo: the last row put in, or where the
    // first row was taken out; nullopt when there are no rows left.
    std::optional<std::size_t> touchedRow() const { return touched_; }
    // The day that the last redo or undo changed, for the calendar to show: that of the last row
    // put in or put back, else that of the first row taken out; nullopt when it names no day.
    std::optional<Date> touchedDay() const { return touchedDay_; }
    // Whether the step takes out or puts in any row; a step that only sets the weekend does not.
    bool changesRows() const { return !takenOut_.empty() || !putIn_.empty(); }
    // The weekend the step sets, if it sets one.
    std::optional<Weekend> weekend() const { return weekend_; }

  private:
    DaysOffRows& rows_;
    std::vector<std::size_t> takenOut_;  // ascending
    std::vector<days_off::StoredRow> takenRows_;
    std::vector<days_off::StoredRow> putIn_;
    std::vector<std::size_t> putAt_;  // where each new row went, in the order they were put in
    std::optional<std::size_t> touched_;
    std::optional<Date> touchedDay_;
    std::optional<Weekend> weekend_;
    // The weekend that stood before the last redo, which undo puts back.
    Weekend weekendBefore_;
};

}  // namespace trellium::forms
