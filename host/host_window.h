// The program's window for one form: the form's page, a menu to open the other forms, and the
// status line at the foot. It is the host of the form it shows.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form.h"
#include "form_host.h"

namespace trellium::host {

// A form the program can open, by its command-line name and its menu text.
struct FormEntry {
    QString command;
    QString menuText;
    std::function<std::unique_ptr<Form>(FormHost&)> create;
};

// A box the host was asked to show: "stop" with its title, or "error".
struct ShownBox {
    QString kind;
    QString title;
    QString text;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

class HostWindow : public QMainWindow, public FormHost {
    Q_OBJECT

  public:
    // The window of the form made by entry; the menu offers every form of forms.
    HostWindow(const FormEntry& entry, std::vector<FormEntry> forms = {});
    ~HostWindow() override;

    // Shows the window and runs the form's open event.
    void openForm();
    Form& form() const { return *form_; }

    // FormHost
    void message(const QString& text) override;
    void msgStop(std::string_view title, std::string_view text) override;
    void errorShow(std::string_view text) override;
    void beep() override;
    void setTitle(const QString& text) override;
    void setMouseShape(MouseShape shape) override;
    void delayScreenUpdates(bool delay) override;
    void closeForm() override;

    // The status line's text, the pointer shape, and whether updates are being held back.
    QString statusText() const;
    MouseShape mouseShape() const { return mouseShape_; }
    bool updatesDelayed() const { return delayDepth_ > 0; }
    int updateBatches() const { return updateBatches_; }

    // For tests: boxes and beeps are recorded instead of shown and sounded.
    void recordInsteadOfShowing();
    const std::vector<ShownBox>& shownBoxes() const { return boxes_; }
    int beeps() const { return beeps_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void showBox(const QString& kind, const QString& title, const QString& text);

    std::unique_ptr<Form> form_;
    QLabel* status_ = nullptr;
    MouseShape mouseShape_ = MouseShape::Arrow;
    int delayDepth_ = 0;
    int updateBatches_ = 0;
    bool recording_ = false;
    std::vector<ShownBox> boxes_;
    int beeps_ = 0;
    bool closed_ = false;
};

}  // namespace trellium::host
