// How WorkDayOffset counts work days on from a date: the roll rules, which say what a start date
// that is not a work day becomes before the work days are counted, by the names that spreadsheets
// and numpy's busday_offset give them.
//
//   WORKDAY(5/26/1995, 1)                          workday: the start is not counted, whatever it
//   is busday_offset(d, n, roll="forward")            forward (or following): the next work day
//   busday_offset(d, n, roll="backward")           backward (or preceding): the work day before
//   busday_offset(d, n, roll="modifiedfollowing")  the next work day, or the one before when the
//                                                  next lies in another month
//   busday_offset(d, n, roll="modifiedpreceding")  the work day before, or the next when that lies
//                                                  in another month
//   busday_offset(d, n, roll="raise")              raise: a start that is no work day is an error
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace trellium {

enum class WorkDayRoll {
    kWorkday,
    kForward,
    kBackward,
    kModifiedFollowing,
    kModifiedPreceding,
    kRaise,
};

// The names of the rules, the first of each its own; "following" and "preceding" are numpy's
// other names for forward and backward.
struct WorkDayRollName {
    std::string_view name;
    WorkDayRoll roll;
};
inline constexpr std::array<WorkDayRollName, 8> kWorkDayRollNames{{
    {"workday", WorkDayRoll::kWorkday},
    {"forward", WorkDayRoll::kForward},
    {"backward", WorkDayRoll::kBackward},
    {"modifiedfollowing", WorkDayRoll::kModifiedFollowing},
    {"modifiedpreceding", WorkDayRoll::kModifiedPreceding},
    {"raise", WorkDayRoll::kRaise},
    {"following", WorkDayRoll::kForward},
    {"preceding", WorkDayRoll::kBackward},
}};

// The rule a name names, exactly as written above; nullopt for any other name.
constexpr std::optional<WorkDayRoll> workDayRollNamed(std::string_view name) {
    for (const WorkDayRollName& entry : kWorkDayRollNames) {
        if (entry.name == name) {
            return entry.roll;
        }
    }
    return std::nullopt;
}

// The rule's own name: "workday", "forward", ...
constexpr std::string_view workDayRollName(WorkDayRoll roll) {
    for (const WorkDayRollName& entry : kWorkDayRollNames) {
        if (entry.roll == roll) {
            return entry.name;
        }
    }
    return {};
}

// "workday, forward (following), backward (preceding), modifiedfollowing, modifiedpreceding,
// raise": the names, for a message that lists them.
inline constexpr std::string_view kWorkDayRollList =
    "workday, forward (following), backward (preceding), modifiedfollowing, modifiedpreceding, "
    "raise";

}  // namespace trellium
