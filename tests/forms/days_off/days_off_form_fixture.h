// The Days-Off form in a real window on the offscreen platform, in a temporary working directory,
// the library opened by name from the build tree as the program opens it. Boxes and beeps are
// recorded, and the questions the form asks are answered from a list the test gives. The window's
// Forms menu offers the calculation form too, which a day of the calendar opens.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/forms/days_off/stored_rows.h"
#include "tests/support/form_test.h"
#include "tests/support/library_fixture.h"
#include "trellium/forms/calculation/calculation_form.h"
#include "trellium/forms/days_off/days_off_form.h"

namespace trellium::testing {

class DaysOffFormTest : public FormTest {
  protected:
    // Today is 5/30/1995.
    DaysOffFormTest() : FormTest({forms::daysOffFormEntry(), forms::calculationFormEntry()}) {
        form().setToday(D("5/30/1995"));
    }

    // Each test opens the form itself, on the table it needs.
    void SetUp() override {}

    forms::DaysOffForm& form() { return static_cast<forms::DaysOffForm&>(window.form()); }
    QLineEdit* dateEdit() { return value("Page.EntryBox.DateField"); }
    QLineEdit* descriptionEdit() { return value("Page.EntryBox.DescriptionField"); }

    // Fills in the entry of a row as the user types it.
    void enter(const QString& date, const QString& description) {
        for (auto [edit, text] : {std::pair{dateEdit(), date}, {descriptionEdit(), description}}) {
            ASSERT_TRUE(form().moveTo(host::objectOf(edit)));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
        }
    }
    // Chooses the row in the list as a click on it does.
    void chooseRow(int row) {
        QTableView* list = form().rowsList();
        ASSERT_TRUE(form().moveTo(list));
        list->selectRow(row);
    }

    // The rows the form shows, as date and description texts in its order.
    std::vector<std::pair<std::string, std::string>> shownRows() {
        std::vector<std::pair<std::string, std::string>> rows;
        const auto& model = form().document().rows();
        for (int i = 0; i < model.rowCount(); ++i) {
            rows.emplace_back(
                model.index(i, forms::DaysOffRows::kDateColumn).data().toString().toStdString(),
                model.index(i, forms::DaysOffRows::kDescriptionColumn)
                    .data()
                    .toString()
                    .toStdString());
        }
        return rows;
    }

    // The table in the working directory as stored, read through the days-off module.
    std::vector<days_off::StoredRow> storedRows() { return storedRowsOf(dir.tablePath()); }

    // The window takes the keyboard back once a dialog over it has closed, as a window manager
    // gives it back (the offscreen platform does not).
    void backToForm() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // What the user does in the next dialog of that kind that the form shows and waits on: act
    // runs once the dialog is up, and should close it. A dialog that act leaves open, or one of
    // another kind, is cancelled, and the test fails.
    template <typename Dialog>
    void whenShown(std::function<void(Dialog&)> act) {
        QTimer::singleShot(0, [act = std::move(act)] {
            QWidget* shown = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<Dialog*>(shown);
            if (dialog == nullptr) {
                ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " is shown";
                if (auto* other = qobject_cast<QDialog*>(shown)) {
                    other->reject();
                }
                return;
            }
            act(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
    }
};

}  // namespace trellium::testing
