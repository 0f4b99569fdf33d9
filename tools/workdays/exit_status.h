// What the tool's exit status tells a script.
#pragma once

#include <algorithm>

namespace trellium::workdays {

enum ExitStatus : int {
    // The command ran, whatever failure value a library method gave.
    kRan = 0,
    // A box was shown, or a days-off command could not do its work.
    kFailed = 1,
    // The command was typed wrongly: a one-line message says how.
    kUsageError = 2,
};

// A batch ends with the worst status of its lines.
inline ExitStatus worse(ExitStatus a, ExitStatus b) {
    return std::max(a, b);
}

}  // namespace trellium::workdays
