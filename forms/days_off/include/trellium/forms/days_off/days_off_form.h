// The Days-Off form: the rows of the days-off table DAYS-OFF.DB, to add, change and delete, with a
// month calendar beside them that numbers the work days as the rows stand.
//
// The rows, their undo stack and the table file are the form's document (days_off_document.h),
// which reads the table as the form opens and writes it at Save. The form holds the widgets, the
// keys and the hover help, and hands the work to three helpers: the row editor (the list and the
// entry of a row, with Undo and Redo), the file actions (reading, saving, importing and exporting,
// and what each came to) and the calendar pane (the month and its work-day numbers). The document
// tells of every change of its rows, and each helper follows it: the list chooses the row a change
// touched, the calendar shows the month of its day, and the status line says how the rows stand.
// Every change (add, change, delete, import) is one step of Undo and Redo, back to the last save.
// What is not saved shows: the rows that the saved table does not hold stand out in the list, the
// window's title carries a star, and the status line counts the changes. When another program has
// changed the table since the form read it, Save writes nothing, says what writing over that change
// would undo, and the user chooses between reloading, keeping the edits and writing over it. A
// window holding unsaved edits asks before it closes.
//
// Rows come from files too. Import takes a CSV file whole; an iCalendar file's events are offered
// first in a dialog (calendar_import_dialog.h), each to tick, and New from Rules... offers holiday
// rules and years (rules_dialog.h). Whatever they add is added as an import adds it, a date listed
// already left out, as one step.
//
// The weekend of the table stands beneath the entry: a box to tick for each day of the week (Alt+K
// reaches the first day ticked). Ticking or unticking a day makes the weekend another, as one step
// of Undo and Redo like a change of the rows; the calendar draws and counts under it at once, and
// Save writes it with the rows. A weekend of all seven days, or of none, is refused with a beep and
// the reason on the status line, the box as it was.
//
// A missing table opens empty and Save makes it. A file that cannot be read as a days-off table
// opens nothing: the user is told why, once, and the form changes nothing until it is reopened.
//
// The calendar asks the work-day library, opened by name for each month it draws, for the figures
// of a snapshot of the rows as edited, so it shows what the table will mean once saved. Double-
// clicking a day (or Enter on it) opens the calculation form with that date calculated; that form
// counts from the table as saved, so with edits unsaved the user is asked first whether to save
// them or to calculate from the saved table.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "trellium/forms/common/form_buttons.h"
#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/forms/days_off/month_calendar.h"
#include "trellium/host/form.h"
#include "trellium/host/form_entry.h"
#include "trellium/library_handle.h"

namespace trellium::forms {

class RowEditor;
class FileActions;
class CalendarPane;

// The program's entry for the form: command "days-off", menu text "Days &Off Table".
host::FormEntry daysOffFormEntry();

class DaysOffForm : public host::Form {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = "Days-Off Table";

    // A button whose work is one of the form's own methods.
    class ActionButton final : public FormButton {
      public:
        ActionButton(QPushButton* widget, std::function<void()> action);
        void ButtonAction() override { action_(); }

      private:
        std::function<void()> action_;
    };

    explicit DaysOffForm(host::FormHost& host);
    ~DaysOffForm() override;

    void open() override;
    void close() override;
    // With unsaved edits: Save, Discard or Cancel. Save that fails keeps the window open.
    bool mayClose() override;

    // The buttons' work, which the buttons and their Alt keys do.
    void addRow();
    void changeRow();
    void deleteRows();
    void undo();
    void redo();
    // Writes the table, and shows how that went; true when it is written. When another program
    // has changed the table since it was read, asks whether to reload it, write over that change
    // (saying what that would undo) or keep the edits unsaved.
    bool save();
    // Asks for a file, then imports or exports it.
    void chooseImport();
    void chooseExport();
    // Adds the days off of a file to the rows, and shows how that went; true when added. A CSV
    // file gives all its days or none. An iCalendar file's events are offered first, each with
    // the days it gives, and the days of those the user keeps ticked are added at OK.
    bool importFrom(const QString& path);
    // "New from Rules...": offers the shipped holiday rules (or a rules file from disk) and the
    // years, and adds the days off they give, as an import adds them; true when added.
    bool newFromRules();
    // Writes the rows that name a day to a CSV file, and shows how that went; true when written.
    bool exportTo(const QString& path);

    // Shows the month in the calendar (within the years the date picture takes).
    void showMonth(MonthOfYear month);
    // Turns the calendar's page a month back or on; past the first or the last month the form
    // takes, says so instead.
    void turnPage(int months);
    // Opens the calculation form with the day calculated. It counts from the table as saved:
    // with unsaved edits, asks first whether to save them or calculate from the saved table.
    void calculate(Date day);

    // The table file and the library: by default DAYS-OFF.DB in the working directory and the
    // library beside the program; tests point them elsewhere.
    void setTablePath(std::filesystem::path path) { document_.setTablePath(std::move(path)); }
    void setLibraryLocation(LibraryLocation location);
    // The folder of the shipped holiday rules: by default the installation's.
    void setRulesFolder(std::filesystem::path folder);
    // The day the calendar marks as today; the system's date unless set.
    void setToday(Date today);

    // What the form holds, for a caller that looks on.
    const DaysOffDocument& document() const { return document_; }
    QTableView* rowsList() const { return rowsList_; }
    // The boxes of the weekend's days, Monday to Sunday.
    const std::array<QCheckBox*, 7>& weekendDays() const { return weekendDays_; }
    MonthCalendar* calendar() const { return calendar_; }
    // The status line's summary: rows, marked rows, unsaved edits.
    QString summary() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPhysical(host::KeyEvent& event) override;
    bool canDepart(QWidget* from, const QString& destination) override;
    void mouseEnter(QWidget* object) override;
    void mouseExit(QWidget* object) override;

  private:
    // The help of a field, which the status line shows while the pointer rests on it; "" for any
    // other object.
    QString helpOf(const QWidget* object) const;
    // The window's title and the list show whether anything is unsaved.
    void showUnsaved();
    // The parts of the form that its layout table does not make, and what they answer to.
    void setUpRowsList();
    void setUpCalendar();
    void setUpWeekend();
    void setUpButtons();
    // The boxes show the document's weekend.
    void showWeekend();
    // The user has ticked or unticked a day: the weekend the boxes then name becomes the table's,
    // or is refused.
    void weekendTicked();
    void setUpShortcuts();
    void connectEvents();

    // The document comes first: the helpers below listen to it, and go before it does.
    DaysOffDocument document_;
    QWidget* rowsBox_;
    QWidget* dateField_;
    QLineEdit* dateEdit_;
    QWidget* descriptionField_;
    QLineEdit* descriptionEdit_;
    QWidget* monthField_;
    QLineEdit* monthEdit_;
    QTableView* rowsList_;
    MonthCalendar* calendar_;
    std::array<QCheckBox*, 7> weekendDays_{};
    // The helpers, each listening to the document in this order: once the rows change, the list
    // chooses the row the change touched, then the calendar shows its month, then the form's
    // status line sums the rows up.
    std::unique_ptr<RowEditor> editor_;
    std::unique_ptr<CalendarPane> pane_;
    std::unique_ptr<FileActions> files_;
    std::vector<std::unique_ptr<FormButton>> buttons_;
    // The Alt key letters and what each one works.
    std::map<QChar, std::function<void()>> shortcuts_;
    std::optional<Date> today_;
};

}  // namespace trellium::forms
