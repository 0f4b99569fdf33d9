// The days-off table read once for a whole batch of differences: for every day from the first
// listed weekday to the last, how many listed weekdays lie up to it, so that each difference costs
// two look-ups instead of a read of the table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "trellium/date.h"
#include "trellium/host_services.h"

namespace trellium::workdays {

class ListedWeekdays {
  public:
    // Reads DAYS-OFF.DB in the working directory once, as one consistent snapshot. Rows whose
    // date the library cannot read are passed over, and so are weekend rows; a day listed twice
    // counts once.
    static ListedWeekdays read();

    // The signed count of work days from start to end, with WorkDayDiff's refusals and its boxes:
    // blank for a blank date, a table that could not be read, or a count beyond a small integer.
    std::optional<SmallInt> workDayDiff(Date start, Date end, HostServices& host) const;

  private:
    enum class Outcome { kRead, kOpenFailed, kReadFailed };

    // How many listed weekdays lie after `after` up to and including `upTo` (after <= upTo).
    std::int64_t countBetween(Date after, Date upTo) const;
    // Listed weekdays up to and including the day.
    std::int64_t countUpTo(Date day) const;

    Outcome outcome_ = Outcome::kOpenFailed;
    // The serial day number of the first listed weekday, and for each day from it to the last
    // listed weekday the count up to that day.
    LongInt firstSerial_ = 0;
    std::vector<std::int32_t> countUpTo_;
};

}  // namespace trellium::workdays
