#include "trellium/host/accessibility.h"

#include <QVariant>

namespace trellium::host {

namespace {

// Set on a text of the tree that labels an object: the object it names.
constexpr const char* kLabelsProperty = "labelsObject";

// The words of a text of the tree, as plain text, whatever markup shows them (an underlined
// letter).
QString wordsOf(const QLabel* text) {
    return text->property(kWordsProperty).toString();
}

// The widget that assistive technology meets for an object: a field's value area, a button.
QWidget* focusPart(QWidget* object) {
    if (kindOf(object) == Kind::Field) {
        return valueArea(object);
    }
    return object;
}

// The text child of an object (a labeled field's label, a button's label), or nullptr.
QLabel* labelOf(QWidget* object) {
    for (QObject* child : object->children()) {
        if (kindOf(child) == Kind::Text) {
            return qobject_cast<QLabel*>(child);
        }
    }
    return nullptr;
}

QLabel* siblingText(QWidget* object, const char* name) {
    QWidget* parent = object->parentWidget();
    for (QObject* child : parent->children()) {
        if (kindOf(child) == Kind::Text && child->objectName() == QString::fromUtf8(name)) {
            return qobject_cast<QLabel*>(child);
        }
    }
    return nullptr;
}

void label(QLabel* text, QWidget* named) {
    text->setProperty(kLabelsProperty, QVariant::fromValue<QObject*>(named));
    named->setAccessibleName(accessibleNameOf(wordsOf(text)));
}

// The row's object once it is built.
QWidget* builtObject(QWidget* page, const ObjectSpec& row) {
    if (*row.name == '\0') {
        return nullptr;
    }
    return findObject(page, QString::fromUtf8(row.parent) + '.' + row.name);
}

}  // namespace

QString accessibleNameOf(const QString& label) {
    QString words = label;
    words.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\n', ' ');
    words = words.simplified();
    qsizetype end = words.size();
    while (end > 0 && (words[end - 1] == '.' || words[end - 1] == ':' || words[end - 1] == ' ')) {
        --end;
    }
    return words.left(end);
}

void keepWords(QLabel* text, const QString& words) {
    text->setProperty(kWordsProperty, words);
}

void nameObjects(QWidget* page, const std::vector<ObjectSpec>& rows) {
    for (const ObjectSpec& row : rows) {
        if (row.kind != Kind::Field && row.kind != Kind::Button) {
            continue;
        }
        QWidget* object = builtObject(page, row);
        QWidget* part = object != nullptr ? focusPart(object) : nullptr;
        if (part == nullptr) {
            continue;
        }
        QLabel* text =
            row.labelledBy != nullptr ? siblingText(object, row.labelledBy) : labelOf(object);
        if (text != nullptr) {
            label(text, part);
        }
        if (!row.help.isEmpty()) {
            part->setAccessibleDescription(row.help);
        }
    }
}

void nameByBoxHeadings(QWidget* page) {
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        QWidget* box = widget->parentWidget();
        if (kindOf(widget) || widget->focusPolicy() == Qt::NoFocus || kindOf(box) != Kind::Box ||
            !widget->accessibleName().isEmpty()) {
            continue;
        }
        for (QObject* child : box->children()) {
            const auto* heading = qobject_cast<const TextObject*>(child);
            if (heading != nullptr && heading->frame() == Frame::Heading) {
                widget->setAccessibleName(accessibleNameOf(wordsOf(heading)));
                break;
            }
        }
    }
}

void setText(QLabel* text, const QString& words) {
    text->setText(words);
    text->setProperty(kWordsProperty, words);
    if (auto* named = qobject_cast<QWidget*>(text->property(kLabelsProperty).value<QObject*>())) {
        named->setAccessibleName(accessibleNameOf(words));
    }
}

}  // namespace trellium::host
