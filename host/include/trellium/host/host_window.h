// The program's window for one form: the form's page, a menu to open the other forms, and the
// status line at the foot. It is the host of the form it shows. The window keeps the size of the
// page: the page is drawn for that size, and a larger window would only show grey around it.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "trellium/host/alerts.h"
#include "trellium/host/desktop.h"
#include "trellium/host/form.h"
#include "trellium/host/form_entry.h"
#include "trellium/host/form_host.h"

namespace trellium::host {

class HostWindow : public QMainWindow, public FormHost {
    Q_OBJECT

  public:
    // The window of the form made by entry. Boxes and the beep go to alerts. With a desktop, the
    // window's Forms menu offers the desktop's forms and opens them through it.
    explicit HostWindow(const FormEntry& entry, Alerts& alerts = messageBoxAlerts(),
                        Desktop* desktop = nullptr);
    ~HostWindow() override;

    // Shows the window and runs the form's open event.
    void openForm();
    Form& form() const { return *form_; }

    // The working folder has changed: the form follows it or opens afresh, and the status line
    // shows the new folder.
    void followWorkingFolder();
    // What the status line says of the folder, beside the messages, in full ("Folder: ~/work"):
    // a long folder may show shortened.
    QString folderShown() const;

    // FormHost
    void message(const QString& text) override;
    void withdrawMessage(const QString& text) override;
    void msgStop(std::string_view title, std::string_view text) override;
    void errorShow(std::string_view text) override;
    void beep() override;
    void setTitle(const QString& text) override;
    void setMouseShape(MouseShape shape) override;
    void delayScreenUpdates(bool delay) override;
    void closeForm() override;
    int ask(const Question& question) override;
    bool openFormWith(const QString& command, const QString& argument) override;

    // The status line's text, the pointer shape, and whether updates are being held back.
    QString statusText() const;
    MouseShape mouseShape() const { return mouseShape_; }
    bool updatesDelayed() const { return delayDepth_ > 0; }
    int updateBatches() const { return updateBatches_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Puts the form's page into the window.
    void placePage();
    void showFolder();

    FormEntry entry_;
    Alerts& alerts_;
    Desktop* desktop_ = nullptr;
    std::unique_ptr<Form> form_;
    QLabel* status_ = nullptr;
    QLabel* folder_ = nullptr;
    MouseShape mouseShape_ = MouseShape::Arrow;
    int delayDepth_ = 0;
    int updateBatches_ = 0;
    bool closed_ = false;
};

}  // namespace trellium::host
