#include "entry_rule.h"

#include "picture_validator.h"

namespace trellium::forms {

namespace {

const PictureValidator* pictureOf(const QLineEdit* edit) {
    return edit != nullptr ? qobject_cast<const PictureValidator*>(edit->validator()) : nullptr;
}

}  // namespace

void holdToPicture(host::FormHost& host, QLineEdit* edit, PictureValidator* picture) {
    edit->setValidator(picture);
    QObject::connect(picture, &PictureValidator::pasteRefused, edit,
                     [&host](const QString& message) {
                         host.beep();
                         host.message(message);
                     });
}

bool holdsWholeEntry(const QLineEdit* edit) {
    const PictureValidator* picture = pictureOf(edit);
    return picture == nullptr || picture->mayLeave(edit->text());
}

bool warnUnlessWhole(host::FormHost& host, const QLineEdit* edit) {
    if (holdsWholeEntry(edit)) {
        return true;
    }
    host.beep();
    host.message(pictureOf(edit)->incompleteMessage());
    return false;
}

}  // namespace trellium::forms
