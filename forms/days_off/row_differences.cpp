#include "forms/days_off/row_differences.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace trellium::forms {

namespace {

using days_off::StoredRow;

// A row by what it holds, in an order of its own: equal rows have equal keys.
using RowKey = std::tuple<int, std::int64_t, std::uint64_t, std::string, bool, std::string>;

RowKey keyOf(const StoredRow& row) {
    return {static_cast<int>(row.date.type),
            row.date.integer,
            std::bit_cast<std::uint64_t>(row.date.real),
            row.date.bytes,
            row.description.has_value(),
            row.description.value_or(std::string())};
}

// How often each row stands among the rows.
class RowCounts {
  public:
    explicit RowCounts(const std::vector<StoredRow>& rows) {
        for (const StoredRow& row : rows) {
            ++counts_[keyOf(row)].count;
            counts_[keyOf(row)].row = &row;
        }
    }
    long countOf(const RowKey& key) const {
        const auto found = counts_.find(key);
        return found == counts_.end() ? 0 : found->second.count;
    }
    // Each row once, with how often it stands.
    template <typename Visit>
    void forEach(Visit visit) const {
        for (const auto& [key, entry] : counts_) {
            visit(key, *entry.row, entry.count);
        }
    }

  private:
    struct Entry {
        long count = 0;
        const StoredRow* row = nullptr;
    };
    std::map<RowKey, Entry> counts_;
};

void append(std::vector<StoredRow>& rows, const StoredRow& row, long times) {
    for (long i = 0; i < times; ++i) {
        rows.push_back(row);
    }
}

}  // namespace

std::vector<bool> rowsNotIn(const std::vector<StoredRow>& rows,
                            const std::vector<StoredRow>& other) {
    std::map<RowKey, long> left;
    for (const StoredRow& row : other) {
        ++left[keyOf(row)];
    }
    std::vector<bool> notIn;
    notIn.reserve(rows.size());
    for (const StoredRow& row : rows) {
        long& unmatched = left[keyOf(row)];
        notIn.push_back(unmatched == 0);
        unmatched = std::max(0L, unmatched - 1);
    }
    return notIn;
}

OtherChange otherChangeOf(const std::vector<StoredRow>& read, const std::vector<StoredRow>& now,
                          const std::vector<StoredRow>& edited) {
    const RowCounts before(read);
    const RowCounts after(now);
    const RowCounts ours(edited);
    OtherChange change;
    // A row that now stands more often than it was read: the edits keep as many as they hold, or
    // as were read, whichever is more; the rest go.
    after.forEach([&](const RowKey& key, const StoredRow& row, long theirs) {
        const long kept = std::max(ours.countOf(key), before.countOf(key));
        append(change.addedThere, row, theirs - kept);
    });
    // A row that now stands less often than it was read: as many of those taken out come back as
    // the edits still hold.
    before.forEach([&](const RowKey& key, const StoredRow& row, long wasRead) {
        const long back = std::min(ours.countOf(key), wasRead) - after.countOf(key);
        append(change.deletedThere, row, back);
    });
    return change;
}

}  // namespace trellium::forms
