// A live cursor on the days-off table: one read-only connection and one read transaction, through
// which the library's methods look up days and count listed weekdays. Every answer follows the
// row rules (row_rules.h), and a read that fails is a failure, never "not listed".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "trellium/calendar/date.h"
#include "trellium/days_off/table/month_reader.h"
#include "trellium/days_off/table/reading.h"
#include "trellium/days_off/table/row_rules.h"

namespace trellium::days_off {

// What a lookup of one day found.
struct Lookup {
    enum class Status { kNotListed, kListed, kFailed };
    Status status = Status::kNotListed;
    // The kind of day off, for kListed; valid as long as the cursor.
    const std::string* kind = nullptr;
};

class LiveCursor {
  public:
    // What the cursor is to be asked: about a month or two (a cursor of one method), or about
    // many (the cursor of a snapshot). One asked about many reads a table that has no index to
    // search whole, in one scan, at the first question, where each month would be a scan of its
    // own; and it reads every month at the first question about a long span of them.
    enum class Questions { kFew, kMany };

    // An open cursor, or nullptr with the reason in `why` (reading.h says which tables open).
    static std::unique_ptr<LiveCursor> open(const ReadOptions& options, std::string& why,
                                            Questions questions = Questions::kFew);

    // The listed weekday's kind, kNotListed, or kFailed when the table could not be read.
    //
    // The cursor reads only the months it is asked about, each once, through the one read path
    // (month_reader.h), and answers their other days from what it read: it holds one read
    // transaction, so that is exactly what a lookup of each day would find.
    Lookup locate(Date day);

    // The listed weekdays of the month that begins on the day, or nullptr when the table could not
    // be read; valid as long as the cursor.
    const ListedDays* month(Date firstOfMonth);

    // How many listed weekdays lie after the day numbered `after` up to and including `upTo`
    // (serial day numbers, after <= upTo); nullopt when the table could not be read.
    std::optional<std::int64_t> countBetween(LongInt after, LongInt upTo);

    // Every listed weekday of the table, read now in the cursor's read transaction month by month
    // as its questions are read; nullopt when the table could not be read.
    std::optional<ListedDays> readEveryMonth();

    // The table's weekend, read when the cursor was opened.
    Weekend weekend() const { return months_->weekend(); }

    // Whether a read has failed; why the last one did.
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }

  private:
    LiveCursor(std::unique_ptr<ReadConnection> connection, std::unique_ptr<MonthReader> months,
               Questions questions)
        : connection_(std::move(connection)),
          months_(std::move(months)),
          many_(questions == Questions::kMany) {}
    // Reads the months from that of `first` to that of `last` into `days`, and finishes them.
    bool read(Date first, Date last, ListedDays& days);
    // Every month of the table, read once.
    const ListedDays* everything();
    // countBetween from the months it spans, each read once.
    std::optional<std::int64_t> monthByMonth(Date from, Date last, LongInt after, LongInt upTo);

    std::unique_ptr<ReadConnection> connection_;
    std::unique_ptr<MonthReader> months_;
    bool many_;
    // The months read, by the serial number of their first day.
    std::unordered_map<LongInt, ListedDays> monthsRead_;
    std::optional<ListedDays> everything_;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace trellium::days_off
