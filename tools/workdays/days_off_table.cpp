/*
 * Reads the whole days-off table for the commands that need its rows, and words the messages that
 * several of them share. A failed read is reported here, so a caller that gets nullopt has only to
 * return its failure status.
 */
#include "days_off_table.h"

#include <sys/stat.h>

#include <cerrno>

#include "trellium/days_off/table/schema.h"
#include "trellium/text/text.h"

namespace trellium::workdays {

std::optional<days_off::TableRows> readTable(ConsoleHost& host, std::string_view consequence) {
    std::string why;
    auto table = days_off::readStoredRows({}, why);
    if (!table) {
        host.report(cannotReadTable(why) + std::string(consequence));
    }
    return table;
}

std::optional<days_off::TableRows> rowsThereNow(ConsoleHost& host, std::string_view consequence) {
    struct stat st {};
    // Only ENOENT means that there is no table yet; after other errors readTable tries the file
    // and reports what it meets. As lstat does not follow links, a dangling symbolic link counts
    // as present.
    if (::lstat(days_off::kFileName, &st) != 0 && errno == ENOENT) {
        return days_off::TableRows{{}, days_off::fingerprintOf({}, Weekend{}), Weekend{}};
    }
    return readTable(host, consequence);
}

std::string cannotReadTable(std::string_view why) {
    return std::string("cannot read the days-off table ") + days_off::kFileName + ": " +
           std::string(why);
}

std::string notPlainDescription(const days_off::DatedRow& row) {
    return "row " + std::to_string(row.position) + ": the description of " +
           row.dayOff.date.isoText() + " (" + text::escapeControls(row.dayOff.description) +
           ") holds a control character or is not UTF-8 text";
}

std::string undatedRows(std::size_t count, std::string_view leftOut) {
    return std::to_string(count) + " rows have no date the library reads and are not " +
           std::string(leftOut) + "; workdays days-off check shows them";
}

}  // namespace trellium::workdays
