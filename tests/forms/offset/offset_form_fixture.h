// The work-day offset form in a real window, driven as the user drives it.
#pragma once

#include <QComboBox>

#include "tests/support/form_test.h"
#include "trellium/forms/offset/offset_form.h"
#include "trellium/forms/offset/offset_texts.h"

namespace trellium::testing {

inline constexpr char kStart[] = "Page.StartDateField";
inline constexpr char kWorkDays[] = "Page.WorkDaysField";
inline constexpr char kRollBox[] = "Page.RollBox";
inline constexpr char kRuleText[] = "Page.RollBox.RuleText";
inline constexpr char kDue[] = "Page.DueDateField";
inline constexpr char kNotes[] = "Page.NotesBox";
inline constexpr char kNote[] = "Page.NotesBox.NoteText";
inline constexpr char kCalc[] = "Page.CalcButton";
inline constexpr char kDone[] = "Page.DoneButton";

class OffsetFormTest : public FormTest {
  protected:
    OffsetFormTest() : FormTest(forms::offsetFormEntry()) {}

    forms::OffsetForm& form() { return static_cast<forms::OffsetForm&>(window.form()); }
    QComboBox* rules() { return form().rollRules(); }
    QString due() { return value(kDue)->text(); }
    // The note as the user reads it: "" while the notes box is hidden.
    QString note() {
        return object(kNotes)->isVisible() ? static_cast<QLabel*>(object(kNote))->text()
                                           : QString();
    }

    // Chooses the rule as the user does: Alt+R into the list, then the arrow keys down from its
    // first line.
    void chooseRule(WorkDayRoll roll) {
        alt(Qt::Key_R);
        ASSERT_EQ(QApplication::focusWidget(), rules());
        QTest::keyClick(rules(), Qt::Key_Home);
        for (const forms::RollRuleText& rule : forms::kRollRuleTexts) {
            if (rule.roll == roll) {
                break;
            }
            QTest::keyClick(rules(), Qt::Key_Down);
        }
        ASSERT_EQ(form().roll(), roll);
    }

    // Types the start date and the number, and leaves the focus in the number.
    void fill(const QString& start, const QString& workDays) {
        type(kStart, start);
        type(kWorkDays, workDays);
    }
};

}  // namespace trellium::testing
