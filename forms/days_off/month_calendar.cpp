/*
 * Draws one month as a grid of days and turns mouse and keys into a current day and signals.
 * showMonth sets the month, the sheet and the current day together; painting, hover text and
 * accessible names then look each day up through dayOf, which finds nothing without a sheet.
 * cellRect maps a date to its cell and dayAt maps a point back to its date, so the two must keep
 * to the same geometry. Within a month the current day changes through moveCurrent, which
 * repaints, tells assistive technology and emits the signal. A month whose first day is blank has
 * no days: its grid stays undrawn and keys go to the base class.
 */
#include "trellium/forms/days_off/month_calendar.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "month_calendar_accessible.h"
#include "trellium/calendar/names.h"
#include "trellium/forms/days_off/days_off_colours.h"
#include "trellium/forms/days_off/days_off_rows.h"
#include "trellium/gui/palette.h"
#include "trellium/gui/utf8_text.h"
#include "trellium/host/objects.h"

namespace trellium::forms {

namespace {

constexpr int kColumns = 7;
// Six weeks are needed at most: a month of 31 days that starts on a Sunday has 6 blank cells
// before it, and 6 + 31 = 37 is more than the 35 cells of five rows.
constexpr int kRows = 6;
constexpr int kCellHeight = 38;
constexpr int kCellWidth = 52;

// The ring of the keyboard focus, just inside the day's lines, and today's frame inside it.
constexpr qreal kFocusRingWidth = 2;
constexpr qreal kTodayFrameWidth = 2;

// Monday is the first column, Sunday the last.
int columnOf(Date date) {
    // Monday's ordinal 2 gives 7 % 7 = 0 and Sunday's 1 gives 6. Adding 5 instead of subtracting 2
    // keeps the number from going negative, where % would give a negative column.
    return (date.dowOrd() + 5) % kColumns;
}

using gui::fromUtf8;

}  // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent) {
    installMonthCalendarAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // paintEvent fills only the cells, so this grey is what shows behind the weekday names and
    // around the grid.
    colours.setColor(QPalette::Window, gui::palette::kGrey);
    setPalette(colours);
    setFont(host::fontOf(host::FontStyle::Regular9));
}

QSize MonthCalendar::sizeHint() const {
    // The extra pixel each way holds the closing line: the seven columns end at 7 * 52 = 364,
    // where the last vertical line is drawn, so the width is 365.
    return {kColumns * kCellWidth + 1, headerHeight() + kRows * kCellHeight + 1};
}

int MonthCalendar::headerHeight() const {
    return 20;
}

Date MonthCalendar::firstDay() const {
    return Date::fromParts(month_.month, 1, month_.year);
}

void MonthCalendar::showMonth(MonthOfYear month, const std::optional<MonthSheet>& sheet) {
    const SmallInt day = current_.isBlank() ? 1 : current_.day();
    month_ = month;
    sheet_ = sheet;
    const Date first = firstDay();
    // The day is held to the month's length: from the 31st to a month of 28 days, min(31, 28) - 1
    // = 27 days after the 1st is the 28th. The shortened day is what is kept, so the next longer
    // month also shows the 28th.
    current_ = first.isBlank() ? Date{} : first + (std::min(day, first.daysInMonth()) - 1);
    update();
    announceDays();
    // Sent even when the date is the same as before, since the sheet behind it may be new;
    // moveCurrent, in contrast, is silent when the day does not change.
    emit currentDayChanged(current_);
}

void MonthCalendar::moveCurrent(Date day) {
    // Choosing the current day again does nothing. A double-click relies on this: its first press
    // has already moved the day, so listeners hear of one move.
    if (day != current_) {
        current_ = day;
        update();
        announceCurrent();
        emit currentDayChanged(current_);
    }
}

void MonthCalendar::announceDays() {
    if (!QAccessible::isActive()) {
        return;
    }
    for (int index = 0; index < dayCount(); ++index) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        // Children are numbered from 0 as in dayAtIndex, so child 0 is the 1st of the month.
        renamed.setChild(index);
        QAccessible::updateAccessibility(&renamed);
    }
    announceCurrent();
}

void MonthCalendar::announceCurrent() {
    if (!QAccessible::isActive() || current_.isBlank()) {
        return;
    }
    // Focus is claimed only while the grid has it. A day that changes from outside, as when
    // another month is shown, is announced as a selection and does not draw the user away from the
    // field in use.
    QAccessibleEvent chosen(this, hasFocus() ? QAccessible::Focus : QAccessible::Selection);
    chosen.setChild(current_.day() - 1);
    QAccessible::updateAccessibility(&chosen);
}

void MonthCalendar::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // After the grid's own arrival is told, so that the day is what is heard last.
    QMetaObject::invokeMethod(this, &MonthCalendar::announceCurrent, Qt::QueuedConnection);
}

void MonthCalendar::setToday(Date today) {
    today_ = today;
    update();
}

void MonthCalendar::setWeekend(Weekend weekend) {
    weekend_ = weekend;
    update();
}

void MonthCalendar::setCurrentDay(Date day) {
    const Date first = firstDay();
    // A day outside the shown month is ignored; it does not turn the page.
    if (!first.isBlank() && day.month() == first.month() && day.year() == first.year()) {
        moveCurrent(day);
    }
}

// The pointer leads into sheet_ and must not be kept past the next showMonth, which replaces the
// sheet.
const SheetDay* MonthCalendar::dayOf(Date date) const {
    if (!sheet_ || date.isBlank()) {
        return nullptr;
    }
    for (const SheetDay& day : sheet_->days) {
        if (day.date == date) {
            return &day;
        }
    }
    return nullptr;
}

Date MonthCalendar::dayAtIndex(int index) const {
    const Date first = firstDay();
    // An index past either end gives a blank date, for which accessibleTextOf returns an empty
    // text.
    if (first.isBlank() || index < 0 || index >= first.daysInMonth()) {
        return {};
    }
    return first + index;
}

int MonthCalendar::dayCount() const {
    const Date first = firstDay();
    return first.isBlank() ? 0 : first.daysInMonth();
}

QString MonthCalendar::accessibleTextOf(Date date) const {
    if (date.isBlank()) {
        return {};
    }
    QString text =
        fromUtf8(weekdayName(std::chrono::weekday{date.days()})) + ' ' + fromUtf8(date.text());
    // Without a sheet the text keeps to the weekday and date, and to whether it is today, as
    // nothing is known of the day's kind.
    if (const SheetDay* day = dayOf(date)) {
        if (day->isWorkDay()) {
            text += tr(", work day %1").arg(day->workDayNumber);
        } else if (weekend_.holds(date)) {
            text += tr(", weekend");
        } else if (day->kind.empty()) {
            text += tr(", a day off with no description");
        } else {
            text += tr(", day off: ") + hoverTextOf(date);
        }
    }
    if (date == today_) {
        text += tr(", today");
    }
    return text;
}

MonthCalendar::DayColours MonthCalendar::coloursOf(Date date) const {
    // The weekend is tested before the sheet, so weekend days keep their colours even when there
    // is no sheet.
    if (weekend_.holds(date)) {
        return {colours::kWeekendFill, colours::kWeekendText};
    }
    const SheetDay* day = dayOf(date);
    if (day == nullptr) {
        return {colours::kPlainDayFill, colours::kPlainDayText};
    }
    return {day->isWorkDay() ? colours::kWorkDayFill : colours::kDayOffFill, colours::kDayText};
}

QString MonthCalendar::hoverTextOf(Date date) const {
    const SheetDay* day = dayOf(date);
    if (day == nullptr) {
        return {};
    }
    if (day->isWorkDay()) {
        // sheet_ can be read here without a test, because dayOf returns a day only when there is a
        // sheet.
        return tr("Work day %1 of %2").arg(day->workDayNumber).arg(sheet_->workDays);
    }
    if (day->kind.empty()) {
        return tr("A day off with no description");
    }
    return fromUtf8(day->kind);
}

QRect MonthCalendar::cellAt(int row, int column) const {
    return {column * kCellWidth, headerHeight() + row * kCellHeight, kCellWidth, kCellHeight};
}

QRect MonthCalendar::cellRect(Date date) const {
    const Date first = firstDay();
    if (first.isBlank() || date.isBlank() || date.month() != first.month() ||
        date.year() != first.year()) {
        return {};
    }
    // Counts cells from the top left. If the 1st is a Wednesday, column 2, the 15th has index 2 +
    // 15 - 1 = 16, which is row 2, column 2.
    const int index = columnOf(first) + date.day() - 1;
    return cellAt(index / kColumns, index % kColumns);
}

Date MonthCalendar::dayAt(QPoint point) const {
    const Date first = firstDay();
    // Points left of the grid are turned away before the division, because whole-number division
    // rounds towards zero: -10 / 52 is 0 and would pass for the Monday column.
    if (first.isBlank() || point.y() < headerHeight() || point.x() < 0) {
        return {};
    }
    const int row = (point.y() - headerHeight()) / kCellHeight;
    const int column = point.x() / kCellWidth;
    if (row >= kRows || column >= kColumns) {
        return {};
    }
    // The reverse of cellRect: with the 1st in column 2, row 2 and column 2 give 14 + 2 - 2 + 1 =
    // 15. Cells before the 1st come out below 1 and cells after the last day above the month's
    // length, and both give a blank date.
    const int day = row * kColumns + column - columnOf(first) + 1;
    if (day < 1 || day > first.daysInMonth()) {
        return {};
    }
    return first + (day - 1);
}

bool MonthCalendar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const Date day = dayAt(help->pos());
        const QString text = hoverTextOf(day);
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The cell is passed as the tip's area, so Qt hides the tip once the pointer leaves
            // that day.
            QToolTip::showText(help->globalPos(), plainHoverText(text), this, cellRect(day));
        }
        return true;
    }
    return QWidget::event(event);
}

void MonthCalendar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Date first = firstDay();
    if (first.isBlank()) {
        return;
    }
    // The names of the days over their columns, as the dates of the first week name them.
    painter.setFont(host::fontOf(host::FontStyle::Bold9));
    painter.setPen(gui::palette::kBlack);
    for (int column = 0; column < kColumns; ++column) {
        // Columns before the 1st reach back into the month before: with the 1st on a Wednesday,
        // column 0 is two days earlier, a Monday. Only the weekday's name is used.
        const Date day = first + (column - columnOf(first));
        painter.drawText(QRect(column * kCellWidth, 0, kCellWidth, headerHeight()), Qt::AlignCenter,
                         fromUtf8(day.dow()));
    }

    // All 42 cells are filled first and the days painted over them, which leaves the cells outside
    // the month in the no-day colour.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            painter.fillRect(cellAt(row, column), colours::kNoDayFill);
        }
    }
    for (SmallInt d = 1; d <= first.daysInMonth(); ++d) {
        paintDay(painter, first + (d - 1));
    }
    // The lines between the days, as the forms draw their frames: one black pixel.
    painter.setPen(QPen(gui::palette::kBlack, 1));
    // The lines come after the days because each cell's rectangle includes the line at its top and
    // left, and its fill would cover them. Counting up to and including kRows adds the closing
    // line at the bottom.
    for (int row = 0; row <= kRows; ++row) {
        const int y = headerHeight() + row * kCellHeight;
        painter.drawLine(0, y, kColumns * kCellWidth, y);
    }
    for (int column = 0; column <= kColumns; ++column) {
        const int x = column * kCellWidth;
        painter.drawLine(x, headerHeight(), x, headerHeight() + kRows * kCellHeight);
    }
}

void MonthCalendar::paintDay(QPainter& painter, Date date) {
    const QRect cell = cellRect(date);
    const SheetDay* day = dayOf(date);
    const DayColours colours = coloursOf(date);
    painter.fillRect(cell, colours.fill);
    painter.setPen(colours.text);
    painter.setFont(host::fontOf(host::FontStyle::Regular9));
    painter.drawText(cell.adjusted(6, 4, -3, -2), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(date.day()));
    // With no sheet neither branch applies, and the cell shows the day of the month alone. Weekend
    // days off get no description either, as their colour tells them apart.
    if (day != nullptr && day->isWorkDay()) {
        painter.setFont(host::fontOf(host::FontStyle::Bold12));
        painter.drawText(cell.adjusted(2, 8, -2, 0), Qt::AlignCenter,
                         QString::number(day->workDayNumber));
    } else if (day != nullptr && !weekend_.holds(date)) {
        // As much of the description as the cell holds; the whole of it in the hover text.
        const QRect line = cell.adjusted(6, 18, -6, -5);
        painter.drawText(
            line, Qt::AlignCenter,
            painter.fontMetrics().elidedText(hoverTextOf(date), Qt::ElideRight, line.width()));
    }
    // The focus ring just inside the day's lines, today's frame inside the ring: with the focus
    // on today, both show.
    painter.setBrush(Qt::NoBrush);
    // Only the left and top edges move in by a pixel, since the lines at the right and bottom
    // belong to the neighbouring cells.
    const QRectF inside = QRectF(cell).adjusted(1, 1, 0, 0);
    if (date == today_) {
        // A pen draws half its width to each side of its path. The inset of 2 + 2 / 2 = 3 makes
        // the frame cover 2 to 4 pixels from the edge, while the ring, inset by 1, covers 0 to 2,
        // so they touch without overlapping.
        const qreal inset = kFocusRingWidth + kTodayFrameWidth / 2;
        painter.setPen(QPen(colours::kTodayFrame, kTodayFrameWidth, Qt::SolidLine, Qt::SquareCap,
                            Qt::MiterJoin));
        painter.drawRect(inside.adjusted(inset, inset, -inset, -inset));
    }
    if (date == current_ && hasFocus()) {
        const qreal inset = kFocusRingWidth / 2;
        painter.setPen(
            QPen(colours.text, kFocusRingWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(inside.adjusted(inset, inset, -inset, -inset));
    }
}

void MonthCalendar::mousePressEvent(QMouseEvent* event) {
    const Date day = dayAt(event->position().toPoint());
    // A click on the header or an empty cell leaves the current day alone but still takes the
    // focus. Any mouse button chooses the day.
    if (!day.isBlank()) {
        moveCurrent(day);
    }
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    const Date day = dayAt(event->position().toPoint());
    // Other buttons and points off the days go to the base class, which treats the double-click as
    // another press.
    if (event->button() == Qt::LeftButton && !day.isBlank()) {
        moveCurrent(day);
        emit dayActivated(day);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void MonthCalendar::keyPressEvent(QKeyEvent* event) {
    const Date first = firstDay();
    // Keys held with a modifier are passed on, so Alt shortcuts and the like are not taken for
    // moves in the grid.
    if (first.isBlank() || current_.isBlank() || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Date last = first.lastOfMonth();
    Date target = current_;
    switch (event->key()) {
        case Qt::Key_Left:
            target = current_ - 1;
            break;
        case Qt::Key_Right:
            target = current_ + 1;
            break;
        case Qt::Key_Up:
            target = current_ - kColumns;
            break;
        case Qt::Key_Down:
            target = current_ + kColumns;
            break;
        case Qt::Key_Home:
            target = first;
            break;
        case Qt::Key_End:
            target = last;
            break;
        case Qt::Key_PageUp:
            // Only asks for the other month: month_ stays as it is until a listener calls
            // showMonth.
            emit monthStep(-1);
            return;
        case Qt::Key_PageDown:
            emit monthStep(1);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emit dayActivated(current_);
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    // A move that would leave the month is dropped, not shortened: Up on the 5th points two days
    // before the 1st, so the current day stays on the 5th.
    if (target >= first && target <= last) {
        moveCurrent(target);
    }
}

}  // namespace trellium::forms
