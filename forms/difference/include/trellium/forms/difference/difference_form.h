// The work-day difference form: a start date and an end date in, the signed count of work days
// after the start date up to and including the end date out.
//
// Calculate (or Alt+C) runs only once both dates are entered: CanCalculate is the gate, asked
// before the focus may arrive on the Calculate button and before any calculation. Each
// calculation opens the library by name, makes one call of WorkDayDiff, writes its answer into
// the count field and closes the library again; the focus then waits in the end date for the
// next end date. Done (or Alt+D) closes the form from any field, whatever the dates hold.
//
// A date field holds nothing or a whole date: the focus may leave it for anything but Done only
// then. The date picture lets every month have 31 days, so a date such as 2/30/1995 is caught
// when the calculation reads it: a stop box names it and the count field is left empty.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <optional>

#include "trellium/calendar/date.h"
#include "trellium/forms/common/form_buttons.h"
#include "trellium/host/form.h"
#include "trellium/host/form_entry.h"
#include "trellium/library_handle.h"

namespace trellium::forms {

// The program's entry for the form: command "difference", menu text "Work-Day &Difference".
host::FormEntry differenceFormEntry();

class DifferenceForm : public host::Form {
    Q_OBJECT

  public:
    static constexpr const char* kCaption =
        "Calculate the Number of Work days Between Any Two Dates";

    // The methods of the Calculate button.
    class CalcButton final : public CalculateButton {
      public:
        CalcButton(DifferenceForm& form, QPushButton* widget);
        // True when both dates are entered. Otherwise it beeps, says on the status line which
        // date is missing (the start date first), moves the focus to that field and gives false.
        bool CanCalculate() override;
        // One calculation through the library, opened for it alone.
        void ButtonAction() override;

      private:
        DifferenceForm& form_;
    };

    explicit DifferenceForm(host::FormHost& host);

    CalcButton& calcButton() { return calcButton_; }

    // The page and the grey strip to its right.
    QSize windowInnerSize() const override;

    // The form's own events.
    void open() override;
    void close() override;
    // The count came from the old folder's table: it goes, and the dates stay.
    bool workingFolderChanged() override;

    // The event methods are public so that a caller can raise them as the host would.
    void keyPhysical(host::KeyEvent& event) override;
    void mouseEnter(QWidget* object) override;
    void mouseExit(QWidget* object) override;
    bool canDepart(QWidget* from, const QString& destination) override;
    bool canArrive(QWidget* to) override;

    // Where the calculation opens the library; tests point it elsewhere.
    void setLibraryLocation(LibraryLocation location) { library_ = std::move(location); }

  private:
    // The date a date field holds, blank when the field is empty; nullopt when its text names
    // no day, which the user has then been told.
    std::optional<Date> readDate(QWidget* field);

    QWidget* startDateField_;
    QLineEdit* startDateEdit_;
    QWidget* endDateField_;
    QLineEdit* endDateEdit_;
    QLineEdit* countEdit_;
    CalcButton calcButton_;
    DoneButton doneButton_;
    LibraryLocation library_;
};

}  // namespace trellium::forms
