#include "days_off_import.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "days_off/csv.h"
#include "days_off/schema.h"
#include "days_off/stored_rows.h"
#include "days_off/writer.h"

namespace trellium::workdays {

namespace {

std::optional<std::string> readFile(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        why = "read error";
        return std::nullopt;
    }
    return std::move(text).str();
}

// How many rows of the table the check would name; 0 when it cannot be read.
std::size_t countFindings() {
    std::string why;
    const auto table = days_off::readStoredRows({}, why);
    return table ? days_off::findingsOf(table->rows).size() : 0;
}

}  // namespace

ExitStatus runImport(const std::string& csvPath, ConsoleHost& host, Output& out) {
    std::string why;
    const auto text = readFile(csvPath, why);
    if (!text) {
        host.report("cannot read " + csvPath + ": " + why + "; nothing replaced");
        return kFailed;
    }
    const days_off::CsvDaysOff read = days_off::readDaysOffCsv(*text);
    for (const days_off::LineProblem& problem : read.problems) {
        host.report("line " + std::to_string(problem.line) + ": " + problem.text);
    }
    if (!read.problems.empty()) {
        host.report(csvPath + " has bad lines; nothing replaced");
        return kFailed;
    }
    if (read.daysOff.empty()) {
        host.report(csvPath + " lists no days off; nothing replaced");
        return kFailed;
    }
    const days_off::WriteOutcome written =
        days_off::replaceRows(days_off::kFileName, days_off::rowsOf(read.daysOff));
    if (!written.ok()) {
        host.report(written.why + "; nothing replaced");
        return kFailed;
    }
    std::string summary = std::to_string(read.daysOff.size()) + " days off written to " +
                          days_off::kFileName + "\n";
    if (const std::size_t findings = countFindings(); findings > 0) {
        summary += std::to_string(findings) +
                   " of the rows need a look: workdays days-off check lists them\n";
    }
    out.append(summary);
    return kRan;
}

}  // namespace trellium::workdays
