#!/usr/bin/env python3
"""Checks of Trellium installed from the build tree, one command for each test:

    check_install.py COMMAND --build DIR --source DIR --work DIR --libdir DIR --config NAME
                     [--cxx PATH]

  install    installs the build tree into WORK/prefix, afresh
  layout     exactly the expected files are installed, none writable by others, with no run path
             and no path of the build or source tree in them; the archives hold machine code, not
             only the bytecode of link-time optimisation
  programs   the installed workdays and trellium, started from another folder (by PATH and
             through a link), work on the DAYS-OFF.DB of that folder
  consumer   the example consumer builds against the CMake package and answers
  pkgconfig  the same program, compiled with the flags of pkg-config, answers the same
  sql        the example SQL script runs in the sqlite3 shell over the installed extension
  man        the manual pages render with man -l, with no warning
  desktop    the desktop entry starts an installed program and names an installed icon
  deb        cpack -G DEB; what dpkg-deb shows of the package; Depends names the package of every
             library that a packed file needs; the packed workdays runs where it was unpacked

Exits 0 when the check holds, 77 when a tool it needs is missing (the test is then skipped), and
1 with the reason otherwise.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

SKIP = 77

COMMANDS = ("install", "layout", "programs", "consumer", "pkgconfig", "sql", "man", "desktop", "deb")

EXPECTED_DIFF = "21\n"


class Failure(Exception):
    pass


def need(tool):
    path = shutil.which(tool)
    if path is None:
        print(f"{tool} is not installed here; skipped")
        sys.exit(SKIP)
    return path


def run(command, cwd=None, env=None, stdin=None, timeout=120):
    result = subprocess.run(command, cwd=cwd, env=env, stdin=stdin, capture_output=True,
                            text=True, timeout=timeout)
    if result.returncode != 0:
        raise Failure(f"{' '.join(map(str, command))} exited with {result.returncode}:\n"
                      f"{result.stdout[-2000:]}{result.stderr[-2000:]}")
    return result


def expect_equal(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}:\n--- expected\n{expected}\n--- got\n{actual}")


class Checks:
    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.source = os.path.abspath(args.source)
        self.work = os.path.abspath(args.work)
        self.libdir = args.libdir
        # The configuration the build tree was made in, as the exported targets' file names it.
        self.config = args.config.lower() or "noconfig"
        self.cxx = args.cxx
        self.also = set(args.also)
        self.prefix = os.path.join(self.work, "prefix")

    # The files an installation holds, relative to its prefix.
    def expected_files(self):
        headers = sorted(name for name in os.listdir(os.path.join(self.source, "library",
                                                                    "include", "trellium"))
                         if name.endswith(".h") and name != "entry.h")
        headers += sorted("calendar/" + name
                          for name in os.listdir(os.path.join(self.source, "calendar", "include",
                                                              "trellium", "calendar")))
        rules = sorted(name for name in os.listdir(os.path.join(self.source, "examples", "rules"))
                       if name.endswith(".rules"))
        lib = self.libdir
        return {
            "bin/trellium", "bin/workdays",
            f"{lib}/trellium/libTrellium.so", f"{lib}/trellium/libtrellium_sql.so",
            f"{lib}/libtrellium_client.a", f"{lib}/libtrellium_calendar.a",
            f"{lib}/cmake/Trellium/TrelliumConfig.cmake",
            f"{lib}/cmake/Trellium/TrelliumConfigVersion.cmake",
            f"{lib}/cmake/Trellium/TrelliumTargets.cmake",
            f"{lib}/cmake/Trellium/TrelliumTargets-{self.config}.cmake",
            f"{lib}/pkgconfig/trellium.pc",
            "share/applications/trellium.desktop",
            "share/icons/hicolor/scalable/apps/trellium.svg",
            "share/man/man1/trellium.1.gz", "share/man/man1/workdays.1.gz",
            "share/man/man5/trellium-rules.5.gz",
            *(f"share/trellium/rules/{name}" for name in rules),
            *(f"include/trellium/{h}" for h in headers),
        } | self.also

    def folder(self, name, prefix=None):
        """A fresh folder holding DAYS-OFF.DB, made from the example table by the installed tool."""
        path = os.path.join(self.work, name)
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
        run([os.path.join(prefix or self.prefix, "bin", "workdays"), "days-off", "import",
             os.path.join(self.source, "examples", "days-off.csv")], cwd=path)
        return path

    def install(self):
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        run(["cmake", "--install", self.build, "--prefix", self.prefix])

    def layout(self):
        found = set()
        for root, _, files in os.walk(self.prefix):
            for name in files:
                found.add(os.path.relpath(os.path.join(root, name), self.prefix))
        expected = self.expected_files()
        if found != expected:
            raise Failure(f"missing: {sorted(expected - found)}\nnot expected: "
                          f"{sorted(found - expected)}")
        for name in sorted(found):
            path = os.path.join(self.prefix, name)
            if os.stat(path).st_mode & 0o002:
                raise Failure(f"{name} is writable by every user")
            with open(path, "rb") as f:
                data = f.read()
            if name.endswith(".a"):
                self.check_machine_code(path)
            if data.startswith(b"\x7fELF"):
                dynamic = run(["readelf", "-d", path]).stdout
                if "RPATH" in dynamic or "RUNPATH" in dynamic:
                    raise Failure(f"{name} has a run path:\n{dynamic}")
            elif not name.endswith((".a", ".gz", ".svg")):
                for tree in (self.build, self.source):
                    if tree.encode() in data:
                        raise Failure(f"{name} names {tree}")

    @staticmethod
    def check_machine_code(archive):
        """Every object of the archive defines a function in machine code. An object made for
        link-time optimisation without -ffat-lto-objects holds only bytecode that no other compiler
        (nor another version of this one) reads; its symbol table then defines no function."""
        listing = run(["readelf", "--syms", "--wide", archive]).stdout
        # Num: Value Size Type Bind Vis Ndx: a function with a section number is defined here.
        defined_function = re.compile(r"^\s*\d+: [0-9a-f]+\s+\d+ FUNC\s+(GLOBAL|WEAK)\s+\w+\s+\d+ ",
                                      re.MULTILINE)
        for member in re.split(r"^File: ", listing, flags=re.MULTILINE)[1:]:
            if not defined_function.search(member):
                raise Failure(f"{member.splitlines()[0]} holds no machine code")

    def programs(self):
        office = self.folder("office")
        bin_dir = os.path.join(self.prefix, "bin")
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
        expect_equal("workdays diff, started by its name",
                     run(["workdays", "diff", "5/1/1995", "5/31/1995"], cwd=office,
                         env=env).stdout, EXPECTED_DIFF)
        # A link elsewhere to the program, as a user's own bin folder may hold.
        links = os.path.join(self.work, "links")
        os.makedirs(links, exist_ok=True)
        link = os.path.join(links, "workdays")
        if not os.path.lexists(link):
            os.symlink(os.path.join(bin_dir, "workdays"), link)
        expect_equal("workdays call, started through a link",
                     run([link, "call", "CalcWorkDayNum", "5/29/1995"], cwd=office).stdout,
                     "0\tsiWorkDayNum=0\tsNonWorkDayType=Memorial Day\n")
        # A calculation that cannot open the library or the table stops at a box, which nobody
        # closes here: the program then never ends, and the timeout fails the check.
        picture = os.path.join(office, "calculation.png")
        qt = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        try:
            run([os.path.join(bin_dir, "trellium"), "calculation",
                 "--step", "type:Page.UserInfoBox.DateField=5/29/1995",
                 "--step", "click:Page.CalcButton", "--screenshot", picture],
                cwd=office, env=qt, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure("trellium did not finish its calculation: a box is waiting")
        with open(picture, "rb") as f:
            if not f.read(8) == b"\x89PNG\r\n\x1a\n":
                raise Failure("trellium wrote no picture")

    def consumer_output(self):
        with open(os.path.join(self.source, "examples", "consumer", "expected_output.txt")) as f:
            return f.read()

    def consumer(self):
        build = os.path.join(self.work, "consumer-build")
        shutil.rmtree(build, ignore_errors=True)
        configure = ["cmake", "-S", os.path.join(self.source, "examples", "consumer"), "-B", build,
                     f"-DCMAKE_PREFIX_PATH={self.prefix}"]
        if self.cxx:
            configure.append(f"-DCMAKE_CXX_COMPILER={self.cxx}")
        run(configure)
        run(["cmake", "--build", build])
        office = self.folder("consumer-office")
        expect_equal("the consumer's answers",
                     run([os.path.join(build, "trellium_consumer")], cwd=office).stdout,
                     self.consumer_output())

    def pkgconfig(self):
        pkg_config = need("pkg-config")
        env = dict(os.environ, PKG_CONFIG_PATH=os.path.join(self.prefix, self.libdir, "pkgconfig"))
        flags = run([pkg_config, "--cflags", "--libs", "trellium"], env=env).stdout.split()
        folder = run([pkg_config, "--variable=librarydir", "trellium"], env=env).stdout.strip()
        program = os.path.join(self.work, "pkg-config-consumer")
        run([self.cxx or "c++", os.path.join(self.source, "examples", "consumer", "main.cpp"),
             f'-DTRELLIUM_LIBRARY_DIR="{folder}"', *flags, "-o", program])
        office = self.folder("pkg-config-office")
        expect_equal("the answers of the program built with pkg-config",
                     run([program], cwd=office).stdout, self.consumer_output())

    def sql(self):
        shell = need("sqlite3")
        office = self.folder("sql-office")
        extension = os.path.join(self.prefix, self.libdir, "trellium", "libtrellium_sql")
        examples = os.path.join(self.source, "examples", "sql")
        with open(os.path.join(examples, "work_days.sql")) as script:
            output = run([shell, "-init", os.devnull, "-cmd", f".load {extension}",
                          "DAYS-OFF.DB"], cwd=office, stdin=script).stdout
        with open(os.path.join(examples, "work_days.expected")) as f:
            expect_equal("the example SQL script's output", output, f.read())

    def man(self):
        man = need("man")
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        for program, section in (("trellium", "1"), ("workdays", "1"), ("trellium-rules", "5")):
            page = os.path.join(self.prefix, "share", "man", f"man{section}",
                                f"{program}.{section}.gz")
            result = run([man, "--warnings", "-l", page], env=env)
            if result.stderr.strip():
                raise Failure(f"{program}.{section} renders with warnings:\n{result.stderr}")
            # A page of a file format has no exit status.
            headings = ["NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES"]
            if section == "5":
                headings.remove("EXIT STATUS")
            for heading in headings:
                if not re.search(rf"^{heading}$", result.stdout, re.MULTILINE):
                    raise Failure(f"{program}.{section} has no section {heading}:\n"
                                  f"{result.stdout}")
            if f"{program} - " not in result.stdout:
                raise Failure(f"{program}.{section} does not name {program}")

    def desktop(self):
        entry = os.path.join(self.prefix, "share", "applications", "trellium.desktop")
        with open(entry) as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        expect_equal("the entry's type", keys.get("Type"), "Application")
        program = keys.get("Exec", "").split()[0]
        if not os.access(os.path.join(self.prefix, "bin", program), os.X_OK):
            raise Failure(f"Exec={program} is no installed program")
        icons = os.path.join(self.prefix, "share", "icons", "hicolor")
        named = [os.path.join(root, name) for root, _, files in os.walk(icons) for name in files
                 if os.path.splitext(name)[0] == keys.get("Icon")]
        if not named:
            raise Failure(f"Icon={keys.get('Icon')} is no installed icon")
        validate = shutil.which("desktop-file-validate")
        if validate:
            result = run([validate, entry])
            if result.stdout.strip():
                raise Failure(f"desktop-file-validate: {result.stdout}")

    def deb(self):
        for tool in ("cpack", "dpkg-deb", "dpkg"):
            need(tool)
        out = os.path.join(self.work, "deb")
        shutil.rmtree(out, ignore_errors=True)
        started = time.monotonic()
        run(["cpack", "-G", "DEB", "--config", os.path.join(self.build, "CPackConfig.cmake"),
             "-B", out], timeout=600)
        print(f"cpack -G DEB took {time.monotonic() - started:.1f} s")
        debs = [name for name in os.listdir(out) if name.endswith(".deb")]
        if len(debs) != 1:
            raise Failure(f"cpack made {debs}")
        deb = os.path.join(out, debs[0])

        def field(name):
            return run(["dpkg-deb", "--field", deb, name]).stdout.strip()

        expect_equal("Package", field("Package"), "trellium")
        expect_equal("Architecture", field("Architecture"),
                     run(["dpkg", "--print-architecture"]).stdout.strip())
        depends = {re.split(r"[ (]", item.strip())[0] for item in field("Depends").split(",")}
        print(run(["dpkg-deb", "--info", deb]).stdout)

        contents = run(["dpkg-deb", "--contents", deb]).stdout.splitlines()
        packed = set()
        for line in contents:
            columns = line.split()
            if columns[0].startswith("-"):
                if columns[1] != "root/root":
                    raise Failure(f"not owned by root: {line}")
                packed.add(os.path.normpath(columns[-1]))
        expected = {os.path.join("usr", name) for name in self.expected_files()}
        if packed != expected:
            raise Failure(f"missing from the package: {sorted(expected - packed)}\n"
                          f"not expected: {sorted(packed - expected)}")

        root = os.path.join(out, "root")
        run(["dpkg-deb", "--extract", deb, root])
        needed = {}
        for name in sorted(packed):
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                if f.read(4) != b"\x7fELF":
                    continue
            for library in re.findall(r"\(NEEDED\).*\[(.+)\]", run(["readelf", "-d", path]).stdout):
                needed.setdefault(library, name)
        for library, user in sorted(needed.items()):
            package = self.package_of(library)
            if package not in depends:
                raise Failure(f"{user} needs {library} from {package}, which Depends lacks: "
                              f"{sorted(depends)}")

        office = self.folder("deb-office", prefix=os.path.join(root, "usr"))
        expect_equal("the packed workdays",
                     run([os.path.join(root, "usr", "bin", "workdays"), "diff", "5/1/1995",
                          "5/31/1995"], cwd=office).stdout, EXPECTED_DIFF)

    @staticmethod
    def package_of(library):
        """The Debian package that holds the shared library the loader finds by that name."""
        cache = run(["ldconfig", "-p"]).stdout
        match = re.search(rf"^\s*{re.escape(library)} \([^)]*x86-64[^)]*\) => (\S+)$", cache,
                          re.MULTILINE) or re.search(rf"^\s*{re.escape(library)} .* => (\S+)$",
                                                     cache, re.MULTILINE)
        if not match:
            raise Failure(f"the loader knows no {library}")
        path = match.group(1)
        # On a merged /usr the packages list /usr/lib where the loader may say /lib.
        candidates = [path, os.path.realpath(path)]
        candidates += ["/usr" + p for p in list(candidates) if not p.startswith("/usr/")]
        for candidate in candidates:
            result = subprocess.run(["dpkg", "-S", candidate], capture_output=True, text=True)
            if result.returncode == 0:
                return result.stdout.split(":")[0].strip()
        raise Failure(f"no package holds {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=COMMANDS)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--libdir", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--cxx")
    parser.add_argument("--also", action="append", default=[],
                        help="a further file the installation holds (the PostgreSQL extension's)")
    args = parser.parse_args()
    try:
        getattr(Checks(args), args.command)()
    except Failure as failure:
        print(failure, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
