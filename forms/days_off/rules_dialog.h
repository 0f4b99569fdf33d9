// The dialog of "New from Rules...": days off made from holiday rules, a shipped rules file
// chosen by its name or a rules file chosen from disk, for the years from one to another (1900 to
// 2099, the years the form takes). It shows at once how many days off that gives and how many of
// them the rows list already; OK gives them, Cancel nothing. Rules that name a weekend of their own
// ("weekend: Friday Saturday") other than the table's say so before OK, whose step then makes it
// the table's weekend too. A rules file with a line that is no
// rule gives nothing, and the dialog says so: problem() carries the box that lists every such
// line, as an import's bad lines are listed.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <optional>
#include <vector>

#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/forms/days_off/rules_reading.h"

namespace trellium::forms {

class RulesDialog : public QDialog {
    Q_OBJECT

  public:
    // Offers the shipped rules, the first of them chosen, for the five years from thisYear on. The
    // first choice is read when the dialog is first shown: by then whoever made it listens to
    // problem(), so a first file that gives nothing is told of as any later one is.
    RulesDialog(std::vector<RulesChoice> shipped, int thisYear, const DaysOffDocument& document,
                QWidget* parent = nullptr);

    // The days off of the rules chosen in the years chosen, in date order, each date once.
    const std::vector<DayOff>& daysOff() const { return daysOff_; }
    // Where they come from: "us-federal, 2026 to 2030".
    QString source() const;
    // The weekend the rules chosen name, where it is another than the table's: OK makes it the
    // table's.
    std::optional<Weekend> weekend() const { return weekend_; }
    // Offers the rules file at path too, and chooses it: what Choose a File... does with the file
    // chosen.
    void chooseFile(const QString& path);

    // What the dialog holds, for a caller that looks on.
    QComboBox* rulesBox() const { return rulesBox_; }
    QSpinBox* fromYear() const { return fromYear_; }
    QSpinBox* toYear() const { return toYear_; }
    QLabel* countText() const { return countText_; }
    QPushButton* okButton() const { return okButton_; }

  signals:
    // The text of a box that says why a rules file chosen gives nothing: it cannot be read, or
    // lines of it are no rules.
    void problem(const QString& text);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The parts of the dialog, each in its row of the grid: the rules to choose, and the years.
    void setUpRules(QGridLayout& grid);
    void setUpYears(QGridLayout& grid);
    // Reads the rules chosen, telling of any problem, and counts what they give.
    void readChosen();
    void count();

    std::vector<RulesChoice> choices_;
    const DaysOffDocument& document_;
    RulesReading reading_;
    std::vector<DayOff> daysOff_;
    std::optional<Weekend> weekend_;
    bool shown_ = false;

    QComboBox* rulesBox_;
    QPushButton* chooseFile_;
    QSpinBox* fromYear_;
    QSpinBox* toYear_;
    QLabel* countText_;
    QPushButton* okButton_;
};

}  // namespace trellium::forms
