#!/usr/bin/env python3
"""The library, workdays and the SQLite extension on other Debian architectures, held byte for
byte against this machine's build.

    check_architectures.py [--source DIR] [--work DIR] [--jobs N] [ARCH ...]

ARCH is any of arm64, s390x (which keeps its numbers big-endian), armhf and i386 (both 32-bit,
and i386 without SSE2); all four by default. For each, these are built with Debian's cross
compiler (crossbuild-essential-ARCH) against a folder of the architecture's packages, fetched
with apt-get download and unpacked with dpkg-deb -x into WORK/sysroot-ARCH, where a later run
finds them again. apt keeps that architecture's lists in a folder of its own under WORK for the
while, so the machine's own apt and dpkg are left as they are, and no root is needed.

This machine's build is made in WORK/amd64 with the same options (no forms, no Qt), and makes the
days-off table from examples/days-off.csv. Then every program of each architecture runs under
qemu-user (qemu-ARCH-static -L the folder) on the same inputs: calc, diff and call one question
at a time; calc --batch, diff --batch and call --batch of every method over 10,000 random dates
(one fixed seed), add --batch under every roll rule, a table under another weekend, with the
awkward lines a batch meets (blanks, quotes, control bytes, texts around sixteen bytes, CRLF,
lines too long); the days-off commands (list, check, iCalendar
export and import through libical, the shipped rules over two centuries, a table of awkward
rows); and the SQL functions in the architecture's own sqlite3 shell. Exit statuses, output and
messages must be the same bytes.

Prints one line an architecture; exits 1, naming the first line that differs, when anything
differs, or when a build fails.
"""
import argparse
import concurrent.futures
import datetime
import os
import random
import re
import shutil
import subprocess
import sys
import time

# The architectures: Debian's name, the compiler's triplet, the folder of its libraries, qemu.
ARCHITECTURES = {
    "arm64": ("aarch64-linux-gnu", "aarch64-linux-gnu", "qemu-aarch64-static", "64-bit"),
    "s390x": ("s390x-linux-gnu", "s390x-linux-gnu", "qemu-s390x-static", "64-bit, big-endian"),
    "armhf": ("arm-linux-gnueabihf", "arm-linux-gnueabihf", "qemu-arm-static", "32-bit"),
    "i386": ("i686-linux-gnu", "i386-linux-gnu", "qemu-i386-static", "32-bit, without SSE2"),
}

# What the folder of an architecture holds: the -dev packages the build links, the libraries
# they and the cross compiler's programs load (the C and C++ libraries among them, so that qemu
# -L finds everything there), the header-only packages, and the sqlite3 shell with its own.
SYSROOT_PACKAGES = (
    "libc6", "libgcc-s1", "libstdc++6",
    "libsqlite3-0", "libsqlite3-dev",
    "libical3", "libical-dev", "libicu72", "libicu-dev",
    "nlohmann-json3-dev", "libcli11-dev",
    "sqlite3", "libreadline8", "libtinfo6", "zlib1g",
)

SEED = 20240607
DATES = 10_000

BUILD_OPTIONS = ["-DCMAKE_BUILD_TYPE=Release", "-DTRELLIUM_WERROR=ON", "-DBUILD_TESTING=OFF",
                 "-DTRELLIUM_FORMS=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON"]


class Failure(Exception):
    pass


def run(command, **kwargs):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **kwargs)
    if result.returncode != 0:
        output = result.stdout.decode(errors="replace")
        raise Failure(f"{' '.join(map(str, command))} failed ({result.returncode}):\n"
                      + "\n".join(output.splitlines()[-40:]))
    return result


# --- the folder of an architecture's packages ---------------------------------------------------

def make_sysroot(work, arch):
    """WORK/sysroot-ARCH, fetched and unpacked unless a run before made it for these packages."""
    sysroot = os.path.join(work, f"sysroot-{arch}")
    stamp = os.path.join(sysroot, ".packages")
    wanted = "\n".join(SYSROOT_PACKAGES) + "\n"
    if os.path.exists(stamp) and open(stamp).read() == wanted:
        return sysroot, False
    state = os.path.join(work, f"apt-{arch}")
    shutil.rmtree(state, ignore_errors=True)
    for folder in ("lists/partial", "cache/archives/partial", "debs"):
        os.makedirs(os.path.join(state, folder))
    open(os.path.join(state, "status"), "w").close()
    # The machine's sources and settings, with this architecture alone and apt's lists, cache
    # and package state in the folder.
    apt = ["apt-get", "-q", "-o", f"APT::Architecture={arch}", "-o", f"APT::Architectures={arch}",
           "-o", f"Dir::State::Lists={state}/lists", "-o", f"Dir::State::status={state}/status",
           "-o", f"Dir::Cache={state}/cache", "-o", "Debug::NoLocking=1"]
    if os.geteuid() == 0:
        # apt's own user may not write into the folder of whoever runs this.
        apt += ["-o", "APT::Sandbox::User=root"]
    run(apt + ["update"])
    debs = os.path.join(state, "debs")
    run(apt + ["download"] + list(SYSROOT_PACKAGES), cwd=debs)
    unpacked = sysroot + ".new"
    shutil.rmtree(unpacked, ignore_errors=True)
    os.makedirs(unpacked)
    for deb in sorted(os.listdir(debs)):
        run(["dpkg-deb", "-x", os.path.join(debs, deb), unpacked])
    with open(os.path.join(unpacked, ".packages"), "w") as f:
        f.write(wanted)
    shutil.rmtree(sysroot, ignore_errors=True)
    os.rename(unpacked, sysroot)
    shutil.rmtree(state)
    return sysroot, True


# --- the builds ---------------------------------------------------------------------------------

def build(source, folder, jobs, options):
    run(["cmake", "-S", source, "-B", folder] + BUILD_OPTIONS + options)
    run(["cmake", "--build", folder, "-j", str(jobs)])
    for made in ("workdays", "libTrellium.so", "libtrellium_sql.so"):
        if not os.path.exists(os.path.join(folder, "bin", made)):
            raise Failure(f"{folder}: the build made no bin/{made}")


# --- the inputs ---------------------------------------------------------------------------------

FIRST_SERIAL = -354285   # 1/1/1000, days from 1/1/1970
LAST_SERIAL = 2932896    # 12/31/9999
FORM_FIRST = -25567      # 1/1/1900
FORM_LAST = 47482        # 12/31/2099

# Texts that a batch's words and the library's texts meet: lengths around sixteen (the step of
# the byte scans), blanks and quotes, control bytes, bytes from 0x80 up, UTF-8.
AWKWARD_TEXTS = [
    "", "x", "1995", "12", "Memorial Day", "a" * 15, "b" * 16, "c" * 17, "d" * 7, "e" * 8,
    '"quoted words"', '"a ""quote"" inside"', '""', '"unclosed', '"closed"then', "tab\there",
    "ctl\x01x", "esc\x1b[0m", "del\x7f", "caf\u00e9", "\u00e9" * 8, "\u20ac" * 6, "lone\udcffbyte",
    "nul\x00byte", "0123456789abcdef", "0123456789abcde\x1f",
]


# Rows of a days-off table that the library passes over or counts differently.
AWKWARD_TABLE = """Day-Off Date,Description
1995-07-04,Independence Day
7/4/1995,Listed twice
1995-07-08,A Saturday
1995-07-09,A Sunday
1995-12-25,FALSE
1995-05-29,"Memorial Day, observed"
11/23/1995,Thanksgiving Day \u2014 caf\u00e9
1995-11-24,Day after Thanksgiving
1995-01-02,\u65b0\u5e74
"""


def date_text(rng, serial):
    day = datetime.date(1970, 1, 1) + datetime.timedelta(days=serial)
    m, d, y = day.month, day.day, day.year
    if rng.random() < 0.1:
        return f"{m:02}/{d:02}/{y}"
    return f"{m}/{d}/{y}"


def random_dates(rng):
    dates = []
    for _ in range(DATES):
        r = rng.random()
        if r < 0.85:
            dates.append(date_text(rng, rng.randint(FORM_FIRST, FORM_LAST)))
        elif r < 0.93:
            dates.append(date_text(rng, rng.randint(FIRST_SERIAL, LAST_SERIAL)))
        else:
            dates.append(rng.choice(["2/30/1995", "2/29/1996", "2/29/1900", "2/29/2000",
                                     "13/1/1995", "0/1/1995", "1/0/1995", "1995-07-03",
                                     "5/8/95", "12/31/10000", "blank", "", "5/8/1995x",
                                     "-1/2/1995", "１/2/1995", "12/31/999", "1/1/1000",
                                     "12/31/9999", "1/1/1900", "12/31/2099"]))
    return dates


def iso(serial):
    return (datetime.date(1970, 1, 1) + datetime.timedelta(days=serial)).isoformat()


def blank_between(rng):
    return rng.choice([" ", " ", " ", "\t", "  ", " \t "])


def line_end(rng):
    return "\r\n" if rng.random() < 0.05 else "\n"


def awkward_lines(rng):
    """Lines that every batch must refuse or answer as the others do."""
    return ["", " ", "\t", "\r", '"', "\x00", "\xff\xfe", "x" * (64 * 1024 + 10),
            "5/8/1995 " + "y" * 70_000, " 5/8/1995", "5/8/1995 ", "5/8/1995\t\t"]


def calc_lines(rng, dates):
    lines = []
    for date in dates:
        r = rng.random()
        if r < 0.5:
            words = [date]
        elif r < 0.9:
            words = [date, str(rng.randint(0, 25))]
        else:
            words = [date, rng.choice(["-1", "24", "99999", "x", "1 2", "0x1", "+3", '"5"'])]
        lines.append(blank_between(rng).join(words) + line_end(rng))
    lines[500:500] = [line + "\n" for line in awkward_lines(rng)]
    return "".join(lines)


def diff_lines(rng, dates):
    lines = []
    for i, date in enumerate(dates):
        other = dates[(i * 7919 + 13) % len(dates)]
        words = [date, other] if rng.random() < 0.97 else [date]
        lines.append(blank_between(rng).join(words) + line_end(rng))
    lines[700:700] = [line + "\n" for line in awkward_lines(rng)]
    return "".join(lines)


def add_lines(rng, dates):
    lines = []
    for date in dates:
        r = rng.random()
        if r < 0.6:
            n = str(rng.randint(-60, 60))
        elif r < 0.9:
            n = str(rng.randint(-60000, 60000))
        else:
            n = rng.choice(["0", "-0", "+3", "x", "2147483648", "-2147483648", '"5"', "1 2"])
        lines.append(blank_between(rng).join([date, n]) + line_end(rng))
    lines[300:300] = [line + "\n" for line in awkward_lines(rng)]
    return "".join(lines)


def parameters(listing):
    """The methods of call --list and the type of each of their arguments."""
    methods = {}
    for line in listing.splitlines():
        name, rest = line.split("(", 1)
        arguments = rest.rsplit(")", 1)[0]
        types = []
        for parameter in filter(None, arguments.split("; ")):
            how, kind = parameter.split(": ", 1)[1].split(", ", 1)
            if kind != "table cursor":
                types.append((kind, how == "by reference"))
        methods[name] = types
    return methods


def argument(rng, kind, date):
    if kind == "date":
        return date if rng.random() < 0.95 else "blank"
    if kind == "small integer":
        r = rng.random()
        if r < 0.8:
            return str(rng.randint(0, 25))
        return rng.choice(["-7", "32767", "32768", "-32768", "x", "007", "1e3"])
    # a text: a month or a year as the methods read them, or an awkward one
    r = rng.random()
    if r < 0.6:
        return str(rng.randint(1, 12)) if rng.random() < 0.5 else str(rng.randint(1890, 2110))
    text = rng.choice(AWKWARD_TEXTS)
    if any(c in text for c in ' \t"') and not text.startswith('"'):
        text = '"' + text.replace('"', '""') + '"'
    return text


def call_lines(rng, dates, types):
    lines = []
    for i, date in enumerate(dates):
        words = []
        for j, (kind, by_reference) in enumerate(types):
            if by_reference and j == len(types) - 1 and rng.random() < 0.2:
                break  # a by-reference argument left off at the end
            words.append(argument(rng, kind, date if j == 0 else dates[(i + j * 31) % len(dates)]))
        if rng.random() < 0.01:
            words.append("extra")
        lines.append(blank_between(rng).join(words) + line_end(rng))
    lines[900:900] = [line + "\n" for line in awkward_lines(rng)]
    return "".join(lines)


def sql_script(rng):
    """The SQL functions over dates of the whole range, one statement a query, and the refusals."""
    statements = [
        "CREATE TEMP TABLE d (n INTEGER PRIMARY KEY, a TEXT, b TEXT, k INTEGER);",
        "BEGIN;",
    ]
    for n in range(DATES):
        a = rng.randint(FORM_FIRST, FORM_LAST) if rng.random() < 0.9 else rng.randint(
            FIRST_SERIAL, LAST_SERIAL)
        b = a + rng.randint(-40_000, 40_000)
        b = min(max(b, FIRST_SERIAL), LAST_SERIAL)
        statements.append(f"INSERT INTO d VALUES ({n}, '{iso(a)}', '{iso(b)}', "
                          f"{rng.randint(-2, 25)});")
    statements += [
        "COMMIT;",
        "SELECT n, workday_number(a), day_off_kind(a), prev_work_day(a), work_days_in_month(a),"
        " workday_date(a, k) FROM d ORDER BY n;",
        # Far-apart dates stop a statement with an error, so each pair is asked on its own
        # only where it may be counted; the others are counted as SQLite tells them.
        "SELECT n, workday_diff(a, b) FROM d WHERE abs(julianday(a) - julianday(b)) < 45000"
        " ORDER BY n;",
        # Counting on stops a statement with an error past the table's years: asked within them.
        "SELECT n, workday_add(a, k - 12), workday_add(a, k * 3, 'modifiedpreceding') FROM d"
        " WHERE a BETWEEN '1901-01-01' AND '2098-12-31' ORDER BY n;",
    ]
    for text in ("'7/3/1995'", "'1995-02-30'", "12345", "NULL", "'0999-12-31'", "x'00'",
                 "'1995-07-03 '", "'10000-01-01'"):
        statements.append(f"SELECT workday_number({text});")
    statements.append("SELECT workday_diff('1000-01-01', '9999-12-31');")
    return "\n".join(statements) + "\n"


def runs(listing, rng, source, calendar, awkward):
    """(name, commands, standard input, whether in a folder of its own) of every run, the same on
    every architecture: each command the arguments of a workdays, run one after the other, in
    the folder of the table or in an empty one. `calendar` is the table as an iCalendar file,
    `awkward` a CSV file of rows that the library passes over or counts differently."""
    dates = random_dates(rng)
    cases = []
    # One command a date; a date that begins with a dash would be taken for an option.
    words = [date for date in dates if not date.startswith("-")]
    commands = []
    for date in rng.sample(words, 12) + ["7/3/1995", "2/30/1995", "blank", ""]:
        commands.append(["calc", date])
    for date in rng.sample(words, 4):
        commands.append(["calc", "--json", date, "3"])
    for start, end in zip(rng.sample(words, 12), rng.sample(words, 12)):
        commands.append(["diff", start, end])
    for method, arguments in (("CalcWorkDayNum", ["5/29/1995"]),
                              ("GetWorkDayDate", ["5/8/1995", "23"]),
                              ("CalcWorkDayCompDate", ["7", "1995", "3", "\x01 text \t"])):
        commands += [["call", method] + arguments, ["call", "--json", method] + arguments]
    # The table as the days-off commands show it, the formats written and read (iCalendar
    # through libical), and the shipped rules over two centuries.
    commands += [["days-off", "list"], ["days-off", "list", "--csv"], ["days-off", "check"],
                 ["days-off", "export", "--ics"]]
    for rules in ("company", "england-and-wales", "france", "germany", "greece", "japan",
                  "sweden", "us-federal"):
        commands.append(["days-off", "generate", rules, "--from", "1900", "--to", "2099", "--csv"])
    cases += [(" ".join(command), [command], b"", False) for command in commands]
    for name, table in (("CSV", os.path.join(source, "examples", "days-off.csv")),
                        ("iCalendar", calendar)):
        cases.append((f"days-off import of {name}, then list",
                      [["days-off", "import", table], ["days-off", "list"]], b"", True))
    cases.append(("days-off import of awkward rows, then check, list and calc --batch",
                  [["days-off", "import", awkward], ["days-off", "check"], ["days-off", "list"],
                   ["calc", "--batch"]],
                  "".join(f"{iso(serial)[5:7]}/{iso(serial)[8:]}/1995\n"
                          for serial in range(9131, 9131 + 365)).encode(), True))
    # Another weekend: the table's rows and every count go by it.
    cases.append(("days-off import of CSV under a weekend of Friday and Saturday, then check and "
                  "add --batch",
                  [["days-off", "import", os.path.join(source, "examples", "days-off.csv")],
                   ["days-off", "weekend", "Friday", "Saturday"], ["days-off", "check"],
                   ["days-off", "weekend"], ["add", "--batch", "--roll", "modifiedfollowing"]],
                  add_lines(rng, dates[:3000]).encode(), True))
    cases.append(("days-off generate us-federal, then list and calc --batch",
                  [["days-off", "generate", "us-federal", "--from", "1990", "--to", "2000"],
                   ["days-off", "list"], ["calc", "--batch"]],
                  "".join(f"{m}/1/1995\n" for m in range(1, 13)).encode(), True))
    methods = parameters(listing)
    batches = [
        ("calc --batch", ["calc", "--batch"], calc_lines(rng, dates)),
        ("calc --batch --json", ["calc", "--batch", "--json"], calc_lines(rng, dates[:2000])),
        ("diff --batch", ["diff", "--batch"], diff_lines(rng, dates)),
        ("add --batch", ["add", "--batch"], add_lines(rng, dates)),
        ("add --batch --json", ["add", "--batch", "--json"], add_lines(rng, dates[:2000])),
    ]
    for roll in ("forward", "backward", "modifiedfollowing", "modifiedpreceding", "raise"):
        batches.append((f"add --batch --roll {roll}", ["add", "--batch", "--roll", roll],
                        add_lines(rng, dates[:4000])))
    for method, types in methods.items():
        batches.append((f"call --batch {method}", ["call", "--batch", method],
                        call_lines(rng, dates, types)))
    for method in ("CalcWorkDayNum", "GetWorkDayDate", "CalcWorkDayCompDate"):
        batches.append((f"call --batch --json {method}", ["call", "--batch", "--json", method],
                        call_lines(rng, dates[:2000], methods[method])))
    batches.append(("call --batch --jobs 1 WorkDayDiff",
                    ["call", "--batch", "--jobs", "1", "WorkDayDiff"],
                    call_lines(rng, dates, methods["WorkDayDiff"])))
    # A lone surrogate stands for the byte it was read from.
    return cases + [(name, [arguments], text.encode("utf-8", "surrogateescape"), False)
                    for name, arguments, text in batches]


# --- running and comparing ----------------------------------------------------------------------

def outcome(command, stdin, folder):
    result = subprocess.run(command, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            cwd=folder, env=dict(os.environ, LC_ALL="C.UTF-8", TZ="UTC"),
                            timeout=600)
    # An iCalendar file tells when it was written; that alone may differ.
    stdout = re.sub(rb"DTSTAMP:\d{8}T\d{6}Z", b"DTSTAMP:(when written)", result.stdout)
    return result.returncode, stdout, result.stderr


def case_outcome(program, case, fixture, scratch):
    """The exit statuses, output and messages of a case's commands, one after the other; the
    standard input goes to the last."""
    _, commands, stdin, fresh = case
    folder = fixture
    if fresh:
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(scratch)
        folder = scratch
    statuses, stdout, stderr = [], b"", b""
    for i, arguments in enumerate(commands):
        status, out, err = outcome(program + arguments, stdin if i == len(commands) - 1 else b"",
                                   folder)
        statuses.append(status)
        stdout += out
        stderr += err
    return statuses, stdout, stderr


def first_difference(native, other):
    """The number and both texts of the first line that differs."""
    a, b = native.split(b"\n"), other.split(b"\n")
    for i in range(max(len(a), len(b))):
        x = a[i] if i < len(a) else None
        y = b[i] if i < len(b) else None
        if x != y:
            def shown(line):
                return "(no line)" if line is None else repr(line[:160])[2:-1]
            return i + 1, shown(x), shown(y)
    return None


def compare(arch, name, stdin, native, other):
    """Fails at the first difference, naming the run, the stream and the line."""
    if native == other:
        return
    for stream, a, b in (("standard output", native[1], other[1]),
                         ("standard error", native[2], other[2])):
        found = first_difference(a, b)
        if found:
            line, x, y = found
            text = f"{name}: {stream} differs first at line {line}:\n  amd64: {x}\n  {arch}: {y}"
            inputs = stdin.split(b"\n")
            if stream == "standard output" and line <= len(inputs) and inputs[line - 1]:
                text += f"\n  (input line {line}: {repr(inputs[line - 1][:160])[2:-1]})"
            raise Failure(text)
    raise Failure(f"{name}: exit status {other[0]}, natively {native[0]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("architectures", nargs="*", metavar="ARCH",
                        help=f"any of {', '.join(ARCHITECTURES)}; all by default")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--work", default=None, help="default: SOURCE/build-cross")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    args.architectures = args.architectures or list(ARCHITECTURES)
    for arch in args.architectures:
        if arch not in ARCHITECTURES:
            parser.error(f"{arch} is none of {', '.join(ARCHITECTURES)}")
    source = os.path.abspath(args.source)
    work = os.path.abspath(args.work or os.path.join(source, "build-cross"))
    os.makedirs(work, exist_ok=True)
    toolchain = os.path.join(here, "debian-cross.cmake")
    started = time.monotonic()
    failures = []
    try:
        for arch in args.architectures:
            triplet, _, qemu, _ = ARCHITECTURES[arch]
            for tool in (f"{triplet}-g++", qemu, "dpkg-deb", "apt-get", "sqlite3"):
                if shutil.which(tool) is None:
                    raise Failure(f"{tool} is not installed (scripts/install-deps installs it)")

        # The builds go on side by side, the processors shared among them: much of each is
        # configuring and linking, which take one processor.
        native = os.path.join(work, "amd64")
        jobs = max(1, args.jobs // (len(args.architectures) + 1))

        def cross_build(arch):
            triplet, multiarch, _, _ = ARCHITECTURES[arch]
            began = time.monotonic()
            sysroot, fetched = make_sysroot(work, arch)
            build(source, os.path.join(work, arch), jobs, [
                f"-DCMAKE_TOOLCHAIN_FILE={toolchain}", f"-DTRELLIUM_CROSS_TRIPLET={triplet}",
                f"-DTRELLIUM_CROSS_MULTIARCH={multiarch}", f"-DTRELLIUM_CROSS_SYSROOT={sysroot}"])
            return sysroot, fetched, time.monotonic() - began

        with concurrent.futures.ThreadPoolExecutor(len(args.architectures) + 1) as pool:
            native_built = pool.submit(build, source, native, jobs, [])
            cross_built = {arch: pool.submit(cross_build, arch) for arch in args.architectures}
            native_built.result()
            fixture = os.path.join(work, "fixture")
            shutil.rmtree(fixture, ignore_errors=True)
            os.makedirs(fixture)
            workdays = os.path.join(native, "bin", "workdays")
            run([workdays, "days-off", "import", os.path.join(source, "examples", "days-off.csv")],
                cwd=fixture)
            listing = run([workdays, "call", "--list"]).stdout.decode()
            calendar = os.path.join(work, "days-off.ics")
            run([workdays, "days-off", "export", "--ics", calendar], cwd=fixture)
            awkward = os.path.join(work, "awkward-days-off.csv")
            with open(awkward, "w", encoding="utf-8") as f:
                f.write(AWKWARD_TABLE)
            cases = runs(listing, random.Random(SEED), source, calendar, awkward)
            sql = sql_script(random.Random(SEED + 1)).encode()
            expected = {}
            for case in cases:
                expected[case[0]] = case_outcome([workdays], case, fixture,
                                                 os.path.join(work, "scratch-amd64"))
            expected["sql"] = outcome(["sqlite3", "-cmd", f".load {native}/bin/libtrellium_sql",
                                       "DAYS-OFF.DB"], sql, fixture)
            lines = sum(case[2].count(b"\n") for case in cases)
            print(f"amd64: built natively; {len(cases)} runs of workdays ({lines} lines of input)"
                  f" and the SQL functions over {DATES} dates, the answers to hold the others to",
                  flush=True)

            for arch in args.architectures:
                _, _, qemu, kind = ARCHITECTURES[arch]
                try:
                    sysroot, fetched, built_in = cross_built[arch].result()
                    began = time.monotonic()
                    folder = os.path.join(work, arch)
                    emulated = [qemu, "-L", sysroot]
                    for case in cases:
                        got = case_outcome(emulated + [os.path.join(folder, "bin", "workdays")],
                                           case, fixture, os.path.join(work, f"scratch-{arch}"))
                        compare(arch, case[0], case[2], expected[case[0]], got)
                    got = outcome(emulated + [os.path.join(sysroot, "usr", "bin", "sqlite3"),
                                              "-cmd", f".load {folder}/bin/libtrellium_sql",
                                              "DAYS-OFF.DB"], sql, fixture)
                    compare(arch, "the SQL functions in sqlite3", sql, expected["sql"], got)
                    print(f"{arch} ({kind}): the same bytes as amd64 in all {len(cases)} runs and"
                          f" the SQL functions (packages {'fetched' if fetched else 'kept'}, built"
                          f" in {built_in:.0f} s, run in {time.monotonic() - began:.0f} s)",
                          flush=True)
                except Failure as failure:
                    print(f"{arch} ({kind}): FAILED: {failure}", flush=True)
                    failures.append(arch)
    except Failure as failure:
        print(f"cross check: FAILED: {failure}")
        return 1
    took = f"{time.monotonic() - started:.0f} s"
    if failures:
        print(f"cross check: FAILED on {', '.join(failures)} ({took})")
    else:
        print(f"cross check: every architecture gave the bytes of amd64 ({took})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
