// A line of a file that holds nothing good (a CSV line, an iCalendar line, a holiday rule), and
// how every report of a file's bad lines names it.
#pragma once

#include <cstddef>
#include <string>

namespace trellium::text {

struct LineProblem {
    std::size_t line;  // from 1
    std::string text;  // what is wrong with it
};

// "line 3: TEXT".
inline std::string problemLine(const LineProblem& problem) {
    return "line " + std::to_string(problem.line) + ": " + problem.text;
}

}  // namespace trellium::text
