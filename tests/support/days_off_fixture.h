// A temporary working directory in which a test writes the days-off table it needs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "trellium/calendar/date.h"

namespace trellium::testing {

// One row of the table. A missing value is stored as NULL.
struct Row {
    std::optional<std::string> date;  // as stored: normally ISO text "YYYY-MM-DD"
    std::optional<std::string> description;
};

// Makes a fresh directory, works in it for the test's duration, and removes it afterwards.
class WorkingDirectory {
  public:
    WorkingDirectory();
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path tablePath() const { return dir_ / "DAYS-OFF.DB"; }

    // Writes DAYS-OFF.DB with the table "DAYS-OFF" holding the rows.
    void writeTable(const std::vector<Row>& rows) const;
    // Runs any SQL on a new DAYS-OFF.DB (for tables of unusual shape).
    void writeDatabase(const std::string& sql) const;
    // Runs SQL on the DAYS-OFF.DB that is there.
    void execute(const std::string& sql) const;
    // Writes DAYS-OFF.DB with exactly these bytes.
    void writeBytes(const std::string& bytes) const;
    // Leaves DAYS-OFF.DB as a writer killed halfway leaves it: the table's pages half
    // overwritten with new rows, and the hot journal that holds the old ones beside it.
    void leaveHotJournal() const;

  private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The table of the worked examples: Monday 5/29/1995 and Tuesday 7/4/1995.
inline const std::vector<Row> kExampleRows{{"1995-05-29", "Memorial Day"},
                                           {"1995-07-04", "Independence Day"}};

// Rows that the reading rules each treat in their own way: a day listed twice, a Saturday, a kind
// that reads "FALSE", an empty and a missing kind, dates that are not ISO, have a blank after
// them or name no day, a row without a date, and the first and last days a date can be.
inline const std::vector<Row> kAwkwardRows{
    {"1995-05-29", "Memorial Day"},
    {"1995-07-04", "Independence Day"},
    {"1995-07-04", "listed twice"},
    {"1995-07-01", "a Saturday"},
    {"1995-05-31", "FALSE"},
    {"1995-06-01", ""},
    {"1995-06-02", std::nullopt},
    {"1995-5-30", "not ISO"},
    {std::nullopt, "no date"},
    {"1995-06-05 ", "a blank after it"},
    {Date::earliest().isoText(), "the first day"},
    {Date::latest().isoText(), "the last day"},
    {"1995-02-30", "no such day"},
    {"1995-03-1x", "not a day"},
};

}  // namespace trellium::testing
