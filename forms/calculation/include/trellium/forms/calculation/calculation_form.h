// The work-day calculation form: a date and an optional work-day number in, the work-day
// figures of the date out.
//
// The date field keeps the focus until a date is entered, except towards Done. Calculate (or
// Alt+C) runs the procedure Trellium, which empties the eight result fields, asks the library for
// the figures and shows them with their notes; it runs even while the date is blank, and then
// tells the user that a date is needed. A field that holds only the beginning of an entry is
// never calculated with: the user is told what is missing instead. The figures and notes of a
// calculation stand only beside the entries they were made from: a change of either entry, or a
// run that ends early, takes them away. Done (or Alt+D) closes the form from anywhere.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

#include "trellium/calculation/result_fields.h"
#include "trellium/forms/common/form_buttons.h"
#include "trellium/host/form.h"
#include "trellium/host/form_entry.h"
#include "trellium/library_handle.h"

namespace trellium::forms {

// The form's object tree, in drawing order.
const std::vector<host::ObjectSpec>& calculationFormLayout();

// What the status line says while the pointer rests on Calculate.
inline constexpr const char* kCalcButtonHelp =
    "Calculate and display the Work-Day number of the given date.";

class CalculationForm : public host::Form {
    Q_OBJECT

  public:
    // The methods of the Calculate button.
    class CalcButton final : public CalculateButton {
      public:
        CalcButton(CalculationForm& form, QPushButton* widget);
        // True unless an input field holds only the beginning of an entry; then the user hears a
        // beep, reads the field's incomplete-entry message and finds the focus in that field.
        bool CanCalculate() override;
        // The calculation, through the procedure Trellium, once CanCalculate lets it run. A run
        // with the date blank ends with a beep, "Must enter date." and the focus in the date.
        void ButtonAction() override;

      private:
        CalculationForm& form_;
    };

    explicit CalculationForm(host::FormHost& host);

    void open() override;
    void close() override;
    QSize windowInnerSize() const override;
    // A date handed over by another form (M/D/YYYY): it goes into the date field, the work-day
    // number is emptied, and the date is calculated as if Calculate had been pushed.
    bool openWith(const QString& argument) override;
    // The figures came from the old folder's table: they go, and the entries stay.
    bool workingFolderChanged() override;

    // One whole calculation, the work of Calculate and Alt+C: shows the wait pointer and
    // "Calculating.  Please wait ..." (which stays on the status line), empties the eight result
    // fields, has calculation::calculate read the entries and ask the library for the figures,
    // and shows the figures, the notes and the first result's label in one screen update. A run
    // that ends early (no library, no days-off table, a date that names no day) leaves the
    // result fields empty and hides the notes of the run before; the label stays as it was. The
    // pointer comes back as an arrow, and the first result field read-only, whichever way the
    // run ends.
    void Trellium();

    // Where the calculation opens the library; tests point it elsewhere.
    void setLibraryLocation(LibraryLocation location) { library_ = std::move(location); }

  protected:
    void keyPhysical(host::KeyEvent& event) override;
    void mouseEnter(QWidget* object) override;
    void mouseExit(QWidget* object) override;
    bool canDepart(QWidget* from, const QString& destination) override;

  private:
    QWidget* bubbleOf(QWidget* object) const;
    // Empties the eight result fields and hides the notes, when anything of them shows.
    void clearFigures();
    void hideNotes();

    QWidget* dateField_;
    QLineEdit* dateEdit_;
    QWidget* workDayNumField_;
    QLineEdit* workDayNumEdit_;
    QWidget* thisDateField_;
    // In the order of calculation::kResultFields.
    std::array<QLineEdit*, calculation::kResultFieldCount> resultEdits_;
    QLabel* thisDateLabel_;
    QWidget* notesBox_;
    QLabel* messageBox_;
    QWidget* dateBubble_;
    QWidget* workDayNumBubble_;
    QWidget* thisDateBubble_;
    CalcButton calcButton_;
    DoneButton doneButton_;
    LibraryLocation library_;
};

// The entry by which the program opens the form.
host::FormEntry calculationFormEntry();

}  // namespace trellium::forms
