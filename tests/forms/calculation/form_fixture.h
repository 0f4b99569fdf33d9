// The calculation form in a real window, driven as the user drives it.
#pragma once

#include <QLabel>

#include "tests/support/form_test.h"
#include "trellium/forms/calculation/calculation_form.h"

namespace trellium::testing {

class CalculationFormTest : public FormTest {
  protected:
    CalculationFormTest() : FormTest(forms::calculationFormEntry()) {}

    forms::CalculationForm& form() { return static_cast<forms::CalculationForm&>(window.form()); }
    QLineEdit* dateEdit() { return value("Page.UserInfoBox.DateField"); }
    QLineEdit* numberEdit() { return value("Page.UserInfoBox.WorkDayNumField"); }
    QString text(const char* path) { return qobject_cast<QLabel*>(object(path))->text(); }

    // Types into an input field as the user does: focus it, then the keys.
    void type(QLineEdit* edit, const QString& keys) {
        form().moveTo(host::objectOf(edit));
        QTest::keyClicks(edit, keys);
    }
    using FormTest::type;
};

}  // namespace trellium::testing
