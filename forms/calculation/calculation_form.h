// The work-day calculation form: a date and an optional work-day number in, the work-day
// figures of the date out.
#pragma once

#include <string>
#include <vector>

#include "form.h"
#include "host_window.h"
#include "trellium/library_handle.h"

namespace trellium::forms {

class PictureValidator;

// The form's object tree, in drawing order.
const std::vector<host::ObjectSpec>& calculationFormLayout();

class CalculationForm : public host::Form {
    Q_OBJECT

  public:
    explicit CalculationForm(host::FormHost& host);

    void open() override;
    void close() override;
    QSize windowInnerSize() const override;

    // The buttons' work, which a push and its Alt shortcut share.
    void calcButtonAction();
    void doneButtonAction();

    // The calculation procedure: reads the inputs, runs the calculation, shows its results.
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
    void setResultsReadOnly(bool readOnly);

    QWidget* dateField_;
    QWidget* workDayNumField_;
    QWidget* thisDateField_;
    LibraryLocation library_;
};

// The entry by which the program opens the form.
host::FormEntry calculationFormEntry();

}  // namespace trellium::forms
