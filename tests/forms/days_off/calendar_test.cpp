// The month calendar beside the rows: the library's work-day numbers for the rows as edited, the
// days off with their descriptions, weekends and today; moving between months; a day opening the
// calculation form.
#include <QTextDocument>

#include "tests/forms/days_off/days_off_form_fixture.h"

namespace trellium::testing {
namespace {

class DaysOffCalendarTest : public DaysOffFormTest {
  protected:
    forms::MonthCalendar& calendar() { return *form().calendar(); }
    void showMay1995() {
        ASSERT_TRUE(form().moveTo(object("Page.CalendarBox.MonthField")));
        QTest::keyClicks(value("Page.CalendarBox.MonthField"), QStringLiteral("5/1995"));
        ASSERT_EQ(calendar().month(), (MonthOfYear{5, 1995}));
    }
    SmallInt numberOf(const char* date) {
        const forms::SheetDay* day = calendar().dayOf(D(date));
        EXPECT_NE(day, nullptr) << date;
        return day != nullptr ? day->workDayNumber : -1;
    }
    QString text(const char* path) { return qobject_cast<QLabel*>(object(path))->text(); }
};

// The worked example: May 1995 with Memorial Day, 5/29, listed has 22 work days; 5/30 is the
// 21st of them. Days off and weekends have no number.
TEST_F(DaysOffCalendarTest, NumbersTheWorkedExampleMonth) {
    openFormOn(kExampleRows);
    showMay1995();

    ASSERT_TRUE(calendar().sheet().has_value());
    EXPECT_EQ(calendar().sheet()->workDays, 22);
    const std::pair<const char*, SmallInt> numbers[] = {
        {"5/1/1995", 1},  {"5/26/1995", 20}, {"5/27/1995", 0}, {"5/28/1995", 0},
        {"5/29/1995", 0}, {"5/30/1995", 21}, {"5/31/1995", 22}};
    for (const auto& [date, number] : numbers) {
        EXPECT_EQ(numberOf(date), number) << date;
    }
    EXPECT_EQ(calendar().hoverTextOf(D("5/29/1995")), QStringLiteral("Memorial Day"));
    EXPECT_EQ(calendar().hoverTextOf(D("5/27/1995")), QStringLiteral("Saturday"));
    EXPECT_EQ(calendar().hoverTextOf(D("5/30/1995")), QStringLiteral("Work day 21 of 22"));
    EXPECT_EQ(text("Page.CalendarBox.MonthTitle"), QStringLiteral("May 1995"));
    EXPECT_EQ(text("Page.CalendarBox.MonthSummary"), QStringLiteral("22 work days in May 1995"));
    EXPECT_EQ(calendar().today(), D("5/30/1995"));
    EXPECT_EQ(text("Page.CalendarBox.DayText"), QStringLiteral("Tue 5/30/1995: Work day 21 of 22"));
}

// The calendar shows the edits before they are saved, and again as they are undone.
TEST_F(DaysOffCalendarTest, ShowsTheEditsBeforeTheyAreSaved) {
    openFormOn(kExampleRows);
    showMay1995();
    enter("5/30/1995", "Company picnic");
    alt(Qt::Key_A);

    EXPECT_EQ(calendar().sheet()->workDays, 21);
    EXPECT_EQ(numberOf("5/30/1995"), 0);
    EXPECT_EQ(numberOf("5/31/1995"), 21);
    EXPECT_EQ(calendar().hoverTextOf(D("5/30/1995")), QStringLiteral("Company picnic"));
    EXPECT_EQ(storedRows().size(), 2u);

    alt(Qt::Key_U);
    EXPECT_EQ(calendar().sheet()->workDays, 22);
    EXPECT_EQ(numberOf("5/30/1995"), 21);
}

// A month whose every weekday is listed has no work day at all, and says so.
TEST_F(DaysOffCalendarTest, AMonthWithEveryWeekdayListedHasNoWorkDays) {
    std::vector<Row> rows;
    for (Date day = D("2/1/1999"); day <= D("2/28/1999"); day = day + 1) {
        if (!Weekend{}.holds(day)) {
            rows.push_back({day.isoText(), "Closed for the move"});
        }
    }
    ASSERT_EQ(rows.size(), 20u);
    openFormOn(rows);
    form().showMonth({2, 1999});

    EXPECT_EQ(calendar().sheet()->workDays, 0);
    for (const forms::SheetDay& day : calendar().sheet()->days) {
        EXPECT_FALSE(day.isWorkDay()) << day.date.text();
    }
    EXPECT_EQ(calendar().hoverTextOf(D("2/10/1999")), QStringLiteral("Closed for the move"));
    EXPECT_EQ(text("Page.CalendarBox.MonthSummary"),
              QStringLiteral("0 work days in February 1999"));
    // The months around it are untouched.
    form().showMonth({3, 1999});
    EXPECT_EQ(calendar().sheet()->workDays, 23);
}

// Previous and Next turn the page, by their buttons, their Alt keys and Page Up and Page Down in
// the grid, never past the years the date picture takes.
TEST_F(DaysOffCalendarTest, TurnsThePageAMonthAtATime) {
    openFormOn(kExampleRows);
    showMay1995();
    click("Page.CalendarBox.NextMonthButton");
    EXPECT_EQ(calendar().month(), (MonthOfYear{6, 1995}));
    alt(Qt::Key_P);
    alt(Qt::Key_P);
    EXPECT_EQ(calendar().month(), (MonthOfYear{4, 1995}));
    ASSERT_TRUE(form().moveTo(&calendar()));
    QTest::keyClick(&calendar(), Qt::Key_PageDown);
    EXPECT_EQ(calendar().month(), (MonthOfYear{5, 1995}));
    EXPECT_EQ(value("Page.CalendarBox.MonthField")->text(), QString());

    // Past the first and the last month the form takes, the page stays, and the user is told.
    form().showMonth({1, 1900});
    alt(Qt::Key_P);
    EXPECT_EQ(calendar().month(), (MonthOfYear{1, 1900}));
    EXPECT_EQ(window.statusText(),
              QStringLiteral("1/1900 is the first month the calendar shows: the form takes the "
                             "dates from 1/1/1900 to 12/31/2099."));
    form().showMonth({12, 2099});
    const int before = beeps();
    alt(Qt::Key_N);
    ASSERT_TRUE(form().moveTo(&calendar()));
    QTest::keyClick(&calendar(), Qt::Key_PageDown);
    EXPECT_EQ(calendar().month(), (MonthOfYear{12, 2099}));
    EXPECT_EQ(window.statusText(),
              QStringLiteral("12/2099 is the last month the calendar shows: the form takes the "
                             "dates from 1/1/1900 to 12/31/2099."));
    EXPECT_EQ(beeps(), before + 2);
}

// Half a month typed shows nothing; Enter, or leaving the field, says what is missing, with a
// beep, and leaves what was typed for the user to finish.
TEST_F(DaysOffCalendarTest, HalfAMonthTypedIsNamed) {
    openFormOn(kExampleRows);
    showMay1995();
    QLineEdit* month = value("Page.CalendarBox.MonthField");
    month->selectAll();
    QTest::keyClicks(month, QStringLiteral("7/19"));
    ASSERT_EQ(month->text(), QStringLiteral("7/19"));
    EXPECT_EQ(calendar().month(), (MonthOfYear{5, 1995}));
    const int before = beeps();

    QTest::keyClick(month, Qt::Key_Return);
    EXPECT_EQ(window.statusText(), QStringLiteral("Incomplete month.  Format: 5/1995."));
    EXPECT_EQ(beeps(), before + 1);
    window.message(QString());

    QTest::keyClick(month, Qt::Key_Tab);
    EXPECT_EQ(window.statusText(), QStringLiteral("Incomplete month.  Format: 5/1995."));
    EXPECT_EQ(beeps(), before + 2);
    EXPECT_EQ(focused(), form().rowsList());
    EXPECT_EQ(month->text(), QStringLiteral("7/19"));

    // A whole month shows at once, and leaves without a word.
    ASSERT_TRUE(form().moveTo(object("Page.CalendarBox.MonthField")));
    QTest::keyClicks(month, QStringLiteral("95"));
    EXPECT_EQ(calendar().month(), (MonthOfYear{7, 1995}));
    window.message(QString());
    QTest::keyClick(month, Qt::Key_Tab);
    EXPECT_EQ(window.statusText(), QString());
    EXPECT_EQ(beeps(), before + 2);
}

// The list opens at the days off to come, none of them chosen: the entry stays empty.
TEST_F(DaysOffCalendarTest, TheListOpensAtTheFirstRowFromToday) {
    openFormOn({{"1995-01-02", "New Year's Day (observed)"},
                {"1995-05-29", "Memorial Day"},
                {"1995-07-04", "Independence Day"}});
    const QModelIndex current = form().rowsList()->currentIndex();
    EXPECT_EQ(current.row(), 2);  // today is 5/30/1995
    EXPECT_FALSE(form().rowsList()->selectionModel()->hasSelection());
    EXPECT_EQ(dateEdit()->text(), QString());
}

// Choosing a row shows its month, with its day as the current one.
TEST_F(DaysOffCalendarTest, ChoosingARowShowsItsMonth) {
    openFormOn(kExampleRows);
    chooseRow(1);
    EXPECT_EQ(calendar().month(), (MonthOfYear{7, 1995}));
    EXPECT_EQ(calendar().currentDay(), D("7/4/1995"));
    EXPECT_EQ(text("Page.CalendarBox.DayText"), QStringLiteral("Tue 7/4/1995: Independence Day"));
}

// Double-clicking a day, or Enter on the current one, opens the calculation form with that date
// calculated.
TEST_F(DaysOffCalendarTest, ADayOpensTheCalculationForm) {
    openFormOn(kExampleRows);
    showMay1995();
    const QRect cell = calendar().cellRect(D("5/30/1995"));
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseDClick(&calendar(), Qt::LeftButton, {}, cell.center());

    host::HostWindow* calculation = desktop.windowOf(QStringLiteral("calculation"));
    ASSERT_NE(calculation, nullptr);
    EXPECT_TRUE(calculation->isVisible());
    auto field = [calculation](const char* path) {
        return host::valueArea(calculation->form().object(QString::fromUtf8(path)))->text();
    };
    EXPECT_EQ(field("Page.UserInfoBox.DateField"), QStringLiteral("5/30/1995"));
    EXPECT_EQ(field("Page.CalcWorkDayNumBox.ThisDateField"), QStringLiteral("21"));
    EXPECT_EQ(field("Page.CalcWorkDayNumBox.TotalWorkDaysInThisMonthField"), QStringLiteral("22"));

    // Again from the keyboard, into the window that is open already.
    window.activateWindow();
    ASSERT_TRUE(form().moveTo(&calendar()));
    QTest::keyClick(&calendar(), Qt::Key_Right);
    QTest::keyClick(&calendar(), Qt::Key_Return);
    EXPECT_EQ(desktop.windowOf(QStringLiteral("calculation")), calculation);
    EXPECT_EQ(field("Page.UserInfoBox.DateField"), QStringLiteral("5/31/1995"));
    EXPECT_EQ(field("Page.CalcWorkDayNumBox.ThisDateField"), QStringLiteral("22"));
    EXPECT_TRUE(shownBoxes().empty());
}

struct CalculatingEdits {
    const char* name;
    QString answer;
    bool opened;  // the calculation form shows the day
    bool saved;   // the edits are saved first
};

std::ostream& operator<<(std::ostream& out, const CalculatingEdits& c) {
    return out << c.name;
}

class DaysOffCalculatingEditsTest : public DaysOffCalendarTest,
                                    public ::testing::WithParamInterface<CalculatingEdits> {};

// The calculation form counts from the table as saved. With edits unsaved, a day of the calendar
// asks first: saved first, the calculation counts the edits; from the table as saved, it does
// not, and the status line says so; cancelled, nothing opens.
TEST_P(DaysOffCalculatingEditsTest, AsksWhichTableToCountFrom) {
    const CalculatingEdits& c = GetParam();
    openFormOn(kExampleRows);
    showMay1995();
    enter("5/30/1995", "Company picnic");
    alt(Qt::Key_A);
    ASSERT_EQ(numberOf("5/30/1995"), 0);
    alerts.answerWith(c.answer);

    form().calculate(D("5/30/1995"));

    ASSERT_EQ(alerts.asked().size(), 1u);
    EXPECT_TRUE(alerts.asked()[0].text.startsWith(QStringLiteral(
        "The calculation form counts from DAYS-OFF.DB as saved, without the 1 unsaved change "
        "made here, so its figures for 5/30/1995 may differ from the calendar's.")))
        << alerts.asked()[0].text.toStdString();
    host::HostWindow* calculation = desktop.windowOf(QStringLiteral("calculation"));
    ASSERT_EQ(calculation != nullptr, c.opened);
    EXPECT_EQ(form().document().hasUnsavedEdits(), !c.saved);
    if (calculation != nullptr) {
        const QString kind =
            host::valueArea(
                calculation->form().object(QStringLiteral("Page.CalcWorkDayNumBox.ThisDateField")))
                ->text();
        EXPECT_EQ(kind, c.saved ? QStringLiteral("Company picnic") : QStringLiteral("21"));
    }
    if (c.opened && !c.saved) {
        EXPECT_TRUE(window.statusText().startsWith(QStringLiteral(
            "The calculation form counts 5/30/1995 from DAYS-OFF.DB as saved, without the edits "
            "made here.")))
            << window.statusText().toStdString();
    }
    EXPECT_TRUE(shownBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DaysOffCalculatingEditsTest,
    ::testing::Values(
        CalculatingEdits{"SaveFirst", QStringLiteral("&Save, then Calculate"), true, true},
        CalculatingEdits{"AsSaved", QStringLiteral("Calculate from the Saved &Table"), true, false},
        CalculatingEdits{"Cancel", QStringLiteral("&Cancel"), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A description is shown as the characters it holds: in the list, in the hover text of the
// list and the calendar, and under the calendar. Text that looks like markup stays text.
TEST_F(DaysOffCalendarTest, DescriptionsShowAsPlainText) {
    const QString markup = QStringLiteral("<b>x</b> & <i>y</i>");
    openFormOn({{"1995-05-29", markup.toStdString()}});
    showMay1995();

    // What a hover box shows of its text, read as a hover box reads it.
    auto hoverShows = [](const QString& hover) {
        QTextDocument document;
        if (Qt::mightBeRichText(hover)) {
            document.setHtml(hover);
        } else {
            document.setPlainText(hover);
        }
        return document.toPlainText();
    };
    const QModelIndex description =
        form().document().rows().index(0, forms::DaysOffRows::kDescriptionColumn);
    EXPECT_EQ(description.data().toString(), markup);
    EXPECT_EQ(hoverShows(description.data(Qt::ToolTipRole).toString()), markup);
    EXPECT_EQ(calendar().hoverTextOf(D("5/29/1995")), markup);
    EXPECT_EQ(hoverShows(forms::plainHoverText(markup)), markup);

    calendar().setCurrentDay(D("5/29/1995"));
    auto* dayText = qobject_cast<QLabel*>(object("Page.CalendarBox.DayText"));
    EXPECT_EQ(dayText->text(), QStringLiteral("Mon 5/29/1995: ") + markup);
    EXPECT_EQ(dayText->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace trellium::testing
