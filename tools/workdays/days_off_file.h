// Reading the days-off table DAYS-OFF.DB the way the library reads it: a read-only connection,
// one read transaction, the table "DAYS-OFF" with its columns "Day-Off Date" and "Description".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "trellium/date.h"

struct sqlite3;
struct sqlite3_stmt;

namespace trellium::workdays {

inline constexpr const char* kDaysOffFileName = "DAYS-OFF.DB";

// One row as it is stored, valid during the visit only.
struct StoredRow {
    // 1 for the first row in table order.
    int position = 0;
    // The stored "Day-Off Date" as text; nullopt when it is NULL.
    std::optional<std::string_view> dateText;
    // Whether it is stored as text; a number or a blob is never read as a date.
    bool dateIsText = false;
    // The day the library reads from it; nullopt when the library passes the row over.
    std::optional<Date> date;
    // The description; a NULL reads as the empty text, as in the library.
    std::string_view description;
};

class DaysOffFile {
  public:
    // The table open for reading, or nullptr with the reason in `why`: the file is missing, is no
    // SQLite database, lacks the table or one of its two columns, or stays locked by a writer for
    // longer than the library waits. A missing file is never created.
    static std::unique_ptr<DaysOffFile> open(std::string& why, const char* path = kDaysOffFileName);
    ~DaysOffFile();
    DaysOffFile(const DaysOffFile&) = delete;
    DaysOffFile& operator=(const DaysOffFile&) = delete;

    // Visits every row once, in table order, all from the same state of the table. False, with
    // the reason in `why`, when the table could not be read to its end.
    bool visitRows(const std::function<void(const StoredRow&)>& visit, std::string& why);

  private:
    explicit DaysOffFile(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    sqlite3_stmt* rows_ = nullptr;
};

}  // namespace trellium::workdays
