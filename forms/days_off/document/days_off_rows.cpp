/*
 * Serves the stored days-off rows as a table in date order, with remarks on rows that have
 * findings and a sign on unsaved ones. rows_, marks_ and unsaved_ hold one entry per row and grow
 * and shrink together, as data() indexes all three by the same position. findMarks works the last
 * two out anew from all the rows, after a single edit or, for edits run inside change(), once when
 * the outermost call ends. saved_ is filled only when an edit begins; until then savedAreRows_
 * says that rows_ itself is the saved state.
 */
#include "trellium/forms/days_off/days_off_rows.h"

#include <QBrush>
#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <utility>

#include "trellium/days_off/table/date_order.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/forms/days_off/days_off_colours.h"
#include "trellium/forms/days_off/row_differences.h"
#include "trellium/gui/utf8_text.h"
#include "trellium/text/text.h"

namespace trellium::forms {

namespace {

using days_off::StoredRow;

using gui::fromUtf8;

constexpr const char* kUnsavedRow = "Not saved: added or changed since the table was read or saved";

// What a cell shows of a stored text: the characters as they are, any control character written
// as an escape so that the row stays one line.
QString shownText(const std::string& text) {
    return fromUtf8(text::escapeControls(text));
}

}  // namespace

QString plainHoverText(const QString& text) {
    // Empty text stays empty, so that no hover box appears instead of a blank one.
    if (text.isEmpty()) {
        return text;
    }
    // Qt guesses whether a hover text is rich, so stored text that looks like markup could be
    // drawn as such. Wrapped and escaped, "a < b" is sent as "a &lt; b" and reads as it was typed;
    // pre-wrap keeps line breaks and runs of spaces.
    return QStringLiteral("<qt><span style=\"white-space: pre-wrap\">%1</span></qt>")
        .arg(text.toHtmlEscaped());
}

DaysOffRows::DaysOffRows(QObject* parent) : QAbstractTableModel(parent) {}

void DaysOffRows::reset(std::vector<StoredRow> rows, Weekend weekend) {
    beginResetModel();
    weekend_ = weekend;
    rows_ = days_off::inDateOrder(std::move(rows));
    // The sorted rows count as the saved ones, so putting a file's rows into date order does not
    // by itself mark any as unsaved.
    savedAreRows_ = true;
    saved_.clear();
    findMarks();
    endResetModel();
}

void DaysOffRows::setWeekend(Weekend weekend) {
    weekend_ = weekend;
    // The findings depend on the weekend, so they are looked for again; inside change() that waits
    // for its end.
    if (changing_ == 0) {
        findMarks();
    }
}

void DaysOffRows::keepSavedApart() {
    // Copies the rows only at the first edit after a read or save. This has to run before rows_ is
    // touched, or the edit would be in the saved copy too; later calls do nothing, so the copy is
    // not overwritten.
    if (savedAreRows_) {
        saved_ = rows_;
        savedAreRows_ = false;
    }
}

void DaysOffRows::markSaved() {
    savedAreRows_ = true;
    saved_.clear();
    // With savedAreRows_ true, this sets the whole of unsaved_ to false, which takes the signs
    // away.
    findMarks();
}

std::vector<DayOff> DaysOffRows::daysOff() const {
    std::vector<DayOff> days;
    days.reserve(rows_.size());
    for (const StoredRow& row : rows_) {
        // A row that dayOffOf gives nothing for is passed over, so the result can be shorter than
        // the table.
        if (auto day = days_off::dayOffOf(row)) {
            days.push_back(std::move(*day));
        }
    }
    return days;
}

std::size_t DaysOffRows::positionFor(const StoredRow& row) const {
    return days_off::placeInDateOrder(rows_, row);
}

void DaysOffRows::insertAt(std::size_t position, StoredRow row) {
    // A position past the end appends. Keeping the date order is up to the caller, who can get the
    // place from positionFor.
    position = std::min(position, rows_.size());
    keepSavedApart();
    const int at = static_cast<int>(position);
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(position), std::move(row));
    // The new row gets provisional entries until findMarks runs: a view may read it as soon as
    // endInsertRows announces it, and inside change() the findings come only later.
    marks_.insert(marks_.begin() + static_cast<std::ptrdiff_t>(position), QString());
    unsaved_.insert(unsaved_.begin() + static_cast<std::ptrdiff_t>(position), true);
    endInsertRows();
    if (changing_ == 0) {
        findMarks();
    }
}

StoredRow DaysOffRows::takeAt(std::size_t position) {
    // Unlike insertAt, this does not clamp: position must be below the number of rows.
    keepSavedApart();
    const int at = static_cast<int>(position);
    beginRemoveRows(QModelIndex(), at, at);
    StoredRow row = std::move(rows_[position]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position));
    marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(position));
    unsaved_.erase(unsaved_.begin() + static_cast<std::ptrdiff_t>(position));
    endRemoveRows();
    if (changing_ == 0) {
        findMarks();
    }
    return row;
}

void DaysOffRows::change(const std::function<void()>& steps) {
    {
        // The rollback puts changing_ back at the closing brace, also when steps throws, so the
        // test below sees the outer value. One call nested in another takes the counter through 1,
        // 2, 1, 0, and only the outermost finds 0, so a change of many rows looks for findings
        // once at the end, not per row.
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
    for (const days_off::Finding& finding :
         days_off::findingsOf(rows_, weekend_, days_off::FindingWords::kAsListed)) {
        // Findings number the rows from 1, so one for row 3 goes to marks[2]. A second finding for
        // the same row is joined on after "; ".
        QString& mark = marks[finding.row - 1];
        if (!mark.isEmpty()) {
            mark += QStringLiteral("; ");
        }
        mark += fromUtf8(finding.text);
    }
    marks_ = std::move(marks);
    // Rows are counted, not findings: a row with two findings and another with one give 2.
    marked_ = static_cast<std::size_t>(
        std::count_if(marks_.begin(), marks_.end(), [](const QString& m) { return !m.isEmpty(); }));
    unsaved_ = savedAreRows_ ? std::vector<bool>(rows_.size(), false) : rowsNotIn(rows_, saved_);
    if (!rows_.empty()) {
        const int last = static_cast<int>(rows_.size()) - 1;
        // The marks of all rows were worked out anew, so the whole table is announced, not just
        // the row edited.
        emit dataChanged(index(0, 0), index(last, kColumnCount - 1),
                         {Qt::DisplayRole, Qt::ToolTipRole, Qt::ForegroundRole, Qt::BackgroundRole,
                          Qt::AccessibleDescriptionRole});
        emit headerDataChanged(Qt::Vertical, 0, last);
    }
}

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
                    // Without a readable date there is no weekday to name, so the cell stays
                    // blank.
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
            return QBrush(marks_[position].isEmpty() ? colours::kRowText : colours::kMarkedRowText);
        case Qt::BackgroundRole:
            return QBrush(unsaved_[position] ? colours::kUnsavedRowFill : colours::kRowFill);
        case Qt::AccessibleDescriptionRole:
            return unsaved_[position] ? tr(kUnsavedRow) : QString();
        default:
            return {};
    }
}

QVariant DaysOffRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // A row that is not saved has a star beside it, as the window's title has one while
        // anything is unsaved; the others have nothing there.
        const bool unsaved = section >= 0 && static_cast<std::size_t>(section) < unsaved_.size() &&
                             unsaved_[static_cast<std::size_t>(section)];
        // A star says little to a screen reader, so the accessible text spells out the same words
        // as the hover text.
        switch (role) {
            case Qt::DisplayRole:
                return unsaved ? QStringLiteral("*") : QString();
            case Qt::ToolTipRole:
            case Qt::AccessibleTextRole:
                return unsaved ? tr(kUnsavedRow) : QString();
            default:
                return {};
        }
    }
    if (role != Qt::DisplayRole) {
        return {};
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
