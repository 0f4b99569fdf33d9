// How the days-off commands report a file that they refuse for its bad lines: each bad line on a
// line of its own, "line N: WHAT IS WRONG", then one line that names the file and says what was
// not done.
#pragma once

#include <string_view>
#include <vector>

#include "console_host.h"
#include "trellium/text/line_problem.h"

namespace trellium::workdays {

// Reports the problems of the file at path, ending with "PATH has bad lines; CONSEQUENCE" (as
// "nothing written"); true when there were any, so that the command stops.
[[nodiscard]] bool reportBadLines(const std::vector<text::LineProblem>& problems,
                                  std::string_view path, std::string_view consequence,
                                  ConsoleHost& host);

}  // namespace trellium::workdays
