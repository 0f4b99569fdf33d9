// Alerts that record the boxes a window is asked to show and count its beeps, instead of showing
// and sounding them, for tests of forms to read. The questions asked are recorded too, and
// answered from a list the test gives, as the choices of a folder are.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <ostream>
#include <vector>

#include "trellium/host/alerts.h"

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
    // Each question is answered with the next answer given, by its text, or with the question's
    // escape answer when none is left.
    int ask(QWidget*, const host::Question& question) override {
        asked_.push_back(question);
        if (answers_.empty()) {
            return question.escapeAnswer;
        }
        const QString answer = answers_.front();
        answers_.pop_front();
        const auto chosen = question.answers.indexOf(answer);
        EXPECT_GE(chosen, 0) << answer.toStdString() << " is no answer to "
                             << question.text.toStdString();
        return chosen >= 0 ? static_cast<int>(chosen) : question.escapeAnswer;
    }

    // The answer, by its text ("&Save"), to the next question not yet answered.
    void answerWith(const QString& answer) { answers_.push_back(answer); }

    // The folder the next choice of a folder gives; none is chosen when none is left.
    QString chooseFolder(QWidget*, const QString&, const QString&) override {
        if (folders_.empty()) {
            return {};
        }
        const QString folder = folders_.front();
        folders_.pop_front();
        return folder;
    }
    void chooseFolderWith(const QString& folder) { folders_.push_back(folder); }

    const std::vector<ShownBox>& shown() const { return shown_; }
    int beeps() const { return beeps_; }
    const std::vector<host::Question>& asked() const { return asked_; }

  private:
    std::vector<ShownBox> shown_;
    int beeps_ = 0;
    std::vector<host::Question> asked_;
    std::deque<QString> answers_;
    std::deque<QString> folders_;
};

}  // namespace trellium::testing
