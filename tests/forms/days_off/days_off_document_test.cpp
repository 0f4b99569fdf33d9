// The Days-Off form's document, without a widget or even an application: the table read in date
// order, edits as steps of its undo stack, the rows saved and read back, a table changed by another
// program never written over, a failed save that keeps the edits, a file that is no table never
// touched, and what importing and exporting files come to.
#include "trellium/forms/days_off/days_off_document.h"

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/forms/days_off/calendar_files.h"
#include "tests/forms/days_off/stored_rows.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/table_files.h"

namespace trellium::testing {
namespace {

using days_off::StoredRow;
using forms::ExportOutcome;
using forms::ImportOutcome;
using forms::LoadOutcome;
using forms::RowsCommand;
using forms::SaveOutcome;
using StoredRows = std::vector<StoredRow>;

const StoredRow kMemorialDay = stored("1995-05-29", "Memorial Day");
const StoredRow kIndependenceDay = stored("1995-07-04", "Independence Day");
const StoredRow kPicnic = stored("1995-06-05", "Company picnic");
const StoredRow kChristmas = stored("1995-12-25", "Christmas Day");

class DaysOffDocumentTest : public ::testing::Test {
  protected:
    DaysOffDocumentTest() { document.setTablePath(dir.tablePath()); }

    // Reads the table of these rows, which must read.
    void loadOn(const std::vector<Row>& rows) {
        dir.writeTable(rows);
        ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    }
    const StoredRows& rows() const { return document.rows().rows(); }
    StoredRows table() const { return storedRowsOf(dir.tablePath()); }
    // A file beside the table, by its full path.
    QString pathOf(const char* name) const {
        return QString::fromStdString((dir.path() / name).string());
    }
    QString write(const char* name, const std::string& text) const {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return pathOf(name);
    }

    WorkingDirectory dir;
    forms::DaysOffDocument document;
};

// The rows stand in date order, those whose date the library cannot read after the others, each
// as it is stored; the rows of one date keep their table order.
TEST_F(DaysOffDocumentTest, ReadsTheTableInDateOrder) {
    dir.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");
        INSERT INTO "DAYS-OFF" VALUES ('1995-07-04', 'Independence Day'),
            ('5/29/1995', 'Memorial Day'), ('1995-05-29', 'Memorial Day'), (NULL, NULL),
            ('1995-07-04', 'again');)");

    EXPECT_EQ(document.load().status, LoadOutcome::Status::kRead);

    EXPECT_EQ(rows(), (StoredRows{kMemorialDay, kIndependenceDay, stored("1995-07-04", "again"),
                                  stored("5/29/1995", "Memorial Day"),
                                  stored(std::nullopt, std::nullopt)}));
    EXPECT_EQ(document.rows().markedCount(), 3u);
    EXPECT_TRUE(document.tableReadable());
    EXPECT_FALSE(document.tableMissing());
    EXPECT_FALSE(document.hasUnsavedEdits());
}

// Every change is one step: undo walks back through the states the rows went through, down to
// the rows as read, and redo forward again.
TEST_F(DaysOffDocumentTest, EditsAreStepsOfTheUndoStack) {
    loadOn(kExampleRows);
    std::vector<StoredRows> states{rows()};
    const RowsCommand* added = document.change(QStringLiteral("Add"), {}, {kPicnic});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->touchedRow(), std::optional<std::size_t>(1));
    states.push_back(rows());
    ASSERT_NE(document.change(QStringLiteral("Change"), {0}, {kChristmas}), nullptr);
    states.push_back(rows());
    ASSERT_NE(document.change(QStringLiteral("Delete"), {0, 1}, {}), nullptr);
    states.push_back(rows());

    EXPECT_EQ(states[1], (StoredRows{kMemorialDay, kPicnic, kIndependenceDay}));
    EXPECT_EQ(states[2], (StoredRows{kPicnic, kIndependenceDay, kChristmas}));
    EXPECT_EQ(states[3], (StoredRows{kChristmas}));
    EXPECT_TRUE(document.hasUnsavedEdits());
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        EXPECT_NE(document.undo(), nullptr) << "undoing step " << i;
        EXPECT_EQ(rows(), states[i - 1]) << "undoing step " << i;
    }
    EXPECT_EQ(document.undo(), nullptr);
    EXPECT_FALSE(document.hasUnsavedEdits());
    for (std::size_t i = 1; i < states.size(); ++i) {
        EXPECT_NE(document.redo(), nullptr) << "redoing step " << i;
        EXPECT_EQ(rows(), states[i]) << "redoing step " << i;
    }
    EXPECT_EQ(document.redo(), nullptr);
}

// Saved, the table holds the rows as they stand, the rows whose date the library cannot read
// written back as they were stored unless deleted; read again, it gives the same rows. Undo ends
// at the save.
TEST_F(DaysOffDocumentTest, SavedRowsReadBackAndUnreadableRowsAreKeptUnlessDeleted) {
    dir.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");
        INSERT INTO "DAYS-OFF" VALUES ('5/29/1995', 'Memorial Day'), (19950704, 'July 4'),
                                      (NULL, NULL), ('1995-12-25', 'Christmas Day');)");
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kPicnic}), nullptr);

    EXPECT_EQ(document.save().status, SaveOutcome::Status::kSaved);

    StoredRow number = stored(std::nullopt, "July 4");
    number.date.type = days_off::StoredValue::Type::kInteger;
    number.date.integer = 19950704;
    const StoredRows saved{kPicnic, kChristmas, stored("5/29/1995", "Memorial Day"), number,
                           stored(std::nullopt, std::nullopt)};
    EXPECT_EQ(table(), saved);
    EXPECT_FALSE(document.hasUnsavedEdits());
    EXPECT_FALSE(document.undoStack().canUndo());

    ASSERT_EQ(rows()[3], number);
    ASSERT_NE(document.change(QStringLiteral("Delete"), {3}, {}), nullptr);
    EXPECT_EQ(document.save().status, SaveOutcome::Status::kSaved);
    EXPECT_EQ(table(), (StoredRows{saved[0], saved[1], saved[2], saved[4]}));
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    EXPECT_EQ(rows(), table());
}

// A missing table reads as an empty one, and the first save makes it.
TEST_F(DaysOffDocumentTest, AMissingTableIsMadeAtTheFirstSave) {
    EXPECT_EQ(document.load().status, LoadOutcome::Status::kMissing);
    EXPECT_TRUE(document.tableMissing());
    EXPECT_TRUE(document.tableReadable());
    EXPECT_TRUE(rows().empty());
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kChristmas}), nullptr);

    EXPECT_EQ(document.save().status, SaveOutcome::Status::kSaved);
    EXPECT_FALSE(document.tableMissing());
    EXPECT_EQ(table(), (StoredRows{kChristmas}));
}

// When another program has changed the table since it was read, save writes nothing and the
// edits stay. Read again, the table is the other program's, and a save then writes over it.
TEST_F(DaysOffDocumentTest, ATableChangedUnderneathIsNotWrittenOver) {
    loadOn(kExampleRows);
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kPicnic}), nullptr);
    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-11-23', 'Thanksgiving Day'))");
    const StoredRows theirs = table();

    const SaveOutcome outcome = document.save();

    EXPECT_EQ(outcome.status, SaveOutcome::Status::kChanged);
    EXPECT_FALSE(outcome.why.empty());
    EXPECT_EQ(table(), theirs);
    EXPECT_TRUE(document.hasUnsavedEdits());
    EXPECT_EQ(rows(), (StoredRows{kMemorialDay, kPicnic, kIndependenceDay}));

    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    EXPECT_EQ(rows(), theirs);
    EXPECT_FALSE(document.hasUnsavedEdits());
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kPicnic}), nullptr);
    EXPECT_EQ(document.save().status, SaveOutcome::Status::kSaved);
    EXPECT_EQ(table().size(), 4u);
}

// A save that finds the table changed tells what writing over the change would undo: the rows
// the other program added that the edits lack go, the rows it took out that the edits hold come
// back. Asked again, the save finds the same; saveOver then writes the edits over that change,
// and only over it: a table changed once more since is not written.
TEST_F(DaysOffDocumentTest, WritesOverAChangeOnlyOnceToldWhatItUndoes) {
    loadOn(kExampleRows);
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kPicnic}), nullptr);
    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-11-23', 'Thanksgiving Day');
                   DELETE FROM "DAYS-OFF" WHERE "Description" = 'Independence Day')");
    const StoredRows edited = rows();

    for (int ask = 1; ask <= 2; ++ask) {
        const SaveOutcome outcome = document.save();
        ASSERT_EQ(outcome.status, SaveOutcome::Status::kChanged) << "save " << ask;
        EXPECT_TRUE(outcome.mayWriteOver);
        EXPECT_EQ(outcome.otherChange.addedThere,
                  (StoredRows{stored("1995-11-23", "Thanksgiving Day")}));
        EXPECT_EQ(outcome.otherChange.deletedThere, (StoredRows{kIndependenceDay}));
    }

    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-12-26', 'Boxing Day'))");
    const SaveOutcome again = document.saveOver();
    EXPECT_EQ(again.status, SaveOutcome::Status::kChanged);
    EXPECT_EQ(again.otherChange.addedThere, (StoredRows{stored("1995-11-23", "Thanksgiving Day"),
                                                        stored("1995-12-26", "Boxing Day")}));
    EXPECT_EQ(table().size(), 3u);

    EXPECT_EQ(document.saveOver().status, SaveOutcome::Status::kSaved);
    EXPECT_EQ(table(), edited);
    EXPECT_FALSE(document.hasUnsavedEdits());
    // The rows written are what the next save starts from.
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kChristmas}), nullptr);
    EXPECT_EQ(document.save().status, SaveOutcome::Status::kSaved);
}

// The rows that the table as saved does not hold are the unsaved ones, and the steps since the
// save are counted: a change marks the row it puts in, undone it marks nothing, and a save
// leaves nothing unsaved.
TEST_F(DaysOffDocumentTest, KnowsWhatIsNotSaved) {
    loadOn(kExampleRows);
    auto unsavedRows = [this] {
        StoredRows unsaved;
        for (std::size_t i = 0; i < rows().size(); ++i) {
            if (document.rows().isUnsaved(i)) {
                unsaved.push_back(rows()[i]);
            }
        }
        return unsaved;
    };
    EXPECT_EQ(unsavedRows(), StoredRows{});
    EXPECT_EQ(document.unsavedSteps(), 0);

    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kPicnic}), nullptr);
    ASSERT_NE(
        document.change(QStringLiteral("Change"), {0}, {stored("1995-05-29", "Decoration Day")}),
        nullptr);
    EXPECT_EQ(unsavedRows(), (StoredRows{stored("1995-05-29", "Decoration Day"), kPicnic}));
    EXPECT_EQ(document.unsavedSteps(), 2);
    // The same row again, beside the saved one: only the one put in is unsaved.
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kIndependenceDay}), nullptr);
    EXPECT_EQ(unsavedRows(),
              (StoredRows{stored("1995-05-29", "Decoration Day"), kPicnic, kIndependenceDay}));
    EXPECT_FALSE(document.rows().isUnsaved(2));
    EXPECT_TRUE(document.rows().isUnsaved(3));

    ASSERT_NE(document.undo(), nullptr);
    ASSERT_NE(document.undo(), nullptr);
    EXPECT_EQ(unsavedRows(), (StoredRows{kPicnic}));
    EXPECT_EQ(document.unsavedSteps(), 1);

    EXPECT_EQ(document.save().status, SaveOutcome::Status::kSaved);
    EXPECT_EQ(unsavedRows(), StoredRows{});
    EXPECT_EQ(document.unsavedSteps(), 0);
}

// A table that cannot be written (its folder cannot be made, even by root) is not saved, and the
// edits stay for another try.
TEST_F(DaysOffDocumentTest, AFailedSaveKeepsTheEdits) {
    document.setTablePath("/proc/trellium-no-such-folder/DAYS-OFF.DB");
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kMissing);
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kChristmas}), nullptr);

    const SaveOutcome outcome = document.save();

    EXPECT_EQ(outcome.status, SaveOutcome::Status::kFailed);
    EXPECT_FALSE(outcome.why.empty());
    EXPECT_TRUE(document.hasUnsavedEdits());
    EXPECT_TRUE(document.undoStack().canUndo());
    EXPECT_EQ(rows(), (StoredRows{kChristmas}));
    EXPECT_EQ(document.tableName(), QStringLiteral("DAYS-OFF.DB"));
}

// A file that cannot be read as a days-off table gives no rows, and nothing the document is asked
// to do changes it or its rows.
TEST_F(DaysOffDocumentTest, AFileThatIsNoTableIsNeverChanged) {
    const std::string bytes = "this is not a database, and it stays as it is\n";
    dir.writeBytes(bytes);
    const LoadOutcome loaded = document.load();
    EXPECT_EQ(loaded.status, LoadOutcome::Status::kUnreadable);
    EXPECT_FALSE(loaded.why.empty());
    EXPECT_FALSE(document.tableReadable());

    EXPECT_EQ(document.change(QStringLiteral("Add"), {}, {kChristmas}), nullptr);
    EXPECT_EQ(document.save().status, SaveOutcome::Status::kTableUnreadable);
    EXPECT_EQ(document.importFrom(write("in.csv", "1995-12-25,Christmas Day\n")).status,
              ImportOutcome::Status::kTableUnreadable);
    EXPECT_EQ(document.exportTo(pathOf("out.csv")).status, ExportOutcome::Status::kTableUnreadable);

    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(document.hasUnsavedEdits());
    EXPECT_EQ(fileBytes(dir.tablePath()), bytes);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"DAYS-OFF.DB", "in.csv"}));
}

const std::string kClosures =
    calendar("", allDay("1@test", "19951225", "19951227", "Winter closure"));
const std::string kEveryYear = calendar("",
                                        "BEGIN:VEVENT\r\nUID:2@test\r\nDTSTAMP:19950101T000000Z\r\n"
                                        "DTSTART;VALUE=DATE:19951225\r\nRRULE:FREQ=YEARLY\r\n"
                                        "SUMMARY:Christmas Day\r\nEND:VEVENT\r\n");

struct ImportCase {
    const char* name;
    const char* file;
    std::optional<std::string> text;  // nullopt: there is no such file
    ImportOutcome::Status status;
    std::size_t listed = 0;
    std::size_t added = 0;
    std::size_t listedAlready = 0;
    StoredRows rows;                // afterwards
    QStringList badLines = {};      // for kBadLines
    const char* failureStart = "";  // for kCannotRead
};

std::ostream& operator<<(std::ostream& out, const ImportCase& c) {
    return out << c.name;
}

class DaysOffDocumentImportTest : public DaysOffDocumentTest,
                                  public ::testing::WithParamInterface<ImportCase> {};

// A file adds its days off that are not listed yet, as one step, or nothing at all; the outcome
// says which, and why.
TEST_P(DaysOffDocumentImportTest, AddsAllOrNothingAndSaysWhy) {
    const ImportCase& c = GetParam();
    loadOn(kExampleRows);
    const QString path = c.text ? write(c.file, *c.text) : pathOf(c.file);

    const ImportOutcome outcome = document.importFrom(path);

    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.fileName, QString::fromUtf8(c.file));
    EXPECT_EQ(outcome.listed, c.listed);
    EXPECT_EQ(outcome.added, c.added);
    EXPECT_EQ(outcome.listedAlready, c.listedAlready);
    EXPECT_EQ(outcome.badLines, c.badLines);
    const QString failureStart = QString::fromUtf8(c.failureStart);
    EXPECT_EQ(outcome.failure.left(failureStart.size()), failureStart)
        << outcome.failure.toStdString();
    EXPECT_EQ(outcome.failure.isEmpty(), c.status != ImportOutcome::Status::kCannotRead);
    EXPECT_EQ(rows(), c.rows);
    const bool added = c.status == ImportOutcome::Status::kAdded;
    EXPECT_EQ(outcome.step != nullptr, added);
    EXPECT_EQ(document.hasUnsavedEdits(), added);
    if (added) {
        EXPECT_EQ(document.undo(), outcome.step);
        EXPECT_EQ(rows(), (StoredRows{kMemorialDay, kIndependenceDay}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DaysOffDocumentImportTest,
    ::testing::Values(
        ImportCase{
            "Csv", "holidays.csv",
            "Day-Off Date,Description\n"
            "1995-11-23,Thanksgiving Day\n"
            "5/29/1995,Memorial Day\n"
            "1995-07-04,Fourth of July\n"
            "12/25/1995,\"Christmas Day, office closed\"\n"
            "1995-11-23,Thanksgiving\n",
            ImportOutcome::Status::kAdded, 5, 2, 3,
            StoredRows{kMemorialDay, kIndependenceDay, stored("1995-11-23", "Thanksgiving Day"),
                       stored("1995-12-25", "Christmas Day, office closed")}},
        ImportCase{
            "ICalendar", "closures.ics", kClosures, ImportOutcome::Status::kAdded, 2, 2, 0,
            StoredRows{kMemorialDay, kIndependenceDay, stored("1995-12-25", "Winter closure"),
                       stored("1995-12-26", "Winter closure")}},
        ImportCase{"BadLines", "holidays.csv",
                   "Day-Off Date,Description\n"
                   "1995-11-23,Thanksgiving Day\n"
                   "1995-02-30,No such day\n"
                   "12/25/1995,Christmas Day\n"
                   "soon,Someday\n",
                   ImportOutcome::Status::kBadLines, 0, 0, 0,
                   StoredRows{kMemorialDay, kIndependenceDay},
                   QStringList{QStringLiteral("line 3: \"1995-02-30\" is not a date of the "
                                              "calendar (M/D/YYYY or YYYY-MM-DD)"),
                               QStringLiteral("line 5: \"soon\" is not a date of the calendar "
                                              "(M/D/YYYY or YYYY-MM-DD)")}},
        ImportCase{"NoSuchFile",
                   "none.csv",
                   std::nullopt,
                   ImportOutcome::Status::kCannotRead,
                   0,
                   0,
                   0,
                   StoredRows{kMemorialDay, kIndependenceDay},
                   {},
                   "none.csv cannot be read: "},
        ImportCase{"WithoutEnd",
                   "every-year.ics",
                   kEveryYear,
                   ImportOutcome::Status::kCannotRead,
                   0,
                   0,
                   0,
                   StoredRows{kMemorialDay, kIndependenceDay},
                   {},
                   "The event on line 4 of every-year.ics repeats without end"},
        ImportCase{"NoDaysOff", "empty.csv", "Day-Off Date,Description\n",
                   ImportOutcome::Status::kNothingNew, 0, 0, 0,
                   StoredRows{kMemorialDay, kIndependenceDay}},
        ImportCase{"AllListedAlready", "again.csv", "1995-05-29,Decoration Day\n",
                   ImportOutcome::Status::kNothingNew, 1, 0, 1,
                   StoredRows{kMemorialDay, kIndependenceDay}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows that name a day go to the file in date order, a row CSV cannot hold as it is left out
// and counted; nothing but the file is left beside it.
TEST_F(DaysOffDocumentTest, ExportWritesTheRowsThatReadBack) {
    dir.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");
        INSERT INTO "DAYS-OFF" VALUES ('1995-12-25', 'Christmas Day, office closed'),
            ('5/29/1995', 'Memorial Day'), ('1995-07-04', 'Independence' || char(9) || 'Day'),
            ('1995-05-29', 'Memorial Day');)");
    ASSERT_EQ(document.load().status, LoadOutcome::Status::kRead);
    ASSERT_NE(document.change(QStringLiteral("Add"), {}, {kPicnic}), nullptr);

    const ExportOutcome outcome = document.exportTo(pathOf("out.csv"));

    EXPECT_EQ(outcome.status, ExportOutcome::Status::kWritten);
    EXPECT_EQ(outcome.fileName, QStringLiteral("out.csv"));
    EXPECT_EQ(outcome.written, 3u);
    EXPECT_EQ(outcome.leftOut, 2u);
    EXPECT_EQ(fileBytes(dir.path() / "out.csv"),
              "Day-Off Date,Description\n"
              "1995-05-29,Memorial Day\n"
              "1995-06-05,Company picnic\n"
              "1995-12-25,\"Christmas Day, office closed\"\n");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"DAYS-OFF.DB", "out.csv"}));
}

// A file that cannot be written is not, and the outcome says why.
TEST_F(DaysOffDocumentTest, AFailedExportSaysWhy) {
    loadOn(kExampleRows);
    const ExportOutcome outcome =
        document.exportTo(QStringLiteral("/proc/trellium-no-such-folder/out.csv"));
    EXPECT_EQ(outcome.status, ExportOutcome::Status::kFailed);
    EXPECT_EQ(outcome.fileName, QStringLiteral("out.csv"));
    EXPECT_FALSE(outcome.why.isEmpty());
    EXPECT_EQ(outcome.written, 0u);
}

}  // namespace
}  // namespace trellium::testing
