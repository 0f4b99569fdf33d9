#include "days_off_weekend.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "arguments.h"
#include "days_off_table.h"
#include "trellium/days_off/table/schema.h"
#include "trellium/days_off/table/stored_rows.h"
#include "trellium/days_off/table/writer.h"

namespace trellium::workdays {

namespace {

ExitStatus showWeekend(ConsoleHost& host, Output& out) {
    // Like list and check, the command reads a table that is there: with none, no weekend is kept
    // anywhere.
    struct stat st {};
    if (::lstat(days_off::kFileName, &st) != 0 && errno == ENOENT) {
        host.report(cannotReadTable(std::strerror(ENOENT)));
        return kFailed;
    }
    std::string why;
    const std::optional<Weekend> weekend = days_off::readTableWeekend({}, why);
    if (!weekend) {
        host.report(cannotReadTable(why));
        return kFailed;
    }
    out.append(weekend->text() + "\n");
    return kRan;
}

// The weekend written only over the rows that were read, so that what is said of them is true of
// the table written.
ExitStatus setWeekend(Weekend weekend, ConsoleHost& host, Output& out) {
    const auto table = rowsThereNow(host, "; nothing written");
    if (!table) {
        return kFailed;
    }
    const days_off::WriteOutcome written =
        days_off::replaceWeekend(days_off::kFileName, weekend, {.expected = table->fingerprint});
    if (written.status == days_off::WriteOutcome::Status::kChanged) {
        host.report(written.why + "; nothing written: run the command again");
        return kFailed;
    }
    if (!written.ok()) {
        host.report(written.why + "; nothing written");
        return kFailed;
    }
    std::string summary = "weekend " + weekend.text() + " written to " + days_off::kFileName + "\n";
    // Rows on the new weekend days count no more; the check names them.
    if (const std::size_t findings = days_off::findingsOf(table->rows, weekend).size();
        findings > 0) {
        summary += std::to_string(findings) +
                   " of the rows need a look: workdays days-off check lists them\n";
    }
    out.append(summary);
    return kRan;
}

}  // namespace

ExitStatus runWeekend(const std::optional<std::string>& days, ConsoleHost& host, Output& out) {
    if (!days) {
        return showWeekend(host, out);
    }
    std::string why;
    const std::optional<Weekend> weekend = Weekend::fromText(*days, why);
    if (!weekend) {
        throw UsageError(why);
    }
    return setWeekend(*weekend, host, out);
}

}  // namespace trellium::workdays
