// The Days-Off form in a real window on the offscreen platform, in a temporary working directory,
// the library opened by name from the build tree as the program opens it. Boxes and beeps are
// recorded, and the questions the form asks are answered from a list the test gives.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "alerts.h"
#include "calculation_form.h"
#include "days_off/reading.h"
#include "days_off/stored_rows.h"
#include "days_off_fixture.h"
#include "days_off_form.h"
#include "desktop.h"
#include "host_window.h"
#include "library_fixture.h"
#include "recording_alerts.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace trellium::testing {

// Records boxes and beeps; answers each question with the next answer given, by its text, or
// with the question's escape answer when none is left.
class AnsweringAlerts final : public host::Alerts {
  public:
    void showBox(QWidget*, host::BoxKind kind, const QString& title, const QString& text) override {
        shown.push_back({kind, title, text});
    }
    void beep() override { ++beeps; }
    int ask(QWidget*, const host::Question& question) override {
        asked.push_back(question);
        if (answers.empty()) {
            return question.escapeAnswer;
        }
        const QString answer = answers.front();
        answers.pop_front();
        const auto chosen = question.answers.indexOf(answer);
        EXPECT_GE(chosen, 0) << answer.toStdString() << " is no answer to "
                             << question.text.toStdString();
        return chosen >= 0 ? static_cast<int>(chosen) : question.escapeAnswer;
    }

    std::vector<ShownBox> shown;
    std::vector<host::Question> asked;
    std::deque<QString> answers;
    int beeps = 0;
};

// A row of the table as stored, the way a test writes it.
inline days_off::StoredRow stored(std::optional<std::string> date,
                                  std::optional<std::string> description) {
    days_off::StoredRow row;
    if (date) {
        row.date = days_off::StoredValue::text(*date);
    }
    row.description = std::move(description);
    return row;
}

class DaysOffFormTest : public ::testing::Test {
  protected:
    DaysOffFormTest()
        : desktop({forms::daysOffFormEntry(), forms::calculationFormEntry()}, alerts),
          window(desktop.forms().front(), alerts, &desktop) {}

    forms::DaysOffForm& form() { return static_cast<forms::DaysOffForm&>(window.form()); }

    // Opens the form on the table as it stands in the working directory, on 5/30/1995.
    void openForm() {
        form().setToday(D("5/30/1995"));
        window.openForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void openFormOn(const std::vector<Row>& rows) {
        dir.writeTable(rows);
        openForm();
    }

    QWidget* object(const char* path) { return window.form().object(QString::fromUtf8(path)); }
    QLineEdit* value(const char* path) { return host::valueArea(object(path)); }
    QLineEdit* dateEdit() { return value("Page.EntryBox.DateField"); }
    QLineEdit* descriptionEdit() { return value("Page.EntryBox.DescriptionField"); }
    QWidget* focused() { return host::objectOf(QApplication::focusWidget()); }

    // Fills in the entry of a row as the user types it.
    void enter(const QString& date, const QString& description) {
        for (auto [edit, text] : {std::pair{dateEdit(), date}, {descriptionEdit(), description}}) {
            ASSERT_TRUE(form().moveTo(host::objectOf(edit)));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, text);
        }
    }
    void click(const char* path) { QTest::mouseClick(object(path), Qt::LeftButton); }
    // A key with Alt, pressed in whatever has the focus.
    void alt(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier); }
    // Chooses the row in the list as a click on it does.
    void chooseRow(int row) {
        QTableView* list = form().rowsList();
        ASSERT_TRUE(form().moveTo(list));
        list->selectRow(row);
    }

    // The rows the form shows, as date and description texts in its order.
    std::vector<std::pair<std::string, std::string>> shownRows() {
        std::vector<std::pair<std::string, std::string>> rows;
        const auto& model = form().rows();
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
    std::vector<days_off::StoredRow> storedRows() {
        std::string why;
        days_off::ReadOptions options;
        options.path = dir.tablePath();
        const auto table = days_off::readStoredRows(options, why);
        EXPECT_TRUE(table.has_value()) << why;
        return table ? table->rows : std::vector<days_off::StoredRow>{};
    }

    WorkingDirectory dir;
    AnsweringAlerts alerts;
    host::Desktop desktop;
    host::HostWindow window;
};

}  // namespace trellium::testing
