#!/usr/bin/env python3
"""The same batch as `workdays call --batch CalcWorkDayNum`, done with numpy: one date (M/D/YYYY)
a line on standard input; on standard output one line a date, as workdays writes it:

    1<TAB>siWorkDayNum=N<TAB>sNonWorkDayType=FALSE       for a work day, N its number in the month
    0<TAB>siWorkDayNum=0<TAB>sNonWorkDayType=KIND        for a day off: Saturday, Sunday, or the
                                                         description of its first row

The weekdays listed in DAYS-OFF.DB of the working directory are the holidays: numpy.is_busday
tells work days from days off, and numpy.busday_count from the first of the month gives the
number.
"""
import sys

import numpy as np

from numpy_peer import listed_kinds, read_dates, work_week


def main():
    kinds = listed_kinds()
    calendar = work_week(kinds)
    dates = read_dates(sys.stdin)
    firsts = dates.astype("datetime64[M]").astype("datetime64[D]")
    work = np.is_busday(dates, busdaycal=calendar)
    numbers = np.busday_count(firsts, dates + np.timedelta64(1, "D"), busdaycal=calendar)
    weekday = (dates.astype("int64") + 3) % 7  # 0 Monday .. 6 Sunday

    lines = []
    for d, w, n, wd in zip(dates.astype(str).tolist(), work.tolist(), numbers.tolist(),
                           weekday.tolist()):
        if w:
            lines.append(f"1\tsiWorkDayNum={n}\tsNonWorkDayType=FALSE")
        else:
            kind = "Saturday" if wd == 5 else "Sunday" if wd == 6 else kinds[d]
            lines.append(f"0\tsiWorkDayNum=0\tsNonWorkDayType={kind}")
    sys.stdout.write("\n".join(lines))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
