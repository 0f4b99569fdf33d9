#include "library/src/table_source.h"

#include <algorithm>
#include <array>
#include <bit>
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
    days_off::Lookup locate(Date day) override { return cursor_->locate(day); }
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) override {
        return cursor_->countBetween(after, upTo);
    }
    std::optional<std::uint32_t> listedInMonth(Date firstOfMonth) override {
        const days_off::ListedDays* days = cursor_->month(firstOfMonth);
        if (days == nullptr) {
            return std::nullopt;
        }
        const LongInt first = firstOfMonth.serial();
        const LongInt last = first + firstOfMonth.daysInMonth() - 1;
        std::uint32_t listed = 0;
        for (std::size_t i = days->firstFrom(first); i < days->size() && days->serialAt(i) <= last;
             ++i) {
            listed |= std::uint32_t{1} << (days->serialAt(i) - first);
        }
        return listed;
    }

  private:
    std::shared_ptr<days_off::LiveCursor> cursor_;
};

// Answers from the days read once, through the months the snapshot keeps at hand.
class SnapshotReader final : public TableReader {
  public:
    SnapshotReader(StateRef state, CursorCount& count)
        : TableReader(count), state_(std::move(state)) {}
    // A single day or a count is answered from the month at hand when there is one, else by a
    // search among all listed days; only a walk over a month brings the month to hand.
    days_off::Lookup locate(Date day) override {
        if (day.isBlank()) {
            return {};
        }
        const MonthAtHand* month = state_->monthHolding(day.serial() - 1, day.serial());
        const std::string* kind = month != nullptr ? month->kindOf(*state_->days, day.serial())
                                                   : state_->days->kindOf(day);
        if (kind != nullptr) {
            return {days_off::Lookup::Status::kListed, kind};
        }
        return {};
    }
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) override {
        if (const MonthAtHand* month = state_->monthHolding(after, upTo)) {
            return month->countBetween(after, upTo);
        }
        return state_->days->countBetween(after, upTo);
    }
    std::optional<std::uint32_t> listedInMonth(Date firstOfMonth) override {
        return state_->month(firstOfMonth).listed();
    }

    // A batch opens and closes a reader for nearly every method it calls, so a closed reader's
    // memory goes back to its snapshot for the next open rather than to the heap.
    static void* operator new(std::size_t size, SnapshotState& state) {
        if (state.spareReaders.empty()) {
            return ::operator new(size);
        }
        void* kept = state.spareReaders.back();
        state.spareReaders.pop_back();
        return kept;
    }
    static void operator delete(void* p, SnapshotState& state) { giveBack(p, state); }
    void operator delete(SnapshotReader* reader, std::destroying_delete_t) {
        const StateRef state = std::move(reader->state_);
        reader->~SnapshotReader();
        giveBack(reader, *state);
    }

  private:
    static void giveBack(void* p, SnapshotState& state) {
        if (state.spareReaders.size() < 8) {
            state.spareReaders.push_back(p);
        } else {
            ::operator delete(p);
        }
    }

    StateRef state_;
};

}  // namespace

SnapshotState::~SnapshotState() {
    for (void* p : spareReaders) {
        ::operator delete(p);
    }
}

const MonthAtHand& SnapshotState::month(Date day) {
    if (months[lastMonth].holds(day.serial())) {
        return months[lastMonth];
    }
    for (std::size_t i = 0; i < monthsHeld; ++i) {
        if (months[i].holds(day.serial())) {
            lastMonth = i;
            return months[i];
        }
    }
    lastMonth = nextMonth;
    nextMonth = (nextMonth + 1) % months.size();
    monthsHeld = std::max(monthsHeld, lastMonth + 1);
    months[lastMonth].hold(*days, day);
    return months[lastMonth];
}

const MonthAtHand* SnapshotState::monthHolding(LongInt after, LongInt upTo) const {
    if (monthsHeld == 0) {
        return nullptr;
    }
    if (months[lastMonth].holds(after + 1) && months[lastMonth].holds(upTo)) {
        return &months[lastMonth];
    }
    for (std::size_t i = 0; i < monthsHeld; ++i) {
        if (months[i].holds(after + 1) && months[i].holds(upTo)) {
            return &months[i];
        }
    }
    return nullptr;
}

void MonthAtHand::hold(const days_off::ListedDays& days, Date day) {
    namespace chr = std::chrono;
    const chr::year_month_day ymd{day.days()};
    const chr::year_month_day_last last{ymd.year(), chr::month_day_last{ymd.month()}};
    const LongInt serial = day.serial();
    first_ = serial - static_cast<LongInt>(unsigned{ymd.day()} - 1);
    last_ = first_ + static_cast<LongInt>(unsigned{last.day()}) - 1;
    firstListed_ = days.firstFrom(first_);
    listed_ = 0;
    for (std::size_t i = firstListed_; i < days.size() && days.serialAt(i) <= last_; ++i) {
        listed_ |= std::uint32_t{1} << (days.serialAt(i) - first_);
    }
}

std::optional<std::int64_t> MonthAtHand::countBetween(LongInt after, LongInt upTo) const {
    if (after < first_ - 1 || upTo > last_ || after > upTo) {
        return std::nullopt;
    }
    // The days after `after` up to `upTo` are the bits from after - first + 1 to upTo - first.
    const auto through = [this](LongInt serial) {
        const auto days = static_cast<unsigned>(serial - first_ + 1);
        return days >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << days) - 1;
    };
    return std::popcount(listed_ & through(upTo) & ~through(after));
}

// Day by day, as a lookup of each would find them.
std::optional<std::uint32_t> TableReader::listedInMonth(Date firstOfMonth) {
    std::uint32_t listed = 0;
    const SmallInt days = firstOfMonth.daysInMonth();
    for (SmallInt i = 0; i < days; ++i) {
        const days_off::Lookup found = locate(firstOfMonth + i);
        if (found.status == days_off::Lookup::Status::kFailed) {
            return std::nullopt;
        }
        if (found.status == days_off::Lookup::Status::kListed) {
            listed |= std::uint32_t{1} << i;
        }
    }
    return listed;
}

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
    std::shared_ptr<days_off::LiveCursor> cursor(state_, state_->cursor.get());
    auto reader = std::make_unique<LiveReader>(std::move(cursor), count);
    return {std::move(reader), TableFailure::kOpen, true};
}

std::unique_ptr<TableSource> MonthsAskedSource::snapshot() const {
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
    switch (read.status) {
        case days_off::SnapshotRead::Status::kRead:
            source->state_ = StateRef(new SnapshotState(
                std::make_shared<const days_off::ListedDays>(std::move(read.days))));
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

std::unique_ptr<SnapshotSource> SnapshotSource::of(const std::vector<DayOff>& daysOff) {
    days_off::ListedDays days;
    for (const DayOff& dayOff : daysOff) {
        days.add(dayOff.date.isBlank() ? std::nullopt : std::optional<Date>(dayOff.date),
                 dayOff.description);
    }
    days.finish();
    auto source = std::make_unique<SnapshotSource>();
    source->state_ =
        StateRef(new SnapshotState(std::make_shared<const days_off::ListedDays>(std::move(days))));
    return source;
}

std::unique_ptr<TableSource> SnapshotSource::copy() const {
    auto source = std::make_unique<SnapshotSource>();
    if (state_) {
        source->state_ = StateRef(new SnapshotState(state_->days));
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
    std::unique_ptr<TableReader> reader(new (*state_) SnapshotReader(state_, count));
    return {std::move(reader), TableFailure::kOpen, true};
}

}  // namespace trellium::detail
