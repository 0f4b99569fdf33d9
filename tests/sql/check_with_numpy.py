#!/usr/bin/env python3
"""The SQL work-day functions against numpy's business-day functions, an independent count.

Over a DAYS-OFF.DB of random days off under each of several weekends (Saturday and Sunday with no
"DAYS-OFF WEEKEND" table, and others that the table names), the extension, loaded into Python's
sqlite3 as any program loads it, must give on random dates and pairs what numpy's is_busday,
busday_count and busday_offset give with the same days off as holidays and the weekend as the
week mask:

  day_off_kind(d) IS NULL       is_busday(d)
  workday_number(d)             busday_count(first of d's month, d + 1) on a work day, else 0
  work_days_in_month(d)         busday_count(first of d's month, first of the next)
  workday_date(d, k)            busday_offset(first of d's month, k - 1, 'forward'), NULL past it
  prev_work_day(d)              busday_offset(d - 1, 0, 'backward')
  workday_diff(a, b)            busday_count(a + 1, b + 1)
  workday_add(d, n, roll)       busday_offset(d, n, roll) for numpy's rolls; raise an error on a
                                day off; workday (and the form of two arguments) does not count
                                the start: busday_offset(d, n, 'backward') for n > 0, 'forward'
                                for n < 0, d for 0

Usage: check_with_numpy.py EXTENSION
Exits 77 (a skipped test) when numpy is not installed for this Python, or its sqlite3 cannot
load extensions; 1, naming the first disagreements, when an answer differs.
"""
import os
import random
import sqlite3
import sys
import tempfile

SKIPPED = 77

# The weekends, each as "DAYS-OFF WEEKEND" names it (None: no such table) and as numpy's week
# mask, Monday first, 1 for a work day.
WEEKENDS = [
    (None, "1111100"),
    ("Friday Saturday", "1111001"),
    ("Sunday", "1111110"),
    ("Thursday Friday", "1110011"),
    ("Monday Tuesday Wednesday Thursday Friday Saturday", "0000001"),
]
ROLLS = ["forward", "following", "backward", "preceding", "modifiedfollowing",
         "modifiedpreceding"]
DAYS = 2000


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIPPED)


try:
    import numpy as np
except ImportError:
    skip(f"numpy is not installed for {sys.executable} (apt-get install python3-numpy)")


def connect(path, extension):
    con = sqlite3.connect(path)
    if not hasattr(con, "enable_load_extension"):
        skip(f"the sqlite3 module of {sys.executable} cannot load extensions")
    con.enable_load_extension(True)
    con.load_extension(extension)
    con.enable_load_extension(False)
    return con


def iso(days):
    """numpy days as ISO text, NaT as None."""
    return [None if np.isnat(d) else str(d) for d in days]


class Check:
    def __init__(self, name):
        self.name = name
        self.compared = 0
        self.wrong = []

    def same(self, what, got, expected):
        for i, (g, e) in enumerate(zip(got, expected)):
            self.compared += 1
            if g != e:
                self.wrong.append(f"{self.name}: {what[i]} gave {g!r}, numpy {e!r}")


def check_weekend(extension, names, mask, rng, folder):
    path = os.path.join(folder, f"days-off-{len(os.listdir(folder))}.db")
    first, last = np.datetime64("1990-01-01"), np.datetime64("2010-12-31")
    span = int((last - first).astype(int))
    listed = sorted({first + rng.randrange(span + 1) for _ in range(600)})
    con = connect(path, extension)
    con.execute('CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT)')
    con.executemany('INSERT INTO "DAYS-OFF" VALUES (?, ?)',
                    [(str(d), f"day off {i}") for i, d in enumerate(listed)])
    if names is not None:
        con.execute('CREATE TABLE "DAYS-OFF WEEKEND" ("Weekday" TEXT)')
        con.executemany('INSERT INTO "DAYS-OFF WEEKEND" VALUES (?)', [(n,) for n in names.split()])
    con.commit()
    calendar = np.busdaycalendar(weekmask=mask, holidays=np.array(listed, dtype="datetime64[D]"))
    check = Check(names or "Saturday Sunday (no weekend table)")

    # Dates a little beyond the days off, each with a work-day number, a count and a roll.
    d = np.array([first - 60 + rng.randrange(span + 121) for _ in range(DAYS)],
                 dtype="datetime64[D]")
    k = np.array([rng.randint(1, 24) for _ in range(DAYS)])
    n = np.array([rng.randint(-400, 400) if i % 3 else rng.randint(-8, 8) for i in range(DAYS)])
    roll = [rng.choice(ROLLS + ["workday", None]) for _ in range(DAYS)]
    b = d + np.array([rng.randint(-500, 500) for _ in range(DAYS)])
    con.execute("CREATE TEMP TABLE probe (i INTEGER, d TEXT, k INTEGER, n INTEGER, r TEXT, b TEXT)")
    con.executemany("INSERT INTO probe VALUES (?, ?, ?, ?, ?, ?)",
                    [(i, str(d[i]), int(k[i]), int(n[i]), roll[i], str(b[i])) for i in range(DAYS)])
    rows = con.execute(
        "SELECT day_off_kind(d) IS NULL, workday_number(d), work_days_in_month(d),"
        " workday_date(d, k), prev_work_day(d), workday_diff(d, b),"
        " CASE WHEN r IS NULL THEN workday_add(d, n) ELSE workday_add(d, n, r) END"
        " FROM probe ORDER BY i").fetchall()
    got = list(zip(*rows))
    what = [f"{d[i]} (work day {k[i]}, {n[i]} work days {roll[i] or '(two arguments)'}, to {b[i]})"
            for i in range(DAYS)]

    month = d.astype("datetime64[M]").astype("datetime64[D]")
    next_month = (d.astype("datetime64[M]") + 1).astype("datetime64[D]")
    work = np.is_busday(d, busdaycal=calendar)
    check.same(what, [bool(x) for x in got[0]], [bool(x) for x in work])
    check.same(what, got[1],
               [int(x) for x in np.where(work, np.busday_count(month, d + 1, busdaycal=calendar), 0)])
    check.same(what, got[2], [int(x) for x in np.busday_count(month, next_month, busdaycal=calendar)])
    numbered = np.busday_offset(month, k - 1, roll="forward", busdaycal=calendar)
    check.same(what, got[3], iso(np.where(numbered < next_month, numbered, np.datetime64("NaT"))))
    check.same(what, got[4], iso(np.busday_offset(d - 1, 0, roll="backward", busdaycal=calendar)))
    check.same(what, got[5], [int(x) for x in np.busday_count(d + 1, b + 1, busdaycal=calendar)])
    added = []
    for i in range(DAYS):
        if roll[i] in (None, "workday"):
            if n[i] == 0:
                added.append(str(d[i]))
                continue
            rule = "backward" if n[i] > 0 else "forward"
        else:
            rule = roll[i]
        added.append(str(np.busday_offset(d[i], n[i], roll=rule, busdaycal=calendar)))
    check.same(what, got[6], added)

    # raise: numpy's answer on a work day, an error that names the day's kind on a day off.
    for i in range(300):
        start, count = d[i], int(n[i])
        query = f"SELECT workday_add('{start}', {count}, 'raise')"
        try:
            answer = con.execute(query).fetchone()[0]
        except sqlite3.OperationalError as error:
            answer = f"error: {error}"
        if np.is_busday(start, busdaycal=calendar):
            expected = str(np.busday_offset(start, count, roll="raise", busdaycal=calendar))
        else:
            answer = "error" if "and the roll rule raise takes only a work day" in answer else answer
            expected = "error"
        check.same([query], [answer], [expected])
    con.close()
    return check


def main():
    if len(sys.argv) != 2:
        print(__doc__.split("\n\n")[2], file=sys.stderr)
        return 2
    extension = sys.argv[1]
    rng = random.Random(1995)
    wrong = []
    with tempfile.TemporaryDirectory() as folder:
        for names, mask in WEEKENDS:
            check = check_weekend(extension, names, mask, rng, folder)
            print(f"{check.name}: {check.compared} answers compared, {len(check.wrong)} differ")
            wrong += check.wrong
    for line in wrong[:20]:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
