/*
 * Routes clicks and shortcut keys to the buttons' actions. A click reaches the virtual pushed(),
 * which for Calculate passes through calculate() and its gate; the Alt keys and Enter join at the
 * same methods.
 */
#include "trellium/forms/common/form_buttons.h"

#include <algorithm>

namespace trellium::forms {

// The lambda calls pushed() at click time, when the derived object is complete, so overrides are
// reached.
FormButton::FormButton(QPushButton* widget)
    : widget_(widget),
      pushed_(QObject::connect(widget, &QPushButton::clicked, widget, [this] { pushed(); })) {}

// The connection's context is the widget, which may outlive this object; without the disconnect a
// later click would use a dangling this.
FormButton::~FormButton() {
    QObject::disconnect(pushed_);
}

DoneButton::DoneButton(host::FormHost& host, QPushButton* widget)
    : FormButton(widget), host_(host) {}

bool CalculateButton::calculate() {
    if (!CanCalculate()) {
        return false;
    }
    ButtonAction();
    return true;
}

void DoneButton::ButtonAction() {
    host_.closeForm();
}

void matchFaceToPage(QPushButton* button, const QWidget* page) {
    // Works on a copy of the palette, so the button's other colours stay.
    QPalette colours = button->palette();
    colours.setColor(QPalette::Button, page->palette().color(QPalette::Window));
    button->setPalette(colours);
}

void answerShortcuts(host::KeyEvent& event, CalculateButton& calculate, DoneButton& done,
                     const std::vector<QWidget*>& inputFields) {
    const bool enterInInput =
        !event.isAltKeyDown() && event.vChar() == QStringLiteral("Enter") &&
        std::find(inputFields.begin(), inputFields.end(), event.object()) != inputFields.end();
    if (enterInInput || (event.isAltKeyDown() && event.vChar() == QStringLiteral("C"))) {
        if (!calculate.calculate()) {
            // The gate has warned the user and placed the focus; the key must not act as well.
            event.disableDefault();
        }
    } else if (event.isAltKeyDown() && event.vChar() == QStringLiteral("D")) {
        done.ButtonAction();
    }
}

}  // namespace trellium::forms
