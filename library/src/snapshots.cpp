// Snapshots: the same methods, answered from one read of the table.
#include "library_impl.h"

namespace trellium::detail {

// The new object holds a reference to the same host, which must outlive it, and its cursor counts
// start at zero.
std::unique_ptr<Library> LibraryImpl::takeSnapshot() {
    return std::make_unique<LibraryImpl>(host_, source_->snapshot());
}

std::unique_ptr<Library> LibraryImpl::takeWholeSnapshot() {
    return std::make_unique<LibraryImpl>(host_, source_->wholeSnapshot());
}

std::unique_ptr<Library> LibraryImpl::snapshotOf(const std::vector<DayOff>& daysOff,
                                                 Weekend weekend) {
    // This object's own source is not consulted, only its host is passed on.
    return std::make_unique<LibraryImpl>(host_, SnapshotSource::of(daysOff, weekend));
}

// The copy shows its message boxes through the given host, which must therefore outlive it.
std::unique_ptr<Library> LibraryImpl::copyFor(HostServices& host) {
    return std::make_unique<LibraryImpl>(host, source_->copy());
}

}  // namespace trellium::detail
