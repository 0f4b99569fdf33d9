// Small iCalendar files written by the tests, and what a reading of one gives, as text that a
// failed comparison shows plainly.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::days_off::testing {

using Days = std::vector<std::pair<std::string, std::string>>;
using Problems = std::vector<std::pair<std::size_t, std::string>>;

// The lines as one file, each ended by CRLF as calendar programs write them.
inline std::string calendarOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A VCALENDAR around the lines.
inline std::string inCalendar(const std::vector<std::string>& lines) {
    std::vector<std::string> all{"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Trellium//test//EN"};
    all.insert(all.end(), lines.begin(), lines.end());
    all.push_back("END:VCALENDAR");
    return calendarOf(all);
}

inline Days daysOf(const std::vector<DayOff>& daysOff) {
    Days days;
    for (const DayOff& d : daysOff) {
        days.emplace_back(d.date.isoText(), d.description);
    }
    return days;
}

inline Problems problemsOf(const std::vector<text::LineProblem>& problems) {
    Problems all;
    for (const text::LineProblem& p : problems) {
        all.emplace_back(p.line, p.text);
    }
    return all;
}

// The options of a reading: the years, and the calendar's zone.
inline ICalendarOptions optionsFor(std::optional<Years> years,
                                   std::optional<std::string> zone = std::nullopt) {
    ICalendarOptions options;
    options.years = years;
    options.zone = std::move(zone);
    return options;
}

// Sets an environment variable for as long as it lives, and puts the old value back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace trellium::days_off::testing
