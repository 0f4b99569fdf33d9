#!/usr/bin/env python3
"""The layers of the tree, checked from its includes against the list of the build.

cmake/layers.cmake lists, for every target of the product, the targets it uses; the build checks
that list against the links when it is configured and writes it, with each target's sources and
the folders of its public headers, to layers.json in the build folder. This check reads every
source file of the product and holds its includes against that list:

- every file of the product belongs to a target: it is one of the target's sources, it lies in a
  folder of the target's public headers, or it is a header beside the target's sources;
- a file includes only headers of its own target, and public headers of the targets its target
  uses, directly or through others; a header beside another target's sources is private to it;
- the tests and the benchmarks include a public header by its public path ("trellium/..."), and
  may look at a private one by its path from the tree's root;
- a rule that is stated once is stated in one source file.

Usage: check_layers.py SOURCE_DIR LAYERS_JSON
"""
import json
import os
import re
import sys

# What sits beside the product and may use all of it.
OUTSIDE = ("tests/", "bench/", "examples/")

# Texts that state one rule each: in exactly one source file of the product (comments aside).
STATED_ONCE = [
    "is not a date of the calendar.",
    "Must enter date.",
    "Incomplete date.",
    "Calculations are made with respect",
    '"January"',
    '"Saturday"',
    "2099",
    "9999",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE = re.compile(r"\.(h|cpp|c)$")


def without_comments(text):
    return re.sub(r"//[^\n]*", "", text)


class Layers:
    def __init__(self, root, layers):
        self.root = root
        self.targets = layers
        self.owners = {}  # file -> the targets it belongs to
        self.public = {}  # public header -> its target
        self.public_dirs = []  # (folder, target)
        self.source_dirs = {}  # folder -> the targets with sources there
        for name, target in layers.items():
            for source in target["sources"]:
                self.owners.setdefault(source, set()).add(name)
                self.source_dirs.setdefault(os.path.dirname(source), set()).add(name)
            for folder in target["public"]:
                self.public_dirs.append((folder, name))

    def public_target(self, path):
        for folder, name in self.public_dirs:
            if path.startswith(folder + "/"):
                return name
        return None

    def owners_of(self, path):
        """The targets the file belongs to, and whether it is public."""
        public = self.public_target(path)
        if public:
            return {public}, True
        owners = set(self.owners.get(path, ()))
        owners |= self.source_dirs.get(os.path.dirname(path), set())
        return owners, False

    def usable(self, name):
        """The target and every target it uses, directly or through others."""
        seen, stack = set(), [name]
        while stack:
            here = stack.pop()
            if here in seen:
                continue
            seen.add(here)
            stack.extend(self.targets[here]["uses"])
        return seen

    def exists(self, path):
        return os.path.isfile(os.path.join(self.root, path))

    def resolve(self, include, including):
        """The header the include names, relative to the including file first, then in the folders
        of the public headers; with whether it was found by a public path."""
        beside = os.path.normpath(os.path.join(os.path.dirname(including), include))
        if self.exists(beside):
            return beside, False
        for folder, _ in self.public_dirs:
            path = os.path.normpath(os.path.join(folder, include))
            if self.exists(path):
                return path, True
        if self.exists(include):
            return os.path.normpath(include), False
        return None, False


def product_problems(layers, path, text):
    problems = []
    owners, _ = layers.owners_of(path)
    if not owners:
        return [f"{path}: belongs to no target of cmake/layers.cmake"]
    usable = set().union(*(layers.usable(owner) for owner in owners))
    for include in INCLUDE.findall(text):
        header, _ = layers.resolve(include, path)
        if header is None:
            problems.append(f'{path}: "{include}" names no header of the tree')
            continue
        theirs, public = layers.owners_of(header)
        if theirs & owners:
            continue
        if not theirs:
            problems.append(f"{path}: includes {header}, which belongs to no target")
        elif not public:
            problems.append(f"{path}: includes {header}, which is private to "
                            f"{', '.join(sorted(theirs))}")
        elif not theirs & usable:
            problems.append(f"{path}: includes {header} of {', '.join(sorted(theirs))}, which "
                            f"{', '.join(sorted(owners))} does not use (cmake/layers.cmake)")
    return problems


def outside_problems(layers, path, text):
    problems = []
    for include in INCLUDE.findall(text):
        header, by_public_path = layers.resolve(include, path)
        if header is None:
            problems.append(f'{path}: "{include}" names no header of the tree')
        elif not by_public_path and layers.public_target(header):
            public = header.split("/include/", 1)[1]
            problems.append(f'{path}: includes the public header {header} by its folder: '
                            f'include it as "{public}"')
    return problems


def check(root, layers_file):
    layers = Layers(root, json.load(open(layers_file, encoding="utf-8")))
    problems = []
    stated = {text: [] for text in STATED_ONCE}
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames
                             if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(filenames):
            if not SOURCE.search(name):
                continue
            path = os.path.relpath(os.path.join(dirpath, name), root)
            text = open(os.path.join(dirpath, name), encoding="utf-8").read()
            if path.startswith(OUTSIDE):
                problems += outside_problems(layers, path, text)
                continue
            problems += product_problems(layers, path, text)
            code = without_comments(text)
            for rule in STATED_ONCE:
                if rule in code:
                    stated[rule].append(path)
    for rule, paths in stated.items():
        if len(paths) != 1:
            problems.append(f"{rule!r} is stated in {len(paths)} source files: {', '.join(paths)}")
    return problems


def main():
    problems = check(os.path.abspath(sys.argv[1]), sys.argv[2])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
