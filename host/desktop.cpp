/*
 * Keeps one window per form command and moves the open ones together to a new working folder.
 * Opening looks the command up first and builds a window only when none is left; the new window
 * registers itself through adopt() while it is constructed. Both containers hold QPointers, so a
 * window Qt has deleted reads as null in them.
 */
#include "trellium/host/desktop.h"

#include "trellium/host/host_window.h"
#include "trellium/library.h"

namespace trellium::host {

Desktop::Desktop(std::vector<FormEntry> forms, Alerts& alerts, WorkingFolder* folder)
    : forms_(std::move(forms)), alerts_(alerts), folder_(folder) {}

Desktop::~Desktop() {
    // Windows that were closed are gone already or about to go; the others go with the program.
    for (const QPointer<HostWindow>& window : made_) {
        delete window.data();
    }
}

HostWindow& Desktop::open(const FormEntry& entry) {
    if (HostWindow* window = windowOf(entry.command)) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        } else {
            window->openForm();
        }
        return *window;
    }
    // The constructor calls adopt(), so windowOf() finds the window without any entry being made
    // here.
    auto* window = new HostWindow(entry, alerts_, this);
    // Must follow construction, because the HostWindow constructor turns this attribute off.
    window->setAttribute(Qt::WA_DeleteOnClose);
    made_.emplace_back(window);
    window->openForm();
    return *window;
}

HostWindow* Desktop::windowOf(const QString& command) const {
    const auto found = windows_.find(command);
    // Null covers both a command never opened and a window since destroyed.
    return found != windows_.end() ? found->second.data() : nullptr;
}

std::vector<HostWindow*> Desktop::openWindows() const {
    std::vector<HostWindow*> open;
    for (const auto& [command, window] : windows_) {
        if (window && window->isVisible()) {
            open.push_back(window.data());
        }
    }
    return open;
}

void Desktop::chooseWorkingFolder(HostWindow& from) {
    const QString chosen =
        alerts_.chooseFolder(&from, QStringLiteral("Working Folder"), WorkingFolder::current());
    if (!chosen.isEmpty()) {
        (void)changeWorkingFolder(chosen, from);
    }
}

bool Desktop::changeWorkingFolder(const QString& folder, HostWindow& from) {
    if (folder_ == nullptr) {
        return false;
    }
    // Every visible form is asked before anything changes, so one refusal leaves the folder and
    // all windows as they were.
    for (HostWindow* window : openWindows()) {
        if (!window->form().mayClose()) {
            from.message(QStringLiteral("The working folder stays %1.")
                             .arg(folderText(WorkingFolder::current())));
            return false;
        }
    }
    QString why;
    if (!folder_->change(folder, &why)) {
        from.msgStop(kOops, why.toStdString());
        return false;
    }
    for (HostWindow* window : openWindows()) {
        window->followWorkingFolder();
    }
    const QString current = WorkingFolder::current();
    from.message(WorkingFolder::holdsTable(current)
                     ? QStringLiteral("Working in %1.").arg(folderText(current))
                     : noTableMessage());
    return true;
}

void Desktop::adopt(const QString& command, HostWindow* window) {
    // A later window with the same command replaces the earlier entry.
    windows_[command] = window;
}

}  // namespace trellium::host
