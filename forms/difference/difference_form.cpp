#include "difference_form.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "difference_layout.h"
#include "trellium/library_handle.h"
#include "picture_validator.h"

namespace trellium::forms {

namespace {


QString valueOf(QWidget* field) {
    const QLineEdit* edit = host::valueArea(field);
    return edit != nullptr ? edit->text() : QString();
}

}  // namespace

host::FormEntry differenceFormEntry() {
    return {QStringLiteral("difference"), QStringLiteral("Work-Day &Difference"),
            [](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<DifferenceForm>(host);
            }};
}

DifferenceForm::DifferenceForm(host::FormHost& host) : Form(host) {
    build(differenceFormObjects());
    startDateField_ = object(QStringLiteral("Page.StartDateField"));
    endDateField_ = object(QStringLiteral("Page.EndDateField"));
    countField_ = object(QStringLiteral("Page.ElapsedWorkDayCountField"));
    calcButtonObject_ = object(QStringLiteral("Page.CalcButton"));
    doneButtonObject_ = object(QStringLiteral("Page.DoneButton"));

    QLineEdit* startDate = host::valueArea(startDateField_);
    QLineEdit* endDate = host::valueArea(endDateField_);
    startDatePicture_ = createDateValidator(startDate);
    endDatePicture_ = createDateValidator(endDate);
    startDate->setValidator(startDatePicture_);
    endDate->setValidator(endDatePicture_);

    // Tab goes down the dates, then along the buttons; the count field is no stop.
    QWidget::setTabOrder(startDate, endDate);
    QWidget::setTabOrder(endDate, calcButtonObject_);
    QWidget::setTabOrder(calcButtonObject_, doneButtonObject_);

    // The button labels stand on the page's grey; so do the faces of the buttons, so that each
    // label reads as the face itself.
    for (QWidget* button : {calcButtonObject_, doneButtonObject_}) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, page()->palette().color(QPalette::Window));
        button->setPalette(palette);
    }

    connect(qobject_cast<QPushButton*>(calcButtonObject_), &QPushButton::clicked, this,
            [this] { calcButton_.ButtonAction(); });
    connect(qobject_cast<QPushButton*>(doneButtonObject_), &QPushButton::clicked, this,
            [this] { doneButton_.ButtonAction(); });
}

void DifferenceForm::setLibraryDirectories(std::vector<std::filesystem::path> directories) {
    libraryDirectories_ = std::move(directories);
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

void DifferenceForm::keyPhysical(host::KeyEvent& event) {
    if (!event.isAltKeyDown()) {
        return;
    }
    if (event.vChar() == QStringLiteral("C")) {
        if (calcButton_.CanCalculate()) {
            calcButton_.ButtonAction();
        } else {
            // CanCalculate has warned the user and placed the focus; the key must not act too.
            event.disableDefault();
        }
    } else if (event.vChar() == QStringLiteral("D")) {
        doneButton_.ButtonAction();
    }
}

void DifferenceForm::mouseEnter(QWidget* object) {
    if (object == startDateField_) {
        host().message(QStringLiteral("Enter start date."));
    } else if (object == endDateField_) {
        host().message(QStringLiteral("Enter end date."));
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
    const PictureValidator* picture = validatorOf(from);
    if (picture == nullptr || picture->mayLeave(valueOf(from))) {
        return true;
    }
    host().beep();
    host().message(picture->incompleteMessage());
    return false;
}

bool DifferenceForm::canArrive(QWidget* to) {
    // Calculate takes the focus only once both dates are entered; CanCalculate otherwise puts
    // the focus in the first blank date.
    return to != calcButtonObject_ || calcButton_.CanCalculate();
}

const PictureValidator* DifferenceForm::validatorOf(QWidget* field) const {
    if (field == startDateField_) {
        return startDatePicture_;
    }
    if (field == endDateField_) {
        return endDatePicture_;
    }
    return nullptr;
}

std::optional<Date> DifferenceForm::readDate(QWidget* field) {
    const QString text = valueOf(field);
    if (text.isEmpty()) {
        return Date{};
    }
    if (const auto date = dateFromText(text.toStdString())) {
        return date;
    }
    const PictureValidator* picture = validatorOf(field);
    if (picture != nullptr && !picture->mayLeave(text)) {
        // Only the beginning of a date, as when Alt+C is pressed while it is being typed.
        host().beep();
        host().message(picture->incompleteMessage());
    } else {
        // The date picture lets every month have 31 days, so "2/30/1995" gets this far. It
        // names no day: no count is better than a count for some other day.
        host::valueArea(countField_)->clear();
        host().msgStop(kOops,
                       (text + QStringLiteral(" is not a date of the calendar.")).toStdString());
    }
    moveTo(field);
    return std::nullopt;
}

bool DifferenceForm::CalcButton::CanCalculate() {
    if (valueOf(form_.startDateField_).isEmpty()) {
        form_.host().beep();
        form_.host().message(QStringLiteral("Must enter start date."));
        form_.moveTo(form_.startDateField_);
        return false;
    }
    if (valueOf(form_.endDateField_).isEmpty()) {
        form_.host().beep();
        form_.host().message(QStringLiteral("Must enter end date."));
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

    // The library is open for this one calculation only.
    LibraryHandle TrelliumLib;
    if (!openTrellium(TrelliumLib, form_.host(),
                      {kLibraryName, form_.libraryDirectories_})) {
        return;
    }
    // A blank answer (the library has shown why) empties the field.
    const std::optional<SmallInt> count = TrelliumLib->WorkDayDiff(*start, *end);
    host::valueArea(form_.countField_)
        ->setText(count ? QString::fromStdString(toText(*count)) : QString());
    TrelliumLib.close();

    form_.moveTo(form_.endDateField_);
}

void DifferenceForm::DoneButton::ButtonAction() {
    form_.host().closeForm();
}

}  // namespace trellium::forms
