/*
 * Builds widgets that the dialogs share, each created under the caller's widget, which then owns
 * it.
 */
#include "dialog_parts.h"

#include <QDialogButtonBox>

namespace trellium::forms {

QLabel* wrappingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    // Left to itself, QLabel guesses the format, and a text holding tags could be drawn as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

DialogButtons okCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return {buttons, buttons->button(QDialogButtonBox::Ok),
            buttons->button(QDialogButtonBox::Cancel)};
}

}  // namespace trellium::forms
