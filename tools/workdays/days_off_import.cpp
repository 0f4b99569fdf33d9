#include "days_off_import.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "arguments.h"
#include "days_off_file.h"
#include "days_off_report.h"

namespace trellium::workdays {

namespace {

constexpr const char* kCreateSql =
    R"(CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT);
       CREATE INDEX "DAYS-OFF by date" ON "DAYS-OFF" ("Day-Off Date");)";
constexpr const char* kInsertSql = R"(INSERT INTO "DAYS-OFF" VALUES (?1, ?2))";

bool holdsDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Well-formed UTF-8 without NUL bytes, as SQLite text and the forms expect.
bool isUtf8Text(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned min = 0;
        if (lead == 0) {
            return false;
        } else if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        unsigned code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The problem of one record, or "" when it is a good day off.
std::string problemOf(const CsvRecord& record, DayOff& dayOff) {
    if (!record.problem.empty()) {
        return record.problem;
    }
    if (record.fields.size() > 2) {
        return std::to_string(record.fields.size()) +
               " fields, where a day off is a date and a description (quote a description that "
               "holds a comma)";
    }
    const std::string& date = record.fields[0];
    if (date.empty()) {
        return "the date is missing";
    }
    const auto read =
        date.find('/') != std::string::npos ? dateFromText(date) : dateFromIsoText(date);
    if (!read) {
        return inQuotes(date) + " is not a date of the calendar (M/D/YYYY or YYYY-MM-DD)";
    }
    dayOff.date = *read;
    dayOff.description = record.fields.size() > 1 ? record.fields[1] : std::string();
    if (!isUtf8Text(dayOff.description)) {
        return "the description is not UTF-8 text";
    }
    return {};
}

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

// The mode of the new table: that of the table it replaces, so that a table shared in a folder
// stays readable by the others; for a first table, what the umask allows.
mode_t modeForTable() {
    struct stat old {};
    if (::stat(kDaysOffFileName, &old) == 0) {
        return old.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the table into the open, empty file at path; "" on success, else why not.
std::string writeTable(const std::string& path, const std::vector<DayOff>& daysOff) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return why;
    }
    // No journal: until the rename the file is nobody's table, and a failure deletes it.
    std::string why;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr,
                           nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, kInsertSql, -1, &insert, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < daysOff.size(); ++i) {
        const std::string iso = daysOff[i].date.isoText();
        const std::string& description = daysOff[i].description;
        ok = sqlite3_bind_text(insert, 1, iso.data(), static_cast<int>(iso.size()),
                               SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_bind_text(insert, 2, description.data(), static_cast<int>(description.size()),
                               SQLITE_TRANSIENT) == SQLITE_OK &&
             sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(insert);
    if (sqlite3_close(db) != SQLITE_OK && why.empty()) {
        why = "the new table could not be closed";
    }
    return why;
}

// Makes DAYS-OFF.DB hold exactly the days off: a temporary file in the same directory, written,
// flushed to the disk, and renamed over the old table. "" on success, else why not; the old table
// is then as it was.
std::string replaceTable(const std::vector<DayOff>& daysOff) {
    std::string tempPath = std::string(kDaysOffFileName) + ".new-XXXXXX";
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        return std::string("cannot make a temporary file here: ") + std::strerror(errno);
    }
    std::string why = writeTable(tempPath, daysOff);
    if (why.empty() && ::fchmod(fd, modeForTable()) != 0) {
        why = std::strerror(errno);
    }
    if (why.empty() && ::fsync(fd) != 0) {
        why = std::string("cannot write the new table to the disk: ") + std::strerror(errno);
    }
    ::close(fd);
    if (why.empty() && ::rename(tempPath.c_str(), kDaysOffFileName) != 0) {
        why = std::string("cannot put the new table in place: ") + std::strerror(errno);
    }
    if (!why.empty()) {
        ::unlink(tempPath.c_str());
        return why;
    }
    // The rename itself lasts only once the directory is on the disk too.
    if (const int dir = ::open(".", O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// A journal left beside the table by a writer that stopped halfway would be played back into
// the new table by the next program that opened it.
bool journalLeftBehind() {
    struct stat journal {};
    const std::string path = std::string(kDaysOffFileName) + "-journal";
    return ::stat(path.c_str(), &journal) == 0 && journal.st_size > 0;
}

}  // namespace

std::optional<std::vector<DayOff>> readDaysOff(const std::vector<CsvRecord>& records,
                                               ConsoleHost& host) {
    std::vector<DayOff> daysOff;
    bool allGood = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CsvRecord& record = records[i];
        if (i == 0 && record.problem.empty() && !holdsDigit(record.fields[0])) {
            continue;  // the header
        }
        DayOff dayOff;
        if (const std::string problem = problemOf(record, dayOff); !problem.empty()) {
            host.report("line " + std::to_string(record.line) + ": " + problem);
            allGood = false;
            continue;
        }
        daysOff.push_back(std::move(dayOff));
    }
    if (!allGood) {
        return std::nullopt;
    }
    return daysOff;
}

ExitStatus runImport(const std::string& csvPath, ConsoleHost& host, std::FILE* out) {
    std::string why;
    const auto text = readFile(csvPath, why);
    if (!text) {
        host.report("cannot read " + csvPath + ": " + why + "; nothing replaced");
        return kFailed;
    }
    const auto daysOff = readDaysOff(readCsv(*text), host);
    if (!daysOff) {
        host.report(csvPath + " has bad lines; nothing replaced");
        return kFailed;
    }
    if (daysOff->empty()) {
        host.report(csvPath + " lists no days off; nothing replaced");
        return kFailed;
    }
    if (journalLeftBehind()) {
        host.report(std::string(kDaysOffFileName) +
                    "-journal shows that a program stopped while writing the table; open the "
                    "table once with that program or sqlite3 first; nothing replaced");
        return kFailed;
    }
    if (why = replaceTable(*daysOff); !why.empty()) {
        host.report(why + "; nothing replaced");
        return kFailed;
    }
    std::string summary =
        std::to_string(daysOff->size()) + " days off written to " + kDaysOffFileName + "\n";
    if (const std::size_t findings = countFindings(); findings > 0) {
        summary += std::to_string(findings) +
                   " of the rows need a look: workdays days-off check lists them\n";
    }
    std::fwrite(summary.data(), 1, summary.size(), out);
    return kRan;
}

}  // namespace trellium::workdays
