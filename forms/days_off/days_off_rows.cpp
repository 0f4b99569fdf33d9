#include "forms/days_off/days_off_rows.h"

#include <QBrush>
#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <utility>

#include "days_off/row_rules.h"
#include "days_off/text.h"
#include "forms/common/palette.h"
#include "host/utf8_text.h"

namespace trellium::forms {

namespace {

using days_off::StoredRow;

using host::fromUtf8;

// What a cell shows of a stored text: the characters as they are, any control character written
// as an escape so that the row stays one line.
QString shownText(const std::string& text) {
    return fromUtf8(days_off::escapeControls(text));
}

}  // namespace

// Qt may take a tooltip that looks like markup for rich text, so the text is escaped and the whole
// is made rich text openly: a description of <b> shows as those three characters. The pre-wrap
// style keeps runs of spaces while still letting long lines wrap.
QString plainHoverText(const QString& text) {
    // Wrapped in tags, an empty text would no longer be empty, and Qt would show a blank bubble
    // instead of none.
    if (text.isEmpty()) {
        return text;
    }
    return QStringLiteral("<qt><span style=\"white-space: pre-wrap\">%1</span></qt>")
        .arg(text.toHtmlEscaped());
}

DaysOffRows::DaysOffRows(QObject* parent) : QAbstractTableModel(parent) {}

void DaysOffRows::reset(std::vector<StoredRow> rows) {
    beginResetModel();
    // The rows that name a day, by date and otherwise as they came; then the others. Each date is
    // read once, not at every comparison: each row is put in order by its day (past every day for
    // one that names none) and then by its place.
    std::vector<std::pair<LongInt, std::size_t>> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto day = days_off::dayOfStoredDate(rows[i].date);
        order.emplace_back(day ? day->serial() : std::numeric_limits<LongInt>::max(), i);
    }
    std::sort(order.begin(), order.end());
    std::vector<StoredRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& [day, i] : order) {
        sorted.push_back(std::move(rows[i]));
    }
    rows_ = std::move(sorted);
    findMarks();
    endResetModel();
}

std::vector<DayOff> DaysOffRows::daysOff() const {
    std::vector<DayOff> days;
    days.reserve(rows_.size());
    for (const StoredRow& row : rows_) {
        if (const auto day = days_off::dayOfStoredDate(row.date)) {
            days.push_back({*day, row.description.value_or(std::string())});
        }
    }
    return days;
}

std::size_t DaysOffRows::positionFor(const StoredRow& row) const {
    const auto day = days_off::dayOfStoredDate(row.date);
    if (!day) {
        return rows_.size();
    }
    // The rows that name a day come first and are in date order, so the first row that names a
    // later day, or none, is the place.
    const auto place = std::find_if(rows_.begin(), rows_.end(), [&day](const StoredRow& r) {
        const auto other = days_off::dayOfStoredDate(r.date);
        return !other || *other > *day;
    });
    return static_cast<std::size_t>(place - rows_.begin());
}

void DaysOffRows::insertAt(std::size_t position, StoredRow row) {
    position = std::min(position, rows_.size());
    const int at = static_cast<int>(position);
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(position), std::move(row));
    marks_.insert(marks_.begin() + static_cast<std::ptrdiff_t>(position), QString());
    endInsertRows();
    if (changing_ == 0) {
        findMarks();
    }
}

StoredRow DaysOffRows::takeAt(std::size_t position) {
    const int at = static_cast<int>(position);
    beginRemoveRows(QModelIndex(), at, at);
    StoredRow row = std::move(rows_[position]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position));
    marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(position));
    endRemoveRows();
    if (changing_ == 0) {
        findMarks();
    }
    return row;
}

// Calls may nest, since changing_ counts the depth: an inner call goes from 1 to 2 and back to 1
// and finds no marks, and the outer one returns to 0 and does so once. The inner scope ends before
// the test so that the count is already restored.
void DaysOffRows::change(const std::function<void()>& steps) {
    {
        const QScopedValueRollback<int> within(changing_, changing_ + 1);
        steps();
    }
    if (changing_ == 0) {
        findMarks();
    }
}

std::size_t DaysOffRows::markedCount() const {
    return marked_;
}

void DaysOffRows::findMarks() {
    std::vector<QString> marks(rows_.size());
    for (const days_off::Finding& finding : days_off::findingsOf(rows_)) {
        QString& mark = marks[finding.row - 1];
        if (!mark.isEmpty()) {
            mark += QStringLiteral("; ");
        }
        mark += fromUtf8(finding.text);
    }
    marks_ = std::move(marks);
    marked_ = static_cast<std::size_t>(
        std::count_if(marks_.begin(), marks_.end(), [](const QString& m) { return !m.isEmpty(); }));
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, kColumnCount - 1),
                         {Qt::DisplayRole, Qt::ToolTipRole, Qt::ForegroundRole});
    }
}

// The table is flat: Qt asks with a valid parent for the children of a cell, and there are none.
int DaysOffRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DaysOffRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant DaysOffRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 ||
        static_cast<std::size_t>(index.row()) >= rows_.size()) {
        return {};
    }
    const std::size_t position = static_cast<std::size_t>(index.row());
    const StoredRow& row = rows_[position];
    const auto day = days_off::dayOfStoredDate(row.date);
    const QString description = shownText(row.description.value_or(std::string()));
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case kDateColumn:
                    // A date the library cannot read is shown as it is stored.
                    return day ? fromUtf8(day->text()) : shownText(row.date.shown());
                case kWeekdayColumn:
                    return day ? fromUtf8(std::string(day->dow())) : QString();
                case kDescriptionColumn:
                    return description;
                case kMarkColumn:
                    return marks_[position];
                default:
                    return {};
            }
        case Qt::ToolTipRole:
            if (index.column() == kDescriptionColumn) {
                return plainHoverText(description);
            }
            if (index.column() == kMarkColumn) {
                return plainHoverText(marks_[position]);
            }
            return {};
        case Qt::ForegroundRole:
            // A marked row reads in the red of the notes, so that it stands out in the list.
            return marks_[position].isEmpty() ? QBrush(palette::kBlack) : QBrush(palette::kDarkRed);
        default:
            return {};
    }
}

QVariant DaysOffRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // The rows are numbered as the marks name them ("listed already in row 3").
        return section + 1;
    }
    switch (section) {
        case kDateColumn:
            return tr("Date");
        case kWeekdayColumn:
            return tr("Day");
        case kDescriptionColumn:
            return tr("Description");
        case kMarkColumn:
            return tr("Marked because");
        default:
            return {};
    }
}

}  // namespace trellium::forms
