// Calculations on the work-day offset form: the due date and the note the user reads for each
// roll rule, where the focus ends, and the boxes the library shows for an answer it refuses.
#include <filesystem>
#include <tuple>

#include "tests/forms/offset/offset_form_fixture.h"
#include "trellium/entry/entry_rules.h"

namespace trellium::testing {
namespace {

// How the user asks for a calculation.
enum class Trigger { ClickCalculate, AltC, EnterInTheNumber, EnterInTheRules };

std::ostream& operator<<(std::ostream& out, Trigger trigger) {
    switch (trigger) {
        case Trigger::ClickCalculate:
            return out << "ClickCalculate";
        case Trigger::AltC:
            return out << "AltC";
        case Trigger::EnterInTheNumber:
            return out << "EnterInTheNumber";
        case Trigger::EnterInTheRules:
            return out << "EnterInTheRules";
    }
    return out;
}

struct OffsetCase {
    WorkDayRoll roll;
    const char* start;
    const char* workDays;
    const char* due;
    const char* note;  // "" for a start that is a work day
};

std::ostream& operator<<(std::ostream& out, const OffsetCase& c) {
    return out << workDayRollName(c.roll) << " " << c.workDays << " from " << c.start;
}

class OffsetDueDateTest : public OffsetFormTest,
                          public ::testing::WithParamInterface<std::tuple<OffsetCase, Trigger>> {
  protected:
    void calculate(Trigger trigger) {
        switch (trigger) {
            case Trigger::ClickCalculate:
                click(kCalc);
                break;
            case Trigger::AltC:
                alt(Qt::Key_C);
                break;
            case Trigger::EnterInTheNumber:
                ASSERT_TRUE(form().moveTo(object(kWorkDays)));
                QTest::keyClick(value(kWorkDays), Qt::Key_Return);
                break;
            case Trigger::EnterInTheRules:
                ASSERT_TRUE(form().moveTo(rules()));
                QTest::keyClick(rules(), Qt::Key_Return);
                break;
        }
    }
};

// The example table lists Monday 5/29/1995 and Tuesday 7/4/1995; its weekend is Saturday and
// Sunday. The due date shows with its weekday, the note says what a start that is a day off is
// and how the rule counts from it, and the focus waits in the number for the next one.
TEST_P(OffsetDueDateTest, ShowsTheDueDateWithItsWeekdayAndTheNote) {
    const auto& [c, trigger] = GetParam();
    fill(QString::fromUtf8(c.start), QString::fromUtf8(c.workDays));
    chooseRule(c.roll);
    ASSERT_EQ(value(kStart)->text(), QString::fromUtf8(c.start));
    ASSERT_EQ(value(kWorkDays)->text(), QString::fromUtf8(c.workDays));

    calculate(trigger);

    EXPECT_EQ(due(), QString::fromUtf8(c.due));
    EXPECT_EQ(note(), QString::fromUtf8(c.note));
    EXPECT_EQ(focused(), object(kWorkDays));
    EXPECT_TRUE(shownBoxes().empty());
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(form().roll(), c.roll) << "the rule stays chosen";
    EXPECT_EQ(value(kStart)->text(), QString::fromUtf8(c.start));
}

constexpr OffsetCase kCases[] = {
    // workday, the spreadsheet's WORKDAY: the start is not counted.
    {WorkDayRoll::kWorkday, "7/3/1995", "1", "Wednesday 7/5/1995", ""},
    {WorkDayRoll::kWorkday, "5/26/1995", "1", "Tuesday 5/30/1995", ""},
    {WorkDayRoll::kWorkday, "7/5/1995", "-1", "Monday 7/3/1995", ""},
    {WorkDayRoll::kWorkday, "7/4/1995", "8", "Friday 7/14/1995",
     "Tuesday 7/4/1995 is a day off: Independence Day. The rule workday does not count the "
     "start: work day 1 is the first work day after it."},
    {WorkDayRoll::kWorkday, "7/4/1995", "0", "Tuesday 7/4/1995",
     "Tuesday 7/4/1995 is a day off: Independence Day. The rule workday gives the start itself "
     "for 0 work days, day off or not."},
    {WorkDayRoll::kWorkday, "7/8/1995", "-1", "Friday 7/7/1995",
     "Saturday 7/8/1995 is a weekend day. The rule workday does not count the start: "
     "work day -1 is the last work day before it."},
    // forward: a day off moves on to the next work day, which is work day 0.
    {WorkDayRoll::kForward, "7/3/1995", "1", "Wednesday 7/5/1995", ""},
    {WorkDayRoll::kForward, "7/8/1995", "0", "Monday 7/10/1995",
     "Saturday 7/8/1995 is a weekend day. The rule forward moves the start on to the "
     "next work day, Monday 7/10/1995, and counts from there."},
    {WorkDayRoll::kForward, "7/4/1995", "1", "Thursday 7/6/1995",
     "Tuesday 7/4/1995 is a day off: Independence Day. The rule forward moves the start on to "
     "the next work day, Wednesday 7/5/1995, and counts from there."},
    // backward: a day off moves back to the work day before.
    {WorkDayRoll::kBackward, "7/4/1995", "0", "Monday 7/3/1995",
     "Tuesday 7/4/1995 is a day off: Independence Day. The rule backward moves the start back to "
     "the work day before it, Monday 7/3/1995, and counts from there."},
    {WorkDayRoll::kBackward, "7/4/1995", "-1", "Friday 6/30/1995",
     "Tuesday 7/4/1995 is a day off: Independence Day. The rule backward moves the start back to "
     "the work day before it, Monday 7/3/1995, and counts from there."},
    {WorkDayRoll::kBackward, "7/9/1995", "1", "Monday 7/10/1995",
     "Sunday 7/9/1995 is a weekend day. The rule backward moves the start back to the "
     "work day before it, Friday 7/7/1995, and counts from there."},
    // modifiedfollowing: forward, unless the next work day lies in another month.
    {WorkDayRoll::kModifiedFollowing, "7/8/1995", "0", "Monday 7/10/1995",
     "Saturday 7/8/1995 is a weekend day. The rule modifiedfollowing moves the start "
     "on to the next work day, Monday 7/10/1995, and counts from there."},
    {WorkDayRoll::kModifiedFollowing, "9/30/1995", "1", "Monday 10/2/1995",
     "Saturday 9/30/1995 is a weekend day. The next work day lies in another month, "
     "so the rule modifiedfollowing moves the start back to the work day before it, Friday "
     "9/29/1995, and counts from there."},
    // modifiedpreceding: backward, unless the work day before lies in another month.
    {WorkDayRoll::kModifiedPreceding, "7/9/1995", "0", "Friday 7/7/1995",
     "Sunday 7/9/1995 is a weekend day. The rule modifiedpreceding moves the start "
     "back to the work day before it, Friday 7/7/1995, and counts from there."},
    {WorkDayRoll::kModifiedPreceding, "7/1/1995", "-1", "Friday 6/30/1995",
     "Saturday 7/1/1995 is a weekend day. The work day before lies in another month, "
     "so the rule modifiedpreceding moves the start on to the next work day, Monday 7/3/1995, "
     "and counts from there."},
    // raise: the start must be a work day.
    {WorkDayRoll::kRaise, "7/3/1995", "2", "Thursday 7/6/1995", ""},
    {WorkDayRoll::kRaise, "7/6/1995", "-3", "Friday 6/30/1995", ""},
};

INSTANTIATE_TEST_SUITE_P(
    EachRule, OffsetDueDateTest,
    ::testing::Combine(::testing::ValuesIn(kCases),
                       ::testing::Values(Trigger::ClickCalculate, Trigger::AltC,
                                         Trigger::EnterInTheNumber, Trigger::EnterInTheRules)));

// Each of the six rules is in the table above, and the list offers exactly those six.
TEST_F(OffsetFormTest, TheCasesCoverEveryRuleTheListOffers) {
    ASSERT_EQ(rules()->count(), static_cast<int>(forms::kRollRuleTexts.size()));
    for (int i = 0; i < rules()->count(); ++i) {
        const auto roll = static_cast<WorkDayRoll>(rules()->itemData(i).toInt());
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [roll](const OffsetCase& c) {
            return c.roll == roll;
        })) << workDayRollName(roll);
        // Each line starts with the rule's own name, which workdays and the SQL functions take.
        EXPECT_TRUE(rules()->itemText(i).startsWith(QString::fromUtf8(
            workDayRollName(roll).data(), static_cast<qsizetype>(workDayRollName(roll).size()))))
            << rules()->itemText(i).toStdString();
    }
}

struct RefusedCase {
    WorkDayRoll roll;
    const char* start;
    const char* workDays;
    const char* box;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << workDayRollName(c.roll) << " " << c.workDays << " from " << c.start;
}

class OffsetRefusedTest : public OffsetFormTest,
                          public ::testing::WithParamInterface<RefusedCase> {};

// An answer the library refuses comes with its own box, once; no due date or note of an earlier
// calculation stays beside the entries, and the entries stay as typed.
TEST_P(OffsetRefusedTest, ShowsTheLibrarysBoxAndNoDueDate) {
    const RefusedCase& c = GetParam();
    fill(QStringLiteral("7/4/1995"), QStringLiteral("1"));
    alt(Qt::Key_C);
    ASSERT_EQ(due(), QStringLiteral("Wednesday 7/5/1995"));
    ASSERT_NE(note(), QString());

    value(kStart)->setText(QString::fromUtf8(c.start));
    value(kWorkDays)->setText(QString::fromUtf8(c.workDays));
    chooseRule(c.roll);
    alt(Qt::Key_C);

    const std::vector<ShownBox> stop{
        {host::BoxKind::Stop, QStringLiteral("Oops..."), QString::fromUtf8(c.box)}};
    EXPECT_EQ(shownBoxes(), stop);
    EXPECT_EQ(due(), QString());
    EXPECT_EQ(note(), QString());
    EXPECT_FALSE(object(kNotes)->isVisible());
    EXPECT_EQ(value(kStart)->text(), QString::fromUtf8(c.start));
    EXPECT_EQ(value(kWorkDays)->text(), QString::fromUtf8(c.workDays));
    EXPECT_EQ(focused(), object(kWorkDays));
}

INSTANTIATE_TEST_SUITE_P(
    Refused, OffsetRefusedTest,
    ::testing::Values(
        RefusedCase{WorkDayRoll::kWorkday, "12/29/2099", "5",
                    "5 work days after 12/29/2099 reach beyond the days the days-off table is "
                    "kept for, 1/1/1900 to 12/31/2099."},
        RefusedCase{WorkDayRoll::kForward, "1/2/1900", "-2",
                    "2 work days before 1/2/1900 reach beyond the days the days-off table is "
                    "kept for, 1/1/1900 to 12/31/2099."},
        RefusedCase{WorkDayRoll::kWorkday, "1/1/1900", "99999",
                    "99999 work days after 1/1/1900 reach beyond the days the days-off table is "
                    "kept for, 1/1/1900 to 12/31/2099."},
        RefusedCase{WorkDayRoll::kBackward, "12/31/2099", "-99999",
                    "99999 work days before 12/31/2099 reach beyond the days the days-off table "
                    "is kept for, 1/1/1900 to 12/31/2099."},
        RefusedCase{WorkDayRoll::kRaise, "7/4/1995", "1",
                    "7/4/1995 is no work day (Independence Day), and the roll rule raise takes "
                    "only a work day."},
        RefusedCase{WorkDayRoll::kRaise, "7/8/1995", "0",
                    "7/8/1995 is no work day (Saturday), and the roll rule raise takes only a "
                    "work day."}));

// The widest counts the picture takes reach across most of the table's two hundred years.
TEST_F(OffsetFormTest, TheWidestNumbersThePictureTakesAreCounted) {
    fill(QStringLiteral("1/1/1900"), QStringLiteral("50000"));
    alt(Qt::Key_C);
    EXPECT_TRUE(due().endsWith(QStringLiteral("/2091"))) << due().toStdString();
    value(kStart)->setText(QStringLiteral("12/31/2099"));
    value(kWorkDays)->setText(QStringLiteral("-50000"));
    alt(Qt::Key_C);
    EXPECT_TRUE(due().endsWith(QStringLiteral("/1908"))) << due().toStdString();
    EXPECT_TRUE(shownBoxes().empty());
}

// When the library cannot be opened the user is told so; no due date of an earlier calculation
// stays beside the entries.
TEST_F(OffsetFormTest, MissingLibraryStopsWithNoDueDate) {
    fill(QStringLiteral("7/3/1995"), QStringLiteral("1"));
    alt(Qt::Key_C);
    ASSERT_EQ(due(), QStringLiteral("Wednesday 7/5/1995"));

    form().setLibraryLocation({kLibraryName, std::vector{dir.path()}});
    alt(Qt::Key_C);

    const std::vector<ShownBox> stop{{host::BoxKind::Stop, QStringLiteral("Oops..."),
                                      QStringLiteral("Failed to open the library Trellium.")}};
    EXPECT_EQ(shownBoxes(), stop);
    EXPECT_EQ(due(), QString());
}

// Without the days-off table the library says so in its box, and there is no due date.
TEST_F(OffsetFormTest, MissingTableStopsWithTheLibrarysBoxAndNoDueDate) {
    fill(QStringLiteral("7/4/1995"), QStringLiteral("1"));
    alt(Qt::Key_C);
    ASSERT_NE(note(), QString());
    std::filesystem::remove(dir.tablePath());

    alt(Qt::Key_C);

    ASSERT_EQ(shownBoxes().size(), 1U);
    EXPECT_EQ(shownBoxes().front().text, QStringLiteral("Failed to open the Days-Off table."));
    EXPECT_EQ(due(), QString());
    EXPECT_EQ(note(), QString());
}

// The date picture lets every month have 31 days. A start that names no day of the calendar is
// reported by name and gives no due date, rather than one for some other day.
TEST_F(OffsetFormTest, StartOffTheCalendarIsNamedAndGivesNoDueDate) {
    for (const char* start : {"2/30/1995", "2/29/1900", "4/31/1995"}) {
        SCOPED_TRACE(start);
        value(kStart)->clear();
        value(kWorkDays)->clear();
        fill(QStringLiteral("7/3/1995"), QStringLiteral("1"));
        alt(Qt::Key_C);
        ASSERT_EQ(due(), QStringLiteral("Wednesday 7/5/1995"));
        const std::size_t boxesBefore = shownBoxes().size();
        value(kStart)->setText(QString::fromUtf8(start));

        alt(Qt::Key_C);

        ASSERT_EQ(shownBoxes().size(), boxesBefore + 1) << "the library was not asked";
        EXPECT_EQ(shownBoxes().back().text,
                  QString::fromUtf8(start) + QStringLiteral(" is not a date of the calendar."));
        EXPECT_EQ(due(), QString());
        EXPECT_EQ(focused(), object(kStart));
    }
}

// A due date answers what was asked: any change of the entries or the rule takes it away, and
// its note with it.
TEST_F(OffsetFormTest, AnyChangeOfTheEntriesTakesTheDueDateAway) {
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"typing in the number", [&] { typeKeys(QStringLiteral("0")); }},
        {"Backspace in the number",
         [&] {
             ASSERT_TRUE(form().moveTo(object(kWorkDays)));
             QTest::keyClick(value(kWorkDays), Qt::Key_Backspace);
         }},
        {"typing in the start date",
         [&] {
             ASSERT_TRUE(form().moveTo(object(kStart)));
             QTest::keyClick(value(kStart), Qt::Key_End);
             QTest::keyClick(value(kStart), Qt::Key_Backspace);
             typeKeys(QStringLiteral("6"));
         }},
        {"another rule", [&] { chooseRule(WorkDayRoll::kBackward); }},
    };
    for (const auto& [how, edit] : edits) {
        SCOPED_TRACE(how);
        value(kStart)->clear();
        value(kWorkDays)->clear();
        chooseRule(WorkDayRoll::kWorkday);
        fill(QStringLiteral("7/4/1995"), QStringLiteral("1"));
        alt(Qt::Key_C);
        ASSERT_EQ(due(), QStringLiteral("Wednesday 7/5/1995"));
        ASSERT_NE(note(), QString());
        edit();
        EXPECT_EQ(due(), QString());
        EXPECT_EQ(note(), QString());
    }
}

// The due date came from the table of the folder the program worked in: in another folder it
// goes, and the entries stay.
TEST_F(OffsetFormTest, AnotherWorkingFolderTakesTheDueDateAwayAndKeepsTheEntries) {
    fill(QStringLiteral("7/4/1995"), QStringLiteral("1"));
    chooseRule(WorkDayRoll::kForward);
    alt(Qt::Key_C);
    ASSERT_NE(due(), QString());
    window.followWorkingFolder();
    EXPECT_EQ(due(), QString());
    EXPECT_EQ(note(), QString());
    EXPECT_EQ(value(kStart)->text(), QStringLiteral("7/4/1995"));
    EXPECT_EQ(value(kWorkDays)->text(), QStringLiteral("1"));
    EXPECT_EQ(form().roll(), WorkDayRoll::kForward);
}

// The table's weekend counts: under a weekend of Friday and Saturday, Friday is no work day and
// Sunday is one.
TEST_F(OffsetFormTest, TheTablesWeekendCounts) {
    dir.execute(
        "CREATE TABLE \"DAYS-OFF WEEKEND\" (\"Weekday\" TEXT); "
        "INSERT INTO \"DAYS-OFF WEEKEND\" VALUES ('Friday'), ('Saturday');");
    fill(QStringLiteral("7/6/1995"), QStringLiteral("1"));
    alt(Qt::Key_C);
    EXPECT_EQ(due(), QStringLiteral("Sunday 7/9/1995"));
    value(kStart)->setText(QStringLiteral("7/7/1995"));
    value(kWorkDays)->setText(QStringLiteral("0"));
    chooseRule(WorkDayRoll::kForward);
    alt(Qt::Key_C);
    EXPECT_EQ(due(), QStringLiteral("Sunday 7/9/1995"));
    EXPECT_EQ(note(), QStringLiteral("Friday 7/7/1995 is a weekend day. The rule "
                                     "forward moves the start on to the next work day, Sunday "
                                     "7/9/1995, and counts from there."));
    EXPECT_TRUE(shownBoxes().empty());
}

}  // namespace
}  // namespace trellium::testing
