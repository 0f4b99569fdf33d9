#include "trellium/forms/offset/offset_form.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <memory>
#include <string>

#include "offset_layout.h"
#include "trellium/forms/common/entry_rule.h"
#include "trellium/forms/common/picture_validator.h"
#include "trellium/forms/offset/offset_texts.h"
#include "trellium/gui/palette.h"
#include "trellium/host/accessibility.h"
#include "trellium/library.h"

namespace trellium::forms {

namespace {

// The label with its letter underlined: the letter's key with Alt works the object.
void underlineLetter(QLabel* label, int letter) {
    const QString text = label->text();
    label->setTextFormat(Qt::RichText);
    label->setText(text.left(letter).toHtmlEscaped() + QStringLiteral("<u>") +
                   text.mid(letter, 1).toHtmlEscaped() + QStringLiteral("</u>") +
                   text.mid(letter + 1).toHtmlEscaped());
}

// The thickness of the list's frame and of its focus ring, the gap between them, and the room of
// its arrow, in pixels.
constexpr int kListFrame = 1;
constexpr int kRingWidth = 2;
constexpr int kRingGap = 1;
constexpr int kArrowRoom = 18;
constexpr int kTextPadding = 4;

// The list of roll rules, drawn as the entries are: the rule in white on their blue in a black
// frame with a white arrow, and while the list has the keyboard focus, a white ring inside the
// frame. The lines of the open list are drawn as the system draws them.
class RollRuleList final : public QComboBox {
  public:
    explicit RollRuleList(QWidget* parent) : QComboBox(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), gui::palette::kBlue);
        painter.setPen(QPen(Qt::black, kListFrame));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        const QRect text = rect().adjusted(kListFrame + kTextPadding, 0, -kArrowRoom, 0);
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));
        // The arrow: a triangle pointing down, in the middle of its room.
        const QPointF middle(width() - kArrowRoom / 2.0 - kListFrame, height() / 2.0);
        const QPointF arrow[] = {middle + QPointF(-4, -2), middle + QPointF(4, -2),
                                 middle + QPointF(0, 3)};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(arrow, 3);
        if (hasFocus()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(
                QPen(Qt::white, kRingWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            const qreal inset = kListFrame + kRingGap + kRingWidth / 2.0;
            painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
        }
    }
};

}  // namespace

host::FormEntry offsetFormEntry() {
    return {QStringLiteral("offset"), QStringLiteral("Work-Day Off&set"),
            [](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<OffsetForm>(host);
            }};
}

OffsetForm::OffsetForm(host::FormHost& host)
    : Form(host, offsetFormObjects()),
      startDateField_(resolve<QWidget>(QStringLiteral("Page.StartDateField"))),
      startDateEdit_(resolveValueArea(QStringLiteral("Page.StartDateField"))),
      workDaysField_(resolve<QWidget>(QStringLiteral("Page.WorkDaysField"))),
      workDaysEdit_(resolveValueArea(QStringLiteral("Page.WorkDaysField"))),
      rollBox_(resolve<QWidget>(QStringLiteral("Page.RollBox"))),
      ruleText_(resolve<QLabel>(QStringLiteral("Page.RollBox.RuleText"))),
      rollRules_(new RollRuleList(rollBox_)),
      dueDateEdit_(resolveValueArea(QStringLiteral("Page.DueDateField"))),
      notesBox_(resolve<QWidget>(QStringLiteral("Page.NotesBox"))),
      noteText_(resolve<QLabel>(QStringLiteral("Page.NotesBox.NoteText"))),
      calcButton_(*this, resolve<QPushButton>(QStringLiteral("Page.CalcButton"))),
      doneButton_(host, resolve<QPushButton>(QStringLiteral("Page.DoneButton"))) {
    holdToPicture(host, startDateEdit_, createDateValidator(startDateEdit_));
    holdToPicture(host, workDaysEdit_, new PictureValidator(workDayCountEntry(), workDaysEdit_));
    setUpRollRules();

    for (const OffsetShortcut& shortcut : kOffsetShortcuts) {
        underlineLetter(resolve<QLabel>(QString::fromUtf8(shortcut.label)), shortcut.letter);
    }

    // Tab runs down the entries in the order they are read, through the due date, then along
    // the buttons.
    QWidget* order[] = {startDateEdit_, workDaysEdit_,        rollRules_,
                        dueDateEdit_,   calcButton_.widget(), doneButton_.widget()};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }

    // A due date belongs to the entries it was made for: editing either entry, or choosing
    // another rule, takes it away, and the prompt for a missing entry goes as soon as the user
    // types one.
    for (QLineEdit* entry : {startDateEdit_, workDaysEdit_}) {
        connect(entry, &QLineEdit::textEdited, this, &OffsetForm::clearAnswer);
    }
    withdrawOnEdit(
        host, {startDateEdit_, workDaysEdit_},
        {QString::fromUtf8(kOffsetMustEnterStart), QString::fromUtf8(kOffsetMustEnterWorkDays)});

    for (QPushButton* button : {calcButton_.widget(), doneButton_.widget()}) {
        matchFaceToPage(button, page());
    }
}

void OffsetForm::setUpRollRules() {
    for (const RollRuleText& rule : kRollRuleTexts) {
        rollRules_->addItem(QString::fromUtf8(rule.item), static_cast<int>(rule.roll));
        rollRules_->setItemData(rollRules_->count() - 1, QString::fromUtf8(rule.explanation),
                                Qt::ToolTipRole);
    }
    rollRules_->setObjectName(QStringLiteral("RollRules"));
    rollRules_->setGeometry(host::toPixels(kRollRuleArea));
    rollRules_->setFont(host::fontOf(host::FontStyle::Bold9));
    // A list is named after its label: here for the tree's other readers, and over AT-SPI, which
    // names a list by the rule it shows, through the label's relation to it.
    auto* label = resolve<QLabel>(QStringLiteral("Page.RollBox.Label"));
    label->setBuddy(rollRules_);
    rollRules_->setAccessibleName(
        host::accessibleNameOf(label->property(host::kWordsProperty).toString()));
    rollRules_->setAccessibleDescription(QString::fromUtf8(kRollRuleHelp));
    // The list takes the focus through the form's gate, as the fields do: Qt gives it no focus of
    // its own on a click, which eventFilter moves through the gate first (a click that the gate
    // refuses does nothing), and the keys go to the form first.
    rollRules_->setFocusPolicy(Qt::TabFocus);
    rollRules_->installEventFilter(this);
    rollRules_->show();

    const auto explain = [this] {
        host::setText(
            ruleText_,
            QString::fromUtf8(
                kRollRuleTexts[static_cast<std::size_t>(rollRules_->currentIndex())].explanation));
    };
    explain();
    connect(rollRules_, &QComboBox::currentIndexChanged, this, [this, explain] {
        explain();
        clearAnswer();
    });
}

WorkDayRoll OffsetForm::roll() const {
    return static_cast<WorkDayRoll>(rollRules_->currentData().toInt());
}

void OffsetForm::chooseRoll(WorkDayRoll roll) {
    rollRules_->setCurrentIndex(rollRules_->findData(static_cast<int>(roll)));
}

void OffsetForm::open() {
    host().setTitle(QString::fromUtf8(kCaption));
    showNote(QString());
    moveTo(startDateField_);
}

void OffsetForm::close() {
    host().setTitle(QString());
}

bool OffsetForm::workingFolderChanged() {
    clearAnswer();
    return true;
}

void OffsetForm::clearAnswer() {
    dueDateEdit_->clear();
    showNote(QString());
}

void OffsetForm::showNote(const QString& note) {
    host::setText(noteText_, note);
    notesBox_->setVisible(!note.isEmpty());
}

void OffsetForm::keyPhysical(host::KeyEvent& event) {
    if (event.isAltKeyDown() &&
        (event.vChar() == QStringLiteral("S") || event.vChar() == QStringLiteral("N"))) {
        // As Tab does, the field's text is chosen, so that typing replaces it.
        QWidget* field = event.vChar() == QStringLiteral("S") ? startDateField_ : workDaysField_;
        event.disableDefault();
        if (moveTo(field)) {
            host::valueArea(field)->selectAll();
        }
        return;
    }
    if (event.isAltKeyDown() && event.vChar() == QStringLiteral("R")) {
        event.disableDefault();
        moveTo(rollRules_);
        return;
    }
    answerShortcuts(event, calcButton_, doneButton_, {startDateField_, workDaysField_, rollRules_});
}

QString OffsetForm::helpOf(const QWidget* object) const {
    if (object == startDateField_) {
        return QString::fromUtf8(kOffsetStartHelp);
    }
    if (object == workDaysField_) {
        return workDaysHelp();
    }
    if (object == rollRules_) {
        return QString::fromUtf8(kRollRuleHelp);
    }
    if (object == dueDateEdit_->parentWidget()) {
        return QString::fromUtf8(kDueDateHelp);
    }
    return {};
}

void OffsetForm::mouseEnter(QWidget* object) {
    if (const QString help = helpOf(object); !help.isEmpty()) {
        host().message(help);
    }
}

void OffsetForm::mouseExit(QWidget* object) {
    if (!helpOf(object).isEmpty()) {
        host().message(QString());
    }
}

bool OffsetForm::canDepart(QWidget* from, const QString& destination) {
    // An entry holds nothing or a whole entry. Leaving for Done, or closing, is never refused:
    // the user may always give up.
    if (destination == from->objectName() || destination == QStringLiteral("DoneButton") ||
        destination == QString::fromUtf8(kFormDestination)) {
        return true;
    }
    if (from != startDateField_ && from != workDaysField_) {
        return true;
    }
    return warnUnlessWhole(host(), host::valueArea(from));
}

bool OffsetForm::canArrive(QWidget* to) {
    // Calculate takes the focus only once both entries are there; CanCalculate otherwise puts
    // the focus where one is missing.
    return to != calcButton_.widget() || calcButton_.CanCalculate();
}

bool OffsetForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rollRules_ && event->type() == QEvent::MouseButtonPress &&
        QApplication::focusWidget() != rollRules_ && !moveTo(rollRules_)) {
        return true;
    }
    return Form::eventFilter(watched, event);
}

OffsetForm::CalcButton::CalcButton(OffsetForm& form, QPushButton* widget)
    : CalculateButton(widget), form_(form) {}

bool OffsetForm::CalcButton::CanCalculate() {
    // Half an entry first: the focus could not leave it for the other one.
    for (QWidget* field : {form_.startDateField_, form_.workDaysField_}) {
        if (!warnUnlessWhole(form_.host(), host::valueArea(field))) {
            form_.moveTo(field);
            return false;
        }
    }
    const std::pair<QWidget*, const char*> entries[] = {
        {form_.startDateField_, kOffsetMustEnterStart},
        {form_.workDaysField_, kOffsetMustEnterWorkDays}};
    for (const auto& [field, prompt] : entries) {
        if (host::valueArea(field)->text().isEmpty()) {
            form_.host().beep();
            form_.host().message(QString::fromUtf8(prompt));
            form_.moveTo(field);
            return false;
        }
    }
    return true;
}

void OffsetForm::CalcButton::ButtonAction() {
    // Past the gate the entries are whole; the start may still name no day (2/30/1995), which the
    // box names, and a due date shown for other entries goes before it.
    if (form_.startDateEdit_->text().isEmpty() || !readWorkDayCount(form_.workDaysEdit_->text())) {
        form_.clearAnswer();
        CanCalculate();
        return;
    }
    const std::optional<Date> start =
        readEnteredDate(form_.host(), form_.startDateEdit_, [this] { form_.clearAnswer(); });
    if (!start) {
        form_.clearAnswer();
        form_.moveTo(form_.startDateField_);
        return;
    }
    const LongInt workDays = *readWorkDayCount(form_.workDaysEdit_->text());
    const WorkDayRoll roll = form_.roll();

    // The library is open for this one calculation only, and answers it from one state of the
    // table. A calculation that cannot be made leaves no due date of an earlier one beside the
    // entries.
    LibraryHandle TrelliumLib;
    if (!openTrellium(TrelliumLib, form_.host(), form_.library_)) {
        form_.clearAnswer();
        return;
    }
    std::unique_ptr<Library> snapshot = TrelliumLib->takeSnapshot();
    // A blank answer: the library has shown why.
    const Date due = snapshot->WorkDayOffset(*start, workDays, roll);
    QString note;
    if (!due.isBlank()) {
        SmallInt number = 0;
        std::string kind;
        if (snapshot->CalcWorkDayNum(*start, number, kind) == 0) {
            // Where the rule moves a start that is a day off: its date 0 work days on.
            const Date rolled = roll == WorkDayRoll::kWorkday || roll == WorkDayRoll::kRaise
                                    ? Date{}
                                    : snapshot->WorkDayOffset(*start, 0, roll);
            note = dayOffNote(*start, kind, roll, workDays, rolled);
        }
    }
    snapshot.reset();
    TrelliumLib.close();

    form_.dueDateEdit_->setText(dueDateText(due));
    form_.dueDateEdit_->setCursorPosition(0);
    form_.showNote(note);
    // A due date answers what was asked, so no earlier warning stays on the status line beside it.
    if (!due.isBlank()) {
        form_.host().message(QString());
    }
    form_.moveTo(form_.workDaysField_);
}

}  // namespace trellium::forms
