// The form and the file: Save writes the whole table through the one writer and the library reads
// it back; a table changed by another program is never overwritten; a failed save keeps the
// edits; a missing table opens empty, an unreadable one opens nothing; rows the library passes
// over are marked with the check's words. What the document itself keeps and writes is tested
// without the form, in days_off_document_test.cpp.
#include <QBrush>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/forms/days_off/days_off_form_fixture.h"
#include "trellium/gui/palette.h"
#include "trellium/library_handle.h"

namespace trellium::testing {
namespace {

using days_off::StoredRow;

// Saved rows read back through the work-day library, opened by name as the forms open it.
TEST_F(DaysOffFormTest, SavedRowsAreWhatTheLibraryReads) {
    openFormOn(kExampleRows);
    chooseRow(0);
    alt(Qt::Key_L);  // 5/29/1995 goes
    enter("6/5/1995", "Company picnic");
    alt(Qt::Key_A);

    ASSERT_TRUE(form().save());

    EXPECT_FALSE(form().document().hasUnsavedEdits());
    EXPECT_EQ(window.statusText(), QStringLiteral("2 rows, 0 marked, no unsaved changes"));
    EXPECT_EQ(storedRows(), (std::vector<StoredRow>{stored("1995-06-05", "Company picnic"),
                                                    stored("1995-07-04", "Independence Day")}));
    RecordingHost host;
    LibraryHandle library;
    ASSERT_TRUE(library.open("Trellium", host)) << library.error();
    SmallInt number = 0;
    std::string kind;
    EXPECT_EQ(library->CalcWorkDayNum(D("6/5/1995"), number, kind), 0);
    EXPECT_EQ(kind, "Company picnic");
    EXPECT_EQ(library->CalcWorkDayNum(D("5/29/1995"), number, kind), 1);
    EXPECT_EQ(number, 21);
    EXPECT_TRUE(host.boxes.empty());
    // Undo ends at the save: the saved rows are the table now.
    EXPECT_FALSE(form().document().undoStack().canUndo());
}

// A missing table opens as an empty one, and Save makes the file.
TEST_F(DaysOffFormTest, SaveMakesAMissingTable) {
    openForm();
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_TRUE(shownRows().empty());
    EXPECT_EQ(window.statusText(),
              QStringLiteral("0 rows, 0 marked, no unsaved changes (DAYS-OFF.DB is made at the "
                             "first Save)"));
    enter("12/25/1995", "Christmas Day");
    alt(Qt::Key_A);
    alt(Qt::Key_S);

    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(storedRows(), (std::vector<StoredRow>{stored("1995-12-25", "Christmas Day")}));
}

struct Underneath {
    const char* name;
    QString answer;
    bool edited;   // the form keeps its edits afterwards
    bool written;  // the table holds the edits afterwards
};

class DaysOffChangedUnderneathTest : public DaysOffFormTest,
                                     public ::testing::WithParamInterface<Underneath> {};

// When another program has changed the table since the form read it, Save writes nothing and
// asks, listing what writing over that change would undo: Reload shows the table as it is now,
// Keep Edits keeps the form's rows unsaved, Write Over writes them over the change.
TEST_P(DaysOffChangedUnderneathTest, SaveWritesNothingAndAsks) {
    const Underneath& c = GetParam();
    openFormOn(kExampleRows);
    enter("6/5/1995", "Company picnic");
    alt(Qt::Key_A);
    dir.execute(R"(INSERT INTO "DAYS-OFF" VALUES ('1995-11-23', 'Thanksgiving Day'))");
    const std::vector<StoredRow> theirs = storedRows();
    alerts.answerWith(c.answer);

    EXPECT_EQ(form().save(), c.written);

    ASSERT_EQ(alerts.asked().size(), 1u);
    const host::Question& asked = alerts.asked()[0];
    EXPECT_TRUE(asked.text.contains(QStringLiteral("changed by another program")))
        << asked.text.toStdString();
    EXPECT_TRUE(asked.text.contains(
        QStringLiteral("undo what that program did:\n    11/23/1995  Thanksgiving Day    (added "
                       "there: it would go)")))
        << asked.text.toStdString();
    EXPECT_EQ(asked.answers, (QStringList{QStringLiteral("&Reload"), QStringLiteral("&Keep Edits"),
                                          QStringLiteral("&Write Over")}));
    EXPECT_EQ(asked.answers[asked.defaultAnswer], QStringLiteral("&Keep Edits"));
    if (c.written) {
        EXPECT_EQ(storedRows(), (std::vector<StoredRow>{stored("1995-05-29", "Memorial Day"),
                                                        stored("1995-06-05", "Company picnic"),
                                                        stored("1995-07-04", "Independence Day")}));
    } else {
        EXPECT_EQ(storedRows(), theirs);
    }
    EXPECT_EQ(form().document().hasUnsavedEdits(), c.edited && !c.written);
    EXPECT_EQ(window.isWindowModified(), c.edited && !c.written);
    const auto rows = shownRows();
    const bool picnic =
        std::find(rows.begin(), rows.end(),
                  std::pair<std::string, std::string>{"6/5/1995", "Company picnic"}) != rows.end();
    const bool thanksgiving = std::find(rows.begin(), rows.end(),
                                        std::pair<std::string, std::string>{
                                            "11/23/1995", "Thanksgiving Day"}) != rows.end();
    EXPECT_EQ(picnic, c.edited);
    EXPECT_EQ(thanksgiving, !c.edited);
    EXPECT_TRUE(shownBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DaysOffChangedUnderneathTest,
    ::testing::Values(Underneath{"Reload", QStringLiteral("&Reload"), false, false},
                      Underneath{"KeepEdits", QStringLiteral("&Keep Edits"), true, false},
                      Underneath{"WriteOver", QStringLiteral("&Write Over"), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Edits kept over a changed table are no dead end: the next Save asks again, and the edits can
// then be written over the change.
TEST_F(DaysOffFormTest, EditsKeptOverAChangedTableCanBeWrittenLater) {
    openFormOn(kExampleRows);
    enter("6/5/1995", "Company picnic");
    alt(Qt::Key_A);
    dir.execute(R"(DELETE FROM "DAYS-OFF" WHERE "Description" = 'Independence Day')");
    alerts.answerWith(QStringLiteral("&Keep Edits"));
    ASSERT_FALSE(form().save());
    EXPECT_TRUE(window.statusText().startsWith(
        QStringLiteral("Not saved: DAYS-OFF.DB was changed by another program. ")));

    alerts.answerWith(QStringLiteral("&Write Over"));
    alt(Qt::Key_S);

    ASSERT_EQ(alerts.asked().size(), 2u);
    EXPECT_TRUE(alerts.asked()[1].text.contains(
        QStringLiteral("7/4/1995  Independence Day    (deleted there: it would come back)")))
        << alerts.asked()[1].text.toStdString();
    EXPECT_EQ(storedRows().size(), 3u);
    EXPECT_FALSE(form().document().hasUnsavedEdits());
    EXPECT_EQ(window.statusText(), QStringLiteral("3 rows, 0 marked, no unsaved changes"));
    EXPECT_TRUE(shownBoxes().empty());
}

// Reloading the table clears the entry, which showed a row of the rows that are gone.
TEST_F(DaysOffFormTest, ReloadClearsTheEntry) {
    openFormOn(kExampleRows);
    chooseRow(1);
    enter("7/4/1995", "Independence Day (office closed)");
    alt(Qt::Key_C);
    dir.execute(R"(DELETE FROM "DAYS-OFF")");
    alerts.answerWith(QStringLiteral("&Reload"));

    EXPECT_FALSE(form().save());

    EXPECT_TRUE(shownRows().empty());
    EXPECT_EQ(dateEdit()->text(), QString());
    EXPECT_EQ(descriptionEdit()->text(), QString());
    EXPECT_FALSE(form().rowsList()->selectionModel()->hasSelection());
    EXPECT_EQ(window.statusText(), QStringLiteral("0 rows, 0 marked, no unsaved changes"));
}

// A table that cannot be written (its folder cannot be made, even by root) fails with one box,
// and the edits stay for another try.
TEST_F(DaysOffFormTest, AFailedSaveSaysWhyAndKeepsTheEdits) {
    form().setTablePath("/proc/trellium-no-such-folder/DAYS-OFF.DB");
    openForm();
    enter("12/25/1995", "Christmas Day");
    alt(Qt::Key_A);

    EXPECT_FALSE(form().save());

    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].title, QStringLiteral("Oops..."));
    // The box names the folder that cannot take the file, and why.
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(
        QStringLiteral("DAYS-OFF.DB was not saved: DAYS-OFF.DB cannot be made in the folder "
                       "/proc/trellium-no-such-folder (No such file or directory).")))
        << shownBoxes()[0].text.toStdString();
    EXPECT_TRUE(form().document().hasUnsavedEdits());
    EXPECT_EQ(shownRows(),
              (std::vector<std::pair<std::string, std::string>>{{"12/25/1995", "Christmas Day"}}));
}

// A file that is no days-off table opens nothing, says why in one box, and is never written.
TEST_F(DaysOffFormTest, AnUnreadableTableOpensNothing) {
    const std::string bytes = "this is not a database, and it stays as it is\n";
    dir.writeBytes(bytes);
    openForm();

    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_TRUE(shownBoxes()[0].text.startsWith(
        QStringLiteral("DAYS-OFF.DB cannot be read as a days-off table: ")))
        << shownBoxes()[0].text.toStdString();
    EXPECT_FALSE(form().document().tableReadable());
    EXPECT_TRUE(shownRows().empty());
    EXPECT_FALSE(form().calendar()->sheet().has_value());

    enter("12/25/1995", "Christmas Day");
    alt(Qt::Key_A);
    alt(Qt::Key_S);
    EXPECT_TRUE(shownRows().empty());
    EXPECT_FALSE(form().document().hasUnsavedEdits());
    EXPECT_EQ(shownBoxes().size(), 1u);
    std::ifstream file(dir.tablePath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), bytes);
}

struct MarkCase {
    const char* name;
    std::vector<Row> rows;
    std::size_t markedRow;  // in the form's order, from 0
    const char* mark;
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c) {
    return out << c.name;
}

class DaysOffMarkTest : public DaysOffFormTest, public ::testing::WithParamInterface<MarkCase> {};

// A row that the library passes over or treats specially carries the check's words in the list,
// reads in red, and counts on the status line; the other rows carry no mark.
TEST_P(DaysOffMarkTest, MarksTheRowWithTheCheckWords) {
    const MarkCase& c = GetParam();
    openFormOn(c.rows);
    const forms::DaysOffRows& rows = form().document().rows();

    for (int i = 0; i < rows.rowCount(); ++i) {
        const QModelIndex mark = rows.index(i, forms::DaysOffRows::kMarkColumn);
        const QColor ink = mark.data(Qt::ForegroundRole).value<QBrush>().color();
        if (static_cast<std::size_t>(i) == c.markedRow) {
            EXPECT_EQ(mark.data().toString(), QString::fromUtf8(c.mark));
            EXPECT_EQ(ink, gui::palette::kDarkRed);
        } else {
            EXPECT_EQ(mark.data().toString(), QString()) << "row " << i + 1;
            EXPECT_EQ(ink, gui::palette::kBlack);
        }
    }
    EXPECT_EQ(window.statusText(),
              QStringLiteral("%1 rows, 1 marked, no unsaved changes").arg(c.rows.size()));
}

INSTANTIATE_TEST_SUITE_P(
    SpecialRows, DaysOffMarkTest,
    ::testing::Values(
        MarkCase{"Saturday",
                 {{"1995-05-27", "Company picnic"}, {"1995-05-29", "Memorial Day"}},
                 0,
                 "5/27/1995 is a Saturday; weekends are days off anyway, so the row changes "
                 "nothing"},
        MarkCase{"Sunday",
                 {{"1995-05-28", "Company picnic"}, {"1995-05-29", "Memorial Day"}},
                 0,
                 "5/28/1995 is a Sunday; weekends are days off anyway, so the row changes "
                 "nothing"},
        MarkCase{"ListedTwice",
                 {{"1995-05-29", "Memorial Day"},
                  {"1995-07-04", "Independence Day"},
                  {"1995-05-29", "Decoration Day"}},
                 1,
                 "5/29/1995 is listed already above; it counts once, as its first row describes "
                 "it"},
        MarkCase{"DateNotIso",
                 {{"5/29/1995", "Memorial Day"}, {"1995-07-04", "Independence Day"}},
                 1,
                 "\"5/29/1995\" is not a date as YYYY-MM-DD; the row is passed over"},
        MarkCase{"NoDate",
                 {{std::nullopt, "Memorial Day"}, {"1995-07-04", "Independence Day"}},
                 1,
                 "no date; the row is passed over"},
        MarkCase{"NoDescription",
                 {{"1995-05-29", std::nullopt}, {"1995-07-04", "Independence Day"}},
                 0,
                 "5/29/1995 has no description; the day off shows an empty kind"},
        MarkCase{"DescribedFalse",
                 {{"1995-05-29", "FALSE"}, {"1995-07-04", "Independence Day"}},
                 0,
                 "5/29/1995 is described as FALSE, which would read as a work day; it shows "
                 "as \"Day off\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trellium::testing
