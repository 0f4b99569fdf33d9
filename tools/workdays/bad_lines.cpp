/*
 * Hands the problems to the host in the order given and then the closing line; for an empty list
 * the host is not called and the result is false.
 */
#include "tools/workdays/bad_lines.h"

#include <string>

namespace trellium::workdays {

bool reportBadLines(const std::vector<days_off::LineProblem>& problems, std::string_view path,
                    std::string_view consequence, ConsoleHost& host) {
    if (problems.empty()) {
        return false;
    }
    for (const days_off::LineProblem& problem : problems) {
        host.report(days_off::problemLine(problem));
    }
    host.report(std::string(path) + " has bad lines; " + std::string(consequence));
    return true;
}

}  // namespace trellium::workdays
