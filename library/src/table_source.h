// Where the library's methods read the days-off table from: the file itself, opened afresh for
// every cursor; one read transaction on it that reads the months asked about as they are asked
// (the snapshot of one calculation); or a snapshot of every month read at once (of a batch). The
// methods are the same for all; only the reader that a cursor holds differs, and every reader of
// the file reads a month the same way (days_off/month_reader.h).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "trellium/calendar/day_off.h"
#include "trellium/days_off/table/cursor.h"
#include "trellium/days_off/table/reading.h"
#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/snapshot.h"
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

    // The weekend of what the cursor reads.
    virtual Weekend weekend() const = 0;
    virtual days_off::Lookup locate(Date day) = 0;
    // The listed weekdays of the month that begins on the day: bit d - 1 for day d; nullopt when
    // the table could not be read.
    virtual std::optional<std::uint32_t> listedInMonth(Date firstOfMonth);
    // Listed weekdays after the day numbered `after` up to and including `upTo`; nullopt when
    // the table could not be read.
    virtual std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) = 0;

    // Set once a failed read through this cursor has been reported; the cursor then answers
    // nothing more.
    bool failed = false;

  private:
    CursorCount& count_;
};

class MonthTable;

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
    // Whether opens can succeed: false only for a snapshot of a table that could not be read.
    virtual bool readable() const { return true; }
    // The month figures of a source held wholly in memory, which no read can fail: the methods
    // answer from them without a cursor. nullptr for a source read through cursors.
    virtual MonthTable* monthsHeld() { return nullptr; }
    // A snapshot of what this source reads, for one thread: of the file, its state now, read as
    // it is asked about; of a snapshot, the same days.
    virtual std::unique_ptr<TableSource> snapshot() const = 0;
    // A snapshot of every month of what this source reads, read now; it holds nothing of the file.
    virtual std::unique_ptr<TableSource> wholeSnapshot() const = 0;
    // The same source for another library object, which another thread may use: the file again,
    // or the same days.
    virtual std::unique_ptr<TableSource> copy() const = 0;
};

// DAYS-OFF.DB itself: every open reads the table as it is now.
class FileSource final : public TableSource {
  public:
    explicit FileSource(days_off::ReadOptions options) : options_(std::move(options)) {}
    OpenedTable open(CursorCount& count) override;
    std::unique_ptr<TableSource> snapshot() const override;
    std::unique_ptr<TableSource> wholeSnapshot() const override;
    std::unique_ptr<TableSource> copy() const override {
        return std::make_unique<FileSource>(options_);
    }

  private:
    days_off::ReadOptions options_;
};

// One read transaction on the file, opened when the snapshot is taken: its months are read as the
// methods ask about them, each once, so that one calculation reads only the months it needs and
// all of them from one state of the table. The transaction is held until the snapshot and every
// cursor on it are closed. A failure to open or to read is reported once, at the method that meets
// it; every method after gives its failure value.
class MonthsAskedSource final : public TableSource {
  public:
    explicit MonthsAskedSource(const days_off::ReadOptions& options);
    OpenedTable open(CursorCount& count) override;
    bool readable() const override { return state_->cursor != nullptr && !state_->failed(); }
    // The same transaction: a snapshot of a snapshot, used by the same thread.
    std::unique_ptr<TableSource> snapshot() const override;
    // Every month, read now in the same transaction.
    std::unique_ptr<TableSource> wholeSnapshot() const override;
    // For another thread: every month, read now in the same transaction.
    std::unique_ptr<TableSource> copy() const override { return wholeSnapshot(); }

  private:
    struct State {
        std::unique_ptr<days_off::LiveCursor> cursor;  // nullptr when the open failed
        bool reported = false;                         // the failed open
        bool failed() const { return cursor == nullptr || cursor->failed(); }
    };
    explicit MonthsAskedSource(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

// One month's figures, computed once from the listed days and then read by every method that asks
// about the month: which of its days are listed weekdays and which are work days, how many work
// days there are from its first day up to each day, and where its first listed weekday stands
// among all of them.
struct MonthFigures {
    LongInt first = 1;  // serial day numbers of its first and last day; none held at first
    LongInt last = 0;
    std::uint32_t listedIndex = 0;
    std::uint32_t listed = 0;  // bit d - 1 for day d
    std::uint32_t work = 0;
    std::uint8_t days = 0;
    std::uint8_t firstWeekday = 0;  // 0 Sunday to 6 Saturday
    // [d]: the work days among days 1 to d; [0] is 0.
    std::array<std::uint8_t, 32> workThrough{};

    bool holds(LongInt serial) const { return serial >= first && serial <= last; }
    // The day of the month of a day that it holds, 1 to 31.
    unsigned dayOf(LongInt serial) const { return static_cast<unsigned>(serial - first) + 1; }
    bool isWorkDay(unsigned day) const { return (work >> (day - 1) & 1) != 0; }
    bool isListed(unsigned day) const { return (listed >> (day - 1) & 1) != 0; }
    std::chrono::weekday weekdayOf(unsigned day) const {
        return std::chrono::weekday{(firstWeekday + day - 1) % 7};
    }
    unsigned workDays() const { return workThrough[days]; }
};

class MonthTable;

// Every work day of the days the table is kept for (firstTableDate() to lastTableDate()), in
// order, and how many of them come before each day: the n-th work day after or before a day is
// then two looks, however far it lies. Made from the figures of every month.
class WorkDayIndex {
  public:
    explicit WorkDayIndex(MonthTable& months);

    // What after and before give when the answer lies outside the days the table is kept for.
    static constexpr LongInt kPastRange = INT32_MIN;

    LongInt first() const { return first_; }
    LongInt last() const { return first_ + static_cast<LongInt>(before_.size()) - 2; }
    // The n-th work day after the day numbered `day` (n >= 1), which is at most last() and at
    // least the day before first().
    LongInt after(LongInt day, std::int64_t n) const {
        const std::int64_t at =
            std::int64_t{before_[static_cast<std::size_t>(day + 1 - first_)]} + n - 1;
        return at < static_cast<std::int64_t>(days_.size()) ? days_[static_cast<std::size_t>(at)]
                                                            : kPastRange;
    }
    // The n-th work day before the day numbered `day` (n >= 1), which is at least first() and at
    // most the day after last().
    LongInt before(LongInt day, std::int64_t n) const {
        const std::int64_t at = std::int64_t{before_[static_cast<std::size_t>(day - first_)]} - n;
        return at >= 0 ? days_[static_cast<std::size_t>(at)] : kPastRange;
    }

    // The work days before the day numbered `day`, from first() to the day after last(): the
    // place among the work days of the first one from `day` on.
    std::int64_t placeFrom(LongInt day) const {
        return before_[static_cast<std::size_t>(day - first_)];
    }
    // The work day at the place (from 0), or kPastRange where there is none.
    LongInt at(std::int64_t place) const {
        return place >= 0 && place < static_cast<std::int64_t>(days_.size())
                   ? days_[static_cast<std::size_t>(place)]
                   : kPastRange;
    }

  private:
    LongInt first_;
    // [d - first_]: the work days from first_ up to the day d, not counting d, for every day of
    // the table and the day after the last.
    std::vector<std::int32_t> before_;
    std::vector<LongInt> days_;  // the work days, in order
};

// The figures of the months asked about, each computed once: a month is found by its place in
// the calendar, among enough places for every month of several centuries, and one that another
// month took is computed again.
class MonthTable {
  public:
    explicit MonthTable(std::shared_ptr<const days_off::ListedDays> days);

    // The month that holds the serial day number.
    const MonthFigures& of(LongInt serial) { return last_->holds(serial) ? *last_ : find(serial); }
    // The kind of a listed weekday, or nullptr.
    const std::string* kindOf(LongInt serial);
    // The kind of a day of the month that is listed.
    const std::string& listedKind(const MonthFigures& month, unsigned day) const {
        return days_->kindAt(listedAfter(month, day - 1));
    }
    // Where the first listed day after day d of the month (0 to its number of days) stands among
    // all: the listed days among days 1 to d are the work-week days less the work days.
    std::size_t listedAfter(const MonthFigures& month, unsigned day) const {
        return month.listedIndex + workWeekThrough_[month.firstWeekday][day] -
               month.workThrough[day];
    }
    // Listed weekdays after the day numbered `after` up to and including `upTo`; after <= upTo.
    std::int64_t listedBetween(LongInt after, LongInt upTo);
    // The work-week days (of no weekend day) between the same days, as
    // Weekend::workWeekDaysBetween counts them, from counts made once for the table's weekend: a
    // batch of differences asks this of every line.
    std::int64_t workWeekDaysBetween(LongInt after, LongInt upTo) const {
        const std::int64_t span = std::int64_t{upTo} - after;
        // 1/1/1970, serial 0, was a Thursday (4); the first day counted is the one after `after`.
        const auto first = static_cast<unsigned>(((std::int64_t{after} + 5) % 7 + 7) % 7);
        return span / 7 * perWeek_ + workWeekThrough_[first][span % 7];
    }
    const std::shared_ptr<const days_off::ListedDays>& days() const { return days_; }
    // The index of every work day, made the first time it is asked for: a batch that counts work
    // days on from many dates makes it once, and a calculation that never does, never.
    const WorkDayIndex& workDayIndex() {
        if (!index_) {
            index_ = std::make_unique<WorkDayIndex>(*this);
        }
        return *index_;
    }

  private:
    const MonthFigures& find(LongInt serial);

    std::shared_ptr<const days_off::ListedDays> days_;
    // [w][d]: the work-week days among the first d days from a day of the week w (0 Sunday),
    // under the weekend of the days.
    std::array<std::array<std::uint8_t, 32>, 7> workWeekThrough_;
    std::int64_t perWeek_ = 0;
    std::vector<MonthFigures> places_;
    const MonthFigures* last_;
    std::unique_ptr<WorkDayIndex> index_;
};

// The month tables of one snapshot's copies, kept while a copy is not in use: the copy that a
// thread makes next takes one whose months are already computed.
class MonthTables {
  public:
    explicit MonthTables(std::shared_ptr<const days_off::ListedDays> days)
        : days_(std::move(days)) {}
    std::unique_ptr<MonthTable> take();
    void giveBack(std::unique_ptr<MonthTable> table);
    const std::shared_ptr<const days_off::ListedDays>& days() const { return days_; }

  private:
    std::shared_ptr<const days_off::ListedDays> days_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<MonthTable>> kept_;
};

// What a snapshot shares with the cursors opened on it, which may outlive it: the days read once,
// the figures of the months asked about, and readers kept for the next open. Like the library
// object that holds it, it is used by one thread at a time.
struct SnapshotState {
    explicit SnapshotState(std::shared_ptr<MonthTables> tables);
    ~SnapshotState();
    SnapshotState(const SnapshotState&) = delete;
    SnapshotState& operator=(const SnapshotState&) = delete;

    // The month figures, made when first asked for.
    MonthTable& months();
    const days_off::ListedDays& days() const { return *tables->days(); }

    std::shared_ptr<MonthTables> tables;
    // How many hold it: its snapshot and every cursor open on it. Counted without atomic steps,
    // since one thread at a time uses a snapshot and its cursors.
    std::size_t holders = 0;
    std::unique_ptr<MonthTable> table;
    std::vector<void*> spareReaders;
};

// A holder of a snapshot's state; the last to let go deletes it.
class StateRef {
  public:
    StateRef() = default;
    explicit StateRef(SnapshotState* state) : state_(state) { take(); }
    StateRef(const StateRef& other) : state_(other.state_) { take(); }
    StateRef(StateRef&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    StateRef& operator=(StateRef other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~StateRef() {
        if (state_ != nullptr && --state_->holders == 0) {
            delete state_;
        }
    }
    SnapshotState* operator->() const { return state_; }
    SnapshotState& operator*() const { return *state_; }
    explicit operator bool() const { return state_ != nullptr; }

  private:
    void take() {
        if (state_ != nullptr) {
            ++state_->holders;
        }
    }
    SnapshotState* state_ = nullptr;
};

// The listed days read once; a table that could not be read gives a failure, reported once.
class SnapshotSource final : public TableSource {
  public:
    // A snapshot of the file, read now.
    static std::unique_ptr<SnapshotSource> read(const days_off::ReadOptions& options);
    // A snapshot of the given days off, as if a table held them in this order under the weekend.
    static std::unique_ptr<SnapshotSource> of(const std::vector<DayOff>& daysOff, Weekend weekend);

    // A snapshot of days read by another source, or of a failure to read them.
    static std::unique_ptr<SnapshotSource> of(days_off::SnapshotRead read);

    OpenedTable open(CursorCount& count) override;
    bool readable() const override { return static_cast<bool>(state_); }
    MonthTable* monthsHeld() override { return state_ ? &state_->months() : nullptr; }
    // Another snapshot of the same days, either way.
    std::unique_ptr<TableSource> snapshot() const override { return copy(); }
    std::unique_ptr<TableSource> wholeSnapshot() const override { return copy(); }
    std::unique_ptr<TableSource> copy() const override;

  private:
    StateRef state_;  // none when the read failed
    TableFailure failure_ = TableFailure::kOpen;
    bool reported_ = false;
};

}  // namespace trellium::detail
