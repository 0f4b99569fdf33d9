#!/usr/bin/env python3
"""The same batch as `workdays diff --batch`, done with numpy.busday_count: "START END" pairs
(M/D/YYYY) on standard input, one signed count of work days a line on standard output, with the
weekdays listed in DAYS-OFF.DB of the working directory as holidays.

workdays counts the work days after START up to and including END; busday_count counts those
from its first date up to but excluding its second, so both dates move one day later.
"""
import sqlite3
import sys

import numpy as np


def iso(text):
    month, day, year = text.split("/")
    return f"{year}-{month:0>2}-{day:0>2}"


def main():
    with sqlite3.connect("file:DAYS-OFF.DB?mode=ro", uri=True) as db:
        listed = [row[0] for row in db.execute('SELECT "Day-Off Date" FROM "DAYS-OFF"')]
    holidays = np.array(listed, dtype="datetime64[D]")
    calendar = np.busdaycalendar(weekmask="1111100", holidays=holidays)

    words = sys.stdin.read().split()
    dates = np.array([iso(w) for w in words], dtype="datetime64[D]") + np.timedelta64(1, "D")
    counts = np.busday_count(dates[0::2], dates[1::2], busdaycal=calendar)
    sys.stdout.write("\n".join(map(str, counts.tolist())))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
