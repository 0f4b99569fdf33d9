// A month as a grid of days, Monday to Sunday, a week a line. Every work day shows its work-day
// number, a day off is shaded and tells its description when the pointer rests on it, Saturdays
// and Sundays are greyed, and today has a yellow frame. Without a sheet (the days-off table
// could not be read) the grid shows the days alone, claiming nothing about them.
//
// One day is the current one: a click chooses it, the arrow keys move it within the month, Home
// and End go to the first and last day. While the grid has the keyboard focus, the current day
// is ringed in its text's colour. Double-clicking a day, or Enter or Space on the current one,
// activates it; Page Up and Page Down ask for the month before and after.
//
// To assistive technology the grid is a list of its days, each named by what it is ("Monday
// 5/8/1995, work day 6"), the current day the focused one.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "trellium/calendar/date.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/days_off/month_sheet.h"

namespace trellium::forms {

class MonthCalendar : public QWidget {
    Q_OBJECT

  public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    // Shows the month, with the library's figures when there is a sheet. The current day stays
    // on the same day of the month where the month has it.
    void showMonth(MonthOfYear month, const std::optional<MonthSheet>& sheet);
    MonthOfYear month() const { return month_; }
    const std::optional<MonthSheet>& sheet() const { return sheet_; }

    void setToday(Date today);
    // The weekend of the days shown, which are drawn as weekend days.
    void setWeekend(Weekend weekend);
    Date today() const { return today_; }

    Date currentDay() const { return current_; }
    void setCurrentDay(Date day);

    // What the shown month's sheet says of the day; nullptr for a day it does not hold.
    const SheetDay* dayOf(Date date) const;
    // The text shown when the pointer rests on the day: a day off's description, the kind of a
    // weekend day, or the number of a work day.
    QString hoverTextOf(Date date) const;
    // Where the day is drawn, in the widget; empty for a day of another month.
    QRect cellRect(Date date) const;
    // What the day is, in words for assistive technology: its weekday and date, and what the
    // sheet says of it ("Monday 5/8/1995, work day 6", "Monday 5/29/1995, day off: Memorial Day",
    // "Saturday 5/27/1995, weekend"), and ", today" for today.
    QString accessibleTextOf(Date date) const;
    // The day of the shown month at a position from 0, blank past its last day; how many days
    // the month has.
    Date dayAtIndex(int index) const;
    int dayCount() const;

    // The colours a day is drawn in: its fill, and its text, in which the keyboard focus rings it.
    struct DayColours {
        QColor fill;
        QColor text;
    };
    DayColours coloursOf(Date date) const;

    QSize sizeHint() const override;

  signals:
    void dayActivated(Date date);
    void monthStep(int months);
    // The current day moved, or the month or its sheet changed under it.
    void currentDayChanged(Date date);

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    void moveCurrent(Date day);
    // Tells assistive technology that the days have new names, and which one is current.
    void announceDays();
    void announceCurrent();
    void paintDay(QPainter& painter, Date date);
    Date firstDay() const;
    Date dayAt(QPoint point) const;
    QRect cellAt(int row, int column) const;
    int headerHeight() const;

    MonthOfYear month_ = entry::kFirstMonth;
    std::optional<MonthSheet> sheet_;
    Date today_;
    Weekend weekend_;
    Date current_;
};

}  // namespace trellium::forms
