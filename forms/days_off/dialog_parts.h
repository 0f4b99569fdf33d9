// What the Days-Off form's dialogs are made of alike: a line of text that wraps, shown as the
// characters it holds, and the OK and Cancel buttons that end a dialog.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace trellium::forms {

// A text that wraps at the dialog's width, shown as plain text.
QLabel* wrappingLabel(QWidget* parent);

// OK (Enter) and Cancel (Escape) in the dialog's own place for them, which accept and reject it;
// added to the layout by the caller. Gives the OK button, whose being enabled the dialog decides.
struct DialogButtons {
    QWidget* box;
    QPushButton* ok;
    QPushButton* cancel;
};
DialogButtons okCancelButtons(QDialog& dialog);

}  // namespace trellium::forms
