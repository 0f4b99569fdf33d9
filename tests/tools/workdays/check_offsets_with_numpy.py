#!/usr/bin/env python3
"""workdays against numpy's business-day functions, an independent count, under weekends of one
to six days.

For each weekend a table is made as a user makes one: `workdays days-off import` of a CSV of a
few hundred random holidays (some on weekend days, which count nothing), then `workdays days-off
weekend`. On it:

- `workdays add --batch` under every roll rule must give numpy.busday_offset's date with the
  same weekmask and holidays (the spreadsheet's rule, workday, is numpy's backward roll for N > 0,
  forward for N < 0, and the date itself for 0), on random starts of 1901-2099, starts on days
  off, the first and last days of months, years and the table's range, N = 0, and counts that
  leave the range. Where numpy's rolled start or its answer lies outside 1/1/1900-12/31/2099, and
  where raise meets a day off, workdays must give an empty line and the box that says why.
- `call --batch CalcWorkDayNum` (the flag, number and kind), `call --batch CountWorkDaysInMonth`,
  `diff --batch` and the numbering, previous work day, month totals and previous work day's date
  of `calc --batch` must be numpy.is_busday's and numpy.busday_count's on random dates.

Usage: check_offsets_with_numpy.py WORKDAYS
Exits 77 (a skipped test) when numpy is not installed.
"""
import datetime
import os
import random
import subprocess
import sys
import tempfile

SKIPPED = 77
SEED = 1995
FIRST = datetime.date(1900, 1, 1)
LAST = datetime.date(2099, 12, 31)
DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
ROLLS = ["workday", "forward", "following", "backward", "preceding", "modifiedfollowing",
         "modifiedpreceding", "raise"]
LINES = 3000


class Mismatch(Exception):
    pass


def text(day):
    return f"{day.month}/{day.day}/{day.year}"


def run(workdays, folder, args, input_text=None, statuses=(0,)):
    done = subprocess.run([workdays, *args], cwd=folder, input=input_text, capture_output=True,
                          text=True, check=False)
    if done.returncode not in statuses:
        raise Mismatch(f"workdays {' '.join(args)} exited {done.returncode}: {done.stderr[:400]}")
    return done


def out_of_range_box(workdays, start):
    count = abs(workdays)
    return (f"Oops...: {count} work {'day' if count == 1 else 'days'} "
            f"{'after' if workdays >= 0 else 'before'} {text(start)} "
            f"{'reaches' if count == 1 else 'reach'} beyond the days the days-off table is kept "
            f"for, 1/1/1900 to 12/31/2099.")


def compare_lines(what, got_out, got_err, expected_out, expected_err):
    got = got_out.split("\n")[:-1]
    if len(got) != len(expected_out):
        raise Mismatch(f"{what}: {len(got)} answers for {len(expected_out)} lines")
    for i, (ours, theirs) in enumerate(zip(got, expected_out)):
        if ours != theirs:
            raise Mismatch(f"{what}: line {i + 1}: workdays says {ours!r}, numpy {theirs!r}")
    expected = "".join(f"line {i}: {box}\n" for i, box in expected_err)
    if got_err != expected:
        raise Mismatch(f"{what}: standard error differs:\n{got_err[:600]}\nexpected:\n"
                       f"{expected[:600]}")


class Table:
    """The weekend and holidays of one table, as numpy takes them and workdays names them."""

    def __init__(self, np, weekend, holidays):
        self.np = np
        self.weekend = weekend  # Monday-first indexes
        self.holidays = holidays  # date: description
        mask = "".join("0" if i in weekend else "1" for i in range(7))
        self.calendar = np.busdaycalendar(
            weekmask=mask, holidays=np.array(sorted(holidays), dtype="datetime64[D]"))

    def kind(self, day):
        """What the library calls a day off."""
        return DAYS[day.weekday()] if day.weekday() in self.weekend else self.holidays[day]

    def dates(self, days):
        return self.np.array(days, dtype="datetime64[D]")


def starts_and_counts(rng, table):
    """DATE N lines that reach every case: random days, days off, the edges of months, years and
    the range, N = 0 and counts that leave the range."""
    span = (LAST - FIRST).days
    off = sorted(table.holidays)
    lines = []
    while len(lines) < LINES:
        pick = rng.randrange(8)
        if pick == 0:
            start = rng.choice(off)
        elif pick == 1:
            start = datetime.date(rng.randrange(1901, 2100), rng.randrange(1, 13), 1)
            start -= datetime.timedelta(days=rng.randrange(2))  # a first or a last of a month
        elif pick == 2:
            start = FIRST + datetime.timedelta(days=rng.randrange(12))
        elif pick == 3:
            start = LAST - datetime.timedelta(days=rng.randrange(12))
        else:
            start = datetime.date(1901, 1, 1) + datetime.timedelta(
                days=rng.randrange((LAST - datetime.date(1901, 1, 1)).days + 1))
        which = rng.randrange(6)
        count = (0 if which == 0 else rng.randint(-40, 40) if which < 4
                 else rng.randint(-span, span) // 3)
        lines.append((start, count))
    return lines


def check_add(workdays, folder, table, lines):
    np = table.np
    starts = table.dates([s for s, _ in lines])
    counts = np.array([n for _, n in lines], dtype=np.int64)
    first, last = np.datetime64(FIRST), np.datetime64(LAST)
    work = np.is_busday(starts, busdaycal=table.calendar)
    input_text = "".join(f"{text(s)} {n}\n" for s, n in lines)
    for roll in ROLLS + [None]:
        if roll in (None, "workday"):
            answers = np.where(counts > 0,
                               np.busday_offset(starts, counts, roll="backward",
                                                busdaycal=table.calendar),
                               np.busday_offset(starts, counts, roll="forward",
                                                busdaycal=table.calendar))
            answers = np.where(counts == 0, starts, answers)
            rolled = starts
        else:
            numpy_roll = "forward" if roll == "raise" else roll
            rolled = np.busday_offset(starts, 0, roll=numpy_roll, busdaycal=table.calendar)
            answers = np.busday_offset(starts, counts, roll=numpy_roll, busdaycal=table.calendar)
        outside = (rolled < first) | (rolled > last) | (answers < first) | (answers > last)
        refused = ~work if roll == "raise" else np.zeros(len(lines), dtype=bool)
        expected_out, expected_err = [], []
        for i, ((start, count), answer) in enumerate(zip(lines, answers.tolist())):
            if refused[i]:
                expected_out.append("")
                expected_err.append((i + 1, f"Oops...: {text(start)} is no work day "
                                            f"({table.kind(start)}), and the roll rule raise "
                                            "takes only a work day."))
            elif outside[i]:
                expected_out.append("")
                expected_err.append((i + 1, out_of_range_box(count, start)))
            else:
                expected_out.append(text(answer))
        args = ["add", "--batch"] + (["--roll", roll] if roll else [])
        done = run(workdays, folder, args, input_text, statuses=(1,))
        compare_lines(" ".join(args), done.stdout, done.stderr, expected_out, expected_err)
        if not expected_err or len(expected_err) == len(lines):
            raise Mismatch(f"{' '.join(args)}: the lines do not reach both kinds of answer")


def check_counts(workdays, folder, table, rng):
    """The numbering, previous work days, month totals and differences under the weekend."""
    np = table.np
    cal = table.calendar
    days = [datetime.date(1901, 1, 1) + datetime.timedelta(days=rng.randrange(72000))
            for _ in range(LINES)]
    days += [day for day in sorted(table.holidays) if day.year > 1900][:50]
    dates = table.dates(days)
    one = np.timedelta64(1, "D")
    months = dates.astype("datetime64[M]")
    firsts = months.astype("datetime64[D]")
    nexts = (months + 1).astype("datetime64[D]")
    befores = (months - 1).astype("datetime64[D]")
    work = np.is_busday(dates, busdaycal=cal)
    numbers = np.busday_count(firsts, dates + one, busdaycal=cal)
    in_month = np.busday_count(firsts, nexts, busdaycal=cal)
    in_previous = np.busday_count(befores, firsts, busdaycal=cal)
    earlier = numbers - work
    previous_number = np.where(earlier > 0, earlier, in_previous)
    previous_day = np.busday_offset(dates, -1, roll="forward", busdaycal=cal)
    input_text = "".join(f"{text(d)}\n" for d in days)

    flags = [f"1\tsiWorkDayNum={n}\tsNonWorkDayType=FALSE" if w else
             f"0\tsiWorkDayNum=0\tsNonWorkDayType={table.kind(d)}"
             for d, w, n in zip(days, work.tolist(), numbers.tolist())]
    done = run(workdays, folder, ["call", "--batch", "CalcWorkDayNum"], input_text)
    compare_lines("call --batch CalcWorkDayNum", done.stdout, done.stderr, flags, [])

    done = run(workdays, folder, ["call", "--batch", "CountWorkDaysInMonth"], input_text)
    compare_lines("call --batch CountWorkDaysInMonth", done.stdout, done.stderr,
                  [str(n) for n in in_month.tolist()], [])

    done = run(workdays, folder, ["calc", "--batch"], input_text)
    fields = [line.split("\t") for line in done.stdout.split("\n")[:-1]]
    expected = [[str(n) if w else table.kind(d), str(p), str(m), str(q), text(b)]
                for d, w, n, p, m, q, b in zip(days, work.tolist(), numbers.tolist(),
                                                previous_number.tolist(), in_month.tolist(),
                                                in_previous.tolist(), previous_day.tolist())]
    got = [f[:4] + f[5:6] for f in fields]
    compare_lines("calc --batch (number, previous number, month totals, previous work day)",
                  "".join("\t".join(g) + "\n" for g in got), done.stderr,
                  ["\t".join(e) for e in expected], [])

    ends = [datetime.date(1901, 1, 1) + datetime.timedelta(days=rng.randrange(72000))
            if i % 2 else d + datetime.timedelta(days=rng.randint(-60, 60))
            for i, d in enumerate(days)]
    counts = np.busday_count(dates + one, table.dates(ends) + one, busdaycal=cal)
    too_far = np.abs(counts) > 32767
    box = ("Error: The dates are too far apart: more than 32767 work days lie between them, too "
           "many to count.")
    done = run(workdays, folder, ["diff", "--batch"],
               "".join(f"{text(d)} {text(e)}\n" for d, e in zip(days, ends)),
               statuses=(1,) if too_far.any() else (0,))
    compare_lines("diff --batch", done.stdout, done.stderr,
                  ["" if far else str(c) for c, far in zip(counts.tolist(), too_far.tolist())],
                  [(i + 1, box) for i in np.flatnonzero(too_far).tolist()])


def main():
    workdays = os.path.abspath(sys.argv[1])
    try:
        import numpy as np
    except ImportError:
        print("skipped: numpy is not installed (Debian's python3-numpy), so workdays is not "
              "compared with its business-day functions")
        return SKIPPED
    rng = random.Random(SEED)
    span = (LAST - FIRST).days
    # One weekend of each size, the days of each drawn at random.
    weekends = [sorted(rng.sample(range(7), size)) for size in range(1, 7)]
    failures = []
    for weekend in weekends:
        names = [DAYS[i] for i in weekend]
        holidays = {FIRST + datetime.timedelta(days=rng.randrange(span + 1)): ""
                    for _ in range(300)}
        holidays = {day: f"Holiday {i}" for i, day in enumerate(sorted(holidays))}
        table = Table(np, weekend, holidays)
        with tempfile.TemporaryDirectory(prefix="trellium-numpy-") as folder:
            with open(os.path.join(folder, "holidays.csv"), "w") as csv:
                csv.write("Day-Off Date,Description\n")
                csv.writelines(f"{day.isoformat()},{name}\n" for day, name in holidays.items())
            try:
                run(workdays, folder, ["days-off", "import", "holidays.csv"])
                # The names, or Monday-first digits, as a user may type either.
                typed = (names if len(weekend) % 2 else
                         ["".join("1" if i in weekend else "0" for i in range(7))])
                run(workdays, folder, ["days-off", "weekend", *typed])
                shown = run(workdays, folder, ["days-off", "weekend"]).stdout
                if shown != " ".join(names) + "\n":
                    raise Mismatch(f"the table's weekend is {shown!r}")
                check_add(workdays, folder, table, starts_and_counts(rng, table))
                check_counts(workdays, folder, table, rng)
            except Mismatch as e:
                failures.append(f"weekend {' '.join(names)}: {e}")
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"{len(weekends)} weekends of 1 to 6 days: add --batch under {len(ROLLS)} roll names "
          "and the default, call, calc and diff agree with numpy")
    return 0


if __name__ == "__main__":
    sys.exit(main())
