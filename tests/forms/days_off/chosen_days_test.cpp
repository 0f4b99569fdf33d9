// The Days-Off form's imports that are chosen before anything is added, without a widget: the
// events of an iCalendar file offered one by one, ticked or not, and read again in another zone;
// and the days off that holiday rules give for the years chosen. Either way the days are added to
// the rows as one step, by the rule every import follows.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/forms/days_off/calendar_files.h"
#include "tests/forms/days_off/stored_rows.h"
#include "tests/support/days_off_fixture.h"
#include "tests/support/library_fixture.h"
#include "trellium/forms/days_off/calendar_events.h"
#include "trellium/forms/days_off/calendar_reading.h"
#include "trellium/forms/days_off/days_off_document.h"
#include "trellium/forms/days_off/rules_reading.h"

namespace trellium::testing {
namespace {

using days_off::StoredRow;
using forms::CalendarEvents;
using forms::ImportOutcome;
using StoredRows = std::vector<StoredRow>;
using Dates = std::vector<Date>;

const StoredRow kMemorialDay = stored("1995-05-29", "Memorial Day");
const StoredRow kIndependenceDay = stored("1995-07-04", "Independence Day");

// A public holiday calendar: two holidays (one of them on a date the rows list already), an
// observance, and a holiday on a Saturday, which gives no weekday.
const std::string kHolidays =
    calendar("X-WR-TIMEZONE:America/New_York\r\n",
             allDay("1@test", "19950529", "19950530", "Memorial Day") +
                 allDay("2@test", "19950214", "19950215", "Valentine's Day",
                        "DESCRIPTION:Observance\\nTo hide observances, go to Settings\r\n") +
                 allDay("3@test", "19951123", "19951125", "Thanksgiving") +
                 allDay("4@test", "19951111", "19951112", "Veterans Day"));

class ChosenDaysTest : public ::testing::Test {
  protected:
    ChosenDaysTest() {
        document.setTablePath(dir.tablePath());
        dir.writeTable(kExampleRows);
        EXPECT_EQ(document.load().status, forms::LoadOutcome::Status::kRead);
    }
    const StoredRows& rows() const { return document.rows().rows(); }
    std::filesystem::path write(const char* name, const std::string& text) const {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return dir.path() / name;
    }

    WorkingDirectory dir;
    forms::DaysOffDocument document;
};

// Every event is offered, ticked, with the days it gives; the events left ticked give their days
// as one step, and a date listed already is left out and counted.
TEST_F(ChosenDaysTest, TheTickedEventsAddTheirDaysAsOneStep) {
    const forms::CalendarReading reading = forms::readCalendar(kHolidays, "holidays.ics");
    ASSERT_TRUE(reading.ok());
    CalendarEvents events;
    events.setEvents(reading.events);
    ASSERT_EQ(events.rowCount(), 4);
    EXPECT_EQ(events.tickedCount(), 4u);
    EXPECT_EQ(events.index(1, CalendarEvents::kEventColumn).data().toString(),
              QStringLiteral("Valentine's Day"));
    EXPECT_EQ(events.index(1, CalendarEvents::kEventColumn).data(Qt::CheckStateRole).toInt(),
              Qt::Checked);
    EXPECT_EQ(events.index(2, CalendarEvents::kDaysColumn).data().toString(),
              QStringLiteral("11/23/1995, 11/24/1995"));
    EXPECT_EQ(events.index(3, CalendarEvents::kDaysColumn).data().toString(),
              QStringLiteral("no weekday off"));

    // The box of an event is ticked as a view ticks it.
    ASSERT_TRUE(events.setData(events.index(1, CalendarEvents::kEventColumn), Qt::Unchecked,
                               Qt::CheckStateRole));
    EXPECT_EQ(events.tickedCount(), 3u);
    const std::vector<DayOff> days = events.tickedDaysOff();
    EXPECT_EQ(days, (std::vector<DayOff>{{D("5/29/1995"), "Memorial Day"},
                                         {D("11/23/1995"), "Thanksgiving"},
                                         {D("11/24/1995"), "Thanksgiving"}}));
    const forms::DaysToAdd toAdd = document.countToAdd(days);
    EXPECT_EQ(toAdd.added, 2u);
    EXPECT_EQ(toAdd.listedAlready, 1u);

    const ImportOutcome outcome =
        document.addDaysOff(QStringLiteral("holidays.ics"), QStringLiteral("Import"), days);
    EXPECT_EQ(outcome.status, ImportOutcome::Status::kAdded);
    EXPECT_EQ(outcome.added, 2u);
    EXPECT_EQ(outcome.listedAlready, 1u);
    EXPECT_EQ(rows(),
              (StoredRows{kMemorialDay, kIndependenceDay, stored("1995-11-23", "Thanksgiving"),
                          stored("1995-11-24", "Thanksgiving")}));
    EXPECT_EQ(document.unsavedSteps(), 1);
    EXPECT_EQ(document.undo(), outcome.step);
    EXPECT_EQ(rows(), (StoredRows{kMemorialDay, kIndependenceDay}));
}

// The texts tick the events as --only and --skip take them: by what their summary, description
// or categories hold, in any case; no text ticks every event again.
TEST_F(ChosenDaysTest, TextsTickTheEventsAsOnlyAndSkipTakeThem) {
    CalendarEvents events;
    events.setEvents(forms::readCalendar(kHolidays, "holidays.ics").events);
    const auto ticks = [&events] {
        std::vector<bool> ticked;
        for (std::size_t i = 0; i < events.events().size(); ++i) {
            ticked.push_back(events.isTicked(i));
        }
        return ticked;
    };
    events.tickByFilter({.only = {}, .skip = {"OBSERVANCE"}});
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, true, true}));
    events.tickByFilter({.only = {"day"}, .skip = {}});
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, false, true}));
    events.tickAll(false);
    EXPECT_EQ(events.tickedCount(), 0u);
    EXPECT_TRUE(events.tickedDaysOff().empty());
    events.tickByFilter({});
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true, true}));
}

struct ZoneCase {
    const char* header;                // the calendar's own lines
    std::optional<std::string> given;  // the zone chosen
    const char* zone;                  // the zone the times in UTC were counted in
    days_off::ZoneSource source;
    Dates days;
    const char* note;
};

// The times in UTC count in the zone chosen, else in the calendar's, else in this computer's; the
// reading says which, and the same text read again in another zone gives the days of that zone.
TEST_F(ChosenDaysTest, TheZoneChosenReadsTheFileAgain) {
    const std::vector<ZoneCase> cases{
        {"X-WR-TIMEZONE:Europe/Berlin\r\n",
         std::nullopt,
         "Europe/Berlin",
         days_off::ZoneSource::kCalendar,
         {D("7/4/1995")},
         "Times in UTC are counted in Europe/Berlin, the calendar's zone (X-WR-TIMEZONE)."},
        {"X-WR-TIMEZONE:Europe/Berlin\r\n",
         "America/New_York",
         "America/New_York",
         days_off::ZoneSource::kGiven,
         {D("7/3/1995"), D("7/4/1995")},
         "Times in UTC are counted in America/New_York, the zone given."},
        {"",
         "Asia/Tokyo",
         "Asia/Tokyo",
         days_off::ZoneSource::kGiven,
         {D("7/4/1995"), D("7/5/1995")},
         "Times in UTC are counted in Asia/Tokyo, the zone given."},
    };
    for (const ZoneCase& c : cases) {
        const forms::CalendarReading reading =
            forms::readCalendar(calendar(c.header, kBerlinDayInUtc), "office.ics", c.given);
        ASSERT_TRUE(reading.ok()) << c.zone;
        EXPECT_EQ(reading.zone.name, c.zone);
        EXPECT_EQ(reading.zone.source, c.source) << c.zone;
        EXPECT_TRUE(reading.zoneUsed);
        ASSERT_EQ(reading.events.size(), 1u);
        EXPECT_EQ(reading.events[0].days, c.days) << c.zone;
        EXPECT_EQ(reading.notes, QStringList{QString::fromUtf8(c.note)});
    }
}

// Read again in another zone, the events keep the ticks the user gave them.
TEST_F(ChosenDaysTest, ReadAgainTheEventsKeepTheirTicks) {
    const std::string text =
        calendar("X-WR-TIMEZONE:Europe/Berlin\r\n",
                 kBerlinDayInUtc + allDay("6@test", "19950605", "19950606", "Picnic"));
    CalendarEvents events;
    events.setEvents(forms::readCalendar(text, "office.ics").events);
    events.setTicked(1, false);
    events.setEvents(forms::readCalendar(text, "office.ics", "America/New_York").events);
    EXPECT_TRUE(events.isTicked(0));
    EXPECT_FALSE(events.isTicked(1));
    EXPECT_EQ(events.tickedDaysOff(),
              (std::vector<DayOff>{{D("7/3/1995"), "Closed"}, {D("7/4/1995"), "Closed"}}));
}

// What the reading cannot offer: lines that are no calendar, or a repeat without end, whose days
// cannot be listed.
TEST_F(ChosenDaysTest, AFileThatCannotBeOfferedSaysWhy) {
    const forms::CalendarReading bad = forms::readCalendar(
        calendar("", "BEGIN:VEVENT\r\nSUMMARY:No date\r\nEND:VEVENT\r\n"), "bad.ics");
    EXPECT_FALSE(bad.ok());
    ASSERT_EQ(bad.badLines.size(), 1);
    EXPECT_TRUE(bad.badLines[0].startsWith(QStringLiteral("line 4: ")))
        << bad.badLines[0].toStdString();
    EXPECT_TRUE(bad.events.empty());

    const forms::CalendarReading endless = forms::readCalendar(
        calendar(
            "", allDay("7@test", "19951225", "19951226", "Christmas Day", "RRULE:FREQ=YEARLY\r\n")),
        "every-year.ics");
    EXPECT_FALSE(endless.ok());
    EXPECT_TRUE(endless.failure.startsWith(
        QStringLiteral("The event on line 4 of every-year.ics repeats without end")))
        << endless.failure.toStdString();
}

// An event's days as the list names them: each of a few, or how many with the first few.
TEST(CalendarDaysText, NamesAFewDaysAndCountsMany) {
    const struct {
        Dates days;
        const char* text;
    } cases[] = {
        {{}, "no weekday off"},
        {{D("12/25/1995")}, "12/25/1995"},
        {{D("1/2/1995"), D("1/3/1995"), D("1/4/1995")}, "1/2/1995, 1/3/1995, 1/4/1995"},
        {{D("1/2/1995"), D("1/3/1995"), D("1/4/1995"), D("1/5/1995")},
         "4 days: 1/2/1995, 1/3/1995, 1/4/1995, ..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::daysText(c.days), QString::fromUtf8(c.text));
    }
}

// Holiday rules give the days off of the years chosen, added as an import adds them.
TEST_F(ChosenDaysTest, RulesGiveTheDaysOffOfTheYearsAsOneStep) {
    const auto path = write("office.rules",
                            "# The office's days\n"
                            "January 1, weekend to nearest weekday: New Year's Day\n"
                            "last Monday of May: Memorial Day\n"
                            "December 25: Christmas Day\n");
    const forms::RulesReading reading =
        forms::readRules(forms::rulesFileChoice(QString::fromStdString(path.string())));
    ASSERT_TRUE(reading.ok());
    const std::vector<DayOff> days = reading.daysOffIn({1995, 1995}, Weekend{});
    EXPECT_EQ(days, (std::vector<DayOff>{{D("1/2/1995"), "New Year's Day (observed)"},
                                         {D("5/29/1995"), "Memorial Day"},
                                         {D("12/25/1995"), "Christmas Day"}}));
    EXPECT_EQ(reading.daysOffIn({1995, 1996}, Weekend{}).size(), 6u);

    const ImportOutcome outcome = document.addDaysOff(
        QStringLiteral("office.rules, 1995"), QStringLiteral("New from office.rules"), days);
    EXPECT_EQ(outcome.status, ImportOutcome::Status::kAdded);
    EXPECT_EQ(outcome.added, 2u);
    EXPECT_EQ(outcome.listedAlready, 1u);
    EXPECT_EQ(rows(), (StoredRows{stored("1995-01-02", "New Year's Day (observed)"), kMemorialDay,
                                  kIndependenceDay, stored("1995-12-25", "Christmas Day")}));
    EXPECT_EQ(document.undo(), outcome.step);
    EXPECT_EQ(rows(), (StoredRows{kMemorialDay, kIndependenceDay}));
}

// A rules file with lines that are no rules gives nothing, and names each such line; one that
// cannot be read says why.
TEST_F(ChosenDaysTest, ARulesFileWithBadLinesGivesNothing) {
    const auto path = write("office.rules",
                            "January 1: New Year's Day\n"
                            "last Mondy of May: Memorial Day\n"
                            "Decembr 25: Christmas Day\n");
    const forms::RulesReading bad =
        forms::readRules(forms::rulesFileChoice(QString::fromStdString(path.string())));
    EXPECT_FALSE(bad.ok());
    ASSERT_EQ(bad.badLines.size(), 2);
    EXPECT_TRUE(bad.badLines[0].startsWith(QStringLiteral("line 2: ")))
        << bad.badLines[0].toStdString();
    EXPECT_TRUE(bad.badLines[1].startsWith(QStringLiteral("line 3: ")))
        << bad.badLines[1].toStdString();
    EXPECT_TRUE(bad.daysOffIn({1995, 1995}, Weekend{}).empty());

    const forms::RulesReading missing = forms::readRules(
        forms::rulesFileChoice(QString::fromStdString((dir.path() / "none.rules").string())));
    EXPECT_TRUE(missing.failure.startsWith(QStringLiteral("none.rules cannot be read: ")))
        << missing.failure.toStdString();
}

// The shipped rules are offered by their bare names, each with its file.
TEST_F(ChosenDaysTest, TheShippedRulesAreOfferedByName) {
    std::filesystem::create_directory(dir.path() / "rules");
    write("rules/us-federal.rules", "July 4: Independence Day\n");
    write("rules/company.rules", "December 25: Christmas Day\n");
    write("rules/notes.txt", "no rules\n");
    const std::vector<forms::RulesChoice> choices =
        forms::shippedRulesChoices(dir.path() / "rules");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].name, QStringLiteral("company"));
    EXPECT_EQ(choices[1].name, QStringLiteral("us-federal"));
    EXPECT_EQ(choices[1].path,
              QString::fromStdString((dir.path() / "rules" / "us-federal.rules").string()));
    EXPECT_TRUE(forms::readRules(choices[1]).ok());
}

}  // namespace
}  // namespace trellium::testing
