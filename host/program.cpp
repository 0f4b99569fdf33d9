/*
 * Turns a command line into a running form window, with optional scripted input and a saved
 * picture. The application object comes first, then parsing, then the choice of form; the steps
 * run from a timer once the event loop has started. They act on widgets by sending them synthetic
 * Qt events directly, so no real pointer or keyboard takes part. The first failing step ends the
 * script, and its failure becomes the exit status.
 */
#include "program.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

namespace trellium::host {

namespace {

// Sends the keys of text to the window's focused widget, as typing would.
void typeText(QWidget* window, const QString& text) {
    for (const QChar c : text) {
        // Looked up again for each character, because a key may move the focus; the rest of the
        // text then goes to the new widget. With no focus widget the remaining characters are
        // dropped without an error.
        QWidget* target = window->focusWidget();
        if (target == nullptr) {
            return;
        }
        // The key code is 0 and the character travels only as the event's text, so a handler that
        // tests key() does not recognise it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

void click(QWidget* widget) {
    // The floating-point rectangle gives the true middle: 80 by 20 pixels yields (40, 10), where
    // QRect::center() would yield (39, 9).
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The buttons argument is the state after the event, hence NoButton here although the left
    // button caused it.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void hover(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    QEnterEvent enter(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &enter);
}

// Runs the scripted steps ("type:PATH=TEXT", "click:PATH", "hover:PATH") on the form, then
// writes a picture of the window when asked. Each step fails loudly on a path that names nothing.
bool runSteps(HostWindow& window, const QStringList& steps, const QString& screenshot) {
    for (const QString& step : steps) {
        // Only the first colon splits the step. With no colon, left(-1) and mid(0) both give the
        // whole step, and the colon test below rejects it.
        const qsizetype colon = step.indexOf(':');
        const QString verb = step.left(colon);
        QString argument = step.mid(colon + 1);
        QString text;
        if (verb == QStringLiteral("type")) {
            // The first equals sign ends the path, so "Page.A=x=y" types "x=y" into Page.A.
            const qsizetype equals = argument.indexOf('=');
            text = argument.mid(equals + 1);
            argument = argument.left(equals);
        }
        QWidget* object = window.form().object(argument);
        if (colon < 0 || object == nullptr) {
            std::fprintf(stderr, "trellium: no object %s\n", qPrintable(argument));
            return false;
        }
        if (verb == QStringLiteral("type")) {
            // typeText follows the window's focus and not this object, so the move must come
            // before the typing.
            window.form().moveTo(object);
            typeText(&window, text);
        } else if (verb == QStringLiteral("click")) {
            click(object);
        } else if (verb == QStringLiteral("hover")) {
            hover(object);
        } else {
            std::fprintf(stderr, "trellium: unknown step %s\n", qPrintable(step));
            return false;
        }
        // Lets events posted by this step run before the next step looks up its object.
        QApplication::processEvents();
    }
    if (!screenshot.isEmpty()) {
        QApplication::processEvents();
        if (!window.grab().save(screenshot)) {
            std::fprintf(stderr, "trellium: cannot write %s\n", qPrintable(screenshot));
            return false;
        }
    }
    return true;
}

// True when the command line asks for help, which needs no display.
bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h") ||
            arg == QStringLiteral("--help-all") || arg == QStringLiteral("-?")) {
            return true;
        }
    }
    return false;
}

}  // namespace

int runProgram(int argc, char** argv, const std::vector<FormEntry>& forms) {
    std::unique_ptr<QCoreApplication> app;
    // Decided before the parser exists, since the parser needs an application object and the kind
    // of that object depends on the answer.
    if (asksForHelp(argc, argv)) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        installFontSubstitutes();
    }
    QCoreApplication::setApplicationName(QStringLiteral("trellium"));

    QStringList names;
    for (const auto& entry : forms) {
        names << entry.command;
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Trellium, the work-day calculator for a Monday-to-Friday week.\n"
                       "Opens a form; the days-off table DAYS-OFF.DB is read from the working "
                       "directory.\nForms: %1 (the first is the default). The Forms menu opens "
                       "the others.")
            .arg(names.join(QStringLiteral(", "))));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("form"), QStringLiteral("The form to open."),
                                 QStringLiteral("[form]"));
    const QCommandLineOption step(
        QStringLiteral("step"),
        QStringLiteral("After opening, do one step: type:PATH=TEXT, click:PATH or hover:PATH, "
                       "PATH naming an object from the page (Page.UserInfoBox.DateField). "
                       "May be given more than once."),
        QStringLiteral("step"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("After the steps, save a picture of the window to FILE and quit."),
        QStringLiteral("FILE"));
    parser.addOption(step);
    parser.addOption(screenshot);
    // Prints the help or a parsing error and exits the process in those cases, so the code below
    // runs only after a successful parse.
    parser.process(*app);

    const QStringList positional = parser.positionalArguments();
    const FormEntry* chosen = forms.empty() ? nullptr : &forms.front();
    if (!positional.isEmpty()) {
        // A given name must match exactly; clearing the default keeps a misspelt name from opening
        // the first form.
        chosen = nullptr;
        for (const auto& entry : forms) {
            if (entry.command == positional.front()) {
                chosen = &entry;
            }
        }
    }
    if (chosen == nullptr || positional.size() > 1) {
        std::fprintf(stderr, "trellium: unknown form; choose one of: %s\n",
                     qPrintable(names.join(QStringLiteral(", "))));
        // Status 2 marks a bad choice of form, while a failed step gives 1.
        return 2;
    }

    // Declared after app and so destroyed before it, as Qt requires of widgets.
    HostWindow window(*chosen, forms);
    window.openForm();
    const QStringList steps = parser.values(step);
    const QString picture = parser.value(screenshot);
    if (!steps.isEmpty() || !picture.isEmpty()) {
        int result = 0;
        // A zero timer fires only inside exec(), where exit() takes effect; called earlier it
        // would do nothing. Capturing locals by reference holds because exec() returns before they
        // go out of scope.
        QTimer::singleShot(0, &window, [&] {
            result = runSteps(window, steps, picture) ? 0 : 1;
            // Steps that succeed without a picture leave the window open for the user.
            if (!picture.isEmpty() || result != 0) {
                QApplication::exit(result);
            }
        });
        const int code = QApplication::exec();
        return result != 0 ? result : code;
    }
    return QApplication::exec();
}

}  // namespace trellium::host
