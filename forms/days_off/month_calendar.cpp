#include "forms/days_off/month_calendar.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "forms/common/palette.h"
#include "forms/days_off/days_off_rows.h"
#include "host/objects.h"
#include "host/utf8_text.h"

namespace trellium::forms {

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kCellHeight = 38;
constexpr int kCellWidth = 52;

const QColor kWeekendFill(128, 128, 128);
const QColor kEmptyFill(168, 168, 168);

// Monday is the first column, Sunday the last.
int columnOf(Date date) {
    return (date.dowOrd() + 5) % kColumns;
}

using host::fromUtf8;

}  // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::kGrey);
    setPalette(colours);
    setFont(host::fontOf(host::FontStyle::Regular9));
}

QSize MonthCalendar::sizeHint() const {
    return {kColumns * kCellWidth + 1, headerHeight() + kRows * kCellHeight + 1};
}

int MonthCalendar::headerHeight() const {
    return 20;
}

Date MonthCalendar::firstDay() const {
    return buildDate(month_.month, 1, month_.year);
}

void MonthCalendar::showMonth(MonthOfYear month, const std::optional<MonthSheet>& sheet) {
    const SmallInt day = current_.isBlank() ? 1 : current_.day();
    month_ = month;
    sheet_ = sheet;
    const Date first = firstDay();
    current_ = first.isBlank() ? Date{} : first + (std::min(day, first.daysInMonth()) - 1);
    update();
    emit currentDayChanged(current_);
}

void MonthCalendar::moveCurrent(Date day) {
    if (day != current_) {
        current_ = day;
        update();
        emit currentDayChanged(current_);
    }
}

void MonthCalendar::setToday(Date today) {
    today_ = today;
    update();
}

void MonthCalendar::setCurrentDay(Date day) {
    const Date first = firstDay();
    if (!first.isBlank() && day.month() == first.month() && day.year() == first.year()) {
        moveCurrent(day);
    }
}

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

QString MonthCalendar::hoverTextOf(Date date) const {
    const SheetDay* day = dayOf(date);
    if (day == nullptr) {
        return {};
    }
    if (day->isWorkDay()) {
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
    const int index = columnOf(first) + date.day() - 1;
    return cellAt(index / kColumns, index % kColumns);
}

Date MonthCalendar::dayAt(QPoint point) const {
    const Date first = firstDay();
    if (first.isBlank() || point.y() < headerHeight() || point.x() < 0) {
        return {};
    }
    const int row = (point.y() - headerHeight()) / kCellHeight;
    const int column = point.x() / kCellWidth;
    if (row >= kRows || column >= kColumns) {
        return {};
    }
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
    const QFont small = host::fontOf(host::FontStyle::Regular9);
    const QFont bold = host::fontOf(host::FontStyle::Bold9);
    const QFont number = host::fontOf(host::FontStyle::Bold12);

    // The names of the days over their columns, as the dates of the first week name them.
    painter.setFont(bold);
    painter.setPen(palette::kBlack);
    for (int column = 0; column < kColumns; ++column) {
        const Date day = first + (column - columnOf(first));
        painter.drawText(QRect(column * kCellWidth, 0, kCellWidth, headerHeight()), Qt::AlignCenter,
                         fromUtf8(day.dow()));
    }

    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell = cellAt(row, column);
            painter.fillRect(cell, kEmptyFill);
        }
    }
    for (SmallInt d = 1; d <= first.daysInMonth(); ++d) {
        const Date date = first + (d - 1);
        const QRect cell = cellRect(date);
        const SheetDay* day = dayOf(date);
        const bool weekend = isWeekend(date);
        QColor fill = Qt::white;
        QColor ink = palette::kBlack;
        if (weekend) {
            fill = kWeekendFill;
            ink = palette::kGrey;
        } else if (day != nullptr && day->isWorkDay()) {
            fill = palette::kNavy;
            ink = Qt::white;
        } else if (day != nullptr) {
            fill = palette::kDarkRed;
            ink = Qt::white;
        }
        painter.fillRect(cell, fill);
        painter.setPen(ink);
        painter.setFont(small);
        painter.drawText(cell.adjusted(4, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(d));
        if (day != nullptr && day->isWorkDay()) {
            painter.setFont(number);
            painter.drawText(cell.adjusted(2, 8, -2, 0), Qt::AlignCenter,
                             QString::number(day->workDayNumber));
        } else if (day != nullptr && !weekend) {
            // As much of the description as the cell holds; the whole of it in the hover text.
            painter.setFont(small);
            const QRect line = cell.adjusted(3, 18, -3, -3);
            painter.drawText(
                line, Qt::AlignCenter,
                painter.fontMetrics().elidedText(hoverTextOf(date), Qt::ElideRight, line.width()));
        }
        if (date == today_) {
            painter.setPen(QPen(palette::kYellow, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(cell).adjusted(2.5, 2.5, -2.5, -2.5));
        }
        if (date == current_ && hasFocus()) {
            QPen pen(weekend ? palette::kBlack : QColor(Qt::white), 1, Qt::DashLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(5, 5, -6, -6));
        }
    }
    // The lines between the days, as the forms draw their frames: one black pixel.
    painter.setPen(QPen(palette::kBlack, 1));
    for (int row = 0; row <= kRows; ++row) {
        const int y = headerHeight() + row * kCellHeight;
        painter.drawLine(0, y, kColumns * kCellWidth, y);
    }
    for (int column = 0; column <= kColumns; ++column) {
        const int x = column * kCellWidth;
        painter.drawLine(x, headerHeight(), x, headerHeight() + kRows * kCellHeight);
    }
}

void MonthCalendar::mousePressEvent(QMouseEvent* event) {
    const Date day = dayAt(event->position().toPoint());
    if (!day.isBlank()) {
        moveCurrent(day);
    }
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
    const Date day = dayAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !day.isBlank()) {
        moveCurrent(day);
        emit dayActivated(day);
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void MonthCalendar::keyPressEvent(QKeyEvent* event) {
    const Date first = firstDay();
    if (first.isBlank() || current_.isBlank() || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Date last = first + (first.daysInMonth() - 1);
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
    if (target >= first && target <= last) {
        moveCurrent(target);
    }
}

}  // namespace trellium::forms
