// Where the library's methods read the days-off table from: the file itself, opened afresh for
// every cursor, or a snapshot read once. The methods are the same for both; only the reader that
// a cursor holds differs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "days_off/cursor.h"
#include "days_off/reading.h"
#include "days_off/row_rules.h"
#include "trellium/day_off.h"
#include "trellium/table_cursor.h"

namespace trellium::detail {

// How many cursors are open now, and the most that were open at once.
struct CursorCount {
    int open = 0;
    int peak = 0;
};

// What a cursor holds once it is open: answers about listed days, from wherever they are read.
class TableReader : public CursorState {
  public:
    explicit TableReader(CursorCount& count);
    ~TableReader() override;
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    virtual days_off::Lookup locate(Date day) = 0;
    // Listed weekdays after the day numbered `after` up to and including `upTo`; nullopt when
    // the table could not be read.
    virtual std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) = 0;

    // Set once a failed read through this cursor has been reported; the cursor then answers
    // nothing more.
    bool failed = false;

  private:
    CursorCount& count_;
};

// Why a table could not be opened: it could not be opened at all, or it opened but could not
// be read to its end.
enum class TableFailure { kOpen, kRead };

struct OpenedTable {
    std::unique_ptr<TableReader> reader;  // nullptr when the open failed
    TableFailure failure = TableFailure::kOpen;
    // Whether the failure is to be shown: a snapshot reports its failure once.
    bool report = true;
};

class TableSource {
  public:
    virtual ~TableSource() = default;
    virtual OpenedTable open(CursorCount& count) = 0;
};

// DAYS-OFF.DB itself: every open reads the table as it is now.
class FileSource final : public TableSource {
  public:
    explicit FileSource(days_off::ReadOptions options) : options_(std::move(options)) {}
    OpenedTable open(CursorCount& count) override;
    const days_off::ReadOptions& options() const { return options_; }

  private:
    days_off::ReadOptions options_;
};

// The listed days read once; a table that could not be read gives a failure, reported once.
class SnapshotSource final : public TableSource {
  public:
    // A snapshot of the file, read now.
    static std::unique_ptr<SnapshotSource> read(const days_off::ReadOptions& options);
    // A snapshot of the given days off, as if a table held them in this order.
    static std::unique_ptr<SnapshotSource> of(const std::vector<DayOff>& daysOff);
    // Another snapshot of the same days.
    std::unique_ptr<SnapshotSource> copy() const;

    OpenedTable open(CursorCount& count) override;

  private:
    std::shared_ptr<const days_off::ListedDays> days_;  // nullptr when the read failed
    TableFailure failure_ = TableFailure::kOpen;
    bool reported_ = false;
};

}  // namespace trellium::detail
