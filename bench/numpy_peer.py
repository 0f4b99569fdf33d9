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


def work_week(listed):
    """Monday to Friday, with the listed days (ISO texts) as holidays."""
    return np.busdaycalendar(weekmask="1111100", holidays=np.array(list(listed), dtype="datetime64[D]"))
