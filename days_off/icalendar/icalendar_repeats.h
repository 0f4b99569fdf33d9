// Following the repeat rules of an event (RRULE, EXRULE) through libical, within a bound on the
// work of the whole file.
//
// libical looks at one instance for every step of a rule's frequency (every second of a
// SECONDLY rule, every day of a DAILY one), keeps those that its BY parts allow, and stops at
// UNTIL, at COUNT or after 2582. So the work of a rule is the steps from where it begins to
// where it ends, and it can be known before a step is taken: each rule is given an UNTIL at the
// end of what is needed (the end of the years asked for), begins near their start when it has
// no COUNT, and a rule with a COUNT is followed over spans that double until the COUNT is
// reached. Every step counts, a month or a year as many as libical's work to expand it, and so
// does every instance found; past the bound the rule is not followed at all.
#pragma once

#include <libical/ical.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "trellium/days_off/icalendar/icalendar.h"

namespace trellium::days_off {

// The work of following the repeats of one file: the instances looked at, counted against
// kMostInstancesLookedAt for all rules together.
class RepeatWork {
  public:
    // Counts n more instances looked at; false once the bound is passed, and from then on.
    [[nodiscard]] bool spend(std::size_t n) {
        if (passed_ || n > left_) {
            passed_ = true;
            return false;
        }
        left_ -= n;
        return true;
    }
    bool passed() const { return passed_; }

  private:
    std::size_t left_ = kMostInstancesLookedAt;
    bool passed_ = false;
};

// The days on which the instances that are needed start, as the clock of DTSTART shows them.
struct NeededDays {
    std::chrono::sys_days first;
    std::chrono::sys_days last;
};

struct FollowedRule {
    enum class Outcome {
        kFollowed,
        kEndless,       // no COUNT or UNTIL, and no needed days to end it
        kTooMuchWork,   // the file's bound would be passed
        kCannotFollow,  // libical finds no day that the rule names
    };
    Outcome outcome = Outcome::kFollowed;
    std::vector<icaltimetype> starts;  // on the clock (and in the zone) of DTSTART
    // Whether the rule goes on past kLastFollowedDay within the needed days (or at all, when
    // none are given): its instances after that day are missing.
    bool cut = false;
};

// The instances of the rule from DTSTART, every one of them when no days are given, otherwise
// at least those that start on the needed days. DTSTART itself is given only when the rule
// names it.
FollowedRule followRule(icalrecurrencetype rule, const icaltimetype& dtstart,
                        const std::optional<NeededDays>& needed, RepeatWork& work);

}  // namespace trellium::days_off
