/*
 * Presents the calendar to Qt's accessibility as a list whose children are made on demand, one for
 * each day position asked for. The installed factory answers for a calendar with a CalendarList,
 * and its lookups by position, by point and by focus all go through child(), which registers an
 * item on first use and keeps its id. Items hold a position rather than a date and ask the
 * calendar anew on each call, so a change of month needs no rebuilding here.
 */
#include "month_calendar_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <map>

#include "trellium/forms/days_off/month_calendar.h"

namespace trellium::forms {

namespace {

// One day of the shown month, by its position from 0: whichever month is shown, the item at a
// position names the day there, and is no longer valid past the month's last day.
class DayItem final : public QAccessibleInterface {
  public:
    DayItem(MonthCalendar* calendar, int index) : calendar_(calendar), index_(index) {}

    // The QPointer turns null when the calendar is destroyed. Position 30 is valid in a month of
    // 31 days, invalid in one of 30, and valid again when a longer month is shown.
    bool isValid() const override { return calendar_ && index_ < calendar_->dayCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return calendar_ ? calendar_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(calendar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) {
            return {};
        }
        return calendar_->accessibleTextOf(day());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // The cell is in the calendar's own coordinates while accessibility wants screen ones, so
        // the corner is mapped and the size kept.
        const QRect cell = calendar_->cellRect(day());
        return QRect(calendar_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        const bool current = day() == calendar_->currentDay();
        state.selected = current;
        state.focused = current && calendar_->hasFocus();
        return state;
    }

  private:
    Date day() const { return calendar_->dayAtIndex(index_); }

    QPointer<MonthCalendar> calendar_;
    int index_;
};

class CalendarList final : public QAccessibleWidget {
  public:
    explicit CalendarList(MonthCalendar* calendar)
        : QAccessibleWidget(calendar, QAccessible::List) {}
    // The items belong to Qt's accessibility cache, so they are deleted there by id, not directly.
    ~CalendarList() override {
        for (const auto& [index, id] : items_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return calendar()->dayCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Registering hands the item to the cache, so only its id is kept. Items past the end of a
        // shorter month stay in the map for reuse.
        auto found = items_.find(index);
        if (found == items_.end()) {
            auto* item = new DayItem(calendar(), index);
            found = items_.emplace(index, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // Matches by identity among the items made so far; anything else gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : items_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return index;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point arrives in screen coordinates, cellRect() works in the calendar's. A point on
        // no day's cell gives null.
        const QPoint point = calendar()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount(); ++index) {
            if (calendar()->cellRect(calendar()->dayAtIndex(index)).contains(point)) {
                return child(index);
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const Date current = calendar()->currentDay();
        if (!calendar()->hasFocus() || current.isBlank()) {
            return nullptr;
        }
        // Days count from 1 and positions from 0: the 15th is child 14.
        return child(current.day() - 1);
    }

  private:
    MonthCalendar* calendar() const { return static_cast<MonthCalendar*>(widget()); }

    // The items made so far, by position, as the accessibility cache holds them.
    mutable std::map<int, QAccessible::Id> items_;
};

QAccessibleInterface* calendarInterface(const QString& className, QObject* object) {
    // Null for other classes lets Qt go on to its other factories.
    if (className == QLatin1String(MonthCalendar::staticMetaObject.className())) {
        if (auto* calendar = qobject_cast<MonthCalendar*>(object)) {
            return new CalendarList(calendar);
        }
    }
    return nullptr;
}

}  // namespace

void installMonthCalendarAccessibility() {
    // A static local is initialised once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(calendarInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace trellium::forms
