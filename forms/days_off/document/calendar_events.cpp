/*
 * Backs a two-column table in which calendar events are ticked, and turns the ticked ones into
 * days off. events_ and ticked_ run in parallel, one entry per row, and tickedCount_ holds how
 * many entries of ticked_ are true, so the three have to change together. A single tick from the
 * view comes through setData to setTicked; tickAll and tickByFilter build a whole new set and hand
 * it to setTicks. Both ways end in ticksChanged, and tickedDaysOff works out the result when it is
 * asked for.
 */
#include "trellium/forms/days_off/calendar_events.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "trellium/forms/days_off/days_off_rows.h"
#include "trellium/gui/utf8_text.h"
#include "trellium/text/text.h"

namespace trellium::forms {

using days_off::CalendarEvent;
using gui::fromUtf8;

namespace {

// What the pointer shows over an event: its description and categories, as the characters they
// hold.
QString hoverTextOf(const CalendarEvent& event) {
    // An event with neither a description nor categories leaves parts empty, and plainHoverText
    // passes the empty text through, so such an event has no hover text.
    QStringList parts;
    if (!event.description.empty()) {
        parts << fromUtf8(text::escapeControls(event.description));
    }
    if (!event.categories.empty()) {
        QStringList categories;
        for (const std::string& category : event.categories) {
            categories << fromUtf8(text::escapeControls(category));
        }
        parts << QStringLiteral("Categories: ") + categories.join(QStringLiteral(", "));
    }
    return plainHoverText(parts.join('\n'));
}

}  // namespace

QString daysText(const std::vector<Date>& days) {
    if (days.empty()) {
        return QStringLiteral("no weekday off");
    }
    // Five days give named = 3 and the "5 days: ..." form below; two days give named = 2, which
    // equals the size, so both are listed without a count.
    const std::size_t named = std::min(days.size(), CalendarEvents::kDaysNamed);
    QStringList dates;
    for (std::size_t i = 0; i < named; ++i) {
        dates << fromUtf8(days[i].text());
    }
    if (named == days.size()) {
        return dates.join(QStringLiteral(", "));
    }
    // The count goes in first and the dates second, as each arg call replaces the lowest-numbered
    // marker left.
    return QStringLiteral("%1 days: %2, ...")
        .arg(days.size())
        .arg(dates.join(QStringLiteral(", ")));
}

CalendarEvents::CalendarEvents(QObject* parent) : QAbstractTableModel(parent) {}

void CalendarEvents::setEvents(std::vector<CalendarEvent> events) {
    const bool sameEvents = events.size() == events_.size();
    beginResetModel();
    events_ = std::move(events);
    if (!sameEvents) {
        // With another number of events the old ticks no longer match the rows. They are replaced
        // before endResetModel, after which a view may ask for the check state of any row.
        ticked_.assign(events_.size(), true);
        tickedCount_ = events_.size();
    }
    endResetModel();
    emit ticksChanged();
}

void CalendarEvents::setTicked(std::size_t event, bool ticked) {
    // The equality test keeps tickedCount_ right as well as sparing signals: ticking an event
    // twice would otherwise count it twice. The range test comes first because ticked_ is indexed
    // unchecked.
    if (event >= events_.size() || ticked_[event] == ticked) {
        return;
    }
    ticked_[event] = ticked;
    tickedCount_ = ticked ? tickedCount_ + 1 : tickedCount_ - 1;
    const QModelIndex box = index(static_cast<int>(event), kEventColumn);
    emit dataChanged(box, box, {Qt::CheckStateRole});
    emit ticksChanged();
}

void CalendarEvents::tickAll(bool ticked) {
    setTicks(std::vector<bool>(events_.size(), ticked));
}

void CalendarEvents::tickByFilter(const days_off::EventFilter& filter) {
    std::vector<bool> ticks;
    ticks.reserve(events_.size());
    for (const CalendarEvent& event : events_) {
        ticks.push_back(filter.takes(event));
    }
    setTicks(std::move(ticks));
}

// ticks must hold one entry per event, as both callers see to. The count is taken anew, not
// adjusted. With no events there is no cell to name, so dataChanged is skipped, but ticksChanged
// still goes out.
void CalendarEvents::setTicks(std::vector<bool> ticks) {
    ticked_ = std::move(ticks);
    tickedCount_ = static_cast<std::size_t>(std::count(ticked_.begin(), ticked_.end(), true));
    if (!events_.empty()) {
        emit dataChanged(index(0, kEventColumn),
                         index(static_cast<int>(events_.size()) - 1, kEventColumn),
                         {Qt::CheckStateRole});
    }
    emit ticksChanged();
}

std::vector<DayOff> CalendarEvents::tickedDaysOff() const {
    // The copies keep file order, which daysOffOf needs in order to name a shared date by the
    // first event that covers it.
    std::vector<CalendarEvent> ticked;
    ticked.reserve(tickedCount_);
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (ticked_[i]) {
            ticked.push_back(events_[i]);
        }
    }
    return days_off::daysOffOf(ticked);
}

int CalendarEvents::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no rows under them.
    return parent.isValid() ? 0 : static_cast<int>(events_.size());
}

int CalendarEvents::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CalendarEvents::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= events_.size()) {
        return {};
    }
    const std::size_t row = static_cast<std::size_t>(index.row());
    const CalendarEvent& event = events_[row];
    if (index.column() == kEventColumn) {
        switch (role) {
            case Qt::DisplayRole:
                return event.summary.empty() ? QStringLiteral("(no summary)")
                                             : fromUtf8(text::escapeControls(event.summary));
            case Qt::CheckStateRole:
                return ticked_[row] ? Qt::Checked : Qt::Unchecked;
            case Qt::ToolTipRole:
                return hoverTextOf(event);
            default:
                return {};
        }
    }
    // The days column answers the display role only, so it has neither a box nor hover text.
    if (index.column() == kDaysColumn && role == Qt::DisplayRole) {
        return daysText(event.days);
    }
    return {};
}

QVariant CalendarEvents::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return {};
    }
    return section == kEventColumn ? QStringLiteral("Event") : QStringLiteral("Days off it gives");
}

Qt::ItemFlags CalendarEvents::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The check state from data() makes the box appear; this flag is what lets the user toggle it.
    if (index.isValid() && index.column() == kEventColumn) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool CalendarEvents::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != kEventColumn || role != Qt::CheckStateRole) {
        return false;
    }
    // Only Qt::Checked ticks the event; a partly checked value counts as unticked. A row past the
    // end is dropped by setTicked.
    setTicked(static_cast<std::size_t>(index.row()),
              static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked);
    return true;
}

}  // namespace trellium::forms
