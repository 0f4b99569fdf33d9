#include "trellium/forms/difference/difference_form.h"

#include <memory>
#include <string>

#include "difference_layout.h"
#include "trellium/forms/common/entry_rule.h"
#include "trellium/forms/common/picture_validator.h"
#include "trellium/library_handle.h"

namespace trellium::forms {

namespace {

const QString kMustEnterStart = QStringLiteral("Must enter start date.");
const QString kMustEnterEnd = QStringLiteral("Must enter end date.");

}  // namespace

host::FormEntry differenceFormEntry() {
    return {QStringLiteral("difference"), QStringLiteral("Work-Day &Difference"),
            [](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<DifferenceForm>(host);
            }};
}

DifferenceForm::DifferenceForm(host::FormHost& host)
    : Form(host, differenceFormObjects()),
      startDateField_(resolve<QWidget>(QStringLiteral("Page.StartDateField"))),
      startDateEdit_(resolveValueArea(QStringLiteral("Page.StartDateField"))),
      endDateField_(resolve<QWidget>(QStringLiteral("Page.EndDateField"))),
      endDateEdit_(resolveValueArea(QStringLiteral("Page.EndDateField"))),
      countEdit_(resolveValueArea(QStringLiteral("Page.ElapsedWorkDayCountField"))),
      calcButton_(*this, resolve<QPushButton>(QStringLiteral("Page.CalcButton"))),
      doneButton_(host, resolve<QPushButton>(QStringLiteral("Page.DoneButton"))) {
    holdToPicture(host, startDateEdit_, createDateValidator(startDateEdit_));
    holdToPicture(host, endDateEdit_, createDateValidator(endDateEdit_));

    // Tab goes down the dates, then along the buttons; the count field is no stop.
    QWidget::setTabOrder(startDateEdit_, endDateEdit_);
    QWidget::setTabOrder(endDateEdit_, calcButton_.widget());
    QWidget::setTabOrder(calcButton_.widget(), doneButton_.widget());

    // A count belongs to the dates it was made for: editing either date takes it away, and the
    // prompt for a missing date goes as soon as the user types one.
    for (QLineEdit* date : {startDateEdit_, endDateEdit_}) {
        connect(date, &QLineEdit::textEdited, countEdit_, &QLineEdit::clear);
    }
    withdrawOnEdit(host, {startDateEdit_, endDateEdit_}, {kMustEnterStart, kMustEnterEnd});

    for (QPushButton* button : {calcButton_.widget(), doneButton_.widget()}) {
        matchFaceToPage(button, page());
    }
}

QSize DifferenceForm::windowInnerSize() const {
    return host::toPixels(kDifferenceWindowArea).size();
}

void DifferenceForm::open() {
    host().setTitle(QString::fromUtf8(kCaption));
    moveTo(startDateField_);
}

void DifferenceForm::close() {
    host().setTitle(QString());
}

bool DifferenceForm::workingFolderChanged() {
    countEdit_->clear();
    return true;
}

void DifferenceForm::keyPhysical(host::KeyEvent& event) {
    answerShortcuts(event, calcButton_, doneButton_, {startDateField_, endDateField_});
}

void DifferenceForm::mouseEnter(QWidget* object) {
    if (object == startDateField_) {
        host().message(QString::fromUtf8(kStartDateHelp));
    } else if (object == endDateField_) {
        host().message(QString::fromUtf8(kEndDateHelp));
    }
}

void DifferenceForm::mouseExit(QWidget* object) {
    if (object == startDateField_ || object == endDateField_) {
        host().message(QString());
    }
}

bool DifferenceForm::canDepart(QWidget* from, const QString& destination) {
    // A date field holds nothing or a whole date. Leaving for Done, or closing, is never
    // refused: the user may always give up.
    if (destination == from->objectName() || destination == QStringLiteral("DoneButton") ||
        destination == QString::fromUtf8(kFormDestination)) {
        return true;
    }
    if (from != startDateField_ && from != endDateField_) {
        return true;
    }
    return warnUnlessWhole(host(), host::valueArea(from));
}

bool DifferenceForm::canArrive(QWidget* to) {
    // Calculate takes the focus only once both dates are entered; CanCalculate otherwise puts
    // the focus in the first blank date.
    return to != calcButton_.widget() || calcButton_.CanCalculate();
}

std::optional<Date> DifferenceForm::readDate(QWidget* field) {
    const QLineEdit* edit = host::valueArea(field);
    if (edit->text().isEmpty()) {
        return Date{};
    }
    // A date that names no day gives no count: none is better than a count for some other day,
    // and the count goes before the box says so. Only the beginning of a date (Alt+C pressed
    // while it is being typed) gives no count either.
    const auto date = readEnteredDate(host(), edit, [this] { countEdit_->clear(); });
    if (!date) {
        countEdit_->clear();
        moveTo(field);
    }
    return date;
}

DifferenceForm::CalcButton::CalcButton(DifferenceForm& form, QPushButton* widget)
    : CalculateButton(widget), form_(form) {}

bool DifferenceForm::CalcButton::CanCalculate() {
    if (form_.startDateEdit_->text().isEmpty()) {
        form_.host().beep();
        form_.host().message(kMustEnterStart);
        form_.moveTo(form_.startDateField_);
        return false;
    }
    if (form_.endDateEdit_->text().isEmpty()) {
        form_.host().beep();
        form_.host().message(kMustEnterEnd);
        form_.moveTo(form_.endDateField_);
        return false;
    }
    return true;
}

void DifferenceForm::CalcButton::ButtonAction() {
    // The dates are not tested for blankness here: that gate is CanCalculate's, and a blank
    // date that gets past it is the library's to report.
    const std::optional<Date> start = form_.readDate(form_.startDateField_);
    if (!start) {
        return;
    }
    const std::optional<Date> end = form_.readDate(form_.endDateField_);
    if (!end) {
        return;
    }

    // The library is open for this one calculation only. A calculation that cannot be made
    // leaves no count of an earlier one beside the dates.
    LibraryHandle TrelliumLib;
    if (!openTrellium(TrelliumLib, form_.host(), form_.library_)) {
        form_.countEdit_->clear();
        return;
    }
    // A blank answer (the library has shown why) empties the field. A count answers what was
    // asked, so no earlier warning stays on the status line beside it.
    const std::optional<SmallInt> count = TrelliumLib->WorkDayDiff(*start, *end);
    form_.countEdit_->setText(count ? QString::fromStdString(toText(*count)) : QString());
    if (count) {
        form_.host().message(QString());
    }
    TrelliumLib.close();

    form_.moveTo(form_.endDateField_);
}

}  // namespace trellium::forms
