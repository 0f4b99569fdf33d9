// The program's forms and the windows they are open in: one window for each open form. Every
// window's Forms menu opens a form through here, so that choosing a form that is open already
// brings its window to the front instead of opening it a second time.
#pragma once

#include <QPointer>
#include <QString>
#include <map>
#include <vector>

#include "trellium/host/alerts.h"
#include "trellium/host/form_entry.h"
#include "trellium/host/working_folder.h"

namespace trellium::host {

class HostWindow;

class Desktop {
  public:
    // The forms that the Forms menus offer, in their order. The windows that open here give
    // their boxes and beeps to alerts. With a working folder, the Forms menus offer to change it.
    explicit Desktop(std::vector<FormEntry> forms, Alerts& alerts = messageBoxAlerts(),
                     WorkingFolder* folder = nullptr);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    const std::vector<FormEntry>& forms() const { return forms_; }

    // Opens the form in a window of its own, which goes when the user closes it. When the form
    // is open already, its window comes to the front with the keyboard instead; a window that
    // was closed but is still there opens again.
    HostWindow& open(const FormEntry& entry);

    // The window of the form with this command, or nullptr.
    HostWindow* windowOf(const QString& command) const;

    bool hasWorkingFolder() const { return folder_ != nullptr; }
    // Asks the user for a folder and works there (Forms > Working Folder...).
    void chooseWorkingFolder(HostWindow& from);
    // Works in the folder from now on, and remembers it. Every open form first may keep its
    // unsaved work (a Days-Off table with edits asks whether to save them); then each follows the
    // folder or opens afresh in it. False when a form kept the folder from changing or the folder
    // cannot be worked in, which from's status line or a box then says.
    bool changeWorkingFolder(const QString& folder, HostWindow& from);

  private:
    friend class HostWindow;
    // A window made elsewhere that shows one of the forms: open() finds it as its own.
    void adopt(const QString& command, HostWindow* window);

    std::vector<HostWindow*> openWindows() const;

    std::vector<FormEntry> forms_;
    Alerts& alerts_;
    WorkingFolder* folder_;
    std::map<QString, QPointer<HostWindow>> windows_;
    std::vector<QPointer<HostWindow>> made_;
};

}  // namespace trellium::host
