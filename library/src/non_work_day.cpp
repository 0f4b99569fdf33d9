// Opening the days-off table, and telling a work day from a day off.
#include "library_impl.h"

namespace trellium::detail {

LibraryImpl::LibraryImpl(HostServices& host, days_off::ReadOptions options)
    : host_(host), source_(std::make_unique<FileSource>(options)), options_(std::move(options)) {}

LibraryImpl::LibraryImpl(HostServices& host, std::unique_ptr<TableSource> source,
                         days_off::ReadOptions options)
    : host_(host), source_(std::move(source)), options_(std::move(options)) {}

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

bool LibraryImpl::readFailed(const TableCursor& cursor) {
    const auto* reader = dynamic_cast<const TableReader*>(cursor.state());
    return reader != nullptr && reader->failed;
}

void LibraryImpl::reportReadFailure(TableReader& reader) {
    if (!reader.failed) {
        reader.failed = true;
        host_.msgStop(kOops, kTableReadFailedText);
    }
}

// The weekend is answered before the table is looked at, listed or not. A read that fails has no
// answer: the box says so, the empty text (a day off of no kind) comes back, and the methods that
// walk a month stop at it with their failure value.
std::string LibraryImpl::IsNonWorkDay(const TableCursor& ctcDaysOffTable, Date cdThisDate) {
    if (cdThisDate.dow() == "Sat") {
        return "Saturday";
    }
    if (cdThisDate.dow() == "Sun") {
        return "Sunday";
    }
    auto* reader = dynamic_cast<TableReader*>(ctcDaysOffTable.state());
    if (reader == nullptr) {
        return kWorkDay;  // a closed cursor lists nothing
    }
    if (reader->failed) {
        return {};
    }
    days_off::Lookup found = reader->locate(cdThisDate);
    switch (found.status) {
        case days_off::Lookup::Status::kListed:
            return std::move(found.kind);
        case days_off::Lookup::Status::kNotListed:
            return kWorkDay;
        case days_off::Lookup::Status::kFailed:
            break;
    }
    reportReadFailure(*reader);
    return {};
}

}  // namespace trellium::detail
