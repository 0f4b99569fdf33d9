/*
 * Turns the chosen holiday rules and years into days off, and keeps that result, the text about it
 * and the OK button in step. The work has two stages: readChosen() loads the rules into reading_
 * and reports trouble, then count() derives the results from reading_, the two years and the
 * document. A new choice in the list passes through both stages, a changed year through count()
 * alone, so the file is not read again. Positions in rulesBox_ and choices_ must match, as the
 * list's index picks the choice. The document is only read here; the results are handed out
 * through daysOff() and weekend().
 */
#include "rules_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "days_off_texts.h"
#include "dialog_parts.h"
#include "trellium/entry/entry_rules.h"

namespace trellium::forms {

namespace {

using entry::kFirstMonth;
using entry::kLastMonth;

// How many years the dialog offers at first, this year included.
constexpr int kYearsAtFirst = 5;

// The range comes before the value because a new spin box ends at 99 and would cut a year such as
// 2026 down to that. The clamp takes a year outside the range to its nearest end: a thisYear of
// 2098 asks for 2098 + 5 - 1 = 2102 as the to-year and gets 2099.
QSpinBox* yearBox(int year, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(kFirstMonth.year, kLastMonth.year);
    box->setValue(std::clamp(year, int{kFirstMonth.year}, int{kLastMonth.year}));
    box->setAccelerated(true);
    return box;
}

}  // namespace

// Only a reference to document is kept, so the document must outlive the dialog.
RulesDialog::RulesDialog(std::vector<RulesChoice> shipped, int thisYear,
                         const DaysOffDocument& document, QWidget* parent)
    : QDialog(parent),
      choices_(std::move(shipped)),
      document_(document),
      rulesBox_(new QComboBox(this)),
      chooseFile_(new QPushButton(QStringLiteral("Choose a &File..."), this)),
      fromYear_(yearBox(thisYear, this)),
      toYear_(yearBox(thisYear + kYearsAtFirst - 1, this)),
      countText_(wrappingLabel(this)) {
    setWindowTitle(QStringLiteral("New from Rules"));
    setObjectName(QStringLiteral("RulesDialog"));
    auto* heading = wrappingLabel(this);
    heading->setText(
        QStringLiteral("Days off from holiday rules, added to the rows as an import adds them: "
                       "a date listed already is left out."));
    countText_->setAccessibleName(QStringLiteral("What OK adds"));
    auto* grid = new QGridLayout;
    setUpRules(*grid);
    setUpYears(*grid);
    const DialogButtons buttons = okCancelButtons(*this);
    // The slots connected by the two set-up calls reach count(), which uses okButton_, so neither
    // the list nor the years may change before this assignment.
    okButton_ = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addWidget(countText_);
    layout->addStretch(1);
    layout->addWidget(buttons.box);
    resize(560, 220);

    // Links each widget to its neighbour, five links for six widgets, so that Tab follows this
    // order and not the order of creation.
    QWidget* order[] = {rulesBox_, chooseFile_, fromYear_, toYear_, okButton_, buttons.cancel};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
    rulesBox_->setFocus();
}

void RulesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog that is hidden and shown again gets another show event; the flag keeps that from
    // reading the file and reporting its problem a second time.
    if (!shown_) {
        shown_ = true;
        readChosen();
    }
}

void RulesDialog::setUpRules(QGridLayout& grid) {
    for (const RulesChoice& choice : choices_) {
        rulesBox_->addItem(choice.name);
        rulesBox_->setItemData(rulesBox_->count() - 1, choice.path, Qt::ToolTipRole);
    }
    rulesBox_->setMinimumContentsLength(24);
    rulesBox_->setAccessibleName(QStringLiteral("Rules"));
    rulesBox_->setAccessibleDescription(QStringLiteral(
        "The holiday rules to make days off from: a rules file shipped with the program, by its "
        "name, or one chosen with Choose a File."));
    // Connected after the list is filled: the first addItem() makes entry 0 current, which would
    // otherwise read its file while the constructor still runs.
    connect(rulesBox_, &QComboBox::currentIndexChanged, this, [this] { readChosen(); });
    chooseFile_->setAccessibleDescription(
        QStringLiteral("Chooses a rules file from disk (one holiday a line)."));
    connect(chooseFile_, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("Choose a Rules File"), QString(),
                                         QStringLiteral("Rules files (*.rules);;All files (*)"));
        // The path is empty when the user cancels, and the list then stays as it was.
        if (!path.isEmpty()) {
            chooseFile(path);
        }
    });
    auto* label = new QLabel(QStringLiteral("&Rules:"), this);
    label->setBuddy(rulesBox_);
    grid.addWidget(label, 0, 0);
    grid.addWidget(rulesBox_, 0, 1);
    grid.addWidget(chooseFile_, 0, 2);
}

void RulesDialog::setUpYears(QGridLayout& grid) {
    const QString help =
        QStringLiteral("A year from %1 to %2.").arg(kFirstMonth.year).arg(kLastMonth.year);
    auto* fromLabel = new QLabel(QStringLiteral("From &year:"), this);
    fromLabel->setBuddy(fromYear_);
    fromYear_->setAccessibleName(QStringLiteral("From year"));
    auto* toLabel = new QLabel(QStringLiteral("&To year:"), this);
    toLabel->setBuddy(toYear_);
    toYear_->setAccessibleName(QStringLiteral("To year"));
    for (QSpinBox* year : {fromYear_, toYear_}) {
        year->setAccessibleDescription(help);
        connect(year, &QSpinBox::valueChanged, this, [this] { count(); });
    }
    auto* years = new QHBoxLayout;
    years->addWidget(fromYear_);
    years->addSpacing(16);
    years->addWidget(toLabel);
    years->addWidget(toYear_);
    years->addStretch(1);
    grid.addWidget(fromLabel, 1, 0);
    grid.addLayout(years, 1, 1, 1, 2);
}

// Equal years are written once, as in "us-federal, 2026". Name and years go in through one arg()
// call, so that a "%1" within a file's name is not taken for a place to fill.
QString RulesDialog::source() const {
    const QString years =
        fromYear_->value() == toYear_->value()
            ? QString::number(fromYear_->value())
            : QStringLiteral("%1 to %2").arg(fromYear_->value()).arg(toYear_->value());
    return QStringLiteral("%1, %2").arg(rulesBox_->currentText(), years);
}

void RulesDialog::chooseFile(const QString& path) {
    // choices_ grows before the list does: addItem() on an empty list selects the new entry at
    // once, and the slot then looks it up in choices_.
    choices_.push_back(rulesFileChoice(path));
    rulesBox_->addItem(choices_.back().name);
    rulesBox_->setItemData(rulesBox_->count() - 1, path, Qt::ToolTipRole);
    // Choosing it reads it; a file chosen again is read afresh.
    if (rulesBox_->currentIndex() == rulesBox_->count() - 1) {
        readChosen();
    } else {
        rulesBox_->setCurrentIndex(rulesBox_->count() - 1);
    }
}

void RulesDialog::readChosen() {
    const int chosen = rulesBox_->currentIndex();
    // The index is -1 while the list is empty. Either way the whole reading is replaced, so no
    // failure or bad line of an earlier choice lingers.
    reading_ = chosen < 0 ? RulesReading{} : readRules(choices_[static_cast<std::size_t>(chosen)]);
    if (!reading_.failure.isEmpty()) {
        emit problem(cannotReadText(reading_.failure));
    } else if (!reading_.badLines.isEmpty()) {
        emit problem(badLinesText(rulesBox_->currentText(), reading_.badLines));
    }
    count();
}

void RulesDialog::count() {
    // The old results go first, so that each early return below leaves no days, no weekend and OK
    // disabled. A single bad line is enough to stop the whole file from giving days.
    daysOff_.clear();
    weekend_.reset();
    okButton_->setEnabled(false);
    const QString name = rulesBox_->currentText();
    if (rulesBox_->currentIndex() < 0) {
        countText_->setText(QStringLiteral("No shipped rules were found: choose a rules file."));
        return;
    }
    if (!reading_.failure.isEmpty()) {
        countText_->setText(QStringLiteral("%1 cannot be read; it gives no days off.").arg(name));
        return;
    }
    if (!reading_.badLines.isEmpty()) {
        countText_->setText(
            QStringLiteral("%1 has %2; it gives no days off.")
                .arg(name, countOf(static_cast<std::size_t>(reading_.badLines.size()), "bad line",
                                   "bad lines")));
        return;
    }
    // Equal years pass this test and give a range of one year.
    if (toYear_->value() < fromYear_->value()) {
        countText_->setText(QStringLiteral("The to-year %1 comes before the from-year %2.")
                                .arg(toYear_->value())
                                .arg(fromYear_->value()));
        return;
    }
    daysOff_ = reading_.daysOffIn(
        {static_cast<SmallInt>(fromYear_->value()), static_cast<SmallInt>(toYear_->value())},
        document_.weekend());
    // daysOff_ keeps the dates that are listed already; toAdd only supplies the numbers for the
    // text and the button.
    const DaysToAdd toAdd = document_.countToAdd(daysOff_);
    // Rules naming Friday Saturday set weekend_ against a Saturday Sunday table, but not against a
    // table that has Friday Saturday already.
    if (reading_.weekend && *reading_.weekend != document_.weekend()) {
        weekend_ = reading_.weekend;
    }
    QString text = QStringLiteral("%1 gives %2")
                       .arg(source(), countOf(daysOff_.size(), "day off", "days off"));
    if (daysOff_.empty()) {
        text = QStringLiteral("%1 gives no weekday off.").arg(source());
    } else if (toAdd.added == 0) {
        // "Nothing to add" is left unsaid when the weekend would change, since OK then still has
        // an effect.
        text += weekend_ ? QStringLiteral(", every one listed already.")
                         : QStringLiteral(", every one listed already; nothing to add.");
    } else if (toAdd.listedAlready > 0) {
        text += QStringLiteral(": %1 to add, %2 listed already and left out.")
                    .arg(toAdd.added)
                    .arg(toAdd.listedAlready);
    } else {
        text += QStringLiteral(", all to add.");
    }
    // The days were counted under the rules' own weekend; the table's changes with them at OK.
    if (weekend_) {
        text += QStringLiteral(
                    " The rules name a weekend of %1: OK makes it the table's (it is %2 "
                    "now).")
                    .arg(QString::fromStdString(weekend_->text()),
                         QString::fromStdString(document_.weekend().text()));
    }
    countText_->setText(text);
    // Either effect is enough: if every day is listed already, OK is enabled only when weekend_ is
    // set.
    okButton_->setEnabled(toAdd.added > 0 || weekend_.has_value());
}

}  // namespace trellium::forms
