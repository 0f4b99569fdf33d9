// Importing days off from CSV and iCalendar files into the rows shown, all or nothing, and
// exporting the rows as CSV that import takes back.
#include <QDir>
#include <fstream>
#include <iterator>

#include "forms/days_off/calendar_import_dialog.h"
#include "tests/forms/days_off/calendar_files.h"
#include "tests/forms/days_off/days_off_form_fixture.h"
#include "trellium/days_off/csv/csv.h"

namespace trellium::testing {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class DaysOffFilesTest : public DaysOffFormTest {
  protected:
    QString write(const char* name, const std::string& text) {
        const std::filesystem::path path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return QString::fromStdString(path.string());
    }
    static std::string read(const QString& path) {
        std::ifstream file(path.toStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

// Every bad line is named in one box, and nothing of the file is added.
TEST_F(DaysOffFilesTest, ABadCsvFileAddsNothingAndNamesEveryBadLine) {
    openFormOn(kExampleRows);
    const QString path = write("holidays.csv",
                               "Day-Off Date,Description\n"
                               "1995-11-23,Thanksgiving Day\n"
                               "1995-02-30,No such day\n"
                               "12/25/1995,Christmas Day\n"
                               "soon,Someday\n");
    EXPECT_FALSE(form().importFrom(path));

    ASSERT_EQ(shownBoxes().size(), 1u);
    const QString& text = shownBoxes()[0].text;
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("holidays.csv has 2 bad lines, so nothing of it "
                                       "was added:\n\nline 3: ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nline 5: "))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("line ")), 2);
    EXPECT_EQ(shownRows().size(), 2u);
    EXPECT_FALSE(form().document().hasUnsavedEdits());
}

// A good file's days off join the rows in date order, as one step of Undo. A day whose date is
// listed already, by a row or earlier in the file, is not added, whatever its description: days
// are added to rows as merging them into the table adds them.
TEST_F(DaysOffFilesTest, AGoodCsvFileAddsItsDaysAsOneStep) {
    openFormOn(kExampleRows);
    const QString path = write("holidays.csv",
                               "Day-Off Date,Description\n"
                               "1995-11-23,Thanksgiving Day\n"
                               "5/29/1995,Memorial Day\n"
                               "1995-07-04,Fourth of July\n"
                               "12/25/1995,\"Christmas Day, office closed\"\n"
                               "1995-11-23,Thanksgiving\n");
    EXPECT_TRUE(form().importFrom(path));

    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(shownRows(), (Rows{{"5/29/1995", "Memorial Day"},
                                 {"7/4/1995", "Independence Day"},
                                 {"11/23/1995", "Thanksgiving Day"},
                                 {"12/25/1995", "Christmas Day, office closed"}}));
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("2 rows added from holidays.csv (3 listed already). 4 rows,")))
        << window.statusText().toStdString();
    alt(Qt::Key_U);
    EXPECT_EQ(shownRows().size(), 2u);
}

// An iCalendar file is read as one, by its content: each all-day event's weekdays, once its
// events are offered and OK is pushed.
TEST_F(DaysOffFilesTest, ImportsAnICalendarFile) {
    openFormOn(kExampleRows);
    const QString path = write(
        "closures.txt", calendar("", allDay("1@test", "19951225", "19951227", "Winter closure")));
    whenShown<forms::CalendarImportDialog>([](forms::CalendarImportDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isReading(); }, 120'000));
        QCoreApplication::processEvents();
        dialog.okButton()->click();
    });
    EXPECT_TRUE(form().importFrom(path));
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(shownRows(), (Rows{{"5/29/1995", "Memorial Day"},
                                 {"7/4/1995", "Independence Day"},
                                 {"12/25/1995", "Winter closure"},
                                 {"12/26/1995", "Winter closure"}}));
}

// The export reads back, through import, as the days off the form lists; rows that would not
// read back are left out and counted.
TEST_F(DaysOffFilesTest, ExportReadsBackAsTheRows) {
    openFormOn(kExampleRows);
    enter("12/25/1995", "Christmas Day, office closed");
    alt(Qt::Key_A);
    const QString path = QString::fromStdString((dir.path() / "out.csv").string());
    ASSERT_TRUE(form().exportTo(path));

    const days_off::CsvDaysOff back = days_off::readDaysOffCsv(read(path));
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.daysOff,
              (std::vector<DayOff>{{D("5/29/1995"), "Memorial Day"},
                                   {D("7/4/1995"), "Independence Day"},
                                   {D("12/25/1995"), "Christmas Day, office closed"}}));
    // The status line still counts what is unsaved: a file written is no save of the table.
    EXPECT_EQ(window.statusText(),
              QStringLiteral("3 rows written to out.csv. 3 rows, 0 marked, 1 unsaved change"));
    EXPECT_TRUE(form().document().hasUnsavedEdits());
    // Nothing but the file is left in its folder.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path().string()))
                  .entryList(QDir::Files | QDir::Hidden)
                  .size(),
              2);
}

TEST_F(DaysOffFilesTest, ExportLeavesOutRowsThatWouldNotReadBack) {
    dir.writeDatabase(R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date", "Description");
        INSERT INTO "DAYS-OFF" VALUES ('5/29/1995', 'Memorial Day'),
                                      ('1995-07-04', 'Independence' || char(10) || 'Day'),
                                      ('1995-12-25', 'Christmas Day');)");
    openForm();
    const QString path = QString::fromStdString((dir.path() / "out.csv").string());
    ASSERT_TRUE(form().exportTo(path));
    EXPECT_EQ(read(path), std::string(days_off::kCsvHeader) + "\n1995-12-25,Christmas Day\n");
    EXPECT_EQ(window.statusText(),
              QStringLiteral("1 row written to out.csv; 2 rows left out (no date as YYYY-MM-DD, "
                             "or a description with a control character). 3 rows, 1 marked, no "
                             "unsaved changes"));
}

// A file that cannot be written is a clear box.
TEST_F(DaysOffFilesTest, AFailedExportSaysSo) {
    openFormOn(kExampleRows);
    EXPECT_FALSE(form().exportTo(QStringLiteral("/proc/trellium-no-such-folder/out.csv")));
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(QStringLiteral("out.csv was not written: ")))
        << shownBoxes()[0].text.toStdString();
}

}  // namespace
}  // namespace trellium::testing
