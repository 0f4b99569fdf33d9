// The rows of the days-off table as the Days-Off form shows and edits them.
//
// The rows stand in the days-off module's date order (days_off/date_order.h): the rows that name
// a day by date, then those whose date the library cannot read, as they were stored, so that of
// the rows of a date the first stays the one that describes the day. A row put in later goes
// after the rows of its date that are there already. Save writes the rows in this order, so what
// the form shows is what the table will hold.
//
// Every row carries its mark: what the check of the table says about it (a Saturday or a Sunday,
// a date listed twice, an unreadable date, an empty description, the word FALSE), in the check's
// words as a list in date order puts them: its dates as the list shows them, no row numbers. A
// row that the table as saved does not hold (added, or changed, since) stands out from the rows
// that are saved: tinted, with a star beside it. A description is always shown as the characters
// it holds, never as markup.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/table/stored_rows.h"

namespace trellium::forms {

class DaysOffRows : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { kDateColumn, kWeekdayColumn, kDescriptionColumn, kMarkColumn, kColumnCount };

    explicit DaysOffRows(QObject* parent = nullptr);

    // Shows these rows (in table order as read) of a table with that weekend, put into date order,
    // as the rows saved.
    void reset(std::vector<days_off::StoredRow> rows, Weekend weekend);
    // The weekend as it stands, edits included: the marks follow it (a row on a weekend day).
    Weekend weekend() const { return weekend_; }
    // Sets the weekend, as one step of a change does; the marks are found again as after a row.
    void setWeekend(Weekend weekend);
    // The rows as they stand are the rows saved now.
    void markSaved();
    // Whether the row at the position is one that the table as saved does not hold.
    bool isUnsaved(std::size_t position) const { return unsaved_[position]; }
    // The rows in the form's order: what Save writes.
    const std::vector<days_off::StoredRow>& rows() const { return rows_; }
    // The rows as read or last saved, in the form's order then.
    const std::vector<days_off::StoredRow>& savedRows() const {
        return savedAreRows_ ? rows_ : saved_;
    }
    // The days off that the rows name, in the form's order, for a snapshot of the library.
    std::vector<DayOff> daysOff() const;

    // Where a row goes among the rows as they stand: after every row of an earlier or the same
    // date; at the end when its date cannot be read.
    std::size_t positionFor(const days_off::StoredRow& row) const;
    // The two steps that every change is made of; each tells the view. The marks are found
    // again after the step, or, for steps made within change(), once after all of them.
    void insertAt(std::size_t position, days_off::StoredRow row);
    days_off::StoredRow takeAt(std::size_t position);
    // Makes the steps as one change of the rows, checked as a whole once they are all made.
    void change(const std::function<void()>& steps);

    // How many rows carry a mark.
    std::size_t markedCount() const;

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    // The marks follow the rows: a change to one row can mark or clear another (a date listed
    // twice), so they are found again after every change, and so is what is not saved.
    void findMarks();
    Weekend weekend_;
    // Before the first change since the rows were read or saved: the rows saved, held apart.
    void keepSavedApart();

    std::vector<days_off::StoredRow> rows_;
    // The rows saved: the rows as they stand until the first change since, and saved_ after it,
    // so that opening a table copies no row.
    std::vector<days_off::StoredRow> saved_;
    bool savedAreRows_ = true;
    std::vector<QString> marks_;
    std::vector<bool> unsaved_;
    std::size_t marked_ = 0;
    // How many change() calls the steps are made within.
    int changing_ = 0;
};

// Text for a hover box that shows the characters as they are: a hover box would take text that
// looks like markup for markup.
QString plainHoverText(const QString& text);

}  // namespace trellium::forms
