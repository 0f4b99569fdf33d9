// States of the days-off table compared by the rows they hold, apart from their order: a row held
// twice counts twice, and two rows are the same row when date and description are stored alike.
//
//   rowsNotIn({A, B, B}, {B, C})                         {true, false, true}
//   otherChangeOf(read {A, B}, now {B, C}, edited {A})    addedThere {C}, deletedThere {A}
//   otherChangeOf(read {A}, now {A, C}, edited {A, C})    nothing: the edits added C too
#pragma once

#include <optional>
#include <vector>

#include "trellium/days_off/table/stored_rows.h"

namespace trellium::forms {

// For each of the rows, whether it is one that `other` does not hold: each row of `other` stands
// for one equal row of `rows`, the first of them in order, and the rows left over are marked.
std::vector<bool> rowsNotIn(const std::vector<days_off::StoredRow>& rows,
                            const std::vector<days_off::StoredRow>& other);

// What another program changed in the table, as far as writing the edited rows over the table
// as it is now would undo it.
struct OtherChange {
    // Rows it added that the edited rows do not hold: writing over takes them out.
    std::vector<days_off::StoredRow> addedThere;
    // Rows it took out that the edited rows still hold: writing over puts them back.
    std::vector<days_off::StoredRow> deletedThere;
    // A weekend it set, other than the edited rows' weekendHere: writing over sets weekendHere.
    std::optional<Weekend> weekendThere;
    Weekend weekendHere;
    bool undoesNothing() const {
        return addedThere.empty() && deletedThere.empty() && !weekendThere;
    }
};

// The change from `read` (the rows as the edits began from them) to `now` (the table as another
// program left it), less what the edits from `read` to `edited` did alike.
OtherChange otherChangeOf(const std::vector<days_off::StoredRow>& read,
                          const std::vector<days_off::StoredRow>& now,
                          const std::vector<days_off::StoredRow>& edited);

}  // namespace trellium::forms
