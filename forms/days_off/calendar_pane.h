// The month side of the Days-Off form: the month calendar with its title, its count of work days,
// the text of the day under its cursor and the month field, and the pages it turns.
//
// The work-day numbers are those of the rows as edited: for each sheet it draws, the pane opens
// the work-day library by name and asks it about a snapshot of the document's rows. It listens to
// the document: once the rows change, the sheet it shows is stale, and it shows the month of the
// day that changed with a sheet made afresh (once). A library that does not open is tried no
// more; the calendar then shows the days without numbers, and says why.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <optional>

#include "trellium/calendar/date.h"
#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/forms/days_off/month_calendar.h"
#include "trellium/forms/days_off/month_sheet.h"
#include "trellium/host/form_host.h"
#include "trellium/library_handle.h"

namespace trellium::forms {

class CalendarPane : public QObject {
    Q_OBJECT

  public:
    // The widgets the pane shows the month in; the form makes them and lays them out.
    struct Widgets {
        MonthCalendar* calendar;
        QLineEdit* monthEdit;
        QLabel* monthTitle;
        QLabel* monthSummary;
        QLabel* dayText;
    };

    CalendarPane(const Widgets& widgets, const DaysOffDocument& document, host::FormHost& host);

    // The library: by default the one beside the program.
    void setLibraryLocation(LibraryLocation location) { library_ = std::move(location); }
    void setToday(Date today);
    // Turns to the month of today (the first month for a blank day) without numbers: the sheet
    // is made once the rows are read.
    void startAt(Date today);
    void setCurrentDay(Date day);

    // Shows the month (within the years the date picture takes).
    void showMonth(MonthOfYear month);
    // Shows the month of the day, the calendar's cursor on it.
    void showDay(Date day);
    // Turns the page a month back or on; past the first or the last month the form takes, says
    // so instead.
    void turnPage(int months);

    // Whether the sheet needs making afresh: the rows have changed since it was made, or none has
    // been made yet.
    bool sheetStale() const { return sheetStale_; }

  private:
    // After any change of the rows: the month of the day that changed, which need not be that of
    // the row chosen, with its sheet made once.
    void rowsChanged(const RowsCommand& step);
    void rowsReset();
    // The sheet of the month from the rows as edited; nullopt when the table could not be read or
    // the library does not open.
    std::optional<MonthSheet> sheetFor(MonthOfYear month);
    void showSummary(const std::optional<MonthSheet>& sheet);
    // The current day of the calendar under it, with what the sheet says of the day.
    void showCurrentDay();

    MonthCalendar* calendar_;
    QLineEdit* monthEdit_;
    QLabel* monthTitle_;
    QLabel* monthSummary_;
    QLabel* dayText_;
    const DaysOffDocument& document_;
    host::FormHost& host_;
    LibraryLocation library_;
    bool libraryFailed_ = false;
    bool sheetStale_ = true;
};

}  // namespace trellium::forms
