// A span of whole years, as the commands that make days off take it: --from 1985 --to 2035 is
// every day of 1985 to every day of 2035.
#pragma once

#include <chrono>

#include "trellium/calendar/date.h"

namespace trellium {

struct Years {
    SmallInt first = 0;
    SmallInt last = 0;

    // January 1 of the first year, and December 31 of the last.
    std::chrono::sys_days firstDay() const {
        return std::chrono::year{first} / std::chrono::January / 1;
    }
    std::chrono::sys_days lastDay() const {
        return std::chrono::year{last} / std::chrono::December / 31;
    }
    bool holds(std::chrono::sys_days day) const { return firstDay() <= day && day <= lastDay(); }
};

}  // namespace trellium
