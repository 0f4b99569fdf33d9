#include "host/desktop.h"

#include "host/host_window.h"

namespace trellium::host {

Desktop::Desktop(std::vector<FormEntry> forms, Alerts& alerts)
    : forms_(std::move(forms)), alerts_(alerts) {}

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
    auto* window = new HostWindow(entry, alerts_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    made_.emplace_back(window);
    window->openForm();
    return *window;
}

HostWindow* Desktop::windowOf(const QString& command) const {
    const auto found = windows_.find(command);
    return found != windows_.end() ? found->second.data() : nullptr;
}

void Desktop::adopt(const QString& command, HostWindow* window) {
    windows_[command] = window;
}

}  // namespace trellium::host
