#include "calculation_form.h"

#include <QLineEdit>
#include <QPushButton>

#include "calculation_procedure.h"
#include "result_fields.h"
#include "picture_validator.h"

namespace trellium::forms {

namespace {

constexpr const char* kCaption = "Work-Day Calculation Form";

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

CalculationForm::CalculationForm(host::FormHost& host) : Form(host) {
    build(calculationFormLayout());
    dateField_ = object("Page.UserInfoBox.DateField");
    workDayNumField_ = object("Page.UserInfoBox.WorkDayNumField");
    thisDateField_ = object("Page.CalcWorkDayNumBox.ThisDateField");

    host::valueArea(dateField_)->setValidator(createDateValidator(dateField_));
    host::valueArea(workDayNumField_)->setValidator(createWorkDayNumberValidator(workDayNumField_));

    // Tab runs from the date to the work-day number, then to the one result field that takes
    // the focus, and on to the buttons.
    QWidget* order[] = {host::valueArea(dateField_), host::valueArea(workDayNumField_),
                        host::valueArea(thisDateField_), object("Page.CalcButton"),
                        object("Page.DoneButton")};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }

    connect(qobject_cast<QPushButton*>(object("Page.CalcButton")), &QPushButton::clicked, this,
            &CalculationForm::calcButtonAction);
    connect(qobject_cast<QPushButton*>(object("Page.DoneButton")), &QPushButton::clicked, this,
            &CalculationForm::doneButtonAction);
}

QSize CalculationForm::windowInnerSize() const {
    return host::toPixels({0, 0, 11190, 6120}).size();
}

void CalculationForm::open() {
    host().setTitle(kCaption);
    for (const char* path : {"Page.WorkDayFieldBubbleInfo", "Page.DateFieldBubbleInfo",
                             "Page.ThisWorkDayBubbleInfo", "Page.NotesBox"}) {
        object(path)->setVisible(false);
    }
    qobject_cast<QLabel*>(object("Page.NotesBox.MessageBox"))->setText(QString());
    edit({dateField_, workDayNumField_});
}

void CalculationForm::close() {
    host().setTitle(QString());
}

void CalculationForm::keyPhysical(host::KeyEvent& event) {
    if (!event.isAltKeyDown()) {
        return;
    }
    if (event.vChar() == QStringLiteral("C")) {
        calcButtonAction();
    } else if (event.vChar() == QStringLiteral("D")) {
        doneButtonAction();
    }
}

QWidget* CalculationForm::bubbleOf(QWidget* object) const {
    if (object == dateField_) {
        return this->object("Page.DateFieldBubbleInfo");
    }
    if (object == workDayNumField_) {
        return this->object("Page.WorkDayFieldBubbleInfo");
    }
    if (object == thisDateField_) {
        return this->object("Page.ThisWorkDayBubbleInfo");
    }
    return nullptr;
}

void CalculationForm::mouseEnter(QWidget* object) {
    if (QWidget* bubble = bubbleOf(object)) {
        bubble->setVisible(true);
        bubble->raise();
    } else if (object == this->object("Page.CalcButton")) {
        host().message(
            QStringLiteral("Calculate and display the Work-Day number of the given date."));
    }
}

void CalculationForm::mouseExit(QWidget* object) {
    if (QWidget* bubble = bubbleOf(object)) {
        bubble->setVisible(false);
        bubble->lower();
    } else if (object == this->object("Page.CalcButton")) {
        host().message(QString());
    }
}

bool CalculationForm::canDepart(QWidget* from, const QString& destination) {
    // Done and a closing of the form are never held up by what the fields hold.
    if (destination == QStringLiteral("DoneButton") || destination == kFormDestination) {
        return true;
    }
    if (from == dateField_ && host::valueArea(dateField_)->text().isEmpty()) {
        host().beep();
        host().message(QStringLiteral("Must enter date."));
        return false;
    }
    // A field holds nothing or a whole entry, never only the beginning of one.
    if (from == dateField_ || from == workDayNumField_) {
        QLineEdit* edit = host::valueArea(from);
        const auto* picture = qobject_cast<const PictureValidator*>(edit->validator());
        if (picture != nullptr && !picture->mayLeave(edit->text())) {
            host().beep();
            host().message(picture->incompleteMessage());
            return false;
        }
    }
    return true;
}

void CalculationForm::calcButtonAction() {
    Trellium();
}

void CalculationForm::doneButtonAction() {
    host().closeForm();
}

void CalculationForm::setResultsReadOnly(bool readOnly) {
    host::valueArea(thisDateField_)->setReadOnly(readOnly);
}

void CalculationForm::Trellium() {
    host().setMouseShape(host::MouseShape::Wait);
    host().message(calculation::kCalculatingMessage);
    setResultsReadOnly(false);
    host().delayScreenUpdates(true);
    for (const auto& field : calculation::kResultFields) {
        host::valueArea(object(QStringLiteral("Page.") + field.path))->clear();
    }
    host().delayScreenUpdates(false);

    const calculation::CalculationInput input{
        host::valueArea(dateField_)->text().toStdString(),
        host::valueArea(workDayNumField_)->text().toStdString()};
    const auto display = calculation::calculate(input, host(), library_);

    if (display) {
        host().delayScreenUpdates(true);
        for (std::size_t i = 0; i < calculation::kResultFields.size(); ++i) {
            QLineEdit* field =
                host::valueArea(object(QStringLiteral("Page.") + calculation::kResultFields[i].path));
            field->setText(text(display->fields[i]));
            field->setCursorPosition(0);  // a long kind of day off shows from its beginning
        }
        auto* notes = qobject_cast<QLabel*>(object("Page.NotesBox.MessageBox"));
        if (display->notesShown) {
            notes->setText(text(display->notes));
            object("Page.NotesBox")->setVisible(true);
        } else {
            object("Page.NotesBox")->setVisible(false);
            notes->setText(QString());
        }
        qobject_cast<QLabel*>(object("Page.CalcWorkDayNumBox.ThisDateField.Label1"))
            ->setText(text(display->label));
        setResultsReadOnly(true);
        host().delayScreenUpdates(false);
    } else {
        setResultsReadOnly(true);
    }
    host().setMouseShape(host::MouseShape::Arrow);
}

host::FormEntry calculationFormEntry() {
    return {QStringLiteral("calculation"), QStringLiteral("Work-Day &Calculation"),
            [](host::FormHost& host) { return std::make_unique<CalculationForm>(host); }};
}

}  // namespace trellium::forms
