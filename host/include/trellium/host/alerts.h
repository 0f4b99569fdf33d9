// How the program tells the user something at once: a modal box, or a beep. The window asks this
// service rather than doing it itself, so that the program shows real boxes and sounds the beep
// while a test records them instead.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace trellium::host {

// A stop box halts the user with the title it is given; the error box is the host's own, titled
// "Error".
enum class BoxKind { Stop, Error };

// A question for the user and the answers that may be given, one button each, in this order.
struct Question {
    QString title;
    QString text;
    QStringList answers;    // the buttons' texts, an ampersand before each one's shortcut
    int defaultAnswer = 0;  // the answer that Enter gives
    int escapeAnswer = 0;   // the answer that Escape, or closing the box, gives
};

class Alerts {
  public:
    virtual ~Alerts() = default;
    // Shows the box over parent and returns when the user has dismissed it.
    virtual void showBox(QWidget* parent, BoxKind kind, const QString& title,
                         const QString& text) = 0;
    virtual void beep() = 0;
    // Asks the question over parent and returns the index of the answer chosen. Alerts that
    // cannot ask give the escape answer, the one that leaves things as they are.
    virtual int ask(QWidget* parent, const Question& question) {
        (void)parent;
        return question.escapeAnswer;
    }
    // Lets the user choose a folder, starting in start; "" when the user chose none. Alerts that
    // cannot ask give "".
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& start) {
        (void)parent;
        (void)title;
        (void)start;
        return {};
    }
};

// The program's alerts: a QMessageBox with the text as plain text, and the system's beep. A text
// of many lines (every bad line of a file) shows its start, and the whole under Show Details.
class MessageBoxAlerts final : public Alerts {
  public:
    void showBox(QWidget* parent, BoxKind kind, const QString& title, const QString& text) override;
    void beep() override;
    int ask(QWidget* parent, const Question& question) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& start) override;
};

// The alerts that a window uses when it is given none of its own.
Alerts& messageBoxAlerts();

}  // namespace trellium::host
