/*
 * Runs SQLite's own integrity check on the file through a read connection with a time limit and
 * gathers the problems it names; a check that cannot be opened, prepared or run to its end gives
 * nullopt with the reason in `why`, even if problems were already found.
 */
#include "trellium/days_off/table/integrity_check.h"

#include <sqlite3.h>

#include <chrono>
#include <string>

namespace trellium::days_off {

std::optional<IntegrityReport> checkIntegrity(const std::filesystem::path& path, std::string& why,
                                              std::chrono::milliseconds limit) {
    const ReadOptions options{
        .path = path, .busyTimeoutMs = kReadBusyTimeoutMs, .readLimit = limit, .beforeOpen = {}};
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return std::nullopt;
    }
    // Asks for one problem more than the report keeps, so that the surplus row shows that the list
    // was cut short.
    const std::string sql =
        "PRAGMA integrity_check(" + std::to_string(kIntegrityProblemsShown + 1) + ")";
    sql::Statement check;
    if (!connection->prepare(check, sql.c_str(), why)) {
        return std::nullopt;
    }
    connection->startReading();
    IntegrityReport report;
    int rc = SQLITE_ROW;
    while ((rc = check.step()) == SQLITE_ROW) {
        const std::string line(check.columnText(0));
        // SQLite answers a file without problems with the single row "ok", so `problems` stays
        // empty.
        if (line == "ok") {
            continue;
        }
        if (report.problems.size() == kIntegrityProblemsShown) {
            report.more = true;
        } else {
            report.problems.push_back(line);
        }
    }
    if (rc == SQLITE_INTERRUPT) {
        // A limit of 30000 ms reads "30 s", one of 1500 ms stays "1500 ms".
        const auto ms = limit.count();
        why = "the check of every page ran past its limit of " +
              (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms") +
              " and was stopped, so the file was not checked to its end";
        return std::nullopt;
    }
    if (rc != SQLITE_DONE) {
        why = connection->errorMessage();
        return std::nullopt;
    }
    return report;
}

}  // namespace trellium::days_off
