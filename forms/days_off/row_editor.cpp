#include "row_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "days_off_texts.h"
#include "description_validator.h"
#include "refusals.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/common/entry_rule.h"
#include "trellium/gui/utf8_text.h"
#include "trellium/text/text.h"

namespace trellium::forms {

namespace {

using days_off::StoredRow;
using days_off::StoredValue;
using entry::kFirstMonth;
using entry::kLastMonth;
using gui::fromUtf8;

}  // namespace

RowEditor::RowEditor(const Widgets& widgets, DaysOffDocument& document, host::Form& form,
                     host::FormHost& host)
    : list_(widgets.list),
      dateField_(widgets.dateField),
      dateEdit_(widgets.dateEdit),
      descriptionField_(widgets.descriptionField),
      descriptionEdit_(widgets.descriptionEdit),
      document_(document),
      form_(form),
      host_(host) {
    // From the moment a step starts to change the rows until the editor has chosen the row it
    // touched, the list's cursor and choice move with the rows, not at the user's hand.
    connect(&document, &DaysOffDocument::rowsAboutToChange, this, [this] { changingRows_ = true; });
    connect(&document, &DaysOffDocument::rowsChanged, this,
            [this](const RowsCommand& step) { rowsChanged(step); });
    // The entry showed a row of the rows that are gone now.
    connect(&document, &DaysOffDocument::rowsReset, this, [this] {
        dateEdit_->clear();
        descriptionEdit_->clear();
    });
    connectList();
}

void RowEditor::connectList() {
    // The list's cursor and its choice move in either order; the row is shown once both agree,
    // when the cursor comes onto a chosen row or the row under the cursor comes to be chosen.
    // While the rows change, the list's cursor and choice move with them; the change shows the
    // row it leaves chosen.
    QItemSelectionModel* choice = list_->selectionModel();
    connect(choice, &QItemSelectionModel::currentRowChanged, this,
            [this, choice](const QModelIndex& current) {
                if (!changingRows_ && choice->isRowSelected(current.row())) {
                    showChosenDay();
                }
            });
    connect(choice, &QItemSelectionModel::selectionChanged, this,
            [this, choice](const QItemSelection& chosen) {
                if (!changingRows_ && chosen.contains(choice->currentIndex())) {
                    showChosenDay();
                }
            });
}

void RowEditor::openAt(Date today) {
    if (today.isBlank()) {
        return;
    }
    const auto& rows = document_.rows().rows();
    // The rows stand in date order, those that name no day last: a search halves them.
    const auto next = std::partition_point(rows.begin(), rows.end(), [today](const StoredRow& row) {
        const auto day = days_off::dayOfStoredDate(row.date);
        return day && *day < today;
    });
    if (next != rows.end()) {
        const QModelIndex index = document_.rows().index(static_cast<int>(next - rows.begin()), 0);
        list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        list_->scrollTo(index, QAbstractItemView::PositionAtTop);
    }
}

void RowEditor::refuse(const QString& message, QWidget* focus) {
    forms::refuse(host_, message);
    if (focus != nullptr) {
        form_.moveTo(focus);
    }
}

std::optional<StoredRow> RowEditor::enteredRow() {
    const QString dateText = dateEdit_->text();
    if (dateText.isEmpty()) {
        refuse(QString::fromUtf8(entry::kMustEnterDate), dateField_);
        return std::nullopt;
    }
    const auto date = readEnteredDate(host_, dateEdit_);
    if (!date) {
        form_.moveTo(dateField_);
        return std::nullopt;
    }
    // The description is kept as the user typed it; import refuses what could not be shown on
    // one line, and so does the form.
    const std::string description = descriptionEdit_->text().toStdString();
    if (!text::isPlainDescription(description)) {
        refuse(QStringLiteral("A description is plain text on one line: no tab, line break or "
                              "other control character."),
               descriptionField_);
        return std::nullopt;
    }
    return StoredRow{StoredValue::text(date->isoText()), description};
}

std::vector<std::size_t> RowEditor::chosenRows() const {
    std::vector<std::size_t> chosen;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
        chosen.push_back(static_cast<std::size_t>(index.row()));
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

void RowEditor::push(const QString& text, std::vector<std::size_t> takenOut,
                     std::vector<StoredRow> putIn) {
    document_.change(text, std::move(takenOut), std::move(putIn));
}

void RowEditor::addRow() {
    if (!mayEdit(host_, document_)) {
        return;
    }
    if (auto row = enteredRow()) {
        push(QStringLiteral("Add %1").arg(dateEdit_->text()), {}, {std::move(*row)});
    }
}

void RowEditor::changeRow() {
    if (!mayEdit(host_, document_)) {
        return;
    }
    const QModelIndex current = list_->selectionModel()->currentIndex();
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row())) {
        refuse(QStringLiteral("Choose the row to change in the list first."), list_);
        return;
    }
    auto row = enteredRow();
    if (!row) {
        return;
    }
    const std::size_t position = static_cast<std::size_t>(current.row());
    if (*row == document_.rows().rows()[position]) {
        host_.message(QStringLiteral("The row holds that date and description already."));
        return;
    }
    push(QStringLiteral("Change %1").arg(dateEdit_->text()), {position}, {std::move(*row)});
}

void RowEditor::deleteRows() {
    if (!mayEdit(host_, document_)) {
        return;
    }
    std::vector<std::size_t> chosen = chosenRows();
    if (chosen.empty()) {
        refuse(QStringLiteral("Choose the rows to delete in the list first."), list_);
        return;
    }
    const QString text = QStringLiteral("Delete %1").arg(countOf(chosen.size(), "row", "rows"));
    push(text, std::move(chosen), {});
}

void RowEditor::undo() {
    if (document_.undo() == nullptr) {
        refuse(QStringLiteral("Nothing to undo."));
    }
}

void RowEditor::redo() {
    if (document_.redo() == nullptr) {
        refuse(QStringLiteral("Nothing to redo."));
    }
}

void RowEditor::rowsChanged(const RowsCommand& step) {
    // A step that only sets the weekend leaves the rows, and the user's choice of them, as they
    // are.
    if (step.changesRows()) {
        chooseRow(step.touchedRow());
        showChosenRow();
    }
    changingRows_ = false;
}

void RowEditor::chooseRow(std::optional<std::size_t> row) {
    if (!row || *row >= document_.rows().rows().size()) {
        list_->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = document_.rows().index(static_cast<int>(*row), 0);
    list_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(index);
}

void RowEditor::showChosenDay() {
    if (const auto day = showChosenRow()) {
        emit dayChosen(*day);
    }
}

std::optional<Date> RowEditor::showChosenRow() {
    const QModelIndex current = list_->selectionModel()->currentIndex();
    // A row that only holds the list's cursor, not chosen, changes nothing.
    if (!current.isValid() || !list_->selectionModel()->isRowSelected(current.row())) {
        return std::nullopt;
    }
    const StoredRow& row = document_.rows().rows()[static_cast<std::size_t>(current.row())];
    auto day = days_off::dayOfStoredDate(row.date);
    // The table takes any year of four digits, the date field only those of its picture: a day
    // beyond them is neither put in the field, which could not hold it, nor in the calendar.
    if (day && !entry::inDateRange(*day)) {
        host_.message(
            QStringLiteral("%1 lies outside the years the form takes (%2 - %3), so the date field "
                           "is left empty.")
                .arg(fromUtf8(day->text()))
                .arg(kFirstMonth.year)
                .arg(kLastMonth.year));
        day.reset();
    }
    dateEdit_->setText(day ? fromUtf8(day->text()) : QString());
    const std::string description = row.description.value_or(std::string());
    descriptionEdit_->setText(fromUtf8(description));
    if (!text::isPlainDescription(description)) {
        // The field cannot show such a character; the list shows it as an escape.
        host_.message(QStringLiteral("The description holds %1, which the field cannot show and a "
                                     "description may not hold (the list shows it as %2): type the "
                                     "description afresh to change the row.")
                          .arg(firstControlCharacterOf(fromUtf8(description)),
                               fromUtf8(text::escapeControls(description))));
    }
    dateEdit_->setCursorPosition(0);
    descriptionEdit_->setCursorPosition(0);
    return day;
}

}  // namespace trellium::forms
