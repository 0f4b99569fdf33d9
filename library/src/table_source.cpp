#include "table_source.h"

#include "days_off/snapshot.h"

namespace trellium::detail {

namespace {

class LiveReader final : public TableReader {
  public:
    LiveReader(std::unique_ptr<days_off::LiveCursor> cursor, CursorCount& count)
        : TableReader(count), cursor_(std::move(cursor)) {}
    days_off::Lookup locate(Date day) override { return cursor_->locate(day); }
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) override {
        return cursor_->countBetween(after, upTo);
    }

  private:
    std::unique_ptr<days_off::LiveCursor> cursor_;
};

class SnapshotReader final : public TableReader {
  public:
    SnapshotReader(std::shared_ptr<const days_off::ListedDays> days, CursorCount& count)
        : TableReader(count), days_(std::move(days)) {}
    days_off::Lookup locate(Date day) override {
        if (const std::string* kind = days_->kindOf(day)) {
            return {days_off::Lookup::Status::kListed, *kind};
        }
        return {};
    }
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo) override {
        return days_->countBetween(after, upTo);
    }

  private:
    std::shared_ptr<const days_off::ListedDays> days_;
};

}  // namespace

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
    auto cursor = days_off::LiveCursor::open(options_, why);
    if (!cursor) {
        return {nullptr, TableFailure::kOpen, true};
    }
    return {std::make_unique<LiveReader>(std::move(cursor), count), TableFailure::kOpen, true};
}

std::unique_ptr<SnapshotSource> SnapshotSource::read(const days_off::ReadOptions& options) {
    auto source = std::make_unique<SnapshotSource>();
    days_off::SnapshotRead read = days_off::readSnapshot(options);
    switch (read.status) {
        case days_off::SnapshotRead::Status::kRead:
            source->days_ = std::make_shared<const days_off::ListedDays>(std::move(read.days));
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
    source->days_ = std::make_shared<const days_off::ListedDays>(std::move(days));
    return source;
}

std::unique_ptr<SnapshotSource> SnapshotSource::copy() const {
    auto source = std::make_unique<SnapshotSource>();
    source->days_ = days_;
    source->failure_ = failure_;
    return source;
}

OpenedTable SnapshotSource::open(CursorCount& count) {
    if (!days_) {
        const bool report = !reported_;
        reported_ = true;
        return {nullptr, failure_, report};
    }
    return {std::make_unique<SnapshotReader>(days_, count), TableFailure::kOpen, true};
}

}  // namespace trellium::detail
