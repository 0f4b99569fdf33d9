/*
 * Carries out one edit of the rows and reverses it from what the last redo recorded. Redo keeps
 * the rows it removes and the position each new row got; undo replays both backwards, so it must
 * follow a redo, with the rows standing as that redo left them. Both run their steps inside one
 * change(), then work out the row and day to show.
 */
#include "trellium/forms/days_off/row_commands.h"

#include <algorithm>

#include "trellium/days_off/table/row_rules.h"

namespace trellium::forms {

namespace {

std::optional<std::size_t> within(std::size_t position, std::size_t count) {
    if (count == 0) {
        return std::nullopt;
    }
    // With the last of 5 rows (position 4) deleted, 4 are left and the row shown is 3.
    return std::min(position, count - 1);
}

// The day of the last row put in, else of the first row taken out.
std::optional<Date> dayOf(const std::vector<days_off::StoredRow>& putIn,
                          const std::vector<days_off::StoredRow>& takenOut) {
    if (!putIn.empty()) {
        return days_off::dayOfStoredDate(putIn.back().date);
    }
    if (!takenOut.empty()) {
        return days_off::dayOfStoredDate(takenOut.front().date);
    }
    return std::nullopt;
}

}  // namespace

RowsCommand::RowsCommand(DaysOffRows& rows, const QString& text, std::vector<std::size_t> takenOut,
                         std::vector<days_off::StoredRow> putIn, std::optional<Weekend> weekend)
    : QUndoCommand(text),
      rows_(rows),
      takenOut_(std::move(takenOut)),
      putIn_(std::move(putIn)),
      weekend_(weekend),
      weekendBefore_(rows.weekend()) {
    std::sort(takenOut_.begin(), takenOut_.end());
    // A position given twice would take out a neighbour too: {3, 1, 3} becomes {1, 3}.
    takenOut_.erase(std::unique(takenOut_.begin(), takenOut_.end()), takenOut_.end());
}

void RowsCommand::redo() {
    rows_.change([this] {
        if (weekend_) {
            weekendBefore_ = rows_.weekend();
            rows_.setWeekend(*weekend_);
        }
        // From the last position back, so that each position still names the row it named.
        takenRows_.assign(takenOut_.size(), {});
        for (std::size_t i = takenOut_.size(); i-- > 0;) {
            takenRows_[i] = rows_.takeAt(takenOut_[i]);
        }
        putAt_.clear();
        for (const days_off::StoredRow& row : putIn_) {
            // Found afresh for each row, since those put in before it have shifted the places.
            const std::size_t at = rows_.positionFor(row);
            rows_.insertAt(at, row);
            putAt_.push_back(at);
        }
    });
    touchedDay_ = dayOf(putIn_, takenRows_);
    const std::size_t count = rows_.rows().size();
    touched_ = !putAt_.empty()      ? within(putAt_.back(), count)
               : !takenOut_.empty() ? within(takenOut_.front(), count)
                                    : std::nullopt;
}

void RowsCommand::undo() {
    rows_.change([this] {
        // Last put in, first out: with rows put at 2, then 0, the first stands at 3 until the
        // second is gone.
        for (std::size_t i = putAt_.size(); i-- > 0;) {
            rows_.takeAt(putAt_[i]);
        }
        // Ascending, so the rows before each position are back already when it is filled.
        for (std::size_t i = 0; i < takenOut_.size(); ++i) {
            rows_.insertAt(takenOut_[i], takenRows_[i]);
        }
        if (weekend_) {
            rows_.setWeekend(weekendBefore_);
        }
    });
    touchedDay_ = dayOf(takenRows_, putIn_);
    // Only after dayOf() has read them; the next redo fills them again.
    takenRows_.clear();
    const std::size_t count = rows_.rows().size();
    touched_ = !takenOut_.empty() ? within(takenOut_.back(), count)
               : !putAt_.empty()  ? within(putAt_.front(), count)
                                  : std::nullopt;
}

}  // namespace trellium::forms
