// Opening the days-off table, and telling a work day from a day off.
#include <cstdint>

#include "library_impl.h"

namespace trellium::detail {

LibraryImpl::LibraryImpl(HostServices& host, days_off::ReadOptions options)
    : host_(host),
      source_(std::make_unique<FileSource>(std::move(options))),
      held_(source_->monthsHeld()) {}

LibraryImpl::LibraryImpl(HostServices& host, std::unique_ptr<TableSource> source)
    : host_(host), source_(std::move(source)), held_(source_->monthsHeld()) {}

bool LibraryImpl::IsOpenDaysOffTable(TableCursor& tcDaysOffTable) {
    OpenedTable opened = source_->open(cursors_);
    if (!opened.reader) {
        if (opened.report) {
            host_.msgStop(kOops, opened.failure == TableFailure::kRead ? kTableReadFailedText
                                                                       : kTableOpenFailedText);
        }
        return false;
    }
    tcDaysOffTable.attach(std::move(opened.reader));
    return true;
}

// Only this library attaches states to cursors, and every one it attaches is a reader.
TableReader* LibraryImpl::readerOf(const TableCursor& cursor) {
    return static_cast<TableReader*>(cursor.state());
}

bool LibraryImpl::readFailed(const TableCursor& cursor) {
    const TableReader* reader = readerOf(cursor);
    return reader != nullptr && reader->failed;
}

void LibraryImpl::reportReadFailure(TableReader& reader) {
    if (!reader.failed) {
        reader.failed = true;
        host_.msgStop(kOops, kTableReadFailedText);
    }
}

// The weekend, which the table names when it opens, is answered before the table's rows are looked
// at, listed or not; a closed cursor lists nothing, under the weekend of Saturday and Sunday. A
// read that fails has no answer: the box says so, the empty text (a day off of no kind) comes back,
// and the methods that walk a month stop at it with their failure value.
std::string LibraryImpl::IsNonWorkDay(const TableCursor& ctcDaysOffTable, Date cdThisDate) {
    TableReader* reader = readerOf(ctcDaysOffTable);
    if (weekendOf(reader).holds(cdThisDate)) {
        return std::string(weekendKind(std::chrono::weekday{cdThisDate.days()}));
    }
    if (reader == nullptr) {
        return std::string(kWorkDay);  // a closed cursor lists nothing
    }
    if (reader->failed) {
        return {};
    }
    const days_off::Lookup found = reader->locate(cdThisDate);
    switch (found.status) {
        case days_off::Lookup::Status::kListed:
            return *found.kind;
        case days_off::Lookup::Status::kNotListed:
            return std::string(kWorkDay);
        case days_off::Lookup::Status::kFailed:
            break;
    }
    reportReadFailure(*reader);
    return {};
}

// IsNonWorkDay answers "FALSE" for exactly these days: the weekdays the table does not list. A
// listed weekday is never described so (the rules of the table call it "Day off").
std::optional<std::uint32_t> LibraryImpl::workDaysOf(const TableCursor& cursor, Date firstOfMonth) {
    const std::uint32_t inMonth = (std::uint64_t{1} << firstOfMonth.daysInMonth()) - 1;
    TableReader* reader = readerOf(cursor);
    const std::uint32_t weekdays =
        weekendOf(reader).workWeekBits(static_cast<unsigned>(firstOfMonth.dowOrd() - 1)) & inMonth;
    if (reader == nullptr) {
        return weekdays;  // a closed cursor lists nothing
    }
    if (reader->failed) {
        return std::nullopt;
    }
    const auto listed = reader->listedInMonth(firstOfMonth);
    if (!listed) {
        reportReadFailure(*reader);
        return std::nullopt;
    }
    return weekdays & ~*listed;
}

}  // namespace trellium::detail
