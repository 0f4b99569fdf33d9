// The work-day offset form, the due-date form: a start date, a signed number of work days and a
// roll rule in, the date that many work days after the start (before it, for a negative number)
// out, with its weekday, and a note where the start is a day off.
//
// The roll rule says what becomes of a start that is a day off before the work days are counted
// (trellium/work_day_roll.h); the list offers the six rules with a line each on what they do, the
// spreadsheet's WORKDAY first and chosen at first, and beneath the list stands what the chosen one
// does. Calculate (or Alt+C, or Enter in an entry) runs only once the start date and the number
// are entered: CanCalculate is the gate, asked before the focus may arrive on Calculate and before
// any calculation. Each calculation opens the library by name, takes one snapshot of the days-off
// table, asks WorkDayOffset for the date and, where the start is a day off, what the day is and
// where the rule moves it, and closes the library again; the focus then waits in the number of work
// days for the next number. An answer that the library refuses (outside 1/1/1900 to the table's
// last day, or a day off under raise) comes with the library's own box and leaves the due date
// empty. Done (or Alt+D) closes the form from any field, whatever the entries hold.
//
// An entry field holds nothing or a whole entry: the focus may leave it for anything but Done only
// then. The due date and the note belong to the entries they were made from: a change of any entry,
// the rule included, takes them away. Alt+S, Alt+N and Alt+R put the focus in the start date, the
// number and the list.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "trellium/calendar/date.h"
#include "trellium/forms/common/form_buttons.h"
#include "trellium/host/form.h"
#include "trellium/host/form_entry.h"
#include "trellium/library_handle.h"
#include "trellium/work_day_roll.h"

namespace trellium::forms {

// The program's entry for the form: command "offset", menu text "Work-Day Off&set".
host::FormEntry offsetFormEntry();

class OffsetForm : public host::Form {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = "Calculate the Date Some Work Days Away";

    // The methods of the Calculate button.
    class CalcButton final : public CalculateButton {
      public:
        CalcButton(OffsetForm& form, QPushButton* widget);
        // True when the start date and the number of work days are entered, each whole.
        // Otherwise it beeps, says on the status line what is missing or half entered (the start
        // date first), moves the focus there and gives false.
        bool CanCalculate() override;
        // One calculation through the library, opened for it alone.
        void ButtonAction() override;

      private:
        OffsetForm& form_;
    };

    explicit OffsetForm(host::FormHost& host);

    CalcButton& calcButton() { return calcButton_; }
    // The list of roll rules, set into its box.
    QComboBox* rollRules() const { return rollRules_; }
    // The rule chosen in the list.
    WorkDayRoll roll() const;
    // Chooses the rule in the list, as the user does.
    void chooseRoll(WorkDayRoll roll);

    // The form's own events.
    void open() override;
    void close() override;
    // The due date came from the old folder's table: it goes, and the entries stay.
    bool workingFolderChanged() override;

    // The event methods are public so that a caller can raise them as the host would.
    void keyPhysical(host::KeyEvent& event) override;
    void mouseEnter(QWidget* object) override;
    void mouseExit(QWidget* object) override;
    bool canDepart(QWidget* from, const QString& destination) override;
    bool canArrive(QWidget* to) override;

    // Where the calculation opens the library; tests point it elsewhere.
    void setLibraryLocation(LibraryLocation location) { library_ = std::move(location); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpRollRules();
    // Takes the due date and the note away, when anything of them shows.
    void clearAnswer();
    void showNote(const QString& note);
    // The help of an object, which the status line shows while the pointer rests on it; "" for
    // any other object.
    QString helpOf(const QWidget* object) const;

    QWidget* startDateField_;
    QLineEdit* startDateEdit_;
    QWidget* workDaysField_;
    QLineEdit* workDaysEdit_;
    QWidget* rollBox_;
    QLabel* ruleText_;
    QComboBox* rollRules_;
    QLineEdit* dueDateEdit_;
    QWidget* notesBox_;
    QLabel* noteText_;
    CalcButton calcButton_;
    DoneButton doneButton_;
    LibraryLocation library_;
};

}  // namespace trellium::forms
