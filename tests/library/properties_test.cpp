// Properties of the work-day methods over a few thousand dates from 1/1/1900 to 12/31/2099, on a
// table of random days off under weekends of one to six days, checked against a count made here
// from the rows themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/library_fixture.h"
#include "trellium/calendar/names.h"
#include "trellium/calendar/weekend.h"
#include "trellium/days_off/table/writer.h"

namespace trellium::testing {
namespace {

// The weekend of the table: Saturday and Sunday by its absence, or another written beside the rows.
class WorkDayProperties : public LibraryTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The rows written to the table also fill listed_, so the expected answers come from this
    // memory and not from the methods under test. A fatal failure here makes gtest skip the test
    // body.
    void SetUp() override {
        LibraryTest::SetUp();
        std::string why;
        weekend_ = *Weekend::fromText(GetParam(), why);
        // The seed is fixed and the draws use plain remainders, so each run gets the same rows.
        std::mt19937 random(19950529);
        // Days off start before 1900 because the comparisons for January 1900 reach back to
        // December and January 1899.
        const Date first = D("12/1/1898");
        const LongInt span = D("12/31/2099").serial() - first.serial() + 1;
        std::vector<Row> rows = kExampleRows;
        for (int i = 0; i < 400; ++i) {
            rows.push_back({(first + static_cast<LongInt>(random() % span)).isoText(), "closed"});
        }
        // Days off crowded into the months that every test looks at, weekend rows among them.
        for (const char* month : {"1/1/1900", "2/1/1900", "2/1/2000", "12/1/1899", "1/1/1899"}) {
            // Offsets run from 0 to 27, so even a 28-day February keeps each of its draws.
            for (int i = 0; i < 4; ++i) {
                rows.push_back({(D(month) + static_cast<LongInt>(random() % 28)).isoText(), "x"});
            }
        }
        // A day off listed twice must still count once; listed_, being a set, collapses the
        // copies.
        for (int i = 0; i < 40; ++i) {
            rows.push_back(rows[random() % rows.size()]);  // listed twice
        }
        // "FALSE" is also the type CalcWorkDayNum gives for a work day, yet this row's date goes
        // into listed_ and counts as a day off.
        rows.push_back({"1995-06-01", "FALSE"});
        dir.writeTable(rows);
        if (weekend_ != Weekend{}) {
            ASSERT_TRUE(days_off::replaceWeekend(dir.tablePath(), weekend_).ok());
        }
        // Each row needs a date, since the optional is dereferenced unchecked.
        for (const auto& row : rows) {
            listed_.insert(dateFromIsoText(*row.date)->serial());
        }

        // Steps of 29 days shift both the weekday and the day of the month: 1/1, 1/30, 2/28, 3/29
        // in 1900.
        for (Date day = D("1/1/1900"); !day.isBlank() && day <= D("12/31/2099"); day = day + 29) {
            dates_.push_back(day);
        }
        // Whole months add each first and last day, with Februaries of 28 days (1900) and 29
        // (1996, 2000).
        for (const char* month : {"1/1/1900", "2/1/1900", "2/1/2000", "2/1/1996", "12/1/2099"}) {
            for (Date day = D(month); day.month() == D(month).month(); day = day + 1) {
                dates_.push_back(day);
            }
        }
    }

    // The checks use handle and host after the base teardown, which must leave both usable.
    void TearDown() override {
        LibraryTest::TearDown();
        EXPECT_LE(peakCursors(*handle), 2);
        EXPECT_TRUE(host.boxes.empty());
    }

    bool isWorkDay(Date day) const {
        return !weekend_.holds(day) && !listed_.contains(day.serial());
    }
    static Date firstOfMonth(Date day) { return day - (day.day() - 1); }
    static Date lastOfMonth(Date day) { return day + (day.daysInMonth() - day.day()); }
    // Subtracting the day number steps just past the first: May 17 less 17 days is April 30.
    static Date lastOfPrevMonth(Date day) { return day - day.day(); }

    // Work days from the first of the month up to and including the day.
    int workDaysUpTo(Date day) const {
        int count = 0;
        for (Date d = firstOfMonth(day); d <= day; d = d + 1) {
            count += isWorkDay(d) ? 1 : 0;
        }
        return count;
    }
    int workDaysIn(Date day) const { return workDaysUpTo(lastOfMonth(day)); }
    // The latest work day before the day, within the day's month or else in the month before.
    Date previousWorkDay(Date day) const {
        // The walk has no lower bound, so it relies on a work day existing somewhere earlier.
        Date d = day - 1;
        while (!isWorkDay(d)) {
            d = d - 1;
        }
        return d;
    }
    // The work day numbered n in the month, lowered to its last work day; n > 0.
    Date nthOrLastWorkDay(Date anyDay, int n) const {
        // With n of 23 in a month of 20 work days the target is 20. The loop then stops on a work
        // day, because the count rises only on one.
        const int target = std::min(n, workDaysIn(anyDay));
        Date d = firstOfMonth(anyDay);
        while (workDaysUpTo(d) < target) {
            d = d + 1;
        }
        return d;
    }

    Weekend weekend_;
    std::set<LongInt> listed_;
    std::vector<Date> dates_;
};

TEST_P(WorkDayProperties, NumberIsTheCountOfWorkDaysFromTheFirstOfTheMonth) {
    for (const Date day : dates_) {
        const int upTo = workDaysUpTo(day);
        // No count can be -7, so finding it afterwards shows that a non-work day leaves the
        // argument untouched.
        SmallInt number = -7;
        std::string type;
        const SmallInt result = lib().CalcWorkDayNum(day, number, type);
        if (isWorkDay(day)) {
            ASSERT_EQ(result, 1) << day.text();
            ASSERT_EQ(number, upTo) << day.text();
            ASSERT_EQ(type, "FALSE") << day.text();
        } else {
            ASSERT_EQ(result, 0) << day.text();
            ASSERT_EQ(number, -7) << day.text();
            // A weekend day's kind is its name, whatever the table lists on it.
            if (weekend_.holds(day)) {
                ASSERT_EQ(type, weekdayName(std::chrono::weekday{day.days()})) << day.text();
            }
        }
        // On the 10th with 7 work days so far, 3 non-work days are expected, the day itself
        // included.
        ASSERT_EQ(lib().CountNonWorkDays(day), day.day() - upTo) << day.text();
    }
}

TEST_P(WorkDayProperties, LastWorkDayOfAMonthHasTheMonthsCount) {
    std::set<LongInt> months;
    for (const Date day : dates_) {
        // Taking the month before as well brings in December 1899, which dates_ never holds.
        for (const Date month : {firstOfMonth(day), firstOfMonth(lastOfPrevMonth(day))}) {
            if (!months.insert(month.serial()).second) {
                continue;
            }
            const SmallInt count = lib().CountWorkDaysInMonth(month);
            ASSERT_EQ(count, workDaysIn(month)) << month.text();
            Date last = lastOfMonth(month);
            while (!isWorkDay(last)) {
                last = last - 1;
            }
            SmallInt number = 0;
            std::string type;
            ASSERT_EQ(lib().CalcWorkDayNum(last, number, type), 1) << last.text();
            ASSERT_EQ(number, count) << last.text();
        }
    }
}

TEST_P(WorkDayProperties, PreviousWorkDayNumberAndDate) {
    for (const Date day : dates_) {
        const Date previous = previousWorkDay(day);
        const bool work = isWorkDay(day);
        const SmallInt number = work ? static_cast<SmallInt>(workDaysUpTo(day)) : SmallInt{0};
        const SmallInt prevNumber = lib().GetPrevWorkDay(day, number);
        // For a month's first work day, the previous one lies in an earlier month, so the expected
        // number is that month's count and not 0.
        ASSERT_EQ(prevNumber, workDaysUpTo(previous)) << day.text();
        ASSERT_EQ(lib().CalcPrevWorkDayByDate(day), workDaysUpTo(previous)) << day.text();
        if (work) {
            std::string msg;
            ASSERT_EQ(lib().GetWorkDayDate(day, number, msg), day) << day.text();
            ASSERT_EQ(lib().GetPrevWorkDayDate(day, number, prevNumber, msg), previous)
                << day.text();
            ASSERT_EQ(msg, "");
        }
    }
    // Teardown allows up to two cursors; here the peak must be exactly two.
    EXPECT_EQ(peakCursors(*handle), 2);
}

TEST_P(WorkDayProperties, ComparisonDatesAreTheSameNumberOrTheMonthsLastWorkDay) {
    for (std::size_t i = 0; i < dates_.size(); i += 2) {
        const Date day = dates_[i];
        if (!isWorkDay(day)) {
            continue;
        }
        SmallInt number = static_cast<SmallInt>(workDaysUpTo(day));
        std::string msg;
        const Date prevMonth = lastOfPrevMonth(day);
        // Day 1 exists in every month, so 2/29/2000 maps to 2/1/1999 without needing a February 29
        // in 1999.
        const Date prevYear = Date::fromParts(day.month(), 1, day.year() - 1);
        ASSERT_EQ(lib().GetPrevMonthSameWorkDayDate(day, number, msg),
                  nthOrLastWorkDay(prevMonth, number))
            << day.text();
        ASSERT_EQ(lib().GetPrevYearSameWorkDayDate(day, number, msg),
                  nthOrLastWorkDay(prevYear, number))
            << day.text();
        ASSERT_EQ(msg, "");
    }
}

// Each test runs once per weekend, and each text must parse because SetUp dereferences the result.
// The six-day weekend leaves only Sundays, so a fifth work day often has to be lowered to a
// fourth.
INSTANTIATE_TEST_SUITE_P(Weekends, WorkDayProperties,
                         ::testing::Values("Saturday Sunday", "Friday Saturday", "Sunday",
                                           "Thursday Friday Saturday",
                                           "Monday Tuesday Wednesday Thursday Friday Saturday"));

}  // namespace
}  // namespace trellium::testing
