"""What the numpy peers of the batch benchmarks share: the dates they read and the days off of
DAYS-OFF.DB in the working directory, as numpy's business-day functions take them."""
import sqlite3

import numpy as np


def iso(text):
    """"5/8/1995" as "1995-05-08"."""
    month, day, year = text.split("/")
    return f"{year}-{month:0>2}-{day:0>2}"


def read_dates(stream):
    """The dates of the stream, M/D/YYYY separated by white space, as datetime64[D]."""
    return np.array([iso(w) for w in stream.read().split()], dtype="datetime64[D]")


def listed_kinds():
    """Each listed day (ISO text) with the kind of its first row: "Day off" for the description
    FALSE, the description otherwise ("" for none)."""
    kinds = {}
    with sqlite3.connect("file:DAYS-OFF.DB?mode=ro", uri=True) as db:
        for listed, description in db.execute('SELECT "Day-Off Date", "Description" FROM "DAYS-OFF"'):
            kinds.setdefault(listed, "Day off" if description == "FALSE" else (description or ""))
    return kinds


def work_week(listed, weekmask="1111100"):
    """Monday to Friday, or the work days of the weekmask (Monday first, 1 for a work day), with
    the listed days (ISO texts) as holidays."""
    return np.busdaycalendar(weekmask=weekmask, holidays=np.array(list(listed), dtype="datetime64[D]"))


def table_weekmask():
    """The weekmask of the table's weekend: its table "DAYS-OFF WEEKEND" names one weekend day a
    row; without it the weekend is Saturday and Sunday."""
    days = ["mon", "tue", "wed", "thu", "fri", "sat", "sun"]
    with sqlite3.connect("file:DAYS-OFF.DB?mode=ro", uri=True) as db:
        if not db.execute("SELECT 1 FROM sqlite_master WHERE name = 'DAYS-OFF WEEKEND'").fetchone():
            return "1111100"
        weekend = {str(day).strip().lower()[:3]
                   for (day,) in db.execute('SELECT "Weekday" FROM "DAYS-OFF WEEKEND"')}
    return "".join("0" if day in weekend else "1" for day in days)
