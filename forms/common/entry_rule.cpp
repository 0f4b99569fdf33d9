/*
 * Ties input fields to their entry pictures and turns what a field holds into a verdict or a date.
 * The picture is found again through the field's own validator, so the checks need holdToPicture
 * to have run first; a field without a picture passes as whole. Messages go through the host, and
 * reading a date asks the field rule before it looks at the calendar.
 */
#include "trellium/forms/common/entry_rule.h"

#include "trellium/entry/entry_rules.h"
#include "trellium/forms/common/picture_validator.h"
#include "trellium/library.h"

namespace trellium::forms {

namespace {

// Null for no field, no validator, or a validator of another class.
const PictureValidator* pictureOf(const QLineEdit* edit) {
    return edit != nullptr ? qobject_cast<const PictureValidator*>(edit->validator()) : nullptr;
}

}  // namespace

void holdToPicture(host::FormHost& host, QLineEdit* edit, PictureValidator* picture) {
    edit->setValidator(picture);
    // The field is the context object, so the connection ends with it; host is held by reference
    // and must outlive the field.
    QObject::connect(picture, &PictureValidator::notice, edit, [&host](const QString& message) {
        host.beep();
        host.message(message);
    });
}

void withdrawOnEdit(host::FormHost& host, const std::vector<QLineEdit*>& edits,
                    const QStringList& prompts) {
    for (QLineEdit* edit : edits) {
        // textEdited comes only from the user's edits, so a setText by the program withdraws
        // nothing.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [&host, prompts] {
            for (const QString& prompt : prompts) {
                host.withdrawMessage(prompt);
            }
        });
    }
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
    // pictureOf cannot be null here, since holdsWholeEntry is true for a field without a picture.
    host.message(pictureOf(edit)->incompleteMessage());
    return false;
}

std::optional<Date> readEnteredDate(host::FormHost& host, const QLineEdit* edit,
                                    const std::function<void()>& beforeStop) {
    if (!warnUnlessWhole(host, edit)) {
        return std::nullopt;
    }
    const std::string text = edit->text().toStdString();
    const entry::DateEntry read = entry::readDateEntry(text);
    if (read.state == entry::DateEntry::State::kDate) {
        return read.date;
    }
    // Runs before the stop box, so stale figures are gone while the user reads it.
    if (beforeStop) {
        beforeStop();
    }
    host.msgStop(kOops, entry::notACalendarDate(text));
    return std::nullopt;
}

}  // namespace trellium::forms
