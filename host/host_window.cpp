#include "trellium/host/host_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QStatusBar>

#include "trellium/gui/utf8_text.h"
#include "trellium/host/accessibility.h"
#include "trellium/host/working_folder.h"

namespace trellium::host {

using gui::fromUtf8;

HostWindow::HostWindow(const FormEntry& entry, Alerts& alerts, Desktop* desktop)
    : entry_(entry), alerts_(alerts), desktop_(desktop), form_(entry.create(*this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    placePage();

    status_ = new QLabel;
    status_->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(status_, 1);
    // The folder stands at the right end of the status line, always in view.
    folder_ = new QLabel;
    folder_->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(folder_);
    statusBar()->setSizeGripEnabled(false);

    if (desktop != nullptr) {
        desktop->adopt(entry.command, this);
        QMenu* menu = menuBar()->addMenu(tr("&Forms"));
        for (const auto& other : desktop->forms()) {
            menu->addAction(other.menuText, this, [desktop, other] { desktop->open(other); });
        }
        if (desktop->hasWorkingFolder()) {
            menu->addSeparator();
            menu->addAction(tr("Working &Folder..."), this,
                            [this, desktop] { desktop->chooseWorkingFolder(*this); });
        }
        menu->addSeparator();
        menu->addAction(tr("&Quit"), qApp, &QApplication::closeAllWindows);
        // A closed menu leaves the menu bar holding the keyboard, waiting for a second Escape;
        // the keyboard goes back to the form at once, to the object that holds its focus.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QWidget* holder = form_->page()->focusWidget();
                    if (menuBar()->hasFocus() && holder != nullptr && isActiveWindow()) {
                        holder->setFocus(Qt::OtherFocusReason);
                    }
                },
                Qt::QueuedConnection);
        });
    }
    // The page does not grow with the window, so the window does not grow either.
    setFixedSize(sizeHint());
    showFolder();
}

void HostWindow::placePage() {
    QWidget* page = form_->page();
    nameByBoxHeadings(page);
    // The window's inner area holds the page at its top-left corner; the strip to its right,
    // if any, shows the same grey.
    auto* inner = new QWidget;
    inner->setAutoFillBackground(true);
    inner->setPalette(page->palette());
    page->setParent(inner);
    page->move(0, 0);
    inner->setFixedSize(form_->windowInnerSize().expandedTo(page->size()));
    setCentralWidget(inner);
}

void HostWindow::followWorkingFolder() {
    if (!form_->workingFolderChanged()) {
        // The form is made anew, as the menu would open it, and reads the new folder.
        form_->close();
        std::unique_ptr<Form> old = std::move(form_);
        form_ = entry_.create(*this);
        placePage();  // the old page goes with the old inner area
        form_->open();
    }
    showFolder();
}

void HostWindow::showFolder() {
    const QString folder = WorkingFolder::current();
    const QString text = QStringLiteral("Folder: %1").arg(folderText(folder));
    // A long folder gives way to the messages; its middle goes first.
    const int room = width() / 4;
    folder_->setText(folder_->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
    folder_->setToolTip(QDir::toNativeSeparators(folder));
    folder_->setAccessibleName(text);
}

QString HostWindow::folderShown() const {
    return folder_->accessibleName();
}

HostWindow::~HostWindow() {
    if (mouseShape_ == MouseShape::Wait) {
        QApplication::restoreOverrideCursor();
    }
    // The page belongs to the form; take it out of the window before either goes.
    if (form_ && form_->page() != nullptr) {
        form_->page()->setParent(nullptr);
    }
}

void HostWindow::openForm() {
    closed_ = false;
    show();
    // A form opened from the menu comes to the front with the keyboard, and so does the first
    // one where no window manager hands the keyboard to new windows.
    activateWindow();
    form_->open();
}

void HostWindow::message(const QString& text) {
    status_->setText(text);
}

void HostWindow::withdrawMessage(const QString& text) {
    if (status_->text() == text) {
        status_->clear();
    }
}

void HostWindow::msgStop(std::string_view title, std::string_view text) {
    alerts_.showBox(this, BoxKind::Stop, fromUtf8(title), fromUtf8(text));
}

void HostWindow::errorShow(std::string_view text) {
    alerts_.showBox(this, BoxKind::Error, QStringLiteral("Error"), fromUtf8(text));
}

void HostWindow::beep() {
    alerts_.beep();
}

void HostWindow::setTitle(const QString& text) {
    setWindowTitle(text);
}

void HostWindow::setMouseShape(MouseShape shape) {
    if (shape == mouseShape_) {
        return;
    }
    if (shape == MouseShape::Wait) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    mouseShape_ = shape;
}

void HostWindow::delayScreenUpdates(bool delay) {
    QWidget* page = form_->page();
    if (delay) {
        if (delayDepth_++ == 0) {
            page->setUpdatesEnabled(false);
        }
    } else if (delayDepth_ > 0 && --delayDepth_ == 0) {
        page->setUpdatesEnabled(true);
        page->update();
        ++updateBatches_;
    }
}

void HostWindow::closeForm() {
    close();
}

int HostWindow::ask(const Question& question) {
    return alerts_.ask(this, question);
}

bool HostWindow::openFormWith(const QString& command, const QString& argument) {
    if (desktop_ == nullptr) {
        return false;
    }
    for (const FormEntry& entry : desktop_->forms()) {
        if (entry.command == command) {
            return desktop_->open(entry).form().openWith(argument);
        }
    }
    return false;
}

QString HostWindow::statusText() const {
    return status_->text();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // Closing is refused only by the form itself, however the user asks for it.
    if (!closed_ && !form_->mayClose()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        form_->close();
    }
    event->accept();
}

}  // namespace trellium::host
