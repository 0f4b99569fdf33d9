#!/usr/bin/env python3
"""The countries' rules files against an independent list of holidays.

For each country, the weekdays that `workdays days-off generate` gives from its rules file for
2000 to 2019 must be the weekdays that Debian's python3-holidays lists, except the dates that
the file's comments name (as YYYY-MM-DD, with the reason): there the file is right and the peer
is not, or a day is kept differently by custom. A date named in a comment of those years that
is no difference is a stale comment, and fails too.

Usage: check_rules_with_peer.py WORKDAYS RULES_FOLDER
Exits 77 (a skipped test) when python3-holidays is not installed.
"""
import csv
import datetime
import io
import os
import re
import subprocess
import sys
import tempfile

FIRST, LAST = 2000, 2019
SKIPPED = 77

# The rules file of each country, and the peer's name for it.
COUNTRIES = [
    ("germany.rules", "DE"),
    ("france.rules", "FRA"),
    ("japan.rules", "JP"),
    ("greece.rules", "GR"),
    ("sweden.rules", "SE"),
]

ISO_DATE = re.compile(r"\b(\d{4})-(\d{2})-(\d{2})\b")


def generated(workdays, rules):
    """The dates that generate gives from the rules file, in a folder of their own."""
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([workdays, "days-off", "generate", rules, "--from", str(FIRST),
                              "--to", str(LAST), "--csv"], cwd=folder, capture_output=True,
                             text=True, check=False)
    if run.returncode != 0:
        raise SystemExit(f"{rules}: generate failed ({run.returncode}): {run.stderr}")
    rows = list(csv.reader(io.StringIO(run.stdout)))[1:]
    return {datetime.date.fromisoformat(row[0]) for row in rows}


def peer(holidays, code):
    """The weekdays the peer lists for the country."""
    days = holidays.CountryHoliday(code, years=range(FIRST, LAST + 1))
    return {day for day in days if day.weekday() < 5 and FIRST <= day.year <= LAST}


def named_in_comments(rules):
    """The dates of the checked years that the file's comments name."""
    named = set()
    with open(rules, encoding="utf-8") as f:
        for line in f:
            comment = line.split("#", 1)[1] if "#" in line else ""
            for year, month, day in ISO_DATE.findall(comment):
                date = datetime.date(int(year), int(month), int(day))
                if FIRST <= date.year <= LAST:
                    named.add(date)
    return named


def main():
    workdays, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    try:
        import holidays
    except ImportError:
        print("skipped: python3-holidays is not installed, so the countries' rules files are "
              "not compared with it")
        return SKIPPED
    failures = []
    for name, code in COUNTRIES:
        rules = os.path.join(folder, name)
        ours, theirs = generated(workdays, rules), peer(holidays, code)
        named = named_in_comments(rules)
        differences = ours ^ theirs
        for day in sorted(differences - named):
            side = "only this file" if day in ours else "only python3-holidays"
            failures.append(f"{name}: {day} ({day:%A}) is listed by {side}, and no comment "
                            f"names it")
        for day in sorted(named - differences):
            failures.append(f"{name}: a comment names {day}, but the file and python3-holidays "
                            f"agree on it")
        print(f"{name}: {len(ours)} weekdays off from {FIRST} to {LAST}, {len(differences)} "
              f"of them different from python3-holidays")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
