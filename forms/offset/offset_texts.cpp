/*
 * Words the help, the entry warnings, the due date and the day-off note of the work-day offset
 * form, and reads the typed number of work days back as a number. One compiled picture serves both
 * the entry rule and the reader, so both judge a text by the same pattern. The note is built in
 * two parts, what makes the start a day off and then what the roll rule does about it. Blank dates
 * and empty strings pass through as "nothing to show".
 */
#include "trellium/forms/offset/offset_texts.h"

#include <charconv>
#include <string>

#include "trellium/calendar/names.h"
#include "trellium/entry/picture.h"
#include "trellium/gui/utf8_text.h"

namespace trellium::forms {

namespace {

using gui::fromUtf8;

// "-99999 - 99999" for " - ".
std::string rangeText(std::string_view between) {
    return std::to_string(-kMostWorkDays) + std::string(between) + std::to_string(kMostWorkDays);
}

const entry::Picture& workDayCountPicture() {
    // Compiled on the first call and kept for the program's life, which the entry rule needs
    // because it stores this picture's address.
    static const entry::Picture picture = entry::compilePicture(kWorkDayCountPictureText).picture();
    return picture;
}

// The weekday's name in full, as the library names a day of the weekend: "Friday".
std::string_view weekdayOf(Date date) {
    return weekdayName(std::chrono::weekday{date.days()});
}

QString dayText(Date date) {
    return fromUtf8(weekdayOf(date)) + QStringLiteral(" ") + fromUtf8(date.text());
}

// What the rule does with the day off: where it moves the start, and from where it counts.
QString ruleSentence(Date start, WorkDayRoll roll, LongInt workDays, Date rolled) {
    const QString name = fromUtf8(workDayRollName(roll));
    if (roll == WorkDayRoll::kWorkday) {
        // Settled before the blank test below, because the form passes a blank rolled date for
        // this rule too.
        if (workDays == 0) {
            return QStringLiteral(
                "The rule workday gives the start itself for 0 work days, day "
                "off or not.");
        }
        return workDays > 0 ? QStringLiteral(
                                  "The rule workday does not count the start: work "
                                  "day 1 is the first work day after it.")
                            : QStringLiteral(
                                  "The rule workday does not count the start: work "
                                  "day -1 is the last work day before it.");
    }
    // With no date to name there is no sentence, and the note ends after its first part.
    if (rolled.isBlank()) {
        return {};
    }
    const bool onward = rolled > start;
    // A modified rule turns the other way where its own way leaves the month.
    QString turned;
    // For example, from Saturday 9/30/1995 the next work day is in October, so the rule gives
    // Friday 9/29: rolled is before start, and the turn is explained.
    if (roll == WorkDayRoll::kModifiedFollowing && !onward) {
        turned = QStringLiteral("The next work day lies in another month, so ");
    } else if (roll == WorkDayRoll::kModifiedPreceding && onward) {
        turned = QStringLiteral("The work day before lies in another month, so ");
    }
    const QString moves = onward ? QStringLiteral("moves the start on to the next work day")
                                 : QStringLiteral("moves the start back to the work day before it");
    const QString sentence = QStringLiteral("the rule %1 %2, %3, and counts from there.")
                                 .arg(name, moves, dayText(rolled));
    // The sentence starts in lower case to follow "so"; standing alone, it gets a capital.
    return turned.isEmpty() ? sentence.left(1).toUpper() + sentence.mid(1) : turned + sentence;
}

}  // namespace

QString workDaysHelp() {
    return QStringLiteral("Enter work days: 10 after the start date, -10 before it.  Range: %1.")
        .arg(fromUtf8(rangeText(" - ")));
}

const entry::EntryKind& workDayCountEntry() {
    static const entry::EntryKind kind{
        &workDayCountPicture(), "Incomplete number of work days.  Range: " + rangeText(" - ") + ".",
        "Not pasted: a number of work days is a whole number from " + rangeText(" to ") + ".",
        false};
    return kind;
}

std::optional<LongInt> readWorkDayCount(const QString& text) {
    const std::string digits = text.toStdString();
    if (!workDayCountPicture().matches(digits)) {
        return std::nullopt;
    }
    LongInt count = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // The whole text must be consumed: empty text, a number too large for LongInt or trailing
    // characters give nullopt, not a partial count.
    if (failure != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return count;
}

QString dueDateText(Date date) {
    return date.isBlank() ? QString() : dayText(date);
}

// Expects a start that is a day off, with kind as the library gave it.
QString dayOffNote(Date start, const std::string& kind, WorkDayRoll roll, LongInt workDays,
                   Date rolled) {
    // The library names a day of the weekend by its weekday's name.
    const QString what =
        kind == weekdayOf(start)
            ? QStringLiteral("%1 is a weekend day.").arg(dayText(start))
            : QStringLiteral("%1 is a day off: %2.").arg(dayText(start), fromUtf8(kind));
    const QString how = ruleSentence(start, roll, workDays, rolled);
    return how.isEmpty() ? what : what + QStringLiteral(" ") + how;
}

}  // namespace trellium::forms
