// The buttons of a form as objects with their custom methods. Each button's work lives in its
// ButtonAction; its pushButton event (a click, or Space while it has the focus) and its Alt
// shortcut both only call that method, so a push and its shortcut do exactly the same thing.
// Calculate also has CanCalculate, the gate in front of its work: every way of calculating asks
// it once, first.
#pragma once

#include <QMetaObject>
#include <QPushButton>
#include <vector>

#include "trellium/host/form.h"
#include "trellium/host/form_host.h"

namespace trellium::forms {

class FormButton {
  public:
    // Pushing widget runs ButtonAction.
    explicit FormButton(QPushButton* widget);
    virtual ~FormButton();
    FormButton(const FormButton&) = delete;
    FormButton& operator=(const FormButton&) = delete;

    QPushButton* widget() const { return widget_; }
    virtual void ButtonAction() = 0;

  protected:
    // What a push of the widget does: ButtonAction, unless the button puts a gate in front of it.
    virtual void pushed() { ButtonAction(); }

  private:
    QPushButton* widget_;
    QMetaObject::Connection pushed_;
};

// ButtonAction is the calculation itself; calculate() is the way to it that a push, the keys and
// a form calculating on its own all take.
class CalculateButton : public FormButton {
  public:
    using FormButton::FormButton;
    // True when the calculation may run. False when it may not; the user has then been told why
    // and the focus placed where the missing part goes.
    virtual bool CanCalculate() = 0;
    // Asks CanCalculate and, when it lets the calculation through, runs ButtonAction. False when
    // the gate refused.
    bool calculate();

  protected:
    void pushed() override { calculate(); }
};

// Done closes the form, whatever its fields hold.
class DoneButton final : public FormButton {
  public:
    DoneButton(host::FormHost& host, QPushButton* widget);
    void ButtonAction() override;

  private:
    host::FormHost& host_;
};

// Paints the button's face in the grey of the page, on which the button's label stands, so that
// the label reads as the face itself.
void matchFaceToPage(QPushButton* button, const QWidget* page);

// The keys that a form answers before the host sees them. Alt+C calculates through Calculate's
// gate; when the gate refuses, the key goes no further. Enter in
// one of the input fields does the same as Alt+C. Alt+D runs Done. Other keys, and keys without
// Alt, are left to the host.
void answerShortcuts(host::KeyEvent& event, CalculateButton& calculate, DoneButton& done,
                     const std::vector<QWidget*>& inputFields);

}  // namespace trellium::forms
