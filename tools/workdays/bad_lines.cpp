/*
 * Turns collected line problems into console reports and a stop signal: an empty list prints
 * nothing and returns false, so the caller can go on.
 */
#include "bad_lines.h"

#include <string>

namespace trellium::workdays {

bool reportBadLines(const std::vector<text::LineProblem>& problems, std::string_view path,
                    std::string_view consequence, ConsoleHost& host) {
    if (problems.empty()) {
        return false;
    }
    for (const text::LineProblem& problem : problems) {
        host.report(text::problemLine(problem));
    }
    host.report(std::string(path) + " has bad lines; " + std::string(consequence));
    return true;
}

}  // namespace trellium::workdays
