/*
 * Answers which days are listed days off, either through a live cursor on the file or from days
 * already read into memory. A source's open hands out a reader that is counted while it lives, or
 * a failure together with whether to report it. Snapshot readers share one state, whose month
 * table computes a month's figures when first asked and finds them by place afterwards. Copies
 * made for other threads share the listed days and a locked pool of month tables, while each keeps
 * its own state and holder count. Such a state and its readers must therefore stay with one thread
 * at a time.
 */
#include "table_source.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace trellium::detail {

namespace {

// Answers through a live cursor on the file: a cursor's own, or the one of a snapshot that
// reads the months asked about.
class LiveReader final : public TableReader {
  public:
    LiveReader(std::shared_ptr<days_off::LiveCursor> cursor, CursorCount& count)
        : TableReader(count), cursor_(std::move(cursor)) {}
    Weekend weekend() const override { return cursor_->weekend(); }
    days_off::Lookup locate(Date day) override { return cursor_->locate(day); }
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) override {
        return cursor_->countBetween(after, upTo);
    }
    std::optional<std::uint32_t> listedInMonth(Date firstOfMonth) override {
        const days_off::ListedDays* days = cursor_->month(firstOfMonth);
        if (days == nullptr) {
            return std::nullopt;
        }
        return days->listedBits(firstOfMonth.serial(), firstOfMonth.lastOfMonth().serial());
    }

  private:
    std::shared_ptr<days_off::LiveCursor> cursor_;
};

// Answers from the days read once, through the months the snapshot keeps at hand.
class SnapshotReader final : public TableReader {
  public:
    SnapshotReader(StateRef state, CursorCount& count)
        : TableReader(count), state_(std::move(state)) {}
    Weekend weekend() const override { return state_->days().weekend(); }
    days_off::Lookup locate(Date day) override {
        // A blank date has no serial number to look up, so it gets the default Lookup before the
        // month table is asked.
        if (day.isBlank()) {
            return {};
        }
        if (const std::string* kind = state_->months().kindOf(day.serial())) {
            return {days_off::Lookup::Status::kListed, kind};
        }
        return {};
    }
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) override {
        // The days are already in memory, so this and listedInMonth never return nullopt here,
        // unlike the live reader.
        return state_->months().listedBetween(after, upTo);
    }
    std::optional<std::uint32_t> listedInMonth(Date firstOfMonth) override {
        return state_->months().of(firstOfMonth.serial()).listed;
    }

    // A batch opens and closes a reader for nearly every method it calls, so a closed reader's
    // memory goes back to its snapshot for the next open rather than to the heap.
    static void* operator new(std::size_t size, SnapshotState& state) {
        // The class is final, so every block kept here has the size of one SnapshotReader and fits
        // the next open without a size check.
        if (state.spareReaders.empty()) {
            return ::operator new(size);
        }
        void* kept = state.spareReaders.back();
        state.spareReaders.pop_back();
        return kept;
    }
    // The language calls this form when the constructor throws after the placement new above, so
    // the block returns to the same state it came from.
    static void operator delete(void* p, SnapshotState& state) { giveBack(p, state); }
    void operator delete(SnapshotReader* reader, std::destroying_delete_t) {
        // A destroying delete receives the reader still alive. The reference is moved out first
        // because the destructor would otherwise drop it, and the state could be gone before
        // giveBack uses it. If the source has already been destroyed, this local is the last
        // holder: the state is deleted when it goes out of scope, and its destructor frees the
        // block just kept.
        const StateRef state = std::move(reader->state_);
        reader->~SnapshotReader();
        giveBack(reader, *state);
    }

  private:
    static void giveBack(void* p, SnapshotState& state) {
        // At most eight blocks wait per snapshot; a ninth goes back to the heap.
        if (state.spareReaders.size() < 8) {
            state.spareReaders.push_back(p);
        } else {
            ::operator delete(p);
        }
    }

    StateRef state_;
};

}  // namespace

SnapshotState::SnapshotState(std::shared_ptr<MonthTables> monthTables)
    : tables(std::move(monthTables)) {}

SnapshotState::~SnapshotState() {
    // These blocks are raw memory whose readers were already destroyed, so they are released
    // without running a destructor.
    for (void* p : spareReaders) {
        ::operator delete(p);
    }
    // The table goes back with its computed months, so a later copy of the snapshot need not
    // compute them again. It is empty when months() was never called.
    if (table) {
        tables->giveBack(std::move(table));
    }
}

MonthTable& SnapshotState::months() {
    if (!table) {
        table = tables->take();
    }
    return *table;
}

std::unique_ptr<MonthTable> MonthTables::take() {
    {
        // The lock covers just the pool. It is released before a new table is built, so a thread
        // filling one does not hold up the others.
        const std::lock_guard lock(mutex_);
        if (!kept_.empty()) {
            std::unique_ptr<MonthTable> table = std::move(kept_.back());
            kept_.pop_back();
            return table;
        }
    }
    return std::make_unique<MonthTable>(days_);
}

void MonthTables::giveBack(std::unique_ptr<MonthTable> table) {
    const std::lock_guard lock(mutex_);
    // As many as threads answer at once; more are never taken back.
    if (kept_.size() < 16) {
        kept_.push_back(std::move(table));
    }
}

namespace {

// 4,096 places: every month of 341 years has a place of its own.
constexpr std::size_t kMonthPlaces = 4096;

void compute(MonthFigures& month, const days_off::ListedDays& days, LongInt serial) {
    namespace chr = std::chrono;
    const chr::sys_days day{chr::days{serial}};
    const chr::year_month_day ymd{day};
    const chr::year_month_day_last last{ymd.year(), chr::month_day_last{ymd.month()}};
    // Counting back from the day itself gives the first of the month: serial 59 is 1 March 1970,
    // so its first is 59 - 0 = 59 and its last is 59 + 31 - 1 = 89.
    month.first = serial - static_cast<LongInt>(unsigned{ymd.day()} - 1);
    month.days = static_cast<std::uint8_t>(unsigned{last.day()});
    month.last = month.first + month.days - 1;
    month.firstWeekday =
        static_cast<std::uint8_t>(chr::weekday{chr::sys_days{chr::days{month.first}}}.c_encoding());
    const std::size_t firstListed = days.firstFrom(month.first);
    month.listedIndex = static_cast<std::uint32_t>(firstListed);
    month.listed = days.listedBits(month.first, month.last);
    // The lowest bits, one for each day: 28 days give 0x0FFFFFFF and 31 give 0x7FFFFFFF. Work-week
    // bits past the month's end are cut off by it.
    const std::uint32_t inMonth = (std::uint64_t{1} << month.days) - 1;
    month.work = days.weekend().workWeekBits(month.firstWeekday) & inMonth & ~month.listed;
    // isWorkDay reads month.work, so that must be set before this loop. All entries from 1 to 31
    // are rewritten, because the place may have held a longer month; those past the month's end
    // repeat its total.
    for (unsigned d = 1; d < month.workThrough.size(); ++d) {
        month.workThrough[d] = static_cast<std::uint8_t>(
            month.workThrough[d - 1] + (d <= month.days && month.isWorkDay(d) ? 1 : 0));
    }
}

}  // namespace

MonthTable::MonthTable(std::shared_ptr<const days_off::ListedDays> days)
    : days_(std::move(days)),
      workWeekThrough_{},
      perWeek_(days_->weekend().workWeekDays()),
      places_(kMonthPlaces),
      last_(places_.data()) {
    // Row w counts from a day of the week w. With a Saturday and Sunday weekend, row 6 holds 0 at
    // d = 2 and 5 at d = 7. Entry 0 stays 0 and stands for no days counted.
    for (unsigned w = 0; w < 7; ++w) {
        const std::uint32_t workWeek = days_->weekend().workWeekBits(w);
        for (unsigned d = 1; d < 32; ++d) {
            workWeekThrough_[w][d] =
                static_cast<std::uint8_t>(workWeekThrough_[w][d - 1] + (workWeek >> (d - 1) & 1));
        }
    }
}

WorkDayIndex::WorkDayIndex(MonthTable& months) : first_(firstTableDate().serial()) {
    const LongInt last = lastTableDate().serial();
    // One entry more than there are days, for the day after the last, which last() allows for when
    // it subtracts 2 from the size.
    before_.reserve(static_cast<std::size_t>(last - first_) + 2);
    days_.reserve(static_cast<std::size_t>(last - first_) + 1);
    // The inner loop moves day on through the whole month, so each turn must begin on the first of
    // a month. That holds as long as the table's first date is itself the first of a month.
    for (LongInt day = first_; day <= last;) {
        const MonthFigures& month = months.of(day);
        for (unsigned d = 1; d <= month.days; ++d, ++day) {
            // The count is stored before the day itself is added, so an entry leaves out its own
            // day: if the first day is a work day, the first two entries are 0 and 1.
            before_.push_back(static_cast<std::int32_t>(days_.size()));
            if (month.isWorkDay(d)) {
                days_.push_back(day);
            }
        }
    }
    before_.push_back(static_cast<std::int32_t>(days_.size()));
}

// A month's place is its number in the calendar (twelve to a year). A day's month number is
// first guessed from the mean length of a month, which is at most one month off; only when none
// of the three places holds the day is the calendar asked, and the month computed.
const MonthFigures& MonthTable::find(LongInt serial) {
    namespace chr = std::chrono;
    // 1/1/1970, serial 0, is in month 1970 * 12 + 1; a month lasts 30.436875 days on average.
    constexpr std::int64_t kMonthOfDayZero = 1970 * 12 + 1;
    // 1600 / 48699 is one over the mean month length, kept in whole numbers. Subtracting 48698 for
    // negative serials makes the division round down: serial -1 gives -50298 / 48699 = -1,
    // December 1969. Serial 59, 1 March 1970, gives 94400 / 48699 = 1, which is February, and the
    // guess + 1 place then finds March.
    const std::int64_t guess =
        kMonthOfDayZero + (std::int64_t{serial} * 1600 - (serial < 0 ? 48698 : 0)) / 48699;
    for (const std::int64_t number : {guess, guess - 1, guess + 1}) {
        const MonthFigures& month = places_[static_cast<std::size_t>(number) % kMonthPlaces];
        // A place may be unused or hold a month 4,096 months away, so its own day range decides.
        // An unused place has first 1 and last 0 and holds no day.
        if (month.holds(serial)) {
            last_ = &month;
            return month;
        }
    }
    const chr::year_month_day ymd{chr::sys_days{chr::days{serial}}};
    const auto number =
        static_cast<unsigned>(int{ymd.year()} * 12 + static_cast<int>(unsigned{ymd.month()}));
    // This overwrites whatever month had the place, so a reference from an earlier call may now
    // show another month. The vector is never resized, which keeps last_ pointing at a valid
    // place.
    MonthFigures& month = places_[number % kMonthPlaces];
    compute(month, *days_, serial);
    last_ = &month;
    return month;
}

const std::string* MonthTable::kindOf(LongInt serial) {
    const MonthFigures& month = of(serial);
    const unsigned day = month.dayOf(serial);
    if (!month.isListed(day)) {
        return nullptr;
    }
    return &listedKind(month, day);
}

// The listed weekdays after a day are the ones that stand after it among all: the count between
// two days is the difference of those places, each found from its day's month.
std::int64_t MonthTable::listedBetween(LongInt after, LongInt upTo) {
    const MonthFigures& later = of(upTo);
    // Worked out before the second of() below, which may recompute the very place that later
    // refers to.
    const std::size_t upToPlace = listedAfter(later, later.dayOf(upTo));
    // Testing the day after `after` lets a whole month be counted from one set of figures: when
    // `after` is the last day of the month before, dayOf gives 1, and listedAfter for day 0 is the
    // month's own listedIndex.
    if (later.holds(after + 1)) {
        return static_cast<std::int64_t>(upToPlace -
                                         listedAfter(later, later.dayOf(after + 1) - 1));
    }
    const MonthFigures& earlier = of(after);
    return static_cast<std::int64_t>(upToPlace) -
           static_cast<std::int64_t>(listedAfter(earlier, earlier.dayOf(after)));
}

// Day by day, as a lookup of each would find them.
std::optional<std::uint32_t> TableReader::listedInMonth(Date firstOfMonth) {
    std::uint32_t listed = 0;
    const SmallInt days = firstOfMonth.daysInMonth();
    for (SmallInt i = 0; i < days; ++i) {
        const days_off::Lookup found = locate(firstOfMonth + i);
        if (found.status == days_off::Lookup::Status::kFailed) {
            // One failed lookup discards the bits gathered so far, so a partly read month is never
            // taken for a full one.
            return std::nullopt;
        }
        if (found.status == days_off::Lookup::Status::kListed) {
            listed |= std::uint32_t{1} << i;
        }
    }
    return listed;
}

// The count is held by reference, so it must outlive every reader. The peak is raised here and not
// lowered when readers close.
TableReader::TableReader(CursorCount& count) : count_(count) {
    ++count_.open;
    if (count_.open > count_.peak) {
        count_.peak = count_.open;
    }
}

TableReader::~TableReader() {
    --count_.open;
}

OpenedTable FileSource::open(CursorCount& count) {
    std::string why;
    std::shared_ptr<days_off::LiveCursor> cursor = days_off::LiveCursor::open(options_, why);
    if (!cursor) {
        // Each open tries the file afresh, so each failure is reported, unlike a snapshot's.
        return {nullptr, TableFailure::kOpen, true};
    }
    return {std::make_unique<LiveReader>(std::move(cursor), count), TableFailure::kOpen, true};
}

std::unique_ptr<TableSource> FileSource::snapshot() const {
    return std::make_unique<MonthsAskedSource>(options_);
}

std::unique_ptr<TableSource> FileSource::wholeSnapshot() const {
    return SnapshotSource::read(options_);
}

MonthsAskedSource::MonthsAskedSource(const days_off::ReadOptions& options)
    : state_(std::make_shared<State>()) {
    std::string why;
    // A failed open leaves the cursor null; readable() and open() tell the caller of it later.
    state_->cursor =
        days_off::LiveCursor::open(options, why, days_off::LiveCursor::Questions::kMany);
}

OpenedTable MonthsAskedSource::open(CursorCount& count) {
    if (state_->cursor == nullptr) {
        const bool report = !state_->reported;
        state_->reported = true;
        return {nullptr, TableFailure::kOpen, report};
    }
    // A read that failed through one of its cursors was reported by the method that met it.
    if (state_->cursor->failed()) {
        return {nullptr, TableFailure::kRead, false};
    }
    // Shares ownership of the whole State while pointing at its cursor, so the transaction stays
    // open until the source and its last reader are gone. No second cursor is opened.
    std::shared_ptr<days_off::LiveCursor> cursor(state_, state_->cursor.get());
    auto reader = std::make_unique<LiveReader>(std::move(cursor), count);
    return {std::move(reader), TableFailure::kOpen, true};
}

std::unique_ptr<TableSource> MonthsAskedSource::snapshot() const {
    // The State is shared rather than copied, so a failed open reported through one snapshot is
    // not reported again through the other. The constructor is private, which rules out
    // make_unique.
    return std::unique_ptr<TableSource>(new MonthsAskedSource(state_));
}

std::unique_ptr<TableSource> MonthsAskedSource::wholeSnapshot() const {
    if (state_->cursor == nullptr) {
        return SnapshotSource::of(days_off::SnapshotRead{});
    }
    return SnapshotSource::of(days_off::readSnapshot(*state_->cursor));
}

std::unique_ptr<SnapshotSource> SnapshotSource::read(const days_off::ReadOptions& options) {
    return of(days_off::readSnapshot(options));
}

std::unique_ptr<SnapshotSource> SnapshotSource::of(days_off::SnapshotRead read) {
    auto source = std::make_unique<SnapshotSource>();
    // In the two failed cases state_ stays empty, which is what makes readable() false and open()
    // return the failure set here.
    switch (read.status) {
        case days_off::SnapshotRead::Status::kRead:
            source->state_ = StateRef(new SnapshotState(std::make_shared<MonthTables>(
                std::make_shared<const days_off::ListedDays>(std::move(read.days)))));
            break;
        case days_off::SnapshotRead::Status::kOpenFailed:
            source->failure_ = TableFailure::kOpen;
            break;
        case days_off::SnapshotRead::Status::kReadFailed:
            source->failure_ = TableFailure::kRead;
            break;
    }
    return source;
}

std::unique_ptr<SnapshotSource> SnapshotSource::of(const std::vector<DayOff>& daysOff,
                                                   Weekend weekend) {
    days_off::ListedDays days(weekend);
    for (const DayOff& dayOff : daysOff) {
        // A blank date is passed as nullopt, so the entry still reaches add in its place in the
        // order.
        days.add(dayOff.date.isBlank() ? std::nullopt : std::optional<Date>(dayOff.date),
                 dayOff.description);
    }
    // Called after the last add and before the days become const and shared.
    days.finish();
    auto source = std::make_unique<SnapshotSource>();
    source->state_ = StateRef(new SnapshotState(std::make_shared<MonthTables>(
        std::make_shared<const days_off::ListedDays>(std::move(days)))));
    return source;
}

std::unique_ptr<TableSource> SnapshotSource::copy() const {
    auto source = std::make_unique<SnapshotSource>();
    if (state_) {
        // The copy gets a state of its own because holders is counted without atomic steps; just
        // the MonthTables is shared between threads. The copy's reported_ starts false, so a
        // copied failure is reported once more, by the copy.
        source->state_ = StateRef(new SnapshotState(state_->tables));
    }
    source->failure_ = failure_;
    return source;
}

OpenedTable SnapshotSource::open(CursorCount& count) {
    if (!state_) {
        const bool report = !reported_;
        reported_ = true;
        return {nullptr, failure_, report};
    }
    // This form of new draws on the state's spare blocks, and the reader's destroying delete
    // returns them. Passing state_ by copy adds a holder, so the reader may outlive this source.
    std::unique_ptr<TableReader> reader(new (*state_) SnapshotReader(state_, count));
    return {std::move(reader), TableFailure::kOpen, true};
}

}  // namespace trellium::detail
