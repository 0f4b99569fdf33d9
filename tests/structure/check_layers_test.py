#!/usr/bin/env python3
"""The layer checks refuse what crosses the layers, and a rule stated twice.

The include check runs on a copy of the tree's sources into which includes that cross the layers
are planted, one kind at a time, and must name each; the link check of cmake/layers.cmake
configures small projects whose links differ from their list, and must fail saying how.

Usage: check_layers_test.py SOURCE_DIR LAYERS_JSON CMAKE
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402

# (file, line to plant, the problem it must give)
PLANTED = [
    # a header of a layer above
    ("calendar/date.cpp", '#include "trellium/host/objects.h"',
     "calendar/date.cpp: includes host/include/trellium/host/objects.h of trellium_host, which "
     "trellium_calendar does not use"),
    # a header of a target beside it, which it does not link
    ("days_off/rules/easter.cpp", '#include "trellium/days_off/table/reading.h"',
     "trellium_days_off_rules does not use"),
    # a header that is private to the library, by a relative path the compiler would find
    ("days_off/table/cursor.cpp", '#include "../../library/src/library_impl.h"',
     "days_off/table/cursor.cpp: includes library/src/library_impl.h, which is private to"),
    # a private header of a target it does use
    ("library/src/months.cpp", '#include "../../days_off/table/table.h"',
     "includes days_off/table/table.h, which is private to trellium_days_off_table"),
    # a test that names a public header by its folder
    ("tests/calendar/date_test.cpp",
     '#include "calendar/include/trellium/calendar/date.h"',
     'include it as "trellium/calendar/date.h"'),
    # a file no target holds
    ("stray/stray.cpp", '#include "trellium/calendar/date.h"',
     "stray/stray.cpp: belongs to no target"),
    # a rule stated a second time, in another layer's words
    ("forms/difference/difference_form.cpp", 'const char* const kAgain = "Must enter date.";',
     "'Must enter date.' is stated in 2 source files"),
]


def copy_sources(root, into):
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")]
        for name in filenames:
            if check_layers.SOURCE.search(name):
                path = os.path.relpath(os.path.join(dirpath, name), root)
                os.makedirs(os.path.join(into, os.path.dirname(path)), exist_ok=True)
                shutil.copy(os.path.join(dirpath, name), os.path.join(into, path))


def check_includes(root, layers):
    failures = []
    if check_layers.check(root, layers):
        failures.append("the tree itself does not pass: " + "; ".join(
            check_layers.check(root, layers)))
    for path, line, expected in PLANTED:
        with tempfile.TemporaryDirectory() as copy:
            copy_sources(root, copy)
            planted = os.path.join(copy, path)
            os.makedirs(os.path.dirname(planted), exist_ok=True)
            before = open(planted).read() if os.path.exists(planted) else ""
            open(planted, "w").write(line + "\n" + before)
            problems = check_layers.check(copy, layers)
            if not any(expected in problem for problem in problems):
                failures.append(f"{line} in {path}: expected {expected!r}, got {problems}")
    return failures


PROJECT = """cmake_minimum_required(VERSION 3.25)
project(layers_test LANGUAGES CXX)
include({layers})
set(TRELLIUM_LAYERS {listed})
file(WRITE ${{PROJECT_BINARY_DIR}}/part.cpp "int part() {{ return 0; }}\\n")
add_library(ground STATIC ${{PROJECT_BINARY_DIR}}/part.cpp)
add_library(middle STATIC ${{PROJECT_BINARY_DIR}}/part.cpp)
add_library(top STATIC ${{PROJECT_BINARY_DIR}}/part.cpp)
{links}
trellium_check_layers()
"""

# (the list, the links, the message the configuration must fail with; None: it must pass)
LINKS = [
    ('"ground:" "middle: ground" "top: middle"',
     "target_link_libraries(middle PUBLIC ground)\ntarget_link_libraries(top PRIVATE middle)",
     None),
    ('"ground:" "middle: ground" "top: middle"',
     "target_link_libraries(middle PUBLIC ground)\n"
     "target_link_libraries(top PRIVATE middle ground)",
     "top links [ground;middle] but cmake/layers.cmake lists [middle]"),
    ('"ground:" "middle: ground" "top: middle"',
     "target_link_libraries(top PRIVATE middle)",
     "middle links [] but cmake/layers.cmake lists [ground]"),
    ('"ground: top" "middle:" "top:"',
     "target_link_libraries(ground PUBLIC top)",
     "ground uses top, which is not listed below it"),
]


def check_links(root, cmake):
    failures = []
    for listed, links, expected in LINKS:
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "source")
            os.makedirs(source)
            with open(os.path.join(source, "CMakeLists.txt"), "w") as out:
                out.write(PROJECT.format(layers=os.path.join(root, "cmake", "layers.cmake"),
                                         listed=listed, links=links))
            run = subprocess.run([cmake, "-S", source, "-B", os.path.join(folder, "build")],
                                 capture_output=True, text=True)
            said = " ".join((run.stdout + run.stderr).split())
            if expected is None and run.returncode != 0:
                failures.append(f"{links!r} against {listed}: refused: {said}")
            elif expected is not None and (run.returncode == 0 or expected not in said):
                failures.append(f"{links!r} against {listed}: expected {expected!r}: {said}")
    return failures


def main():
    root, layers, cmake = sys.argv[1:4]
    root = os.path.abspath(root)
    failures = check_includes(root, layers) + check_links(root, cmake)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
