// The library object behind the Library interface. Its methods live in one file per area.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "cursor_counts.h"
#include "table_source.h"
#include "trellium/calendar/names.h"
#include "trellium/host_services.h"
#include "trellium/library.h"

namespace trellium::detail {

class LibraryImpl final : public Library, public CursorCounts {
  public:
    // The library on DAYS-OFF.DB, read afresh by every cursor.
    explicit LibraryImpl(HostServices& host, days_off::ReadOptions options = {});
    // The library on another source (a snapshot).
    LibraryImpl(HostServices& host, std::unique_ptr<TableSource> source);

    // Dates and months (months.cpp).
    SmallInt GetDaysInMonth(const Date& cdTheDate) override;
    Date GetFirstDateOfMonth(const Date& cdTheDate) override;
    Date GetlastDateOfPrevMonth(const Date& cdTheDate) override;

    // The days-off table and the non-work-day test (non_work_day.cpp).
    bool IsOpenDaysOffTable(TableCursor& tcDaysOffTable) override;
    std::string IsNonWorkDay(const TableCursor& ctcDaysOffTable, Date cdThisDate) override;

    // Work-day numbering within a month (numbering.cpp).
    SmallInt CountNonWorkDays(const Date& cdEndDate) override;
    SmallInt CountWorkDaysInMonth(const Date& cdTheDate) override;
    SmallInt CalcWorkDayNum(const Date& cdTheDate, SmallInt& siWorkDayNum,
                            std::string& sNonWorkDayType) override;

    // The number of the previous work day (prev_work_day.cpp).
    SmallInt GetPrevWorkDay(const Date& cdThisDate, SmallInt csiTheWorkDayNum) override;
    SmallInt CalcLastWorkDayInPrevMonth(SmallInt csiThisMonth, SmallInt csiThisYear) override;
    SmallInt CalcPrevWorkDayByDate(const Date& cdThisDate) override;

    // Dates of numbered work days (work_day_dates.cpp).
    Date GetWorkDayDate(const Date& cdTheDate, SmallInt siWorkDayNum, std::string& sMsg) override;
    Date CalcWorkDayCompDate(const std::string& csThisMonth, const std::string& csThisYear,
                             SmallInt csiWorkDayNum, std::string& sMsg) override;
    Date GetPrevMonthSameWorkDayDate(const Date& dThisDate, SmallInt& siWorkDayNum,
                                     std::string& sMsg) override;
    Date GetPrevYearSameWorkDayDate(const Date& dThisDate, SmallInt& siWorkDayNum,
                                    std::string& sMsg) override;
    Date GetPrevWorkDayDate(const Date& dTheDate, SmallInt siCurrWorkDayNum,
                            SmallInt siPrevWorkDayNum, std::string& sMsg) override;

    // Work days between two dates (work_day_diff.cpp).
    std::optional<SmallInt> WorkDayDiff(const Date& cdStartDate, const Date& cdEndDate) override;

    // The date some work days on from another (work_day_offset.cpp).
    Date WorkDayOffset(const Date& cdStartDate, LongInt cliWorkDays, WorkDayRoll cRoll) override;

    // Snapshots (snapshots.cpp).
    std::unique_ptr<Library> takeSnapshot() override;
    std::unique_ptr<Library> takeWholeSnapshot() override;
    std::unique_ptr<Library> snapshotOf(const std::vector<DayOff>& daysOff,
                                        Weekend weekend) override;
    std::unique_ptr<Library> copyFor(HostServices& host) override;
    bool tableRead() const override { return source_->readable(); }

    // The cursors this object opened (cursor_counts.h), for tests.
    int openCursorCount() const override { return cursors_.open; }
    int peakCursorCount() const override { return cursors_.peak; }

  private:
    class CursorMonths;

    // The walk over the days of the month that begins on the day (never blank), which ends
    // GetWorkDayDate and CalcWorkDayCompDate.
    Date walkToWorkDay(const Date& cdFirstDay, SmallInt csiTarget);
    // The work days of the month that begins on the day, as IsNonWorkDay tells them through the
    // cursor: bit d - 1 for day d. nullopt when the table could not be read (the box is shown).
    std::optional<std::uint32_t> workDaysOf(const TableCursor& cursor, Date firstOfMonth);
    // The reader of an open cursor, nullptr for a closed one.
    static TableReader* readerOf(const TableCursor& cursor);
    // The weekend of what a reader reads; Saturday and Sunday for none.
    static Weekend weekendOf(const TableReader* reader) {
        return reader != nullptr ? reader->weekend() : Weekend{};
    }
    // Whether a read through the cursor has failed (and been reported).
    static bool readFailed(const TableCursor& cursor);
    // The count of work days between two dates as a small integer; blank, after the box that
    // says the dates are too far apart, when it does not fit.
    std::optional<SmallInt> fitted(std::int64_t workDays);
    // Reports a failed read through the cursor, once for the cursor.
    void reportReadFailure(TableReader& reader);

    // The month of the day, from figures held in memory, which no read can fail; nullptr when
    // this library reads the table through cursors. Blank dates never come here.
    const MonthFigures* heldMonth(const Date& day) const {
        return held_ != nullptr ? &held_->of(day.serial()) : nullptr;
    }
    // A weekend day's kind is its name: "Saturday", "Sunday", or "Friday" in a week whose weekend
    // is Friday and Saturday.
    static std::string_view weekendKind(std::chrono::weekday day) { return weekdayName(day); }

    HostServices& host_;
    std::unique_ptr<TableSource> source_;
    MonthTable* held_;
    // Bookkeeping of the cursors that this object opened; no work-day method reads it.
    CursorCount cursors_;
};

}  // namespace trellium::detail
