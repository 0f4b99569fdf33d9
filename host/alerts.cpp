#include "trellium/host/alerts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace trellium::host {

namespace {

// A box taller than the screen would hide its own button. A text longer than this shows its first
// lines, and the whole of it, to scroll through, under Show Details.
constexpr qsizetype kLinesShown = 20;

void setBoxText(QMessageBox& box, const QString& text) {
    const QStringList lines = text.split('\n');
    if (lines.size() <= kLinesShown) {
        box.setText(text);
        return;
    }
    box.setText(lines.mid(0, kLinesShown).join('\n') +
                QStringLiteral("\n... and %1 more lines: Show Details lists the whole text.")
                    .arg(lines.size() - kLinesShown));
    box.setDetailedText(text);
}

// A box waits for the user, so the pointer over it must not stay a wait pointer: while the box
// stands, a pointer the program has put up gives way to the arrow, and comes back after it.
class ArrowWhileAsking {
  public:
    ArrowWhileAsking() : overridden_(QApplication::overrideCursor() != nullptr) {
        if (overridden_) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~ArrowWhileAsking() {
        if (overridden_) {
            QApplication::restoreOverrideCursor();
        }
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

  private:
    bool overridden_;
};

}  // namespace

void MessageBoxAlerts::showBox(QWidget* parent, BoxKind kind, const QString& title,
                               const QString& text) {
    const ArrowWhileAsking arrow;
    QMessageBox box(kind == BoxKind::Stop ? QMessageBox::Critical : QMessageBox::Warning, title,
                    QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    setBoxText(box, text);
    box.exec();
}

void MessageBoxAlerts::beep() {
    QApplication::beep();
}

int MessageBoxAlerts::ask(QWidget* parent, const Question& question) {
    const ArrowWhileAsking arrow;
    QMessageBox box(QMessageBox::Question, question.title, question.text, QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QList<QAbstractButton*> buttons;
    for (const QString& answer : question.answers) {
        buttons << box.addButton(answer, QMessageBox::AcceptRole);
    }
    if (question.defaultAnswer >= 0 && question.defaultAnswer < buttons.size()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[question.defaultAnswer]));
    }
    if (question.escapeAnswer >= 0 && question.escapeAnswer < buttons.size()) {
        box.setEscapeButton(buttons[question.escapeAnswer]);
    }
    box.exec();
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    return chosen >= 0 ? static_cast<int>(chosen) : question.escapeAnswer;
}

QString MessageBoxAlerts::chooseFolder(QWidget* parent, const QString& title,
                                       const QString& start) {
    const ArrowWhileAsking arrow;
    return QFileDialog::getExistingDirectory(parent, title, start);
}

Alerts& messageBoxAlerts() {
    static MessageBoxAlerts alerts;
    return alerts;
}

}  // namespace trellium::host
