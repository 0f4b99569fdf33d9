// What a person sees of the Days-Off form as built: its objects hold together, and every text
// shows whole, with a month's figures and a day's text shown.
#include <QLabel>

#include "tests/forms/days_off/days_off_form_fixture.h"
#include "tests/support/layout_checks.h"

namespace trellium::testing {
namespace {

// Nothing sticks out of its parent or lies over its neighbour, every text shows whole in the
// form's fonts, and every field and button can be seen and clicked. The list of rows and the
// month grid are widgets of their own within their boxes, and are not looked at here.
TEST_F(DaysOffFormTest, WhatAPersonSeesHoldsTogether) {
    openFormOn(kExampleRows);
    for (const char* path : {"Page.CalendarBox.MonthSummary", "Page.CalendarBox.DayText"}) {
        ASSERT_FALSE(qobject_cast<QLabel*>(object(path))->text().isEmpty()) << path;
    }
    expectWhatAPersonSeesHoldsTogether(window.form().page());
}

}  // namespace
}  // namespace trellium::testing
