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
the answers' bytes put in place in one array that is written at once. The bench's lines all have
answers within the table's years.
"""
import sys

import numpy as np

from numpy_peer import listed_kinds, table_weekmask, work_week


def parse(data):
    """The dates (datetime64[D]) and counts of the lines."""
    ends = np.flatnonzero(data == 10)
    slashes = np.flatnonzero(data == 47)
    blanks = np.flatnonzero(data == 32)
    starts = np.empty_like(ends)
    starts[0] = 0
    starts[1:] = ends[:-1] + 1
    first, second = slashes[0::2], slashes[1::2]

    def digit(at):
        return data[at].astype(np.int32) - 48

    month = digit(first - 1)
    two = first - starts == 2
    month[two] += 10 * digit(first[two] - 2)
    day = digit(second - 1)
    two = second - first == 3
    day[two] += 10 * digit(second[two] - 2)
    year = digit(second + 1) * 1000 + digit(second + 2) * 100 + digit(second + 3) * 10 + digit(
        second + 4)
    negative = data[blanks + 1] == 45
    digits = ends - blanks - 1 - negative
    count = digit(ends - 1)
    power = 10
    for k in range(1, int(digits.max())):
        longer = digits > k
        count[longer] += digit(ends[longer] - 1 - k) * power
        power *= 10
    count[negative] *= -1
    dates = ((year - 1970) * 12 + month - 1).astype("datetime64[M]").astype("datetime64[D]") + (
        day - 1)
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


def written(answers):
    """The lines "M/D/YYYY\\n" of the dates, as bytes."""
    months = answers.astype("datetime64[M]")
    month_numbers = months.astype(np.int32)
    year = month_numbers // 12 + 1970
    month = month_numbers % 12 + 1
    day = (answers - months.astype("datetime64[D]")).astype(np.int32) + 1
    two_month, two_day = month >= 10, day >= 10
    size = 9 + two_month + two_day
    at = np.cumsum(size) - size
    out = np.empty(int(at[-1] + size[-1]), np.uint8)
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
    return out


def main():
    rule = sys.argv[1] if len(sys.argv) > 1 else "workday"
    rule = {"following": "forward", "preceding": "backward"}.get(rule, rule)
    calendar = work_week(listed_kinds(), table_weekmask())
    data = np.frombuffer(sys.stdin.buffer.read(), np.uint8)
    dates, counts = parse(data)
    sys.stdout.buffer.write(written(offsets(dates, counts, rule, calendar)).data)


if __name__ == "__main__":
    main()
