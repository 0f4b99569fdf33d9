// The weekend as the Days-Off form's document keeps it: read with the rows, set as a step of its
// own that Undo takes back and Redo sets again, signalled as it changes, written with the rows in
// one write at save, never over another program's weekend unasked, and set by rules that name
// their own in the step that adds their days off.
#include <gtest/gtest.h>

#include <QObject>
#include <optional>
#include <vector>

#include "tests/forms/days_off/stored_rows.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/library_fixture.h"
#include "trellium/days_off/table/writer.h"
#include "trellium/forms/days_off/days_off_document.h"

namespace trellium::testing {
namespace {

using forms::ImportOutcome;
using forms::LoadOutcome;
using forms::SaveOutcome;

Weekend weekendOf(const char* text) {
    std::string why;
    const auto weekend = Weekend::fromText(text, why);
    EXPECT_TRUE(weekend.has_value()) << why;
    return weekend.value_or(Weekend{});
}

const Weekend kSaturdaySunday{};
const Weekend kFridaySaturday = weekendOf("Friday Saturday");
const Weekend kSunday = weekendOf("Sunday");

// 7/7/1995 is a Friday, 7/9/1995 a Sunday.
const std::vector<Row> kRows{{"1995-07-04", "Independence Day"}, {"1995-07-07", "Staff day"}};

class WeekendDocumentTest : public ::testing::Test {
  protected:
    WeekendDocumentTest() {
        document.setTablePath(dir.tablePath());
        QObject::connect(&document, &forms::DaysOffDocument::weekendChanged,
                         [this](Weekend weekend) { told.push_back(weekend); });
        QObject::connect(&document, &forms::DaysOffDocument::rowsChanged,
                         [this] { ++rowsChanged; });
    }

    void loadOn(const std::vector<Row>& rows, Weekend weekend = {}) {
        dir.writeTable(rows);
        if (weekend != Weekend{}) {
            ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), weekend).ok());
        }
        ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    }
    // The mark of the row at the position, as the list shows it.
    QString markOf(int position) const {
        return document.rows().index(position, forms::DaysOffRows::kMarkColumn).data().toString();
    }

    WorkingDirectory dir;
    forms::DaysOffDocument document;
    // The weekends that weekendChanged told of, in order, and how often rowsChanged came.
    std::vector<Weekend> told;
    int rowsChanged = 0;
};

// The table's weekend is the document's as read, and the saved one.
TEST_F(WeekendDocumentTest, ReadsTheTablesWeekend) {
    for (const Weekend weekend : {kSaturdaySunday, kFridaySaturday, kSunday}) {
        SCOPED_TRACE(weekend.text());
        loadOn(kRows, weekend);
        EXPECT_EQ(document.weekend(), weekend);
        EXPECT_EQ(document.savedWeekend(), weekend);
        EXPECT_FALSE(document.hasUnsavedEdits());
    }
}

// Setting the weekend is one step: the rows' marks follow it at once (a day off on a weekend
// day changes nothing), Undo puts the weekend back and Redo sets it again, each signalled once
// with the weekend it leaves; the rows themselves do not change.
TEST_F(WeekendDocumentTest, SettingTheWeekendIsOneStepOfUndoAndRedo) {
    loadOn(kRows);
    ASSERT_EQ(markOf(1), QString());
    told.clear();
    const auto rowsBefore = document.rows().rows();

    const forms::RowsCommand* step = document.setWeekend(kFridaySaturday);

    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->changesRows());
    EXPECT_EQ(step->weekend(), kFridaySaturday);
    EXPECT_EQ(step->text(), QStringLiteral("Weekend Friday Saturday"));
    EXPECT_EQ(document.weekend(), kFridaySaturday);
    EXPECT_EQ(document.savedWeekend(), kSaturdaySunday);
    EXPECT_TRUE(document.hasUnsavedEdits());
    EXPECT_EQ(document.unsavedSteps(), 1);
    EXPECT_NE(markOf(1), QString()) << "a Friday is a weekend day now";
    EXPECT_EQ(document.rows().rows(), rowsBefore);
    EXPECT_EQ(told, std::vector<Weekend>{kFridaySaturday});
    EXPECT_EQ(rowsChanged, 1);

    ASSERT_NE(document.undo(), nullptr);
    EXPECT_EQ(document.weekend(), kSaturdaySunday);
    EXPECT_EQ(markOf(1), QString());
    EXPECT_FALSE(document.hasUnsavedEdits());
    EXPECT_EQ(told, (std::vector<Weekend>{kFridaySaturday, kSaturdaySunday}));

    ASSERT_NE(document.redo(), nullptr);
    EXPECT_EQ(document.weekend(), kFridaySaturday);
    EXPECT_EQ(told, (std::vector<Weekend>{kFridaySaturday, kSaturdaySunday, kFridaySaturday}));
}

// The weekend it is already makes no step and says nothing; nor does a table that could not be
// read, which the form never changes.
TEST_F(WeekendDocumentTest, TheSameWeekendOrAnUnreadableTableMakesNoStep) {
    loadOn(kRows, kFridaySaturday);
    told.clear();
    EXPECT_EQ(document.setWeekend(kFridaySaturday), nullptr);
    EXPECT_EQ(document.undoStack().count(), 0);
    EXPECT_EQ(told, std::vector<Weekend>{});

    dir.writeBytes("this is no SQLite file");
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kUnreadable);
    EXPECT_EQ(document.setWeekend(kSunday), nullptr);
    EXPECT_EQ(document.undoStack().count(), 0);
}

// Reading the table afresh with another weekend signals it; with the same one, it does not.
TEST_F(WeekendDocumentTest, ReadingAnotherWeekendSignalsIt) {
    loadOn(kRows);
    told.clear();
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    EXPECT_EQ(told, std::vector<Weekend>{});
    ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), kSunday).ok());
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    EXPECT_EQ(told, std::vector<Weekend>{kSunday});
}

// Save writes the rows and the weekend together; the table then reads back both as edited, and
// Undo goes back no further than the save.
TEST_F(WeekendDocumentTest, SaveWritesTheRowsAndTheWeekendTogether) {
    loadOn(kRows);
    ASSERT_NE(document.setWeekend(kFridaySaturday), nullptr);
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {stored("1995-07-10", "Picnic")}),
              nullptr);

    ASSERT_EQ(document.save().status, SaveOutcome::Status::kSaved);

    EXPECT_EQ(storedWeekendOf(dir.tablePath()), kFridaySaturday);
    EXPECT_EQ(storedRowsOf(dir.tablePath()).size(), 3U);
    EXPECT_EQ(document.savedWeekend(), kFridaySaturday);
    EXPECT_FALSE(document.hasUnsavedEdits());
    EXPECT_EQ(document.undo(), nullptr);
    // And a weekend set back to Saturday and Sunday is written as such.
    ASSERT_NE(document.setWeekend(kSaturdaySunday), nullptr);
    ASSERT_EQ(document.save().status, SaveOutcome::Status::kSaved);
    EXPECT_EQ(storedWeekendOf(dir.tablePath()), kSaturdaySunday);
    forms::DaysOffDocument again;
    again.setTablePath(dir.tablePath());
    ASSERT_EQ(again.load().status, LoadOutcome::Status::kRead);
    EXPECT_EQ(again.weekend(), kSaturdaySunday);
}

// Another program that set the weekend since the table was read is not written over unasked:
// nothing is saved, the outcome says what writing over would set back, and saveOver writes the
// edits and their weekend.
TEST_F(WeekendDocumentTest, AnotherProgramsWeekendIsNotWrittenOverUnasked) {
    loadOn(kRows);
    ASSERT_NE(document.setWeekend(kSunday), nullptr);
    ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), kFridaySaturday).ok());

    const SaveOutcome outcome = document.save();

    ASSERT_EQ(outcome.status, SaveOutcome::Status::kChanged);
    EXPECT_EQ(storedWeekendOf(dir.tablePath()), kFridaySaturday) << "nothing was written";
    ASSERT_TRUE(outcome.mayWriteOver);
    ASSERT_TRUE(outcome.otherChange.weekendThere.has_value());
    EXPECT_EQ(*outcome.otherChange.weekendThere, kFridaySaturday);
    EXPECT_EQ(outcome.otherChange.weekendHere, kSunday);
    EXPECT_FALSE(outcome.otherChange.undoesNothing());
    EXPECT_TRUE(document.hasUnsavedEdits());

    ASSERT_EQ(document.saveOver().status, SaveOutcome::Status::kSaved);
    EXPECT_EQ(storedWeekendOf(dir.tablePath()), kSunday);
}

// A weekend that other program set alike is no change that writing over would undo.
TEST_F(WeekendDocumentTest, AWeekendSetAlikeThereUndoesNothing) {
    loadOn(kRows);
    ASSERT_NE(document.setWeekend(kSunday), nullptr);
    ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), kSunday).ok());
    const SaveOutcome outcome = document.save();
    ASSERT_EQ(outcome.status, SaveOutcome::Status::kChanged);
    EXPECT_FALSE(outcome.otherChange.weekendThere.has_value());
    EXPECT_TRUE(outcome.otherChange.undoesNothing());
}

// Days off of rules that name their own weekend set it in the step that adds them: Undo takes
// both back at once. With every day listed already the weekend alone is still a step; the
// table's own weekend given is none.
TEST_F(WeekendDocumentTest, RulesWithTheirOwnWeekendSetItInTheSameStep) {
    loadOn(kRows);
    const std::vector<DayOff> days{{D("7/10/1995"), "Rules day"}};

    const ImportOutcome added =
        document.addDaysOff(QStringLiteral("office, 1995"), QStringLiteral("New from office, 1995"),
                            days, kFridaySaturday);

    ASSERT_EQ(added.status, ImportOutcome::Status::kAdded);
    EXPECT_EQ(added.added, 1U);
    EXPECT_EQ(added.weekend, kFridaySaturday);
    EXPECT_EQ(document.weekend(), kFridaySaturday);
    EXPECT_EQ(document.rows().rows().size(), 3U);
    EXPECT_EQ(document.unsavedSteps(), 1);
    ASSERT_NE(document.undo(), nullptr);
    EXPECT_EQ(document.weekend(), kSaturdaySunday);
    EXPECT_EQ(document.rows().rows().size(), 2U);
    EXPECT_EQ(document.undo(), nullptr) << "one step";

    const std::vector<DayOff> listed{{D("7/4/1995"), "Independence Day"}};
    const ImportOutcome weekendOnly = document.addDaysOff(
        QStringLiteral("office, 1995"), QStringLiteral("New from office, 1995"), listed, kSunday);
    EXPECT_EQ(weekendOnly.status, ImportOutcome::Status::kAdded);
    EXPECT_EQ(weekendOnly.added, 0U);
    EXPECT_EQ(document.weekend(), kSunday);

    const ImportOutcome nothing = document.addDaysOff(
        QStringLiteral("office, 1995"), QStringLiteral("New from office, 1995"), listed, kSunday);
    EXPECT_EQ(nothing.status, ImportOutcome::Status::kNothingNew);
    EXPECT_FALSE(nothing.weekend.has_value());
    EXPECT_EQ(document.unsavedSteps(), 1);
}

}  // namespace
}  // namespace trellium::testing
