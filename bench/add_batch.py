#!/usr/bin/env python3
"""The same batch as `workdays add --batch [--roll RULE]`, done with numpy as fast as it goes:
"DATE N" lines (M/D/YYYY, a blank, a signed whole number, LF) on standard input; on standard
output the date N work days on (M/D/YYYY) a line, as workdays writes it.

    add_batch.py [RULE]

The work days are those of the table's weekend (numpy's weekmask) that DAYS-OFF.DB of the working
directory does not list: numpy.busday_offset counts them. The spreadsheet's rule, workday (the
default), is busday_offset's backward roll for N > 0, forward for N < 0, and the date itself for
N = 0; the other rules are busday_offset's own. Every step is vectorised: the bytes of the input
are read as one array, the fields found by where their slashes, blanks and line ends stand, and
the answers' texts taken from a table of the texts of the days they span, written at once. The
bench's lines all have answers within the table's years.
"""
import sys

import numpy as np

from numpy_peer import listed_kinds, table_weekmask, work_week


def parse(data):
    """The dates (datetime64[D]) and counts of the lines. Only the line ends are searched for:
    each slash stands one or two places after what comes before it, and the blank four places
    after the second slash."""
    digits = data.view(np.int8) - 48  # "/" is -1, "-" is -3, a blank -16
    ends = np.flatnonzero(data == 10)
    starts = np.empty_like(ends)
    starts[0] = 0
    starts[1:] = ends[:-1] + 1
    short = digits[starts + 1] == -1  # a month of one digit
    first = starts + 2 - short  # the first slash
    month = np.where(short, digits[starts], digits[starts] * 10 + digits[starts + 1])
    short = digits[first + 2] == -1
    second = first + 3 - short
    day = np.where(short, digits[first + 1], digits[first + 1] * 10 + digits[first + 2])
    year = (digits[second + 1].astype(np.int32) * 1000 + digits[second + 2].astype(np.int32) * 100
            + digits[second + 3] * 10 + digits[second + 4])
    blank = second + 5
    negative = digits[blank + 1] == -3
    size = ends - blank - 1 - negative
    count = digits[ends - 1].astype(np.int64)
    power = 10
    for k in range(1, int(size.max())):
        count += np.where(size > k, digits[ends - 1 - k].astype(np.int64) * power, 0)
        power *= 10
    count = np.where(negative, -count, count)
    # The first day of every month of the years the dates span, looked up by year and month.
    lowest = int(year.min())
    firsts = np.arange(np.datetime64(f"{lowest}-01"), np.datetime64(f"{int(year.max()) + 1}-01"),
                       dtype="datetime64[M]").astype("datetime64[D]")
    dates = firsts[(year - lowest) * 12 + month - 1] + (day - 1)
    return dates, count


def offsets(dates, counts, rule, calendar):
    if rule != "workday":
        return np.busday_offset(dates, counts, roll=rule, busdaycal=calendar)
    answers = dates.copy()
    after, before = counts > 0, counts < 0
    answers[after] = np.busday_offset(dates[after], counts[after], roll="backward",
                                      busdaycal=calendar)
    answers[before] = np.busday_offset(dates[before], counts[before], roll="forward",
                                       busdaycal=calendar)
    return answers


def texts(days):
    """The text "M/D/YYYY\\n" of each day, a row of eleven bytes each, padded with zero bytes."""
    months = days.astype("datetime64[M]")
    month_numbers = months.astype(np.int32)
    year = month_numbers // 12 + 1970
    month = month_numbers % 12 + 1
    day = (days - months.astype("datetime64[D]")).astype(np.int32) + 1
    two_month, two_day = month >= 10, day >= 10
    rows = np.zeros((len(days), 11), np.uint8)
    at = np.arange(len(days)) * 11
    out = rows.reshape(-1)
    out[at[two_month]] = 49
    out[at + two_month] = month % 10 + 48
    out[at + two_month + 1] = 47
    at = at + two_month + 2
    out[at[two_day]] = day[two_day] // 10 + 48
    out[at + two_day] = day % 10 + 48
    at += two_day + 1
    out[at] = 47
    out[at + 1] = year // 1000 + 48
    out[at + 2] = year // 100 % 10 + 48
    out[at + 3] = year // 10 % 10 + 48
    out[at + 4] = year % 10 + 48
    out[at + 5] = 10
    return rows


def written(answers):
    """The lines "M/D/YYYY\\n" of the dates, as bytes: the text of every day between the first
    and the last answer is made once, and each answer takes its row, less the padding."""
    first = answers.min()
    rows = texts(np.arange(first, answers.max() + 1))[(answers - first).astype(np.intp)].ravel()
    return rows[rows != 0]


def main():
    rule = sys.argv[1] if len(sys.argv) > 1 else "workday"
    rule = {"following": "forward", "preceding": "backward"}.get(rule, rule)
    calendar = work_week(listed_kinds(), table_weekmask())
    data = np.frombuffer(sys.stdin.buffer.read(), np.uint8)
    dates, counts = parse(data)
    sys.stdout.buffer.write(written(offsets(dates, counts, rule, calendar)).data)


if __name__ == "__main__":
    main()
