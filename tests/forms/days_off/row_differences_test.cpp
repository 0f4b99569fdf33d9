// Two states of the table compared by the rows they hold: which rows are not in the other state,
// and what writing edited rows over another program's change would undo of it.
#include "trellium/forms/days_off/row_differences.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/forms/days_off/stored_rows.h"

namespace trellium::testing {
namespace {

using forms::OtherChange;
using StoredRows = std::vector<days_off::StoredRow>;

const days_off::StoredRow A = stored("1995-05-29", "Memorial Day");
const days_off::StoredRow B = stored("1995-07-04", "Independence Day");
const days_off::StoredRow C = stored("1995-11-23", "Thanksgiving Day");
const days_off::StoredRow D = stored("1995-12-25", "Christmas Day");

TEST(RowsNotIn, MarksTheRowsLeftOverOnceEachRowOfTheOtherIsMatched) {
    EXPECT_EQ(forms::rowsNotIn({A, B, B}, {B, C}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(forms::rowsNotIn({B, A}, {A, B}), (std::vector<bool>{false, false}));
    EXPECT_EQ(forms::rowsNotIn({A}, {}), (std::vector<bool>{true}));
    // Rows alike at the start of both, then matched by what they hold.
    EXPECT_EQ(forms::rowsNotIn({A, B, A, C}, {A, B, C}),
              (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(forms::rowsNotIn({A, C, B}, {A, B, D}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(forms::rowsNotIn({A, A}, {A, A, B}), (std::vector<bool>{false, false}));
    // The same date with another description, or none, is another row.
    EXPECT_EQ(forms::rowsNotIn({stored("1995-05-29", std::nullopt), stored("1995-05-29", "")}, {A}),
              (std::vector<bool>{true, true}));
}

struct ChangeCase {
    const char* name;
    StoredRows read, now, edited;
    StoredRows addedThere, deletedThere;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) {
    return out << c.name;
}

class OtherChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(OtherChangeTest, IsWhatWritingOverWouldUndo) {
    const ChangeCase& c = GetParam();
    const OtherChange change = forms::otherChangeOf(c.read, c.now, c.edited);
    EXPECT_EQ(change.addedThere, c.addedThere);
    EXPECT_EQ(change.deletedThere, c.deletedThere);
    EXPECT_EQ(change.undoesNothing(), c.addedThere.empty() && c.deletedThere.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherChangeTest,
    ::testing::Values(ChangeCase{"AddedThere", {A}, {A, C}, {A, D}, {C}, {}},
                      ChangeCase{"DeletedThere", {A, B}, {A}, {A, B, D}, {}, {B}},
                      ChangeCase{"DeletedHereToo", {A, B}, {A}, {A}, {}, {}},
                      ChangeCase{"AddedHereToo", {A}, {A, C}, {A, C}, {}, {}},
                      // A row changed there is one taken out and one put in.
                      ChangeCase{"ChangedThere", {A, B}, {A, C}, {A, B, D}, {C}, {B}},
                      ChangeCase{"AddedTwiceThere", {A}, {A, A, A}, {A, A}, {A}, {}},
                      ChangeCase{"OnlyTheOrder", {A, B}, {B, A}, {A, B, D}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trellium::testing
