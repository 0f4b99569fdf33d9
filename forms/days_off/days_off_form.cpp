/*
 * Joins the page's widgets to the document of rows and hands the user's actions on: the entry of a
 * row to RowEditor, the month to CalendarPane, loading, saving, import and export to FileActions.
 * The weekend boxes and the way to the calculation are worked here. The three parts share
 * document_, whose signals bring changes back to the boxes, the title's star and the status line.
 * A button and its Alt letter run the same action, so the buttons must exist before the shortcuts
 * are set up.
 */
#include "trellium/forms/days_off/days_off_form.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <utility>

#include "calendar_pane.h"
#include "days_off_layout.h"
#include "days_off_texts.h"
#include "description_validator.h"
#include "file_actions.h"
#include "refusals.h"
#include "row_editor.h"
#include "trellium/calendar/names.h"
#include "trellium/entry/picture.h"
#include "trellium/forms/common/entry_rule.h"
#include "trellium/forms/common/picture_validator.h"
#include "trellium/gui/utf8_text.h"
#include "trellium/host/objects.h"

namespace trellium::forms {

namespace {

constexpr const char* kCalculationCommand = "calculation";

using gui::fromUtf8;

// The text under which the label's letter is underlined: the letter's Alt key works the object.
void underlineLetter(QLabel* label, int letter) {
    // The text is read while it is still plain, and its pieces are escaped one by one, since the
    // label takes markup from here on. The letter counts from 0: for "Date :" and 2, the t is
    // underlined between "Da" and "e :".
    const QString text = label->text();
    label->setTextFormat(Qt::RichText);
    label->setText(text.left(letter).toHtmlEscaped() + QStringLiteral("<u>") +
                   text.mid(letter, 1).toHtmlEscaped() + QStringLiteral("</u>") +
                   text.mid(letter + 1).toHtmlEscaped());
}

// A day of the weekend to tick. While it has the keyboard focus a black frame stands around it, as
// around a button, however the focus came: the system's own mark is faint, and shows only after
// the keyboard has moved the focus.
class WeekendDayBox final : public QCheckBox {
  public:
    WeekendDayBox(const QString& day, QWidget* parent) : QCheckBox(day, parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        QCheckBox::paintEvent(event);
        if (!hasFocus()) {
            return;
        }
        QPainter painter(this);
        // The pen is 2 wide and centred on the line it follows, so the rectangle is drawn in by 1
        // on each side. In a box 100 wide the upright strokes cover 0 to 2 and 98 to 100; along
        // the very edge, half of each would be cut off.
        painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The list of rows in its box, showing the rows of the model.
QTableView* rowsListOf(QAbstractItemModel* rows, QWidget* box) {
    // The box owns the view as its Qt child. setModel() takes no ownership, so the rows have to
    // live as long as the view shows them.
    auto* list = new QTableView(box);
    list->setModel(rows);
    return list;
}

}  // namespace

host::FormEntry daysOffFormEntry() {
    return {QStringLiteral("days-off"), QStringLiteral("Days-&Off Table"),
            [](host::FormHost& host) -> std::unique_ptr<host::Form> {
                return std::make_unique<DaysOffForm>(host);
            }};
}

DaysOffForm::ActionButton::ActionButton(QPushButton* widget, std::function<void()> action)
    : FormButton(widget), action_(std::move(action)) {}

// Members are initialised in the order the class declares them, whatever the order written here.
// So document_ and rowsBox_ must be declared before rowsList_, and the list, the fields and the
// calendar before editor_ and pane_, which are handed these pointers while they are built.
DaysOffForm::DaysOffForm(host::FormHost& host)
    : Form(host, daysOffFormObjects()),
      rowsBox_(resolve<QWidget>(QStringLiteral("Page.RowsBox"))),
      dateField_(resolve<QWidget>(QStringLiteral("Page.EntryBox.DateField"))),
      dateEdit_(resolveValueArea(QStringLiteral("Page.EntryBox.DateField"))),
      descriptionField_(resolve<QWidget>(QStringLiteral("Page.EntryBox.DescriptionField"))),
      descriptionEdit_(resolveValueArea(QStringLiteral("Page.EntryBox.DescriptionField"))),
      monthField_(resolve<QWidget>(QStringLiteral("Page.CalendarBox.MonthField"))),
      monthEdit_(resolveValueArea(QStringLiteral("Page.CalendarBox.MonthField"))),
      rowsList_(rowsListOf(document_.model(), rowsBox_)),
      calendar_(new MonthCalendar(resolve<QWidget>(QStringLiteral("Page.CalendarBox")))),
      editor_(std::make_unique<RowEditor>(
          RowEditor::Widgets{rowsList_, dateField_, dateEdit_, descriptionField_, descriptionEdit_},
          document_, *this, host)),
      pane_(std::make_unique<CalendarPane>(
          CalendarPane::Widgets{calendar_, monthEdit_,
                                resolve<QLabel>(QStringLiteral("Page.CalendarBox.MonthTitle")),
                                resolve<QLabel>(QStringLiteral("Page.CalendarBox.MonthSummary")),
                                resolve<QLabel>(QStringLiteral("Page.CalendarBox.DayText"))},
          document_, host)),
      files_(std::make_unique<FileActions>(document_, page(), host)) {
    holdToPicture(host, dateEdit_, createDateValidator(dateEdit_));
    holdToPicture(
        host, monthEdit_,
        new PictureValidator(entry::monthPicture(),
                             QString::fromStdString(entry::incompleteMonthMessage()), monthEdit_));

    auto* description = new DescriptionValidator(descriptionEdit_);
    descriptionEdit_->setValidator(description);
    // The constructor's parameter host hides the method of the same name, so the lambda, which
    // captures just the form, has to say this->host().
    connect(description, &DescriptionValidator::refused, this,
            [this](const QString& message) { refuse(this->host(), message); });

    // The order of these steps counts. The buttons' tab order runs through the list, the calendar
    // and the weekend boxes, and the shortcuts look up both the weekend boxes and the buttons, so
    // each step finds what it needs already made.
    setUpRowsList();
    setUpCalendar();
    setUpWeekend();

    // The help that the pointer brings to the status line is what assistive technology reads as
    // the field's description.
    for (QWidget* field : {dateField_, descriptionField_, monthField_}) {
        host::valueArea(field)->setAccessibleDescription(helpOf(field));
    }

    setUpButtons();
    setUpShortcuts();
    connectEvents();
}

// Defined here because deleting the unique_ptr members takes the full types of RowEditor,
// CalendarPane and FileActions, whose headers this source includes.
DaysOffForm::~DaysOffForm() = default;

void DaysOffForm::setUpRowsList() {
    // The list: whole rows chosen, one or several, nothing edited in place; Tab leaves it.
    rowsList_->setGeometry(host::toPixels(kRowsListArea));
    rowsList_->setFont(host::fontOf(host::FontStyle::Regular9));
    rowsList_->horizontalHeader()->setFont(host::fontOf(host::FontStyle::Bold9));
    rowsList_->verticalHeader()->setFont(host::fontOf(host::FontStyle::Regular9));
    rowsList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rowsList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rowsList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowsList_->setTabKeyNavigation(false);
    rowsList_->setWordWrap(false);
    rowsList_->setTextElideMode(Qt::ElideRight);
    rowsList_->verticalHeader()->setDefaultSectionSize(20);
    rowsList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rowsList_->horizontalHeader()->setHighlightSections(false);
    rowsList_->setColumnWidth(DaysOffRows::kDateColumn, 80);
    rowsList_->setColumnWidth(DaysOffRows::kWeekdayColumn, 40);
    rowsList_->setColumnWidth(DaysOffRows::kDescriptionColumn, 190);
    rowsList_->horizontalHeader()->setStretchLastSection(true);
    rowsList_->setObjectName(QStringLiteral("RowsList"));
    rowsList_->setAccessibleDescription(QStringLiteral(
        "The rows of the days-off table in date order: date, day, description, and why a row is "
        "marked. A row marked with a star is not saved yet. Choose a row to change it; Delete "
        "deletes the chosen rows."));
    // The list is made in code and not resolved from the layout's objects, so the form puts its
    // event filter on it by hand, as it does on the calendar and the weekend boxes.
    rowsList_->installEventFilter(this);
}

void DaysOffForm::setUpCalendar() {
    calendar_->setGeometry(host::toPixels(kMonthGridArea));
    calendar_->setObjectName(QStringLiteral("MonthGrid"));
    calendar_->setAccessibleDescription(QStringLiteral(
        "The days of the month as the rows stand, edits included: each work day with its "
        "work-day number. Arrow keys move between the days, Page Up and Page Down turn the month, "
        "Enter opens the calculation form for the day."));
    calendar_->installEventFilter(this);
}

void DaysOffForm::setUpWeekend() {
    QWidget* box = resolve<QWidget>(QStringLiteral("Page.WeekendBox"));
    const QRect area = host::toPixels(kWeekendDaysArea);
    const int width = host::toPixels({0, 0, kWeekendDayWidth, 0}).width();
    // The index counts from Monday, but std::chrono::weekday counts from Sunday as 0, hence (i +
    // 1) % 7: index 0 gives 1, Monday, and index 6 gives 0, Sunday. showWeekend() uses the same
    // sum, and the two must agree.
    for (std::size_t i = 0; i < weekendDays_.size(); ++i) {
        // Monday first, as the week is written out.
        const std::chrono::weekday day{static_cast<unsigned>((i + 1) % 7)};
        const QString name = fromUtf8(weekdayName(day));
        auto* tick = new WeekendDayBox(name, box);
        tick->setObjectName(QStringLiteral("Weekend") + name);
        tick->setFont(host::fontOf(host::FontStyle::Bold9));
        tick->setGeometry(area.x() + static_cast<int>(i) * width, area.y(), width, area.height());
        tick->setAccessibleName(QStringLiteral("%1 of the weekend").arg(name));
        tick->setAccessibleDescription(
            QStringLiteral("Ticked, %1 is a day of the table's weekend and never a work day, "
                           "whatever the rows list. Save writes the weekend with the rows.")
                .arg(name));
        // Only the user's tick is a step: the boxes follow the document without making one.
        connect(tick, &QCheckBox::clicked, this, [this] { weekendTicked(); });
        tick->installEventFilter(this);
        weekendDays_[i] = tick;
    }
    connect(&document_, &DaysOffDocument::weekendChanged, this, [this] { showWeekend(); });
    connect(&document_, &DaysOffDocument::rowsReset, this, [this] { showWeekend(); });
    showWeekend();
}

// Sets the boxes from the document. setChecked() does not emit clicked, the signal that runs
// weekendTicked(), so following the document makes no new step; with toggled instead, an undone
// weekend would come back as an edit.
void DaysOffForm::showWeekend() {
    const Weekend weekend = document_.weekend();
    for (std::size_t i = 0; i < weekendDays_.size(); ++i) {
        weekendDays_[i]->setChecked(
            weekend.holds(std::chrono::weekday{static_cast<unsigned>((i + 1) % 7)}));
    }
}

// Reads the whole weekend from the boxes, not just the one clicked, as a text of one digit a day
// from Monday on: Saturday and Sunday ticked give 0000011. Weekend::fromText() judges that text
// and fills why when it gives no weekend.
void DaysOffForm::weekendTicked() {
    std::string digits;
    for (const QCheckBox* tick : weekendDays_) {
        digits += tick->isChecked() ? '1' : '0';
    }
    std::string why;
    const std::optional<Weekend> weekend = Weekend::fromText(digits, why);
    // By now the click has already changed the box on the screen while the document still has the
    // old weekend. Both early returns therefore call showWeekend(), or the box would show a
    // weekend that the table does not have.
    if (!mayEdit(host(), document_)) {
        showWeekend();
        return;
    }
    if (!weekend) {
        // The box goes back as it was: the weekend stays what it is.
        showWeekend();
        refuse(host(), QStringLiteral("The weekend stays %1: %2.")
                           .arg(fromUtf8(document_.weekend().text()), fromUtf8(why)));
        return;
    }
    // A null result gets no message. The message follows the call, so it replaces any summary that
    // the document's signals put on the status line meanwhile; that is why it ends with the
    // summary itself.
    if (document_.setWeekend(*weekend) != nullptr) {
        host().message(QStringLiteral("The weekend is %1 now; Undo takes it back. ")
                           .arg(fromUtf8(weekend->text())) +
                       summary());
    }
}

void DaysOffForm::setUpButtons() {
    // Resolves the button at the path, keeps its ActionButton in buttons_ and returns the bare
    // widget, which is wanted below for the tab order.
    const auto addButton = [this](const char* path, std::function<void()> action) {
        buttons_.push_back(std::make_unique<ActionButton>(
            resolve<QPushButton>(QString::fromUtf8(path)), std::move(action)));
        return buttons_.back()->widget();
    };
    QWidget* add = addButton("Page.EntryBox.AddButton", [this] { addRow(); });
    QWidget* change = addButton("Page.EntryBox.ChangeButton", [this] { changeRow(); });
    QWidget* remove = addButton("Page.EntryBox.DeleteButton", [this] { deleteRows(); });
    QWidget* undoButton = addButton("Page.UndoButton", [this] { undo(); });
    QWidget* redoButton = addButton("Page.RedoButton", [this] { redo(); });
    QWidget* importButton = addButton("Page.ImportButton", [this] { chooseImport(); });
    QWidget* exportButton = addButton("Page.ExportButton", [this] { chooseExport(); });
    QWidget* rulesButton = addButton("Page.NewFromRulesButton", [this] { newFromRules(); });
    QWidget* saveButton = addButton("Page.SaveButton", [this] { save(); });
    QWidget* previous = addButton("Page.CalendarBox.PrevMonthButton", [this] { turnPage(-1); });
    QWidget* next = addButton("Page.CalendarBox.NextMonthButton", [this] { turnPage(1); });
    // Done has a class of its own that takes the host and no action, so it does not go through
    // addButton; it still joins buttons_, where its Alt letter is looked up.
    buttons_.push_back(std::make_unique<DoneButton>(
        host(), resolve<QPushButton>(QStringLiteral("Page.DoneButton"))));
    QWidget* done = buttons_.back()->widget();

    for (const auto& button : buttons_) {
        matchFaceToPage(button->widget(), page());
    }

    // Tab runs down the list and the entry of a row, along the buttons, then through the month.
    // The days of the weekend stand between the entry and the buttons, and Tab visits them there.
    std::vector<QWidget*> order{rowsList_, dateEdit_, descriptionEdit_, add, change, remove};
    order.insert(order.end(), weekendDays_.begin(), weekendDays_.end());
    for (QWidget* widget :
         {undoButton, redoButton, importButton, exportButton, rulesButton, saveButton, done,
          previous, next, static_cast<QWidget*>(calendar_), static_cast<QWidget*>(monthEdit_)}) {
        order.push_back(widget);
    }
    // setTabOrder() links two widgets at a time, so the chain is built from neighbouring pairs, in
    // order from the front. A widget added to the form needs its place in this list to be reached
    // in turn.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

void DaysOffForm::connectEvents() {
    // The row editor and the calendar pane follow the document first (see the members); the
    // status line then sums up.
    connect(&document_, &DaysOffDocument::unsavedEditsChanged, this, [this] {
        showUnsaved();
        host().message(summary());
    });
    connect(&document_, &DaysOffDocument::rowsChanged, this, [this] { host().message(summary()); });
    connect(&document_, &DaysOffDocument::rowsReset, this, [this] {
        showUnsaved();
        host().message(summary());
    });
    connect(editor_.get(), &RowEditor::dayChosen, this, [this](Date day) { pane_->showDay(day); });
    connect(calendar_, &MonthCalendar::dayActivated, this, [this](Date day) { calculate(day); });
}

void DaysOffForm::setUpShortcuts() {
    for (const ShortcutLetter& shortcut : daysOffShortcutLetters()) {
        auto* label = resolve<QLabel>(QString::fromUtf8(shortcut.path));
        // The letter must be taken before underlineLetter() runs: afterwards the text holds markup
        // and the index would point elsewhere. Index 3 of "Weekend :" gives k, kept as the capital
        // K.
        const QChar letter = label->text().at(shortcut.letter).toUpper();
        underlineLetter(label, shortcut.letter);
        // What the shortcut works is the label's parent, and the branches below choose the action
        // by what that parent is: the rows box, the weekend box, a field or else a button.
        QWidget* object = label->parentWidget();
        std::function<void()> action;
        if (object == rowsBox_) {
            action = [this] { moveTo(rowsList_); };
        } else if (object == weekendDays_.front()->parentWidget()) {
            // The first day of the weekend, from Monday on.
            action = [this] {
                // The ticks are read when the key is pressed, not now, so the key follows later
                // changes of the weekend. With no day ticked it does nothing.
                for (QCheckBox* tick : weekendDays_) {
                    if (tick->isChecked()) {
                        moveTo(tick);
                        return;
                    }
                }
            };
        } else if (host::kindOf(object) == host::Kind::Field) {
            // As Tab does, the field's text is chosen, so that typing replaces it.
            action = [this, object] {
                // The text is selected only if the move succeeded; otherwise the selection would
                // change in a field that does not have the focus.
                if (moveTo(object)) {
                    host::valueArea(object)->selectAll();
                }
            };
        } else {
            for (const auto& button : buttons_) {
                if (button->widget() == object) {
                    // The raw pointer stays good while buttons_ keeps its entries: the vector
                    // holds unique_ptrs, so even if it grows, the buttons themselves do not move.
                    FormButton* pushed = button.get();
                    action = [pushed] { pushed->ButtonAction(); };
                }
            }
        }
        // Each path in daysOffShortcutLetters() has to lead to an action, and no letter may serve
        // twice. The assertion is checked in debug builds; without it, a second use of a letter
        // would replace the first.
        Q_ASSERT_X(action && shortcuts_.count(letter) == 0, "setUpShortcuts", shortcut.path);
        shortcuts_[letter] = std::move(action);
    }

    // Undo and Redo by their usual keys everywhere on the form, except in a field, where they
    // undo and redo its own typing.
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), page(), [this] { undo(); });
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    auto* redoKey = new QShortcut(page());
    redoKey->setKeys(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(redoKey, &QShortcut::activated, this, [this] { redo(); });
    // Delete in the list deletes the chosen rows.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, rowsList_, [this] { deleteRows(); });
    // Bound to the list's own focus, so that Delete pressed in a field still erases text there and
    // deletes no rows.
    deleteKey->setContext(Qt::WidgetShortcut);
}

void DaysOffForm::open() {
    // The window's title carries a star while anything is unsaved (Qt's placeholder "[*]").
    host().setTitle(QString::fromUtf8(kCaption) + QStringLiteral("[*]"));
    // The clock is read only when neither setToday() nor an earlier open() has set the day.
    if (!today_) {
        const QDate now = QDate::currentDate();
        today_ = Date::fromParts(now.month(), now.day(), now.year());
    }
    // The month is chosen before the rows are read, so the sheet that follows the loading is
    // already that of today's month. The calendar's cursor and the row are set after load(), when
    // there are rows to go by.
    pane_->startAt(*today_);
    const QString failure = files_->load();
    pane_->setCurrentDay(*today_);
    editor_->openAt(*today_);
    moveTo(rowsList_);
    // A box about the table stands over the form as it is, today's month shown.
    files_->tell(failure);
}

// Takes the star and the title off the window and asks nothing: unsaved edits are the business of
// mayClose().
void DaysOffForm::close() {
    page()->window()->setWindowModified(false);
    host().setTitle(QString());
}

// True lets the form close. Save passes on the result of save(), so a save that fails keeps the
// form open with its edits; any answer other than save or discard keeps it open too.
bool DaysOffForm::mayClose() {
    if (!document_.hasUnsavedEdits()) {
        return true;
    }
    switch (host().ask(closeQuestion(QString::fromUtf8(kCaption)))) {
        case kSaveBeforeClosing:
            return save();
        case kDiscardEdits:
            return true;
        default:
            return false;
    }
}

// The form and the pane each keep the day, and both have to be told: open() and newFromRules()
// read today_, while the calendar goes by the pane's.
void DaysOffForm::setToday(Date today) {
    today_ = today;
    pane_->setToday(today);
}

void DaysOffForm::setLibraryLocation(LibraryLocation location) {
    pane_->setLibraryLocation(std::move(location));
}

void DaysOffForm::setRulesFolder(std::filesystem::path folder) {
    files_->setRulesFolder(std::move(folder));
}

void DaysOffForm::showUnsaved() {
    page()->window()->setWindowModified(document_.hasUnsavedEdits());
}

QString DaysOffForm::summary() const {
    return summaryText(document_);
}

bool DaysOffForm::eventFilter(QObject* watched, QEvent* event) {
    // A field keeps Ctrl+Z and Ctrl+Shift+Z for its own typing while it has some to undo or redo;
    // once it has none, the keys undo and redo the rows, as everywhere else on the form.
    if (event->type() == QEvent::ShortcutOverride) {
        if (const auto* edit = qobject_cast<QLineEdit*>(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->matches(QKeySequence::Undo) && !edit->isUndoAvailable()) ||
                (key->matches(QKeySequence::Redo) && !edit->isRedoAvailable())) {
                // True keeps the event from the QLineEdit, which would otherwise accept it and
                // claim the key for itself. Left unaccepted, the key goes on to the undoKey and
                // redoKey shortcuts of the page.
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void DaysOffForm::keyPhysical(host::KeyEvent& event) {
    if (!event.isAltKeyDown() && event.vChar() == QStringLiteral("Enter") &&
        event.object() == monthField_) {
        // A month typed whole is shown as it is typed; Enter on half of one says what is missing.
        warnUnlessWhole(host(), monthEdit_);
        return;
    }
    // Past this point the key is Alt with a single character; named keys such as "Enter" are
    // longer than one and drop out here.
    if (!event.isAltKeyDown() || event.vChar().size() != 1) {
        return;
    }
    // The letters are stored as capitals by setUpShortcuts(), and the character is looked up just
    // as the event gives it.
    const auto shortcut = shortcuts_.find(event.vChar().at(0));
    if (shortcut != shortcuts_.end()) {
        // The default is turned off before the action runs, so the letter is not also handled as
        // an ordinary key. An Alt letter without an entry keeps its default.
        event.disableDefault();
        shortcut->second();
    }
}

bool DaysOffForm::canDepart(QWidget* from, const QString& destination) {
    // Half a month shows nothing, and the user is told so on leaving it; it stays for them to
    // finish. Done and a closing of the form leave without a word.
    if (from == monthField_ && destination != QStringLiteral("DoneButton") &&
        destination != kFormDestination) {
        warnUnlessWhole(host(), monthEdit_);
    }
    // The warning never holds the user back: leaving is allowed whatever the field contains.
    return true;
}

// The one source of the help texts, used for the status line and for the fields' accessible
// descriptions. An empty text means that the object has no help, and mouseEnter() and mouseExit()
// both go by that.
QString DaysOffForm::helpOf(const QWidget* object) const {
    if (object == dateField_) {
        return QStringLiteral("Enter the date of the day off.  Format: 5/8/1995.");
    }
    if (object == descriptionField_) {
        return QStringLiteral("Enter what the day is, as plain text on one line.");
    }
    if (object == monthField_) {
        return QStringLiteral("Enter a month to show it.  Format: 5/1995.");
    }
    return {};
}

void DaysOffForm::mouseEnter(QWidget* object) {
    if (const QString help = helpOf(object); !help.isEmpty()) {
        host().message(help);
    }
}

// The summary comes back only after an object whose help replaced it; leaving any other object
// lets the current message stand.
void DaysOffForm::mouseExit(QWidget* object) {
    if (!helpOf(object).isEmpty()) {
        host().message(summary());
    }
}

void DaysOffForm::addRow() {
    editor_->addRow();
}

void DaysOffForm::changeRow() {
    editor_->changeRow();
}

void DaysOffForm::deleteRows() {
    editor_->deleteRows();
}

void DaysOffForm::undo() {
    editor_->undo();
}

void DaysOffForm::redo() {
    editor_->redo();
}

// The result matters to callers: on false, mayClose() keeps the form open and calculate() goes no
// further.
bool DaysOffForm::save() {
    return files_->save();
}

void DaysOffForm::chooseImport() {
    files_->chooseImport();
}

void DaysOffForm::chooseExport() {
    files_->chooseExport();
}

bool DaysOffForm::importFrom(const QString& path) {
    return files_->importFrom(path);
}

bool DaysOffForm::newFromRules() {
    // A day that is unset or blank has no year to offer, so the clock's year is taken instead.
    const int thisYear =
        today_ && !today_->isBlank() ? today_->year() : QDate::currentDate().year();
    return files_->newFromRules(thisYear);
}

bool DaysOffForm::exportTo(const QString& path) {
    return files_->exportTo(path);
}

void DaysOffForm::showMonth(MonthOfYear month) {
    pane_->showMonth(month);
}

void DaysOffForm::turnPage(int months) {
    pane_->turnPage(months);
}

void DaysOffForm::calculate(Date day) {
    // With unsaved steps the user chooses first, as the question offers to calculate from the
    // saved table. With none, the form goes straight on to the calculation.
    if (const int unsaved = document_.unsavedSteps(); unsaved > 0) {
        const int answer = host().ask(
            calculateQuestion(QString::fromUtf8(kCaption), document_.tableName(), unsaved, day));
        // save() runs only for the answer that asks for it, and a failed save stops here as a
        // cancel does. Calculating from the saved table leaves the edits unsaved and says so on
        // the status line.
        if (answer == kCancelCalculation || (answer == kSaveThenCalculate && !save())) {
            return;
        }
        if (answer == kCalculateFromSaved) {
            host().message(calculatedFromSavedText(day, document_.tableName()) + summary());
        }
    }
    // The day travels as text beside the command; a form that does not open is answered with a
    // beep.
    if (!host().openFormWith(QString::fromUtf8(kCalculationCommand), fromUtf8(day.text()))) {
        host().beep();
    }
}

}  // namespace trellium::forms
