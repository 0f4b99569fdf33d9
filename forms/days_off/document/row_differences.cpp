#include "trellium/forms/days_off/row_differences.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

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

// Equal rows, by what they hold, without a copy of it.
struct SameRow {
    bool operator()(const StoredRow* a, const StoredRow* b) const {
        return a->date.type == b->date.type && a->date.integer == b->date.integer &&
               std::bit_cast<std::uint64_t>(a->date.real) ==
                   std::bit_cast<std::uint64_t>(b->date.real) &&
               a->date.bytes == b->date.bytes && a->description == b->description;
    }
};

struct RowHash {
    std::size_t operator()(const StoredRow* row) const {
        std::size_t hash = std::hash<std::string_view>{}(row->date.bytes);
        const auto mix = [&hash](std::size_t value) {
            hash ^= value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
        };
        mix(static_cast<std::size_t>(row->date.type));
        mix(static_cast<std::size_t>(row->date.integer));
        mix(std::bit_cast<std::uint64_t>(row->date.real));
        mix(row->description ? std::hash<std::string_view>{}(*row->description) + 1 : 0);
        return hash;
    }
};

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

// The rows that stand alike at the start of both are matched with each other; only the rest are
// matched by what they hold. Both are mostly the same rows in the same order (the rows as saved,
// and the rows as they stand after a few edits), so that costs little.
std::vector<bool> rowsNotIn(const std::vector<StoredRow>& rows,
                            const std::vector<StoredRow>& other) {
    std::vector<bool> notIn(rows.size(), false);
    const SameRow same;
    std::size_t start = 0;
    while (start < rows.size() && start < other.size() && same(&rows[start], &other[start])) {
        ++start;
    }
    if (start == rows.size()) {
        return notIn;
    }
    std::unordered_map<const StoredRow*, long, RowHash, SameRow> left;
    left.reserve(other.size() - start);
    for (std::size_t i = start; i < other.size(); ++i) {
        ++left[&other[i]];
    }
    for (std::size_t i = start; i < rows.size(); ++i) {
        const auto found = left.find(&rows[i]);
        if (found == left.end() || found->second == 0) {
            notIn[i] = true;
        } else {
            --found->second;
        }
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
