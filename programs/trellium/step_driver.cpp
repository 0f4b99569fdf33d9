/*
 * Plays steps on an open window by sending Qt events straight to its widgets, one step after the
 * other. runSteps splits a step into verb, path and text, looks the object up in the form, and
 * hands it to typeText, click or hover. The first failure stops the run: what earlier steps did
 * stays, and no picture is taken.
 */
#include "step_driver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdio>

#include "trellium/host/objects.h"

namespace trellium::programs {

namespace {

// Sends the keys of text to the window's focused widget, as typing would.
void typeText(QWidget* window, const QString& text) {
    for (const QChar c : text) {
        // Asked again for each character, because a key may move the focus; the rest of the text
        // then goes to the new widget.
        QWidget* target = window->focusWidget();
        if (target == nullptr) {
            return;
        }
        // The key code is 0, so the character reaches the widget only as the event's text.
        // sendEvent delivers at once and takes no ownership, which lets the events live on the
        // stack.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void click(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The buttons are those still down after the event: the left one for the press, none for the
    // release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Sends the enter event alone; the system's pointer stays where it is.
void hover(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    QEnterEvent enter(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &enter);
}

}  // namespace

bool runSteps(host::HostWindow& window, const QStringList& steps, const QString& screenshot) {
    for (const QString& step : steps) {
        // The first colon and the first equals sign split the step, so TEXT may hold more of both:
        // "type:Page.A=x=1:2" types "x=1:2" into Page.A.
        const qsizetype colon = step.indexOf(':');
        const QString verb = step.left(colon);
        QString argument = step.mid(colon + 1);
        QString text;
        if (verb == QStringLiteral("type")) {
            const qsizetype equals = argument.indexOf('=');
            text = argument.mid(equals + 1);
            argument = argument.left(equals);
        }
        QWidget* object = window.form().object(argument);
        // Without a colon, left(-1) and mid(0) both give the whole step, and the message then
        // shows it.
        if (colon < 0 || object == nullptr) {
            std::fprintf(stderr, "trellium: no object %s\n", qPrintable(argument));
            return false;
        }
        if (verb == QStringLiteral("type")) {
            // The focus has to move first, as typeText writes to whichever widget holds it.
            window.form().moveTo(object);
            typeText(&window, text);
        } else if (verb == QStringLiteral("click")) {
            // A field is clicked where its value is, as a user clicks it.
            QWidget* target = object;
            if (host::kindOf(object) == host::Kind::Field && host::valueArea(object) != nullptr) {
                target = host::valueArea(object);
            }
            click(target);
        } else if (verb == QStringLiteral("hover")) {
            hover(object);
        } else {
            std::fprintf(stderr, "trellium: unknown step %s\n", qPrintable(step));
            return false;
        }
        // Lets queued events run, so that the next step finds the form as this one left it.
        QApplication::processEvents();
    }
    if (!screenshot.isEmpty()) {
        QApplication::processEvents();
        // Qt takes the picture's format from the file name's suffix.
        if (!window.grab().save(screenshot)) {
            std::fprintf(stderr, "trellium: cannot write %s\n", qPrintable(screenshot));
            return false;
        }
    }
    return true;
}

}  // namespace trellium::programs
