#include "trellium/host/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

namespace trellium::host {

// The drawing surface of a form. It takes Tab and Shift+Tab from every object inside it, so that
// they go through the form's focus gate.
class Page : public QWidget {
  public:
    explicit Page(Form& form) : form_(form) {}

  protected:
    bool focusNextPrevChild(bool next) override { return form_.tabFrom(next); }

  private:
    Form& form_;
};

namespace {

// The widget that takes the focus when the object is chosen: a labeled field's value area.
QWidget* focusTarget(QWidget* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (kindOf(object) == Kind::Field) {
        if (QLineEdit* edit = valueArea(object)) {
            return edit;
        }
    }
    return object;
}

// Set on the objects that a click gives the focus to, through the form's gate.
constexpr const char* kClickFocusProperty = "takesClickFocus";

QString keyText(const QKeyEvent& key) {
    if (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
        return QString(QChar('A' + (key.key() - Qt::Key_A)));
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return QStringLiteral("Enter");
    }
    return QKeySequence(key.key()).toString();
}

}  // namespace

Form::Form(FormHost& host, const std::vector<ObjectSpec>& rows)
    : host_(host), page_(new Page(*this)) {
    build(rows);
}

Form::~Form() {
    delete page_;
}

QWidget* Form::page() const {
    return page_;
}

QWidget* Form::object(const QString& path) const {
    return findObject(page_, path);
}

std::string Form::unresolved(const QString& path, const char* wanted, const QWidget* found) {
    std::string what = "the form has no object " + path.toStdString() + " of the kind " + wanted;
    if (found != nullptr) {
        what += std::string(" (it is a ") + found->metaObject()->className() + ")";
    }
    return what;
}

QLineEdit* Form::resolveValueArea(const QString& path) const {
    QWidget* field = object(path);
    QLineEdit* edit = kindOf(field) == Kind::Field ? valueArea(field) : nullptr;
    if (edit == nullptr) {
        throw LayoutError(unresolved(path, "Field", field));
    }
    return edit;
}

void Form::build(const std::vector<ObjectSpec>& rows) {
    buildTree(page_, rows);
    for (QWidget* widget : page_->findChildren<QWidget*>()) {
        if (kindOf(widget)) {
            widget->installEventFilter(this);
            // Qt gives a clicked widget the focus before any event filter sees the click, which
            // would let a click past canDepart and canArrive. So the form takes clicks into its
            // own hands: Qt sees no click focus, and the filter moves the focus through the gate.
            if ((widget->focusPolicy() & Qt::ClickFocus) != 0) {
                widget->setFocusPolicy(
                    static_cast<Qt::FocusPolicy>(widget->focusPolicy() & ~Qt::ClickFocus));
                widget->setProperty(kClickFocusProperty, true);
            }
        }
    }
}

void Form::edit(const std::vector<QWidget*>& inputFields) {
    for (QWidget* field : inputFields) {
        if (QLineEdit* edit = valueArea(field)) {
            edit->setReadOnly(false);
        }
    }
    if (!inputFields.empty()) {
        if (QWidget* first = focusTarget(inputFields.front())) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
}

bool Form::moveTo(QWidget* object) {
    return requestFocus(focusTarget(object), Qt::OtherFocusReason);
}

bool Form::requestFocus(QWidget* target, Qt::FocusReason reason) {
    if (target == nullptr || target->focusPolicy() == Qt::NoFocus || !target->isEnabled() ||
        !page_->isAncestorOf(target)) {
        return false;
    }
    // The object that holds the form's focus, even while the keyboard is away from the page (in
    // the menu bar, in another window).
    QWidget* current = page_->focusWidget();
    if (current != nullptr && !page_->isAncestorOf(current)) {
        current = nullptr;
    }
    // Coming back to the object that holds the focus is no move, and nothing may refuse it.
    if (current == target) {
        target->setFocus(reason);
        return true;
    }
    QWidget* destination = objectOf(target);
    const bool allowed =
        (current == nullptr || canDepart(objectOf(current), destination->objectName())) &&
        canArrive(destination);
    if (!allowed) {
        // The focus stays, and so must the keyboard: where it had left the page (for the menu
        // bar, after Escape), it comes back, so that the field that keeps the focus takes
        // typing. A gate that moved the focus itself has put the keyboard where it belongs.
        const QWidget* keyboard = QApplication::focusWidget();
        const bool keyboardAway = keyboard == nullptr || !page_->isAncestorOf(keyboard);
        QWidget* holder = page_->focusWidget();
        if (keyboardAway && holder != nullptr && page_->isAncestorOf(holder) &&
            holder->window()->isActiveWindow()) {
            holder->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    target->setFocus(reason);
    return true;
}

bool Form::tabFrom(bool forward) {
    QWidget* start = page_->focusWidget() != nullptr ? page_->focusWidget() : page_.data();
    QWidget* candidate = start;
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate != nullptr && candidate != start && page_->isAncestorOf(candidate) &&
            (candidate->focusPolicy() & Qt::TabFocus) != 0 && candidate->isVisibleTo(page_) &&
            candidate->isEnabled()) {
            requestFocus(candidate, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != nullptr && candidate != start);
    return true;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            // A key that the focused object passes on reaches its parents too; the pre-filter sees
            // each key press once, in the object that has the focus.
            if (widget != page_->focusWidget()) {
                return false;
            }
            const auto* key = static_cast<QKeyEvent*>(event);
            KeyEvent keyEvent((key->modifiers() & Qt::AltModifier) != 0, keyText(*key),
                              objectOf(widget));
            keyPhysical(keyEvent);
            return keyEvent.isDefaultDisabled();
        }
        case QEvent::Enter:
            if (kindOf(widget) != Kind::EditRegion) {
                mouseEnter(widget);
            }
            return false;
        case QEvent::Leave:
            if (kindOf(widget) != Kind::EditRegion) {
                mouseExit(widget);
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton ||
                !widget->property(kClickFocusProperty).toBool() ||
                widget == QApplication::focusWidget()) {
                return false;
            }
            // A click that may not move the focus does nothing at all, so a refused button is
            // not pushed either.
            return !requestFocus(widget, Qt::MouseFocusReason);
        }
        default:
            return false;
    }
}

}  // namespace trellium::host
