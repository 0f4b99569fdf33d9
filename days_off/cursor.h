// A live cursor on the days-off table: one read-only connection and one read transaction, through
// which the library's methods look up days and count listed weekdays. Every answer follows the
// row rules (row_rules.h), and a read that fails is a failure, never "not listed".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "days_off/reading.h"
#include "days_off/row_rules.h"
#include "trellium/calendar/date.h"

namespace trellium::days_off {

// What a lookup of one day found.
struct Lookup {
    enum class Status { kNotListed, kListed, kFailed };
    Status status = Status::kNotListed;
    // The kind of day off, for kListed; valid until the next lookup through the same reader.
    const std::string* kind = nullptr;
};

class LiveCursor {
  public:
    // An open cursor, or nullptr with the reason in `why` (reading.h says which tables open).
    static std::unique_ptr<LiveCursor> open(const ReadOptions& options, std::string& why);

    // The listed weekday's kind, kNotListed, or kFailed when the table could not be read.
    //
    // The cursor reads the rows of the date's month with one range query the first time it is
    // asked about that month, and answers the month's other days from them. It holds one read
    // transaction, so those rows are exactly what a lookup of each day would find; a walk over a
    // month costs one pass over the table, or one index seek, instead of one per day.
    Lookup locate(Date day);

    // How many listed weekdays lie after the day numbered `after` up to and including `upTo`
    // (serial day numbers, after <= upTo); nullopt when the table could not be read.
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo);

    // Why the last read failed.
    const std::string& failure() const { return failure_; }

  private:
    explicit LiveCursor(std::unique_ptr<ReadConnection> connection)
        : connection_(std::move(connection)) {}
    // The listed weekdays of the rows whose stored date lies in the text range of the two days.
    std::optional<ListedDays> readRange(const std::string& from, const std::string& to);
    bool readMonth(Date firstOfMonth);

    std::unique_ptr<ReadConnection> connection_;
    // The range query, for a month and for a longer span alike: every read resets it.
    sql::Statement range_;
    // The month last read, by its first day.
    Date monthRead_;
    ListedDays monthDays_;
    std::string failure_;
};

}  // namespace trellium::days_off
