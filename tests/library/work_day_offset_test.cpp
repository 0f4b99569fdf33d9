// WorkDayOffset: the date some work days on from another, under each roll rule and weekend, held
// against a count of the days one by one; the spreadsheet's worked examples; the boxes of its
// failures; and the same answers from the file, from a snapshot and from given days.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/library_fixture.h"
#include "trellium/calendar/weekend.h"
#include "trellium/days_off/table/writer.h"
#include "trellium/library.h"

namespace trellium::testing {
namespace {

// The days off of a table and its weekend, counted one day at a time as numpy's busday_offset and
// the spreadsheet's WORKDAY count them.
class DayByDay {
  public:
    DayByDay(Weekend weekend, const std::set<LongInt>& listed)
        : weekend_(weekend), listed_(listed) {}

    bool isWorkDay(LongInt day) const {
        return !weekend_.holds(std::chrono::sys_days{std::chrono::days{day}}) &&
               !listed_.contains(day);
    }
    // The next work day in the direction; kOut once the days leave the table's range, of which
    // nothing is known.
    LongInt step(LongInt day, int direction) const {
        do {
            day += direction;
            if (day < firstTableDate().serial() || day > lastTableDate().serial()) {
                return kOut;
            }
        } while (!isWorkDay(day));
        return day;
    }
    LongInt counted(LongInt from, LongInt n) const {
        for (; n > 0 && from != kOut; --n) {
            from = step(from, 1);
        }
        for (; n < 0 && from != kOut; ++n) {
            from = step(from, -1);
        }
        return from;
    }
    static constexpr LongInt kOut = INT32_MIN;
    static constexpr LongInt kRefused = INT32_MAX;
    // kRefused where a start that is no work day is refused (raise).
    LongInt offset(LongInt start, LongInt n, WorkDayRoll roll) const {
        const auto sameMonth = [](LongInt a, LongInt b) {
            const Date x = Date::fromSerial(a);
            const Date y = Date::fromSerial(b);
            return x.month() == y.month() && x.year() == y.year();
        };
        const LongInt forward = isWorkDay(start) ? start : step(start, 1);
        const LongInt backward = isWorkDay(start) ? start : step(start, -1);
        const auto sameMonthAs = [&](LongInt day) { return day != kOut && sameMonth(day, start); };
        switch (roll) {
            case WorkDayRoll::kWorkday:
                return counted(start, n);
            case WorkDayRoll::kForward:
                return counted(forward, n);
            case WorkDayRoll::kBackward:
                return counted(backward, n);
            case WorkDayRoll::kModifiedFollowing:
                return counted(sameMonthAs(forward) ? forward : backward, n);
            case WorkDayRoll::kModifiedPreceding:
                return counted(sameMonthAs(backward) ? backward : forward, n);
            case WorkDayRoll::kRaise:
                return isWorkDay(start) ? counted(start, n) : kRefused;
        }
        return kOut;
    }

  private:
    Weekend weekend_;
    const std::set<LongInt>& listed_;
};

constexpr WorkDayRoll kRolls[] = {WorkDayRoll::kWorkday,           WorkDayRoll::kForward,
                                  WorkDayRoll::kBackward,          WorkDayRoll::kModifiedFollowing,
                                  WorkDayRoll::kModifiedPreceding, WorkDayRoll::kRaise};

class WorkDayOffsetTest : public LibraryTest {};

// Random starts, counts and days off over the whole range, for weekends of one to six days: the
// answer from a snapshot and the one from the file equal the count day by day, and every failure is
// one box. Starts near the ends of the range reach past them.
TEST_F(WorkDayOffsetTest, EveryRollAndWeekendAgreesWithTheDaysOneByOne) {
    std::mt19937 random(33);
    const LongInt first = firstTableDate().serial();
    const LongInt last = lastTableDate().serial();
    std::uniform_int_distribution<LongInt> anyDay(first, last);
    std::uniform_int_distribution<LongInt> nearAnEnd(0, 40);
    std::uniform_int_distribution<int> smallCount(-70, 70);
    std::uniform_int_distribution<int> largeCount(-20000, 20000);
    for (const char* weekendText :
         {"Saturday Sunday", "Friday Saturday", "Sunday", "Friday", "Thursday Friday Saturday",
          "Monday Tuesday Wednesday Thursday Friday Saturday"}) {
        SCOPED_TRACE(weekendText);
        std::string why;
        const Weekend weekend = *Weekend::fromText(weekendText, why);
        std::set<LongInt> listed;
        std::vector<DayOff> daysOff;
        for (int i = 0; i < 1500; ++i) {
            const LongInt day = anyDay(random);
            if (listed.insert(day).second) {
                daysOff.push_back({Date::fromSerial(day), "holiday " + std::to_string(i)});
            }
        }
        // A month and its neighbours listed whole: a roll or a count must cross them.
        for (LongInt day = Date::fromParts(3, 1, 2001).serial();
             day <= Date::fromParts(5, 31, 2001).serial(); ++day) {
            if (listed.insert(day).second) {
                daysOff.push_back({Date::fromSerial(day), "closed"});
            }
        }
        const DayByDay oracle(weekend, listed);
        ASSERT_TRUE(
            days_off::replaceTable(dir.tablePath(), days_off::rowsOf(daysOff), weekend).ok());
        const std::unique_ptr<Library> snapshot = lib().takeWholeSnapshot();
        for (int i = 0; i < 1200; ++i) {
            const LongInt start = i % 5 == 0   ? first + nearAnEnd(random)
                                  : i % 5 == 1 ? last - nearAnEnd(random)
                                  : i % 7 == 0 ? Date::fromParts(4, 15, 2001).serial()
                                               : anyDay(random);
            const LongInt n = i % 3 == 0 ? largeCount(random) : smallCount(random);
            const WorkDayRoll roll = kRolls[static_cast<std::size_t>(i) % std::size(kRolls)];
            const Date date = Date::fromSerial(start);
            SCOPED_TRACE(date.text() + " " + std::to_string(n) + " " +
                         std::string(workDayRollName(roll)));
            const LongInt expected = oracle.offset(start, n, roll);
            const bool inRange = expected != DayByDay::kOut && expected != DayByDay::kRefused;
            host.boxes.clear();
            const Date fromSnapshot = snapshot->WorkDayOffset(date, n, roll);
            EXPECT_EQ(fromSnapshot.isBlank(), !inRange);
            if (inRange) {
                EXPECT_EQ(fromSnapshot.serial(), expected);
                EXPECT_TRUE(host.boxes.empty());
            } else {
                ASSERT_EQ(host.boxes.size(), 1u);
                if (expected == DayByDay::kOut) {
                    EXPECT_EQ(host.boxes[0].text, offsetOutOfRangeText(n, date));
                } else {
                    EXPECT_EQ(host.boxes[0].text.find(date.text() + " is no work day"), 0u);
                }
            }
            // The file read call by call gives the same, a tenth of the time (it is slower).
            if (i % 10 == 0) {
                host.boxes.clear();
                EXPECT_EQ(lib().WorkDayOffset(date, n, roll), fromSnapshot);
                EXPECT_EQ(host.boxes.size(), inRange ? 0u : 1u);
            }
        }
    }
}

// The spreadsheet's worked examples: WORKDAY counts on from a start that is not counted, with the
// holidays given; WORKDAY.INTL takes a weekend of its own, here Sunday alone (11) and Saturday
// alone (17).
TEST_F(WorkDayOffsetTest, TheSpreadsheetsWorkedExamples) {
    struct Example {
        const char* weekend;
        std::vector<DayOff> holidays;
        const char* start;
        LongInt days;
        const char* answer;
    };
    const std::vector<Example> examples{
        {"Saturday Sunday",
         {{D("11/26/2008"), "Thanksgiving"},
          {D("12/4/2008"), "Christmas"},
          {D("1/21/2009"), "Martin Luther King Jr."}},
         "10/1/2008",
         151,
         "5/5/2009"},
        {"Saturday Sunday", {}, "10/1/2008", 151, "4/30/2009"},
        {"Sunday", {}, "1/1/2012", 90, "4/14/2012"},
        {"Saturday", {}, "1/1/2012", 30, "2/5/2012"},
        // A start on a day off is not counted either way, and 0 gives the start itself.
        {"Saturday Sunday", {}, "7/1/1995", 1, "7/3/1995"},
        {"Saturday Sunday", {}, "7/1/1995", -1, "6/30/1995"},
        {"Saturday Sunday", {}, "7/1/1995", 0, "7/1/1995"},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(std::string(e.start) + " + " + std::to_string(e.days) + ", " + e.weekend);
        std::string why;
        const std::unique_ptr<Library> snapshot =
            lib().snapshotOf(e.holidays, *Weekend::fromText(e.weekend, why));
        EXPECT_EQ(snapshot->WorkDayOffset(D(e.start), e.days, WorkDayRoll::kWorkday).text(),
                  e.answer);
    }
}

// Each failure is one stop box and a blank date; a blank start gives a blank date and no box.
TEST_F(WorkDayOffsetTest, FailuresAreBoxesAndBlankDates) {
    dir.writeTable(kExampleRows);
    EXPECT_TRUE(lib().WorkDayOffset(Date{}, 5, WorkDayRoll::kWorkday).isBlank());
    EXPECT_TRUE(host.boxes.empty());

    EXPECT_TRUE(lib().WorkDayOffset(D("7/4/1995"), 1, WorkDayRoll::kRaise).isBlank());
    EXPECT_TRUE(lib().WorkDayOffset(D("7/1/1995"), 1, WorkDayRoll::kRaise).isBlank());
    EXPECT_EQ(lib().WorkDayOffset(D("7/5/1995"), 1, WorkDayRoll::kRaise), D("7/6/1995"));
    EXPECT_TRUE(lib().WorkDayOffset(D("12/20/2099"), 12, WorkDayRoll::kForward).isBlank());
    EXPECT_TRUE(lib().WorkDayOffset(D("1/2/1900"), -2, WorkDayRoll::kWorkday).isBlank());
    // One work day is counted in the singular, and the largest counts of either sign in full.
    EXPECT_TRUE(lib().WorkDayOffset(D("12/31/2099"), 1, WorkDayRoll::kWorkday).isBlank());
    EXPECT_TRUE(lib().WorkDayOffset(D("5/8/1995"), INT32_MIN, WorkDayRoll::kBackward).isBlank());
    EXPECT_TRUE(lib().WorkDayOffset(D("5/8/1995"), INT32_MAX, WorkDayRoll::kWorkday).isBlank());
    EXPECT_EQ(host.boxes,
              (std::vector<Box>{
                  {"stop", kOops,
                   "7/4/1995 is no work day (Independence Day), and the roll rule raise takes "
                   "only a work day."},
                  {"stop", kOops,
                   "7/1/1995 is no work day (Saturday), and the roll rule raise takes only a work "
                   "day."},
                  {"stop", kOops,
                   "12 work days after 12/20/2099 reach beyond the days the days-off table is "
                   "kept for, 1/1/1900 to 12/31/2099."},
                  {"stop", kOops,
                   "2 work days before 1/2/1900 reach beyond the days the days-off table is kept "
                   "for, 1/1/1900 to 12/31/2099."},
                  {"stop", kOops,
                   "1 work day after 12/31/2099 reaches beyond the days the days-off table is "
                   "kept for, 1/1/1900 to 12/31/2099."},
                  {"stop", kOops,
                   "2147483648 work days before 5/8/1995 reach beyond the days the days-off "
                   "table is kept for, 1/1/1900 to 12/31/2099."},
                  {"stop", kOops,
                   "2147483647 work days after 5/8/1995 reach beyond the days the days-off table "
                   "is kept for, 1/1/1900 to 12/31/2099."},
              }));

    host.boxes.clear();
    std::filesystem::remove(dir.tablePath());
    EXPECT_TRUE(lib().WorkDayOffset(D("7/5/1995"), 1, WorkDayRoll::kWorkday).isBlank());
    EXPECT_EQ(host.boxes, (std::vector<Box>{{"stop", kOops, kTableOpenFailedText}}));
}

}  // namespace
}  // namespace trellium::testing
