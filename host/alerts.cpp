#include "alerts.h"

#include <QApplication>
#include <QMessageBox>

namespace trellium::host {

void MessageBoxAlerts::showBox(QWidget* parent, BoxKind kind, const QString& title,
                               const QString& text) {
    // A box waits for the user, so the pointer over it must not stay a wait pointer.
    const bool overridden = QApplication::overrideCursor() != nullptr;
    if (overridden) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    QMessageBox box(kind == BoxKind::Stop ? QMessageBox::Critical : QMessageBox::Warning, title,
                    text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    if (overridden) {
        QApplication::restoreOverrideCursor();
    }
}

void MessageBoxAlerts::beep() {
    QApplication::beep();
}

Alerts& messageBoxAlerts() {
    static MessageBoxAlerts alerts;
    return alerts;
}

}  // namespace trellium::host
