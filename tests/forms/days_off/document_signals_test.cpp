// What the Days-Off form's document tells of its rows as they change: each step made, undone or
// redone is announced once, before and after, with the step itself; a read of the table once;
// whether edits are unsaved each time that turns; and nothing for what changes nothing.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "tests/forms/days_off/stored_rows.h"
#include "tests/support/days_off_fixture.h"
#include "trellium/calendar/day_off.h"
#include "trellium/forms/days_off/days_off_document.h"

namespace trellium::testing {
namespace {

using forms::DaysOffDocument;
using forms::ImportOutcome;
using forms::LoadOutcome;
using forms::RowsCommand;
using forms::SaveOutcome;
using Told = std::vector<std::string>;

class DocumentSignalsTest : public ::testing::Test {
  protected:
    DocumentSignalsTest() {
        document.setTablePath(dir.tablePath());
        QObject::connect(&document, &DaysOffDocument::rowsReset,
                         [this] { told.push_back("reset"); });
        QObject::connect(&document, &DaysOffDocument::rowsAboutToChange,
                         [this] { told.push_back("about to change"); });
        QObject::connect(&document, &DaysOffDocument::rowsChanged, [this](const RowsCommand& step) {
            told.push_back("changed by " + step.text().toStdString());
            lastStep = &step;
        });
        QObject::connect(&document, &DaysOffDocument::unsavedEditsChanged, [this](bool unsaved) {
            told.push_back(unsaved ? "unsaved" : "all saved");
        });
    }

    // What the document has told since the last call.
    Told taken() { return std::exchange(told, {}); }

    WorkingDirectory dir;
    DaysOffDocument document;
    Told told;
    const RowsCommand* lastStep = nullptr;
};

// Every step is told once, as the step that the call gives back, after the rows have changed.
TEST_F(DocumentSignalsTest, EachStepIsToldOnceWithTheStep) {
    dir.writeTable(kExampleRows);
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    EXPECT_EQ(taken(), Told{"reset"});

    std::size_t rowsWhenTold = 0;
    QObject::connect(&document, &DaysOffDocument::rowsChanged,
                     [&] { rowsWhenTold = document.rows().rows().size(); });
    const RowsCommand* added =
        document.change(QStringLiteral("Add"), {}, {stored("1995-06-05", "Picnic")});
    EXPECT_EQ(taken(), (Told{"about to change", "unsaved", "changed by Add"}));
    EXPECT_EQ(lastStep, added);
    EXPECT_EQ(rowsWhenTold, 3u);

    const RowsCommand* deleted = document.change(QStringLiteral("Delete"), {0}, {});
    EXPECT_EQ(taken(), (Told{"about to change", "changed by Delete"}));
    EXPECT_EQ(lastStep, deleted);

    EXPECT_EQ(document.undo(), deleted);
    EXPECT_EQ(taken(), (Told{"about to change", "changed by Delete"}));
    EXPECT_EQ(document.undo(), added);
    EXPECT_EQ(taken(), (Told{"about to change", "all saved", "changed by Add"}));
    EXPECT_EQ(rowsWhenTold, 2u);
    EXPECT_EQ(document.redo(), added);
    EXPECT_EQ(taken(), (Told{"about to change", "unsaved", "changed by Add"}));
}

// Days off added from elsewhere are one step, told once; adding nothing tells nothing.
TEST_F(DocumentSignalsTest, AnImportIsOneStep) {
    dir.writeTable(kExampleRows);
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    taken();

    const std::vector<DayOff> days{{*dateFromText("11/23/1995"), "Thanksgiving Day"},
                                   {*dateFromText("12/25/1995"), "Christmas Day"},
                                   {*dateFromText("5/29/1995"), "Memorial Day"}};
    const ImportOutcome outcome =
        document.addDaysOff(QStringLiteral("rules"), QStringLiteral("New from rules"), days);
    ASSERT_EQ(outcome.status, ImportOutcome::Status::kAdded);
    EXPECT_EQ(taken(), (Told{"about to change", "unsaved", "changed by New from rules"}));
    EXPECT_EQ(lastStep, outcome.step);

    EXPECT_EQ(document.addDaysOff(QStringLiteral("rules"), QStringLiteral("Again"), days).status,
              ImportOutcome::Status::kNothingNew);
    EXPECT_EQ(taken(), Told{});
}

// A save makes the rows the table's: the edits are saved, and the rows themselves stay as they
// are. Reading the table again tells that every row may differ.
TEST_F(DocumentSignalsTest, SavingAndReadingAreToldAsTheyChangeTheRows) {
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kMissing);
    EXPECT_EQ(taken(), Told{"reset"});
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {stored("1995-06-05", "Picnic")}),
              nullptr);
    taken();

    EXPECT_EQ(document.save().status, SaveOutcome::Status::kSaved);
    EXPECT_EQ(taken(), Told{"all saved"});
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {stored("1995-06-06", "Again")}), nullptr);
    taken();

    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    EXPECT_EQ(taken(), (Told{"all saved", "reset"}));
    EXPECT_EQ(document.rows().rows().size(), 1u);
}

// What changes no row tells nothing: undo and redo with no step, and any change of a table that
// could not be read.
TEST_F(DocumentSignalsTest, NothingChangedIsNothingTold) {
    dir.writeTable(kExampleRows);
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    taken();
    EXPECT_EQ(document.undo(), nullptr);
    EXPECT_EQ(document.redo(), nullptr);
    EXPECT_EQ(taken(), Told{});

    dir.writeBytes("no database at all");
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kUnreadable);
    EXPECT_EQ(taken(), Told{"reset"});
    EXPECT_EQ(document.change(QStringLiteral("Add"), {}, {stored("1995-06-05", "Picnic")}),
              nullptr);
    EXPECT_EQ(taken(), Told{});
}

}  // namespace
}  // namespace trellium::testing
