// The library object behind the Library interface. Its methods live in one file per area.
#pragma once

#include "days_off_table.h"
#include "trellium/host_services.h"
#include "trellium/library.h"

namespace trellium::detail {

class LibraryImpl final : public Library {
  public:
    LibraryImpl(HostServices& host, TableOptions options = {})
        : host_(host), options_(std::move(options)) {}

    // Dates and months (months.cpp).
    SmallInt GetDaysInMonth(const Date& cdTheDate) override;
    Date GetFirstDateOfMonth(const Date& cdTheDate) override;
    Date GetlastDateOfPrevMonth(const Date& cdTheDate) override;

    // The days-off table and the non-work-day test (non_work_day.cpp).
    bool IsOpenDaysOffTable(TableCursor& tcDaysOffTable) override;
    std::string IsNonWorkDay(const TableCursor& ctcDaysOffTable, Date cdThisDate) override;

    // Work days between two dates (work_day_diff.cpp).
    std::optional<SmallInt> WorkDayDiff(const Date& cdStartDate, const Date& cdEndDate) override;

    int openCursorCount() const override { return cursors_.open; }
    int peakCursorCount() const override { return cursors_.peak; }

  private:
    HostServices& host_;
    TableOptions options_;
    // Bookkeeping of the cursors that this object opened; no work-day method reads it.
    CursorCount cursors_;
};

}  // namespace trellium::detail
