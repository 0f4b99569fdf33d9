// Small iCalendar texts for the tests of the Days-Off form's import: a calendar around events, an
// all-day event, and a day that a Berlin calendar wrote in UTC.
#pragma once

#include <string>

namespace trellium::testing {

// A calendar of the events, with the header's lines (X-WR-TIMEZONE) before them.
inline std::string calendar(const std::string& header, const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + header + events +
           "END:VCALENDAR\r\n";
}

// An all-day event from start up to (not including) end, both YYYYMMDD, with more lines of its
// own before its end.
inline std::string allDay(const std::string& uid, const std::string& start, const std::string& end,
                          const std::string& summary, const std::string& more = "") {
    return "BEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:19950101T000000Z\r\nDTSTART;VALUE=DATE:" + start +
           "\r\nDTEND;VALUE=DATE:" + end + "\r\nSUMMARY:" + summary + "\r\n" + more +
           "END:VEVENT\r\n";
}

// A day that a Berlin calendar wrote in UTC: 7/3/1995 22:00 to 7/4/1995 22:00, "Closed".
inline const std::string kBerlinDayInUtc =
    "BEGIN:VEVENT\r\nUID:5@test\r\nDTSTAMP:19950101T000000Z\r\nDTSTART:19950703T220000Z\r\n"
    "DTEND:19950704T220000Z\r\nSUMMARY:Closed\r\nEND:VEVENT\r\n";

}  // namespace trellium::testing
