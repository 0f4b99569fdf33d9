/*
 * Reads a calendar file on a worker thread and lets the user pick which of its events count.
 * read() locks the controls and starts a task; when the watcher reports its end, showReading()
 * either closes the dialog with the failure kept in failed_ or fills the notes, the zone and the
 * event model. Each change of ticks comes back through showTicked(), which words the summary and
 * decides whether OK can be pressed. Choosing another zone goes through chooseZone() to read()
 * again, over the same shared text.
 */
#include "calendar_import_dialog.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "days_off_texts.h"
#include "dialog_parts.h"
#include "trellium/days_off/icalendar/icalendar.h"
#include "trellium/gui/utf8_text.h"

namespace trellium::forms {

namespace {

using gui::fromUtf8;

// The readings of calendars, one at a time: a reading that the user has stopped waiting for runs
// to its end before the next begins, so that libical never reads two files at once.
QThreadPool& readingPool() {
    static QThreadPool* pool = [] {
        // The application owns the pool. A QThreadPool waits for its threads when it is destroyed,
        // so a reading still under way at exit is finished first.
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

// The zones a person chooses from, read once from the system's database.
const QStringList& zoneNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const std::string& name : days_off::timeZoneNames()) {
            list << fromUtf8(name);
        }
        return list;
    }();
    return names;
}

}  // namespace

// Only a reference to the document is kept, so the document must outlive the dialog. The bytes are
// copied, and the caller may drop them once the constructor returns.
CalendarImportDialog::CalendarImportDialog(const QString& fileName, const QByteArray& bytes,
                                           const DaysOffDocument& document, QWidget* parent)
    : QDialog(parent),
      fileName_(fileName),
      text_(std::make_shared<const std::string>(bytes.constData(),
                                                static_cast<std::size_t>(bytes.size()))),
      document_(document),
      notesText_(wrappingLabel(this)),
      zoneBox_(new QComboBox(this)),
      zoneProblem_(wrappingLabel(this)),
      list_(new QTableView(this)),
      onlyEdit_(new QLineEdit(this)),
      skipEdit_(new QLineEdit(this)),
      tickAll_(new QPushButton(QStringLiteral("Tick &All"), this)),
      untickAll_(new QPushButton(QStringLiteral("&Untick All"), this)),
      summaryText_(wrappingLabel(this)) {
    setWindowTitle(QStringLiteral("Import %1").arg(fileName));
    setObjectName(QStringLiteral("CalendarImportDialog"));
    notesText_->setAccessibleName(QStringLiteral("Notes of the reading"));
    summaryText_->setAccessibleName(QStringLiteral("What OK adds"));
    QLabel* zoneLabel = setUpZone();
    setUpList();
    QLayout* filters = setUpFilters();
    const DialogButtons buttons = okCancelButtons(*this);
    // Must be set before read() is called below, because setControlsEnabled() uses okButton_ and
    // the initialiser list does not set it.
    okButton_ = buttons.ok;

    // The file's name is shown as the characters it holds; an ampersand of it is no Alt key.
    auto* heading = new QLabel(
        QStringLiteral("&Events of %1: tick those whose days off to add. Nothing is added "
                       "before OK.")
            .arg(QString(fileName).replace('&', QStringLiteral("&&"))),
        this);
    // By default a label guesses whether its text is rich text, and a file name with something
    // like <b> in it could be taken for markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setBuddy(list_);

    auto* zoneRow = new QHBoxLayout;
    zoneRow->addWidget(zoneLabel);
    zoneRow->addWidget(zoneBox_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notesText_);
    layout->addLayout(zoneRow);
    layout->addWidget(zoneProblem_);
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    layout->addLayout(filters);
    layout->addWidget(summaryText_);
    layout->addWidget(buttons.box);
    resize(760, 560);

    // Tab follows the work, not the layout: the zone stands above the list but comes after the
    // filters. The loop links neighbours, so these eight widgets make seven pairs, and it stops
    // one short of the end because it reads order[i + 1].
    QWidget* order[] = {list_,      onlyEdit_, tickAll_,  skipEdit_,
                        untickAll_, zoneBox_,  okButton_, buttons.cancel};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }

    connect(&events_, &CalendarEvents::ticksChanged, this, [this] { showTicked(); });
    // Connected before the first read() sets a future, so that even a very short reading cannot
    // finish unnoticed. By the time finished arrives the result is there, and result() does not
    // block the window.
    connect(&watcher_, &QFutureWatcher<CalendarReading>::finished, this,
            [this] { showReading(watcher_.result()); });
    zoneProblem_->hide();
    // Without a zone named, the reading settles on one itself and reports it in reading.zone,
    // which showZone() then puts in the box.
    read(std::nullopt);
    list_->setFocus();
}

QLabel* CalendarImportDialog::setUpZone() {
    zoneBox_->setEditable(true);
    // Otherwise Enter would add whatever was typed to the list, names of no zone included.
    zoneBox_->setInsertPolicy(QComboBox::NoInsert);
    zoneBox_->addItems(zoneNames());
    zoneBox_->setMinimumContentsLength(24);
    // Takes the place of the box's own completer, so that a part from the middle of a name is
    // enough, in any case: "york" offers America/New_York.
    auto* completer = new QCompleter(zoneNames(), zoneBox_);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    zoneBox_->setCompleter(completer);
    // A zone taken from the list of the choice, or from the names that typing offers, is read at
    // once; one typed, at Enter or when the field is left.
    connect(zoneBox_, &QComboBox::activated, this,
            [this](int index) { chooseZone(zoneBox_->itemText(index)); });
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& name) { chooseZone(name); });
    // Both the box and the line edit inside it are watched, since keys may reach either one;
    // eventFilter() heeds a loss of focus on the box alone.
    zoneBox_->installEventFilter(this);
    zoneBox_->lineEdit()->installEventFilter(this);
    zoneBox_->setAccessibleName(QStringLiteral("Zone of times in UTC"));
    zoneBox_->setAccessibleDescription(QStringLiteral(
        "The zone of the system's time-zone database in which the file's times in UTC are "
        "counted. Choosing another reads the file again."));
    zoneProblem_->setAccessibleName(QStringLiteral("Zone problem"));
    auto* label = new QLabel(QStringLiteral("&Zone of times in UTC:"), this);
    label->setBuddy(zoneBox_);
    return label;
}

void CalendarImportDialog::setUpList() {
    // The model is set first because the column width further down takes effect only on a column
    // that exists.
    list_->setModel(&events_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control instead of walking from cell to cell, which the tab
    // order set in the constructor relies on.
    list_->setTabKeyNavigation(false);
    list_->setWordWrap(false);
    // Rows of one height, so that a list of many thousand events is laid out at once.
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(CalendarEvents::kEventColumn, 300);
    list_->setMinimumHeight(220);
    list_->setAccessibleName(QStringLiteral("Events of %1").arg(fileName_));
    list_->setAccessibleDescription(QStringLiteral(
        "Each event of the file with the days off it gives. Space ticks or unticks the event "
        "under the cursor; the days off of the ticked events are added at OK."));
}

QLayout* CalendarImportDialog::setUpFilters() {
    auto* onlyLabel = new QLabel(QStringLiteral("&Only events that hold:"), this);
    onlyLabel->setBuddy(onlyEdit_);
    onlyEdit_->setAccessibleName(QStringLiteral("Only events that hold"));
    onlyEdit_->setAccessibleDescription(QStringLiteral(
        "Ticks only the events whose summary, description or categories hold this text, in any "
        "case."));
    auto* skipLabel = new QLabel(QStringLiteral("S&kip events that hold:"), this);
    skipLabel->setBuddy(skipEdit_);
    skipEdit_->setAccessibleName(QStringLiteral("Skip events that hold"));
    skipEdit_->setAccessibleDescription(QStringLiteral(
        "Unticks the events whose summary, description or categories hold this text, in any "
        "case (observance, for the observances of a public holiday calendar)."));
    // textEdited comes from the user's edits and not from setText(), so the ticks are worked out
    // again at each keystroke but not when a program fills the field.
    for (QLineEdit* edit : {onlyEdit_, skipEdit_}) {
        edit->setClearButtonEnabled(true);
        connect(edit, &QLineEdit::textEdited, this, [this] { tickByFilter(); });
    }
    connect(tickAll_, &QPushButton::clicked, this, [this] { events_.tickAll(true); });
    connect(untickAll_, &QPushButton::clicked, this, [this] { events_.tickAll(false); });

    auto* rows = new QGridLayout;
    rows->addWidget(onlyLabel, 0, 0);
    rows->addWidget(onlyEdit_, 0, 1);
    rows->addWidget(tickAll_, 0, 2);
    rows->addWidget(skipLabel, 1, 0);
    rows->addWidget(skipEdit_, 1, 1);
    rows->addWidget(untickAll_, 1, 2);
    return rows;
}

CalendarImportDialog::~CalendarImportDialog() {
    // A reading under way runs to its end on its own copy of the text; its result goes nowhere.
    watcher_.disconnect(this);
}

void CalendarImportDialog::read(const std::optional<std::string>& zone) {
    setControlsEnabled(false);
    notesText_->setText(QStringLiteral("Reading %1 ...").arg(fileName_));
    summaryText_->clear();
    setCursor(Qt::BusyCursor);
    // The task captures copies and no pointer to the dialog, so it can go on after the dialog is
    // gone: text shares ownership of the string, and the weekend is fetched from the document
    // here, on the calling thread, rather than from the worker.
    watcher_.setFuture(QtConcurrent::run(
        &readingPool(), [text = text_, fileName = fileName_, zone, weekend = document_.weekend()] {
            return readCalendar(*text, fileName, zone, weekend);
        }));
}

void CalendarImportDialog::showReading(CalendarReading reading) {
    unsetCursor();
    if (!reading.ok()) {
        // The whole reading is kept for failedReading() before reject() closes the dialog, so the
        // caller finds the reason as soon as the dialog has ended. The controls stay disabled.
        failed_ = std::move(reading);
        reject();
        return;
    }
    QStringList notes = reading.notes;
    if (!reading.zoneUsed) {
        notes << QStringLiteral(
            "No event has a time in UTC, so the zone changes none of its days.");
    }
    notesText_->setText(notes.join('\n'));
    showZone(reading);
    setControlsEnabled(true);
    // The events are moved out last, after the notes and the zone have been taken from the
    // reading. Enabling the controls did not touch OK; showTicked() sets that from the days the
    // ticks give.
    events_.setEvents(std::move(reading.events));
    // The list was disabled during the reading, and a disabled widget cannot hold the focus, so it
    // is given again here.
    list_->setFocus();
    // Gives the keyboard a row to start from, so that Space has an event to tick without an arrow
    // key first. A current row that is still valid is left alone.
    if (!list_->currentIndex().isValid() && events_.rowCount() > 0) {
        list_->setCurrentIndex(events_.index(0, CalendarEvents::kEventColumn));
    }
}

void CalendarImportDialog::showZone(const CalendarReading& reading) {
    zone_ = reading.zone.name;
    const QString name = fromUtf8(zone_);
    // The zone a reading used need not be among the names offered. It is added then, since
    // findText() would give -1 below and the box would show no zone.
    if (zoneBox_->findText(name) < 0) {
        zoneBox_->addItem(name);
    }
    // Setting the index from code does not emit activated, so showing the zone does not start
    // another reading.
    zoneBox_->setCurrentIndex(zoneBox_->findText(name));
}

bool CalendarImportDialog::chooseZone(const QString& typed) {
    // A choice made during a reading is turned down without a message, and the zone's problem text
    // stays as it was.
    if (isReading()) {
        return false;
    }
    const QString name = typed.trimmed();
    // The same choice can arrive more than once, for example at Enter and again when the field is
    // left. With zone_ "Europe/Paris", typing " Europe/Paris " is trimmed, found equal and
    // accepted without a new reading; an older problem text is cleared.
    if (name.toStdString() == zone_) {
        zoneProblem_->hide();
        return true;
    }
    if (!days_off::isTimeZoneName(name.toStdString())) {
        // zone_ is unchanged here, so the message can name the zone that the days shown are still
        // counted in. The typed name stays in the field to be corrected.
        zoneProblem_->setText(
            fromUtf8(days_off::unknownZoneText(name.toStdString())) +
            QStringLiteral(": the times stay counted in %1.").arg(fromUtf8(zone_)));
        zoneProblem_->show();
        return false;
    }
    zoneProblem_->hide();
    // zone_ is not set here; showZone() sets it from the finished reading. True therefore means
    // that the name was accepted, not that the events are there yet.
    read(name.toStdString());
    return true;
}

bool CalendarImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != zoneBox_ && watched != zoneBox_->lineEdit()) {
        return QDialog::eventFilter(watched, event);
    }
    // Enter in the zone's field takes the zone typed; it does not close the dialog.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseZone(zoneBox_->currentText());
            return true;
        }
    }
    // Opening a popup, such as the drop-down list, also takes the focus. Without the exception for
    // that reason, a name only half typed would be judged at that moment and reported as unknown.
    // The event still goes on to the base class.
    if (watched == zoneBox_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // A zone typed and left is taken as Enter takes it.
        chooseZone(zoneBox_->currentText());
    }
    return QDialog::eventFilter(watched, event);
}

void CalendarImportDialog::showTicked() {
    const std::size_t events = events_.events().size();
    // Tells a file without events apart from one whose events are all unticked, which gets the
    // counts below.
    if (events == 0) {
        summaryText_->setText(QStringLiteral("%1 has no events.").arg(fileName_));
        okButton_->setEnabled(false);
        return;
    }
    const std::vector<DayOff> days = daysOff();
    const DaysToAdd toAdd = document_.countToAdd(days);
    QString text = QStringLiteral("%1 of %2 ticked: ")
                       .arg(events_.tickedCount())
                       .arg(countOf(events, "event", "events"));
    // Tested before the count to add, because the next branch speaks of days that are listed
    // already and here there are none at all.
    if (days.empty()) {
        text += QStringLiteral("no weekday off to add.");
    } else if (toAdd.added == 0) {
        text += QStringLiteral("%1, every one listed already; nothing to add.")
                    .arg(countOf(days.size(), "day off", "days off"));
    } else {
        text += QStringLiteral("%1 to add").arg(countOf(toAdd.added, "day off", "days off"));
        // With added 3 and listedAlready 2 the text ends in "(2 listed already, left out)."; with
        // listedAlready 0 the bracket is dropped.
        if (toAdd.listedAlready > 0) {
            text += QStringLiteral(" (%1 listed already, left out)").arg(toAdd.listedAlready);
        }
        text += QStringLiteral(".");
    }
    summaryText_->setText(text);
    // Ticked events alone are not enough: OK needs at least one day that the document does not
    // list yet.
    okButton_->setEnabled(toAdd.added > 0);
}

void CalendarImportDialog::tickByFilter() {
    days_off::EventFilter filter;
    // A field that is blank or holds only spaces puts nothing in the filter. Otherwise its trimmed
    // text goes in whole as one entry, so "public holiday" is one text to look for, not two words.
    if (const QString only = onlyEdit_->text().trimmed(); !only.isEmpty()) {
        filter.only.push_back(only.toStdString());
    }
    if (const QString skip = skipEdit_->text().trimmed(); !skip.isEmpty()) {
        filter.skip.push_back(skip.toStdString());
    }
    events_.tickByFilter(filter);
}

void CalendarImportDialog::setControlsEnabled(bool enabled) {
    // Cancel is not among these, so a long reading can be given up. The list's type is spelled out
    // because the pointers are of different widget classes and no common type would be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{list_, onlyEdit_, skipEdit_, tickAll_,
                                                            untickAll_, zoneBox_}) {
        control->setEnabled(enabled);
    }
    // OK waits for the events; then what is ticked decides.
    if (!enabled) {
        okButton_->setEnabled(false);
    }
}

}  // namespace trellium::forms
