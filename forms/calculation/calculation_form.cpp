#include "trellium/forms/calculation/calculation_form.h"

#include <algorithm>

#include "trellium/calculation/calculation_procedure.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/forms/common/entry_rule.h"
#include "trellium/forms/common/picture_validator.h"
#include "trellium/host/accessibility.h"

namespace trellium::forms {

namespace {

constexpr const char* kCaption = "Work-Day Calculation Form";

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString pagePath(const char* path) {
    return QStringLiteral("Page.") + QString::fromUtf8(path);
}

}  // namespace

CalculationForm::CalculationForm(host::FormHost& host)
    : Form(host, calculationFormLayout()),
      dateField_(resolve<QWidget>("Page.UserInfoBox.DateField")),
      dateEdit_(resolveValueArea("Page.UserInfoBox.DateField")),
      workDayNumField_(resolve<QWidget>("Page.UserInfoBox.WorkDayNumField")),
      workDayNumEdit_(resolveValueArea("Page.UserInfoBox.WorkDayNumField")),
      thisDateField_(resolve<QWidget>("Page.CalcWorkDayNumBox.ThisDateField")),
      resultEdits_([this] {
          std::array<QLineEdit*, calculation::kResultFieldCount> edits{};
          for (std::size_t i = 0; i < edits.size(); ++i) {
              edits[i] = resolveValueArea(pagePath(calculation::kResultFields[i].path));
          }
          return edits;
      }()),
      thisDateLabel_(resolve<QLabel>("Page.CalcWorkDayNumBox.ThisDateField.Label1")),
      notesBox_(resolve<QWidget>("Page.NotesBox")),
      messageBox_(resolve<QLabel>("Page.NotesBox.MessageBox")),
      dateBubble_(resolve<QWidget>("Page.DateFieldBubbleInfo")),
      workDayNumBubble_(resolve<QWidget>("Page.WorkDayFieldBubbleInfo")),
      thisDateBubble_(resolve<QWidget>("Page.ThisWorkDayBubbleInfo")),
      calcButton_(*this, resolve<QPushButton>("Page.CalcButton")),
      doneButton_(host, resolve<QPushButton>("Page.DoneButton")) {
    holdToPicture(host, dateEdit_, createDateValidator(dateEdit_));
    holdToPicture(host, workDayNumEdit_, createWorkDayNumberValidator(workDayNumEdit_));

    // The figures and notes belong to the entries they were calculated from: any change of an
    // entry takes them away, and the prompt for a missing date goes once one is typed.
    for (QLineEdit* entry : {dateEdit_, workDayNumEdit_}) {
        connect(entry, &QLineEdit::textChanged, this, &CalculationForm::clearFigures);
    }
    withdrawOnEdit(host, {dateEdit_}, {QString::fromUtf8(entry::kMustEnterDate)});

    // Tab runs from the date to the work-day number, then to the one result field that takes
    // the focus, and on to the buttons.
    QWidget* order[] = {dateEdit_, workDayNumEdit_, host::valueArea(thisDateField_),
                        calcButton_.widget(), doneButton_.widget()};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

QSize CalculationForm::windowInnerSize() const {
    return host::toPixels({0, 0, 11190, 6120}).size();
}

void CalculationForm::open() {
    host().setTitle(kCaption);
    for (QWidget* hidden : {workDayNumBubble_, dateBubble_, thisDateBubble_, notesBox_}) {
        hidden->setVisible(false);
    }
    messageBox_->setText(QString());
    edit({dateField_, workDayNumField_});
}

void CalculationForm::close() {
    host().setTitle(QString());
}

bool CalculationForm::openWith(const QString& argument) {
    dateEdit_->setText(argument);
    workDayNumEdit_->clear();
    moveTo(dateField_);
    calcButton_.calculate();
    return true;
}

void CalculationForm::clearFigures() {
    const bool shown = notesBox_->isVisible() ||
                       std::any_of(resultEdits_.begin(), resultEdits_.end(),
                                   [](const QLineEdit* field) { return !field->text().isEmpty(); });
    if (!shown) {
        return;
    }
    host().delayScreenUpdates(true);
    QLineEdit* thisDate = host::valueArea(thisDateField_);
    thisDate->setReadOnly(false);
    for (QLineEdit* field : resultEdits_) {
        field->clear();
    }
    thisDate->setReadOnly(true);
    hideNotes();
    host().delayScreenUpdates(false);
}

void CalculationForm::hideNotes() {
    notesBox_->setVisible(false);
    messageBox_->setText(QString());
}

bool CalculationForm::workingFolderChanged() {
    clearFigures();
    return true;
}

void CalculationForm::keyPhysical(host::KeyEvent& event) {
    answerShortcuts(event, calcButton_, doneButton_, {dateField_, workDayNumField_});
}

QWidget* CalculationForm::bubbleOf(QWidget* object) const {
    if (object == dateField_) {
        return dateBubble_;
    }
    if (object == workDayNumField_) {
        return workDayNumBubble_;
    }
    if (object == thisDateField_) {
        return thisDateBubble_;
    }
    return nullptr;
}

void CalculationForm::mouseEnter(QWidget* object) {
    if (QWidget* bubble = bubbleOf(object)) {
        bubble->setVisible(true);
        bubble->raise();
    } else if (object == calcButton_.widget()) {
        host().message(QString::fromUtf8(kCalcButtonHelp));
    }
}

void CalculationForm::mouseExit(QWidget* object) {
    if (QWidget* bubble = bubbleOf(object)) {
        bubble->setVisible(false);
        bubble->lower();
    } else if (object == calcButton_.widget()) {
        host().message(QString());
    }
}

bool CalculationForm::canDepart(QWidget* from, const QString& destination) {
    // Done and a closing of the form are never held up by what the fields hold.
    if (destination == QStringLiteral("DoneButton") || destination == kFormDestination) {
        return true;
    }
    if (from == dateField_ && dateEdit_->text().isEmpty()) {
        host().beep();
        host().message(entry::kMustEnterDate);
        return false;
    }
    if (from == dateField_ || from == workDayNumField_) {
        return warnUnlessWhole(host(), host::valueArea(from));
    }
    return true;
}

CalculationForm::CalcButton::CalcButton(CalculationForm& form, QPushButton* widget)
    : CalculateButton(widget), form_(form) {}

bool CalculationForm::CalcButton::CanCalculate() {
    // The calculation runs even while the date is blank; it never reads half an entry. Calculate
    // may be pushed with half a date in its field (the focus went to Done, which a half-typed
    // date never holds up, and from there to Calculate): that is the same mistake as leaving the
    // field, and the user hears the same about it.
    for (QWidget* field : {form_.dateField_, form_.workDayNumField_}) {
        if (!warnUnlessWhole(form_.host(), host::valueArea(field))) {
            form_.moveTo(field);
            return false;
        }
    }
    return true;
}

void CalculationForm::CalcButton::ButtonAction() {
    form_.Trellium();
    // Without a date the calculation has nothing to show; say what it needs, as leaving the
    // blank date field does.
    if (form_.dateEdit_->text().isEmpty()) {
        form_.host().beep();
        form_.host().message(entry::kMustEnterDate);
        form_.moveTo(form_.dateField_);
    }
}

void CalculationForm::Trellium() {
    host().setMouseShape(host::MouseShape::Wait);
    host().message(calculation::kCalculatingMessage);
    host::valueArea(thisDateField_)->setReadOnly(false);
    host().delayScreenUpdates(true);
    for (QLineEdit* field : resultEdits_) {
        field->clear();
    }
    host().delayScreenUpdates(false);

    const calculation::CalculationInput input{dateEdit_->text().toStdString(),
                                              workDayNumEdit_->text().toStdString()};
    const auto display = calculation::calculate(input, host(), library_);

    if (display) {
        host().delayScreenUpdates(true);
        for (std::size_t i = 0; i < resultEdits_.size(); ++i) {
            resultEdits_[i]->setText(text(display->fields[i]));
            resultEdits_[i]->setCursorPosition(0);  // a long kind of day off shows from its start
        }
        if (display->notesShown) {
            messageBox_->setText(text(display->notes));
            notesBox_->setVisible(true);
        } else {
            hideNotes();
        }
        host::setText(thisDateLabel_, text(display->label));
        host::valueArea(thisDateField_)->setReadOnly(true);
        host().delayScreenUpdates(false);
    } else {
        // A run that ends early leaves no note of an earlier one beside the empty figures.
        hideNotes();
        host::valueArea(thisDateField_)->setReadOnly(true);
    }
    host().setMouseShape(host::MouseShape::Arrow);
}

host::FormEntry calculationFormEntry() {
    return {QStringLiteral("calculation"), QStringLiteral("Work-Day &Calculation"),
            [](host::FormHost& host) { return std::make_unique<CalculationForm>(host); }};
}

}  // namespace trellium::forms
