#!/usr/bin/env python3
"""The same batch as `workdays calc --batch` for lines of one date (M/D/YYYY), done with numpy:
the eight result fields and the notes of each date, vectorised, on one line a date as workdays
writes them (each field followed by a tab, then the notes):

    kind of day off or work-day number, previous work-day number, work days this month and last,
    the work day's date (a work day's own date; empty on a day off), the previous work day's date,
    the work day of the same number last month and a year ago (empty on a day off), notes

The weekdays listed in DAYS-OFF.DB of the working directory are the holidays. A comparison month
with fewer work days gives its last, as the calculation does; the note says when the previous
month has fewer work days than the date's. The tables measured have work days in every month.
"""
import sys

import numpy as np

from numpy_peer import listed_kinds, read_dates, work_week

FEWER = " NOTE: The previous month has fewer working days then this month."


def main():
    kinds = listed_kinds()
    calendar = work_week(kinds)
    dates = read_dates(sys.stdin)
    months = dates.astype("datetime64[M]")
    first = months.astype("datetime64[D]")
    after = (months + 1).astype("datetime64[D]")
    before = (months - 1).astype("datetime64[D]")
    year_before = (months - 12).astype("datetime64[D]")
    year_before_end = (months - 11).astype("datetime64[D]")

    def count(a, b):
        return np.busday_count(a, b, busdaycal=calendar)

    def nth(start, n):  # work day n (from 1) from the first of a month
        return np.busday_offset(start, n - 1, roll="forward", busdaycal=calendar)

    work = np.is_busday(dates, busdaycal=calendar)
    earlier = count(first, dates)  # work days of the month before the date
    this_month = count(first, after)
    prev_month = count(before, first)
    number = np.where(work, earlier + 1, 0)
    prev_number = np.where(earlier > 0, earlier, prev_month)
    prev_day = np.busday_offset(dates, -1, roll="forward", busdaycal=calendar)
    on_work = np.maximum(number, 1)
    prev_month_day = nth(before, np.minimum(on_work, prev_month))
    prev_year_day = nth(year_before, np.minimum(on_work, count(year_before, year_before_end)))

    # Every date text once, looked up by day.
    lowest = min(prev_year_day.min(), prev_day.min())
    span = np.arange(lowest, dates.max() + 1, dtype="datetime64[D]")
    texts = np.array([f"{d.month}/{d.day}/{d.year}" for d in span.tolist()], dtype=object)
    text_of = lambda days: texts[(days - lowest).astype("int64")]
    blank = np.array([""], dtype=object)

    weekday = (dates.astype("int64") + 3) % 7  # 0 Monday .. 6 Sunday
    kind = np.where(weekday == 5, "Saturday", np.where(weekday == 6, "Sunday", "")).astype(object)
    listed = ~work & (weekday < 5)
    kind[listed] = [kinds[d] for d in dates[listed].astype(str).tolist()]
    numbers = np.array([str(n) for n in range(max(this_month.max(), prev_month.max()) + 1)],
                       dtype=object)
    columns = [
        np.where(work, numbers[number], kind),
        np.where(prev_number > 0, numbers[np.maximum(prev_number, 0)], "Error!"),
        numbers[this_month],
        numbers[prev_month],
        np.where(work, text_of(dates), blank),
        text_of(prev_day),
        np.where(work, text_of(prev_month_day), blank),
        np.where(work, text_of(prev_year_day), blank),
        np.where(prev_month < this_month, FEWER, "").astype(object),
    ]
    sys.stdout.write("\n".join(map("\t".join, zip(*(c.tolist() for c in columns)))))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
