#include "trellium/days_off/table/integrity_check.h"

#include <sqlite3.h>

#include <string>

namespace trellium::days_off {

std::optional<IntegrityReport> checkIntegrity(const std::filesystem::path& path, std::string& why) {
    const ReadOptions options{.path = path,
                              .busyTimeoutMs = kReadBusyTimeoutMs,
                              .readLimit = kIntegrityCheckLimit,
                              .beforeOpen = {}};
    auto connection = ReadConnection::open(options, why);
    if (!connection) {
        return std::nullopt;
    }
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
        if (line == "ok") {
            continue;
        }
        if (report.problems.size() == kIntegrityProblemsShown) {
            report.more = true;
        } else {
            report.problems.push_back(line);
        }
    }
    if (rc != SQLITE_DONE) {
        why = connection->errorMessage();
        return std::nullopt;
    }
    return report;
}

}  // namespace trellium::days_off
