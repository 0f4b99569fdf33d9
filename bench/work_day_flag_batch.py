#!/usr/bin/env python3
"""What `workdays call --batch CalcWorkDayNum` answers, done with numpy and written plainly: one
date (M/D/YYYY) a line on standard input; on standard output one line a date with the work-day
flag and number, tab-separated: "1<TAB>N" for work day N of its month, "0<TAB>0" for a day off.

The weekdays listed in DAYS-OFF.DB of the working directory are the holidays: numpy.is_busday
tells work days from days off, and numpy.busday_count from the first of the month gives the
number.
"""
import sys

import numpy as np

from numpy_peer import listed_kinds, read_dates, work_week


def main():
    calendar = work_week(listed_kinds())
    dates = read_dates(sys.stdin)
    firsts = dates.astype("datetime64[M]").astype("datetime64[D]")
    work = np.is_busday(dates, busdaycal=calendar)
    numbers = np.where(work, np.busday_count(firsts, dates + np.timedelta64(1, "D"),
                                             busdaycal=calendar), 0)
    answers = np.array([f"0\t0"] + [f"1\t{n}" for n in range(1, 32)], dtype=object)
    sys.stdout.write("\n".join(answers[numbers].tolist()))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
