// Snapshots: the same methods, answered from one read of the table.
#include "library_impl.h"

namespace trellium::detail {

std::unique_ptr<Library> LibraryImpl::takeSnapshot() {
    // A snapshot of a snapshot holds the same days; one of the file reads the file now.
    auto* snapshot = dynamic_cast<SnapshotSource*>(source_.get());
    std::unique_ptr<SnapshotSource> source =
        snapshot != nullptr ? snapshot->copy() : SnapshotSource::read(options_);
    return std::make_unique<LibraryImpl>(host_, std::move(source), options_);
}

std::unique_ptr<Library> LibraryImpl::snapshotOf(const std::vector<DayOff>& daysOff) {
    return std::make_unique<LibraryImpl>(host_, SnapshotSource::of(daysOff), options_);
}

std::unique_ptr<Library> LibraryImpl::copyFor(HostServices& host) {
    auto* snapshot = dynamic_cast<SnapshotSource*>(source_.get());
    if (snapshot != nullptr) {
        return std::make_unique<LibraryImpl>(host, snapshot->copy(), options_);
    }
    return std::make_unique<LibraryImpl>(host, options_);
}

}  // namespace trellium::detail
