// The events of an iCalendar file as the Days-Off form offers them before importing any: a row
// each, in file order, with a box to tick and the days off it gives. What is ticked is what the
// import adds; every event starts ticked.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::forms {

// The days an event gives as the list shows them, in the list's date form: each of them when
// they are few ("12/25/1995, 12/26/1995"), else how many with the first few ("14 days: 1/2/1995,
// 1/3/1995, 1/4/1995, ..."); "no weekday off" for none.
QString daysText(const std::vector<Date>& days);

class CalendarEvents : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { kEventColumn, kDaysColumn, kColumnCount };
    // How many of an event's days the list names by date.
    static constexpr std::size_t kDaysNamed = 3;

    explicit CalendarEvents(QObject* parent = nullptr);

    // Shows these events, every one ticked; the events of the same file read again (as many, in
    // the same order, with the days of another zone) keep their ticks.
    void setEvents(std::vector<days_off::CalendarEvent> events);
    const std::vector<days_off::CalendarEvent>& events() const { return events_; }

    bool isTicked(std::size_t event) const { return ticked_[event]; }
    void setTicked(std::size_t event, bool ticked);
    void tickAll(bool ticked);
    // Ticks the events the filter takes, and unticks the others.
    void tickByFilter(const days_off::EventFilter& filter);
    std::size_t tickedCount() const { return tickedCount_; }
    // The days off of the ticked events, in date order, each date once, named by the first
    // ticked event of the file that covers it.
    std::vector<DayOff> tickedDaysOff() const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    // Any event was ticked or unticked.
    void ticksChanged();

  private:
    // Every event is ticked as ticks says; the view and the listeners are told once.
    void setTicks(std::vector<bool> ticks);

    std::vector<days_off::CalendarEvent> events_;
    std::vector<bool> ticked_;
    std::size_t tickedCount_ = 0;
};

}  // namespace trellium::forms
