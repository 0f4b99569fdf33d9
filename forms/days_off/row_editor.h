// The rows side of the Days-Off form: the list of rows, and the entry of a row (its date and its
// description) that Add, Change and Delete work from, with Undo and Redo.
//
// Each edit is one step of the document. While the rows change, the list's cursor and choice move
// with them, and the editor leaves them be; once a step has changed the rows, it chooses the row
// the step touched and puts it in the entry. A row the user chooses is put in the entry too, and
// its day is told (dayChosen) for the calendar to show.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QTableView>
#include <cstddef>
#include <optional>
#include <vector>

#include "trellium/calendar/date.h"
#include "trellium/days_off/table/stored_rows.h"
#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/host/form.h"
#include "trellium/host/form_host.h"

namespace trellium::forms {

class RowEditor : public QObject {
    Q_OBJECT

  public:
    // The widgets of the rows; the form makes them and lays them out, the list showing the
    // document's model.
    struct Widgets {
        QTableView* list;
        QWidget* dateField;
        QLineEdit* dateEdit;
        QWidget* descriptionField;
        QLineEdit* descriptionEdit;
    };

    RowEditor(const Widgets& widgets, DaysOffDocument& document, host::Form& form,
              host::FormHost& host);

    // The buttons' work.
    void addRow();
    void changeRow();
    void deleteRows();
    void undo();
    void redo();

    // The list opens at the days off to come: its cursor on the first row from today on, that
    // row at the top, nothing chosen yet.
    void openAt(Date today);

  signals:
    // The user has chosen a row, which names this day; the date field shows it.
    void dayChosen(trellium::Date day);

  private:
    // The row that the date and description fields describe; nullopt after telling the user
    // what is wrong with them.
    std::optional<days_off::StoredRow> enteredRow();
    // The rows chosen in the list, ascending.
    std::vector<std::size_t> chosenRows() const;
    void push(const QString& text, std::vector<std::size_t> takenOut,
              std::vector<days_off::StoredRow> putIn);
    // After a step has changed the rows: the row it touched chosen and in the entry.
    void rowsChanged(const RowsCommand& step);
    void chooseRow(std::optional<std::size_t> row);
    // The chosen row under the list's cursor in the entry, and its day told.
    void showChosenDay();
    // Puts the chosen row under the list's cursor into the entry; the day it names, when the
    // date field can show it.
    std::optional<Date> showChosenRow();
    // Refuses, and puts the focus where the user can mend what was refused.
    void refuse(const QString& message, QWidget* focus = nullptr);
    void connectList();

    QTableView* list_;
    QWidget* dateField_;
    QLineEdit* dateEdit_;
    QWidget* descriptionField_;
    QLineEdit* descriptionEdit_;
    DaysOffDocument& document_;
    host::Form& form_;
    host::FormHost& host_;
    // While a step changes the rows, made, undone or redone.
    bool changingRows_ = false;
};

}  // namespace trellium::forms
