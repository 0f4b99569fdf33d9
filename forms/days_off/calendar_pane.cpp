/*
 * Keeps the month calendar, its title, the summary and the day line in step with the document's
 * rows. Changes of the rows, page turns and typed months all meet in showMonth(), which holds the
 * month within range and asks sheetFor() for new figures only when the month differs or
 * sheetStale_ is set. The figures come from a library opened for one month at a time; when there
 * are none, the calendar is shown without them.
 */
#include "calendar_pane.h"

#include <memory>

#include "days_off_texts.h"
#include "refusals.h"
#include "trellium/calendar/names.h"
#include "trellium/entry/entry_rules.h"
#include "trellium/entry/picture.h"
#include "trellium/gui/utf8_text.h"

namespace trellium::forms {

namespace {

// The months the calendar shows: those of the dates an entry may name.
using entry::kFirstMonth;
using entry::kLastMonth;

using gui::fromUtf8;

// Empty while the text is not yet a month entry, so the calendar stays where it is until the
// typing makes one.
std::optional<MonthOfYear> monthOfText(const QString& text) {
    return entry::readMonthEntry(text.toStdString());
}

}  // namespace

CalendarPane::CalendarPane(const Widgets& widgets, const DaysOffDocument& document,
                           host::FormHost& host)
    : calendar_(widgets.calendar),
      monthEdit_(widgets.monthEdit),
      monthTitle_(widgets.monthTitle),
      monthSummary_(widgets.monthSummary),
      dayText_(widgets.dayText),
      document_(document),
      host_(host) {
    connect(&document, &DaysOffDocument::rowsChanged, this,
            [this](const RowsCommand& step) { rowsChanged(step); });
    connect(&document, &DaysOffDocument::rowsReset, this, [this] { rowsReset(); });
    connect(calendar_, &MonthCalendar::monthStep, this, [this](int months) { turnPage(months); });
    connect(calendar_, &MonthCalendar::currentDayChanged, this, [this] { showCurrentDay(); });
    // showMonth() may clear this field, and clearing from code does not emit textEdited, so the
    // handler is not entered again.
    connect(monthEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto month = monthOfText(text)) {
            showMonth(*month);
        }
    });
}

void CalendarPane::setToday(Date today) {
    calendar_->setToday(today);
}

void CalendarPane::startAt(Date today) {
    calendar_->setToday(today);
    // Goes straight to the calendar with no sheet, so the library is not opened here; the figures
    // come once a change or reset of the rows draws the month again. A blank today has no month to
    // show, hence the first one.
    calendar_->showMonth(today.isBlank() ? kFirstMonth : MonthOfYear{today.month(), today.year()},
                         std::nullopt);
}

void CalendarPane::setCurrentDay(Date day) {
    calendar_->setCurrentDay(day);
}

void CalendarPane::rowsChanged(const RowsCommand& step) {
    // Set before showMonth(), which would otherwise return early when the changed row lies in the
    // month already shown and leave the old figures standing.
    sheetStale_ = true;
    // A step that touches one day turns to that day's month and makes it current; any other step
    // redraws the month in view.
    if (const auto day = step.touchedDay()) {
        showDay(*day);
    } else {
        showMonth(calendar_->month());
    }
}

void CalendarPane::rowsReset() {
    sheetStale_ = true;
    showMonth(calendar_->month());
}

void CalendarPane::showDay(Date day) {
    // The page is turned first, so that the day belongs to the month shown when it is made
    // current.
    showMonth({day.month(), day.year()});
    calendar_->setCurrentDay(day);
}

void CalendarPane::turnPage(int months) {
    const MonthOfYear shown = calendar_->month();
    // Only the sign of months counts: -3 turns back one page. The ends are refused here with a
    // message, because showMonth() would just hold the month at the limit and the user would see
    // nothing happen.
    const bool atStart = months < 0 && shown == kFirstMonth;
    if (atStart || (months > 0 && shown == kLastMonth)) {
        refuse(host_,
               QStringLiteral("%1/%2 is the %3 month the calendar shows: the form takes the dates "
                              "from %4.")
                   .arg(shown.month)
                   .arg(shown.year)
                   .arg(atStart ? QStringLiteral("first") : QStringLiteral("last"),
                        fromUtf8(entry::dateRangeText(" to "))));
        return;
    }
    showMonth(months < 0 ? previousMonth(shown) : nextMonth(shown));
}

void CalendarPane::showMonth(MonthOfYear month) {
    if (monthNumber(month) < monthNumber(kFirstMonth)) {
        month = kFirstMonth;
    } else if (monthNumber(month) > monthNumber(kLastMonth)) {
        month = kLastMonth;
    }
    // The month field holds the month the user typed while it is shown; any other way of
    // turning the page leaves the field empty for the next month to be typed.
    const QString monthText = QStringLiteral("%1/%2").arg(month.month).arg(month.year);
    if (monthEdit_->text() != monthText) {
        monthEdit_->clear();
    }
    monthTitle_->setText(QStringLiteral("%1 %2")
                             .arg(fromUtf8(monthName(static_cast<unsigned>(month.month))))
                             .arg(month.year));
    // The title and the month field are already up to date at this point; what is saved is opening
    // the library for figures that have not changed.
    if (month == calendar_->month() && !sheetStale_) {
        return;
    }
    const std::optional<MonthSheet> sheet = sheetFor(month);
    sheetStale_ = false;
    calendar_->setWeekend(document_.weekend());
    calendar_->showMonth(month, sheet);
    showSummary(sheet);
}

std::optional<MonthSheet> CalendarPane::sheetFor(MonthOfYear month) {
    // After one failed opening the library is not tried again for each page turned. Either case
    // gives no sheet, and showSummary() tells them apart by libraryFailed_.
    if (!document_.tableReadable() || libraryFailed_) {
        return std::nullopt;
    }
    // The library is open for this month's figures only, asked about the rows as edited.
    LibraryHandle TrelliumLib;
    if (!openTrellium(TrelliumLib, host_, library_)) {
        libraryFailed_ = true;
        return std::nullopt;
    }
    std::unique_ptr<Library> snapshot =
        TrelliumLib->snapshotOf(document_.rows().daysOff(), document_.weekend());
    std::optional<MonthSheet> sheet = sheetOf(*snapshot, month);
    // The snapshot came from the library, so it is released before the library is closed; left to
    // the end of the scope, it would go only after close().
    snapshot.reset();
    TrelliumLib.close();
    return sheet;
}

void CalendarPane::showSummary(const std::optional<MonthSheet>& sheet) {
    if (sheet) {
        // Takes the month's name from the title label, so showMonth() must set the title before it
        // calls this.
        monthSummary_->setText(
            QStringLiteral("%1 in %2")
                .arg(countOf(static_cast<std::size_t>(sheet->workDays), "work day", "work days"),
                     monthTitle_->text()));
    } else if (libraryFailed_) {
        monthSummary_->setText(QStringLiteral("No work-day numbers: the library did not open."));
    } else {
        monthSummary_->setText(QString());
    }
}

void CalendarPane::showCurrentDay() {
    const Date day = calendar_->currentDay();
    if (day.isBlank()) {
        dayText_->setText(QString());
        return;
    }
    QString text = fromUtf8(day.dow()) + QStringLiteral(" ") + fromUtf8(day.text());
    const QString hover = calendar_->hoverTextOf(day);
    // A day with no hover text gets the weekday and date alone, without a colon left hanging.
    if (!hover.isEmpty()) {
        text += QStringLiteral(": ") + hover;
    }
    dayText_->setText(text);
}

}  // namespace trellium::forms
