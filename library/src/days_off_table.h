// The days-off table DAYS-OFF.DB: a SQLite file holding the table "DAYS-OFF" with the columns
// "Day-Off Date" (ISO text YYYY-MM-DD) and "Description" (text). Other columns are ignored, and no
// key, index or order of rows is needed.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "trellium/date.h"
#include "trellium/table_cursor.h"

struct sqlite3;
struct sqlite3_stmt;

namespace trellium::detail {

// Where the table is and how long to wait for a writer that holds it locked.
struct TableOptions {
    // Opened by file name alone, so it is found in the working directory.
    std::string path = "DAYS-OFF.DB";
    int busyTimeoutMs = 2000;
    // Runs just before every open; lets a test change the file between two opens.
    std::function<void()> beforeOpen;
};

// How many cursors are open now, and the most that were open at once.
struct CursorCount {
    int open = 0;
    int peak = 0;
};

// One open cursor: a read-only connection holding one read transaction, so that everything read
// through the cursor comes from the same state of the table.
class DaysOffCursor final : public CursorState {
  public:
    // An open cursor, or nullptr when the file is missing, is no SQLite database, lacks the table
    // or its two columns, or stays locked by a writer beyond the busy timeout. A missing file is
    // never created.
    static std::unique_ptr<DaysOffCursor> open(const TableOptions& options, CursorCount& count);

    ~DaysOffCursor() override;
    DaysOffCursor(const DaysOffCursor&) = delete;
    DaysOffCursor& operator=(const DaysOffCursor&) = delete;

    // The description of the first row, in table order, whose "Day-Off Date" is the date; nullopt
    // when no row holds it. A NULL description reads as the empty text.
    //
    // The cursor reads the rows of the date's month with one bound range query the first time
    // it is asked about that month, and answers the month's other days from them. It holds one
    // read transaction, so those rows are exactly what a lookup of each day would find; a walk
    // over a month then costs one pass over the table, or one index seek, instead of one per day.
    std::optional<std::string> locate(Date date);

    // Calls visit for the date of every row whose "Day-Off Date" is readable and lies after `after`
    // up to and including `upTo`, once per row. Rows with a NULL or unreadable date take no part.
    // False when the table could not be read to its end.
    bool scan(Date after, Date upTo, const std::function<void(Date)>& visit);

  private:
    DaysOffCursor(sqlite3* db, CursorCount& count);
    void readMonth(Date firstOfMonth);

    sqlite3* db_;
    sqlite3_stmt* locate_ = nullptr;
    sqlite3_stmt* scan_ = nullptr;
    CursorCount& count_;
    // The month last read, by its first day, and the description of each of its listed days.
    Date monthRead_;
    std::array<std::optional<std::string>, 31> month_;
};

}  // namespace trellium::detail
