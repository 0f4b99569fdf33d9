/*
 * Hands each edit of a field to typing_ and turns its verdict into a QValidator state. Both
 * constructors end with a kind_ that typing_ works from: one copies a known kind, the other finds
 * or makes one for a bare picture. validate() asks the parent whether a paste is running, writes
 * the accepted text and cursor back, and emits notice() when there is something to tell.
 */
#include "trellium/forms/common/picture_validator.h"

#include <string>
#include <utility>

#include "trellium/entry/entry_rules.h"
#include "trellium/host/objects.h"

namespace trellium::forms {

namespace {

// The kind of entry whose picture it is; for a picture of no kind of the system's, one that says
// its incomplete-entry message of a paste it refuses, too.
entry::EntryKind kindOfPicture(const Picture& picture, const QString& incompleteMessage) {
    if (const entry::EntryKind* known = entry::entryKindOf(picture)) {
        return *known;
    }
    const std::string message = incompleteMessage.toStdString();
    // The kind keeps the picture's address, so the picture passed in must live as long as the kind
    // does.
    return {&picture, message, message, false};
}

}  // namespace

PictureValidator::PictureValidator(const entry::EntryKind& kind, QObject* parent)
    : QValidator(parent),
      ownPicture_(*kind.picture),
      kind_(kind),
      incompleteMessage_(QString::fromStdString(kind.incompleteMessage)),
      typing_(kind_) {}

PictureValidator::PictureValidator(Picture picture, QString incompleteMessage, QObject* parent)
    : QValidator(parent),
      ownPicture_(std::move(picture)),
      kind_(kindOfPicture(ownPicture_, incompleteMessage)),
      incompleteMessage_(std::move(incompleteMessage)),
      typing_(kind_) {}

QValidator::State PictureValidator::validate(QString& input, int& pos) const {
    const std::string text = input.toStdString();
    // Qt counts the cursor in UTF-16 units, the typing rules in UTF-8 bytes: after "é1" the
    // position 2 becomes 3.
    const auto cursor = static_cast<std::size_t>(input.left(pos).toUtf8().size());
    const entry::Typed typed =
        takingPaste() ? typing_.paste(text, cursor) : typing_.key(text, cursor);
    if (!typed.notice.empty()) {
        emit const_cast<PictureValidator*>(this)->notice(QString::fromStdString(typed.notice));
    }
    switch (typed.verdict) {
        case entry::Typed::Verdict::kRefused:
            // Leaves before input and pos are written, so a refused edit changes neither.
            return Invalid;
        case entry::Typed::Verdict::kBeginning:
        case entry::Typed::Verdict::kWhole:
            break;
    }
    input = QString::fromStdString(typed.text);
    pos = static_cast<int>(
        QString::fromUtf8(typed.text.data(), static_cast<qsizetype>(typed.cursor)).size());
    return typed.verdict == entry::Typed::Verdict::kWhole ? Acceptable : Intermediate;
}

bool PictureValidator::takingPaste() const {
    const auto* field = qobject_cast<const host::ValueArea*>(parent());
    return field != nullptr && field->takingPaste();
}

bool PictureValidator::mayLeave(const QString& text) const {
    return text.isEmpty() || kind_.picture->matches(text.toStdString());
}

PictureValidator* createDateValidator(QObject* parent) {
    return new PictureValidator(entry::dateEntry(), parent);
}

PictureValidator* createWorkDayNumberValidator(QObject* parent) {
    return new PictureValidator(entry::workDayNumberEntry(), parent);
}

PictureValidator* createMonthValidator(QObject* parent) {
    return new PictureValidator(entry::monthEntry(), parent);
}

}  // namespace trellium::forms
