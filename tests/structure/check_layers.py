#!/usr/bin/env python3
"""The layers of the tree, checked from its includes.

Every header of the tree is included by its path from the tree's root ("host/objects.h"), the
installed ones by the path they are installed under ("trellium/library.h"). A folder includes only
folders of lower layers, and folders of one layer never include each other, so no include runs up
and there is no cycle. And a rule that is stated once is stated in one source file.

Usage: check_layers.py SOURCE_DIR
"""
import os
import re
import sys

# From the ground up. Folders on one line are one layer.
LAYERS = [
    ["calendar"],
    ["days_off"],
    ["library"],
    ["entry"],
    ["calculation"],
    ["host"],
    ["forms/common"],
    ["forms/calculation", "forms/difference", "forms/days_off"],
    ["programs/trellium", "tools/workdays", "sql", "pg"],
]
# What sits beside the product and may use all of it.
OUTSIDE = ["tests", "bench", "examples"]
# Where the installed headers come from.
INSTALLED = [("trellium/calendar/", "calendar/include/"), ("trellium/", "library/include/")]

# Texts that state one rule each: in exactly one source file of the product (comments aside).
STATED_ONCE = [
    "is not a date of the calendar.",
    "Must enter date.",
    "Incomplete date.",
    "Calculations are made with respect",
    '"January"',
    '"Saturday"',
    "2099",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE = re.compile(r"\.(h|cpp)$")


def folder_of(path):
    for layer in LAYERS:
        for folder in layer:
            if path == folder or path.startswith(folder + "/"):
                return folder
    for folder in OUTSIDE:
        if path.startswith(folder + "/"):
            return folder
    return None


def rank_of(folder):
    for rank, layer in enumerate(LAYERS):
        if folder in layer:
            return rank
    return None


def target_of(include, root):
    for prefix, where in INSTALLED:
        if include.startswith(prefix):
            path = where + include
            return path if os.path.isfile(os.path.join(root, path)) else None
    return include if os.path.isfile(os.path.join(root, include)) else None


def without_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def main():
    root = os.path.abspath(sys.argv[1])
    problems = []
    stated = {text: [] for text in STATED_ONCE}
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")]
        for name in filenames:
            if not SOURCE.search(name):
                continue
            path = os.path.relpath(os.path.join(dirpath, name), root)
            source = folder_of(path)
            if source is None:
                continue
            text = open(os.path.join(dirpath, name), encoding="utf-8").read()
            for include in INCLUDE.findall(text):
                target = target_of(include, root)
                if target is None:
                    problems.append(f"{path}: \"{include}\" does not name a header by its path "
                                    "from the tree's root")
                    continue
                wanted = folder_of(target)
                if wanted is None or wanted in OUTSIDE and source not in OUTSIDE:
                    problems.append(f"{path}: includes {target}, which is no part of the product")
                    continue
                if source in OUTSIDE or wanted == source:
                    continue
                if rank_of(wanted) > rank_of(source):
                    problems.append(f"{path}: includes {target}, from a layer above its own")
                elif rank_of(wanted) == rank_of(source):
                    problems.append(f"{path}: includes {target}, from another folder of its layer")
            if source not in OUTSIDE:
                code = without_comments(text)
                for rule in STATED_ONCE:
                    if rule in code:
                        stated[rule].append(path)
    for rule, paths in stated.items():
        if len(paths) != 1:
            problems.append(f"{rule!r} is stated in {len(paths)} source files: {', '.join(paths)}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
