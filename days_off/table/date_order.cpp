#include "trellium/days_off/table/date_order.h"

#include <algorithm>
#include <iterator>

#include "trellium/days_off/table/row_rules.h"

namespace trellium::days_off {

namespace {

// Whether a row of the first day goes before a row of the second: an earlier day before a later
// one, and any day before none.
bool goesBefore(const std::optional<Date>& first, const std::optional<Date>& second) {
    return first && (!second || *first < *second);
}

struct Placed {
    std::optional<Date> day;
    std::size_t index;  // in table order, from 0
};

// The rows in date order, each by its index and day: every date is read once.
std::vector<Placed> dateOrderOf(const std::vector<StoredRow>& rows) {
    std::vector<Placed> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        order.push_back({dayOfStoredDate(rows[i].date), i});
    }
    const auto byDay = [](const Placed& a, const Placed& b) { return goesBefore(a.day, b.day); };
    // Rows read through an index on the date, or written by Save, stand in date order already.
    if (!std::is_sorted(order.begin(), order.end(), byDay)) {
        std::stable_sort(order.begin(), order.end(), byDay);
    }
    return order;
}

// The day off that a row of the day lists: a NULL description is the empty text.
DayOff dayOffOn(Date day, const StoredRow& row) {
    return {day, row.description.value_or(std::string())};
}

}  // namespace

std::optional<DayOff> dayOffOf(const StoredRow& row) {
    const auto day = dayOfStoredDate(row.date);
    if (!day) {
        return std::nullopt;
    }
    return dayOffOn(*day, row);
}

DatedRows datedRows(const std::vector<StoredRow>& rows) {
    DatedRows dated;
    for (const Placed& placed : dateOrderOf(rows)) {
        if (!placed.day) {
            ++dated.undated;
            continue;
        }
        dated.rows.push_back({placed.index + 1, dayOffOn(*placed.day, rows[placed.index])});
    }
    return dated;
}

std::vector<StoredRow> inDateOrder(std::vector<StoredRow> rows) {
    const std::vector<Placed> order = dateOrderOf(rows);
    if (std::all_of(order.begin(), order.end(), [first = order.data()](const Placed& placed) {
            return placed.index == static_cast<std::size_t>(&placed - first);
        })) {
        return rows;
    }
    std::vector<StoredRow> ordered;
    ordered.reserve(rows.size());
    for (const Placed& placed : order) {
        ordered.push_back(std::move(rows[placed.index]));
    }
    return ordered;
}

std::size_t placeInDateOrder(const std::vector<StoredRow>& ordered, const StoredRow& row) {
    // The rows in date order are parted by whether the row goes before them: those it does not
    // go before come first.
    const auto place = std::upper_bound(ordered.begin(), ordered.end(), dayOfStoredDate(row.date),
                                        [](const std::optional<Date>& day, const StoredRow& other) {
                                            return goesBefore(day, dayOfStoredDate(other.date));
                                        });
    return static_cast<std::size_t>(std::distance(ordered.begin(), place));
}

}  // namespace trellium::days_off
