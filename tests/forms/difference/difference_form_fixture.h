// The difference form in a real window, driven as the user drives it.
#pragma once

#include "tests/support/form_test.h"
#include "trellium/forms/difference/difference_form.h"

namespace trellium::testing {

inline constexpr char kStart[] = "Page.StartDateField";
inline constexpr char kEnd[] = "Page.EndDateField";
inline constexpr char kCount[] = "Page.ElapsedWorkDayCountField";
inline constexpr char kCalc[] = "Page.CalcButton";
inline constexpr char kDone[] = "Page.DoneButton";

class DifferenceFormTest : public FormTest {
  protected:
    DifferenceFormTest() : FormTest(forms::differenceFormEntry()) {}

    forms::DifferenceForm& form() { return static_cast<forms::DifferenceForm&>(window.form()); }
    QString count() { return value(kCount)->text(); }

    // Types both dates and leaves the focus in the end date.
    void enterDates(const QString& start, const QString& end) {
        type(kStart, start);
        type(kEnd, end);
    }
};

}  // namespace trellium::testing
