#include "trellium/days_off/table/rows_in_date_order.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "trellium/days_off/table/row_rules.h"
#include "trellium/days_off/table/schema.h"

namespace trellium::days_off {

namespace {

// What the rows of a month or a day take to hold.
struct Load {
    std::size_t rows = 0;
    std::size_t textBytes = 0;

    void add(std::optional<std::string_view> description) {
        ++rows;
        textBytes += description ? description->size() : 0;
    }
    std::size_t bytes() const;
    Load& operator+=(const Load& other) {
        rows += other.rows;
        textBytes += other.textBytes;
        return *this;
    }
};

// The rows held of a span: each row's day, position and where its description lies among the
// descriptions, all of them in one text.
class HeldRows {
    // A row as held: its day, its description's length, its place in the table and where its
    // description begins; the last two are sizes, of four bytes on a 32-bit machine and eight on
    // a 64-bit one.
    struct Held {
        LongInt serial;
        std::uint32_t length;
        std::size_t position;
        std::size_t offset;
    };
    // The fields sit side by side, with no padding between them or after them, on either.
    static_assert(sizeof(Held) ==
                  sizeof(LongInt) + sizeof(std::uint32_t) + 2 * sizeof(std::size_t));

  public:
    // What a row held takes, for the bound on what is held.
    static constexpr std::size_t kRowBytes = sizeof(Held);

    // Room for the rows of that load, taken only as they come.
    explicit HeldRows(const Load& load) {
        rows_.reserve(load.rows);
        texts_.reserve(load.textBytes);
    }

    void add(std::size_t position, Date day, std::optional<std::string_view> description) {
        const std::string_view text = description.value_or(std::string_view());
        rows_.push_back(
            {day.serial(), static_cast<std::uint32_t>(text.size()), position, texts_.size()});
        texts_.append(text);
    }
    std::size_t bytes() const { return rows_.size() * sizeof(Held) + texts_.size(); }

    // Hands the rows over in date order; rows of one date, taken in table order, keep it. Sorted
    // in place, by position among rows of one date, which costs no second copy of the rows.
    void handOver(const std::function<void(const DatedRow&)>& take) {
        std::sort(rows_.begin(), rows_.end(), [](const Held& a, const Held& b) {
            return a.serial != b.serial ? a.serial < b.serial : a.position < b.position;
        });
        DatedRow row;
        for (const Held& held : rows_) {
            row.position = held.position;
            row.dayOff.date = Date::fromSerial(held.serial);
            row.dayOff.description.assign(texts_, held.offset, held.length);
            take(row);
        }
    }

  private:
    std::vector<Held> rows_;
    std::string texts_;
};

std::size_t Load::bytes() const {
    return rows * HeldRows::kRowBytes + textBytes;
}

// Spans of consecutive parts (months, days), each as many as fit within the bound, in order: the
// parts by their loads, in order, where a part of no rows is passed over. A part bigger than the
// bound is a span of its own, and marked so.
struct Span {
    std::size_t first;  // index of its first part
    std::size_t last;   // and of its last
    bool tooBig;        // a single part bigger than the bound
    Load load;          // of its parts together
};

std::vector<Span> spansOf(const std::vector<Load>& loads, std::size_t bound) {
    std::vector<Span> spans;
    std::optional<Span> open;
    const auto close = [&] {
        if (open) {
            spans.push_back(*open);
            open.reset();
        }
    };
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Load& load = loads[i];
        if (load.rows == 0) {
            continue;
        }
        if (load.bytes() > bound) {
            close();
            spans.push_back({i, i, true, load});
            continue;
        }
        if (open && open->load.bytes() + load.bytes() > bound) {
            close();
        }
        if (!open) {
            open = Span{i, i, false, {}};
        }
        open->last = i;
        open->load += load;
    }
    close();
    return spans;
}

class Passes {
  public:
    Passes(ReadConnection& connection, sql::Statement& rows, std::size_t bound,
           const std::function<void(const DatedRow&)>& take)
        : connection_(connection), rows_(rows), bound_(bound), take_(take) {}

    // Reads every row in table order and hands those that name a day from `first` to `last` to
    // `each`, with their position, day and description; `undated`, when given, counts the rows
    // that name no day. The SQLite result code, SQLITE_DONE when every row was read.
    template <typename Each>
    int pass(Date first, Date last, Each each, std::size_t* undated = nullptr) {
        rows_.reset();
        connection_.startReading();
        const std::string from = first.isoText();
        const std::string to = last.isoText();
        std::size_t position = 0;
        int rc = SQLITE_ROW;
        while ((rc = rows_.step()) == SQLITE_ROW) {
            ++position;
            // The type first: reading a value as text converts it, and its type with it. Dates as
            // YYYY-MM-DD stand in date order as text, so a text outside the span is passed over
            // before it is read as a date.
            const bool storedAsText = rows_.columnType(0) == SQLITE_TEXT;
            const std::string_view text = storedAsText ? rows_.columnText(0) : std::string_view();
            const bool outside = text.size() != from.size() || text < from || text > to;
            if (outside && undated == nullptr) {
                continue;
            }
            const auto day = dayOfStoredDate(storedAsText, text);
            if (!day) {
                if (undated != nullptr) {
                    ++*undated;
                }
                continue;
            }
            if (!outside) {
                each(position, *day, rows_.columnTextOrNull(1));
            }
        }
        rows_.reset();
        return rc;
    }

    // The rows of a span of days from `first` to `last`, held, put in date order and handed over.
    int holdAndHand(Date first, Date last, const Load& load) {
        HeldRows held(load);
        const int rc = pass(first, last, [&held](std::size_t position, Date day, auto description) {
            held.add(position, day, description);
        });
        if (rc == SQLITE_DONE) {
            held.handOver(take_);
        }
        return rc;
    }

    // The rows of one day, handed over as they are read.
    int handAsRead(Date day) {
        DatedRow row;
        return pass(day, day, [&](std::size_t position, Date date, auto description) {
            row.position = position;
            row.dayOff.date = date;
            row.dayOff.description.assign(description.value_or(std::string_view()));
            take_(row);
        });
    }

    // The rows of the days from `first` to `last` of one month too big to hold, a span of its
    // days at a time.
    int handMonth(Date first, Date last) {
        const Date month = first.firstOfMonth();
        std::vector<Load> days(static_cast<std::size_t>(month.daysInMonth()));
        const int rc = pass(first, last, [&days](std::size_t, Date day, auto description) {
            days[static_cast<std::size_t>(day.day() - 1)].add(description);
        });
        if (rc != SQLITE_DONE) {
            return rc;
        }
        for (const Span& span : spansOf(days, bound_)) {
            const Date from = month + static_cast<LongInt>(span.first);
            const Date to = month + static_cast<LongInt>(span.last);
            if (const int spanRc =
                    span.tooBig ? handAsRead(from) : holdAndHand(from, to, span.load);
                spanRc != SQLITE_DONE) {
                return spanRc;
            }
        }
        return SQLITE_DONE;
    }

  private:
    ReadConnection& connection_;
    sql::Statement& rows_;
    std::size_t bound_;
    const std::function<void(const DatedRow&)>& take_;
};

}  // namespace

DateOrderRead eachRowInDateOrder(const ReadOptions& options, Date first, Date last,
                                 const std::function<void(const DatedRow&)>& take,
                                 std::size_t heldBytes) {
    DateOrderRead result;
    auto connection = ReadConnection::open(options, result.why);
    if (!connection) {
        return result;
    }
    sql::Statement rows;
    if (!connection->prepare(rows, kAllRowsSql, result.why)) {
        return result;
    }
    Passes passes(*connection, rows, heldBytes, take);
    const int firstMonthNumber = monthNumber(first);
    const auto monthOf = [firstMonthNumber](Date day) {
        return static_cast<std::size_t>(monthNumber(day) - firstMonthNumber);
    };
    const auto monthNumbered = [firstMonthNumber](std::size_t index) {
        const MonthOfYear month = monthOfNumber(firstMonthNumber + static_cast<int>(index));
        return Date::fromParts(month.month, 1, month.year);
    };
    // What the rows of each month take to hold, and the rows of the whole table that name no day.
    // The rows are held as well while they fit, in room taken only as they come: then this one
    // pass is all.
    std::vector<Load> months(monthOf(last) + 1);
    HeldRows held(Load{heldBytes / HeldRows::kRowBytes, heldBytes});
    bool fits = true;
    int rc = passes.pass(
        first, last,
        [&](std::size_t position, Date day, std::optional<std::string_view> description) {
            months[monthOf(day)].add(description);
            if (fits) {
                held.add(position, day, description);
                if (held.bytes() > heldBytes) {
                    fits = false;
                    held = HeldRows(Load{});
                }
            }
        },
        &result.undated);
    if (rc == SQLITE_DONE && fits) {
        held.handOver(take);
    }
    if (rc == SQLITE_DONE && !fits) {
        for (const Span& span : spansOf(months, heldBytes)) {
            const Date from = std::max(first, monthNumbered(span.first));
            const Date to = std::min(last, monthNumbered(span.last).lastOfMonth());
            rc = span.tooBig ? passes.handMonth(from, to) : passes.holdAndHand(from, to, span.load);
            if (rc != SQLITE_DONE) {
                break;
            }
        }
    }
    if (rc != SQLITE_DONE) {
        result.why = connection->errorMessage();
        return result;
    }
    result.read = connection->unchanged(result.why);
    return result;
}

}  // namespace trellium::days_off
