#!/usr/bin/env python3
"""The same batch as `workdays diff --batch`, done with numpy.busday_count: "START END" pairs
(M/D/YYYY) on standard input, one signed count of work days a line on standard output, with the
weekdays listed in DAYS-OFF.DB of the working directory as holidays.

workdays counts the work days after START up to and including END; busday_count counts those
from its first date up to but excluding its second, so both dates move one day later.
"""
import sys

import numpy as np

from numpy_peer import listed_kinds, read_dates, work_week


def main():
    calendar = work_week(listed_kinds())
    dates = read_dates(sys.stdin) + np.timedelta64(1, "D")
    counts = np.busday_count(dates[0::2], dates[1::2], busdaycal=calendar)
    sys.stdout.write("\n".join(map(str, counts.tolist())))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
