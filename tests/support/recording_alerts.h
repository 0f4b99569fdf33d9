// Alerts that record the boxes a window is asked to show and count its beeps, instead of showing
// and sounding them, for tests of forms to read.
#pragma once

#include <QString>
#include <ostream>
#include <vector>

#include "alerts.h"

namespace trellium::testing {

struct ShownBox {
    host::BoxKind kind;
    QString title;
    QString text;
    friend bool operator==(const ShownBox&, const ShownBox&) = default;
};

inline void PrintTo(const ShownBox& box, std::ostream* out) {
    *out << (box.kind == host::BoxKind::Stop ? "stop" : "error") << " box \""
         << box.title.toStdString() << "\": \"" << box.text.toStdString() << '"';
}

class RecordingAlerts final : public host::Alerts {
  public:
    void showBox(QWidget*, host::BoxKind kind, const QString& title, const QString& text) override {
        shown_.push_back({kind, title, text});
    }
    void beep() override { ++beeps_; }

    const std::vector<ShownBox>& shown() const { return shown_; }
    int beeps() const { return beeps_; }

  private:
    std::vector<ShownBox> shown_;
    int beeps_ = 0;
};

}  // namespace trellium::testing
