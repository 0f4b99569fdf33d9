// The calendar pane on its own, beside a document that no form drives: it follows every change of
// the rows that the document tells of, making the sheet of the month afresh, even when the month
// shown stays the same.
#include <QLabel>
#include <QLineEdit>

#include "forms/days_off/calendar_pane.h"
#include "tests/forms/days_off/days_off_form_fixture.h"

namespace trellium::testing {
namespace {

using forms::RowsCommand;

class CalendarPaneTest : public DaysOffFormTest {
  protected:
    CalendarPaneTest()
        : pane({&calendar, &monthEdit, &monthTitle, &monthSummary, &dayText}, document, window) {
        document.setTablePath(dir.tablePath());
    }

    // Reads the table of these rows, then shows May 1995.
    void showMay1995On(const std::vector<Row>& rows) {
        dir.writeTable(rows);
        ASSERT_EQ(document.load().status, forms::LoadOutcome::Status::kRead);
        pane.showMonth({5, 1995});
        ASSERT_TRUE(calendar.sheet().has_value());
    }
    const RowsCommand* add(const char* date, const char* description) {
        return document.change(QStringLiteral("Add"), {}, {stored(date, description)});
    }

    forms::MonthCalendar calendar;
    QLineEdit monthEdit;
    QLabel monthTitle;
    QLabel monthSummary;
    QLabel dayText;
    forms::DaysOffDocument document;
    forms::CalendarPane pane;
};

// A day off added in the month shown takes a work day away at once, and undoing it gives it back:
// the month stays, but its sheet is made again from the rows as they now stand.
TEST_F(CalendarPaneTest, AChangeInTheMonthShownRemakesItsSheet) {
    showMay1995On(kExampleRows);
    EXPECT_EQ(calendar.sheet()->workDays, 22);

    ASSERT_NE(add("1995-05-26", "Company picnic"), nullptr);
    EXPECT_EQ(calendar.month(), (MonthOfYear{5, 1995}));
    ASSERT_TRUE(calendar.sheet().has_value());
    EXPECT_EQ(calendar.sheet()->workDays, 21);
    EXPECT_EQ(calendar.currentDay(), D("5/26/1995"));
    EXPECT_EQ(monthSummary.text(), QStringLiteral("21 work days in May 1995"));
    EXPECT_FALSE(pane.sheetStale());

    ASSERT_NE(document.undo(), nullptr);
    EXPECT_EQ(calendar.sheet()->workDays, 22);
    ASSERT_NE(document.redo(), nullptr);
    EXPECT_EQ(calendar.sheet()->workDays, 21);
}

// A change of another month turns the page to the day it changed.
TEST_F(CalendarPaneTest, AChangeElsewhereTurnsToItsDay) {
    showMay1995On(kExampleRows);

    ASSERT_NE(add("1995-12-26", "Boxing Day"), nullptr);

    EXPECT_EQ(calendar.month(), (MonthOfYear{12, 1995}));
    EXPECT_EQ(calendar.currentDay(), D("12/26/1995"));
    EXPECT_EQ(calendar.sheet()->workDays, 20);
    EXPECT_EQ(monthTitle.text(), QStringLiteral("December 1995"));
}

// The table read again, changed by another program meanwhile, shows as it now stands.
TEST_F(CalendarPaneTest, TheTableReadAgainRemakesTheSheet) {
    showMay1995On(kExampleRows);
    dir.writeTable({{"1995-05-29", "Memorial Day"}, {"1995-05-26", "Company picnic"}});

    ASSERT_EQ(document.load().status, forms::LoadOutcome::Status::kRead);

    EXPECT_EQ(calendar.month(), (MonthOfYear{5, 1995}));
    EXPECT_EQ(calendar.sheet()->workDays, 21);
}

}  // namespace
}  // namespace trellium::testing
