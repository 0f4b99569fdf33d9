#!/usr/bin/env python3
"""Checks of Trellium installed from the build tree, one command for each test:

    check_install.py COMMAND --build DIR --source DIR --work DIR --libdir DIR --config NAME
                     [--cxx PATH]

  install     installs the build tree into WORK/prefix, afresh
  layout      exactly the expected files are installed, none writable by others, with no run
              path and no path of the build or source tree in them; the files that name a folder
              of the installation name it under the prefix; the archives hold machine code and
              no bytecode of link-time optimisation
  programs    the installed workdays and trellium, started from another folder (by PATH and
              through a link), work on the DAYS-OFF.DB of that folder, find the shipped rules by
              name, and tell their version without a display
  consumer    the example consumer builds against the CMake package and answers
  clang       the same, built with clang++, which reads no GCC bytecode in the archives
  pkgconfig   the same program, compiled with the flags of pkg-config, answers the same
  sql         the example SQL script runs in the sqlite3 shell over the installed extension
  paths       every installed path that the README and the examples name is the one installed
  man         the manual pages render with man -l, with no warning; their FILES name installed
              files; workdays(1) describes every command of workdays --help
  completion  bash completes workdays' commands, their options and the shipped rules' names
  desktop     the desktop entry starts an installed program and names an installed icon; the
              AppStream description passes appstreamcli validate
  deb         cpack -G DEB: the packages trellium and trellium-dev, their fields, which files each
              holds; Depends names the package of every library that a packed file needs; the
              changelog's version; lintian finds no error; the packed workdays runs where unpacked

Exits 0 when the check holds, 77 when a tool it needs is missing (the test is then skipped), and
1 with the reason otherwise.
"""
import argparse
import gzip
import os
import re
import shutil
import subprocess
import sys
import time

SKIP = 77

COMMANDS = ("install", "layout", "programs", "consumer", "clang", "pkgconfig", "sql", "paths", "man",
            "completion", "desktop", "deb")

# The packages that cpack makes, and what each holds (relative to the prefix).
RUNTIME_PACKAGE = "trellium"
DEV_PACKAGE = "trellium-dev"
POSTGRESQL_PACKAGE = "postgresql-15-trellium"

# The shipped rules files that every installation has.
SHIPPED_RULES = ("company", "england-and-wales", "us-federal")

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
        self.prefix = os.path.join(self.work, "prefix")
        # The PostgreSQL extension's files, where the build makes the extension.
        listed = os.path.join(self.build, "packaging", "postgresql-files.txt")
        with open(listed) as f:
            self.also = {line for line in f.read().splitlines() if line}

    def cache(self, name):
        """A value of the build tree's CMake cache."""
        with open(os.path.join(self.build, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith(name + ":"):
                    return line.rstrip("\n").split("=", 1)[1]
        raise Failure(f"the build tree's cache holds no {name}")

    def version(self):
        with open(os.path.join(self.build, "CPackConfig.cmake")) as f:
            return re.search(r'set\(CPACK_PACKAGE_VERSION "([^"]+)"\)', f.read()).group(1)

    def man_pages(self):
        """The manual pages, as NAME.SECTION, made from every template in packaging/man."""
        return sorted(name[:-3] for name in os.listdir(os.path.join(self.source, "packaging", "man"))
                      if name.endswith(".in"))

    # The files an installation holds, relative to its prefix, each with its package.
    def expected_packages(self):
        headers = sorted(name for name in os.listdir(os.path.join(self.source, "library",
                                                                    "include", "trellium"))
                         if name.endswith(".h") and name != "entry.h")
        headers += sorted("calendar/" + name
                          for name in os.listdir(os.path.join(self.source, "calendar", "include",
                                                              "trellium", "calendar")))
        rules = sorted(name for name in os.listdir(os.path.join(self.source, "examples", "rules"))
                       if name.endswith(".rules"))
        lib = self.libdir
        app = self.cache("TRELLIUM_APP_ID")
        doc = "share/doc/trellium"
        runtime = {
            "bin/trellium", "bin/workdays",
            f"{lib}/trellium/libTrellium.so", f"{lib}/trellium/libtrellium_sql.so",
            f"{lib}/trellium/libtrellium_calendar_files.so",
            f"share/applications/{app}.desktop", f"share/metainfo/{app}.metainfo.xml",
            "share/icons/hicolor/scalable/apps/trellium.svg",
            "share/icons/hicolor/48x48/apps/trellium.png",
            "share/icons/hicolor/128x128/apps/trellium.png",
            "share/bash-completion/completions/workdays",
            f"{doc}/copyright", f"{doc}/changelog.gz", f"{doc}/README.md",
            f"{doc}/examples/days-off.csv", f"{doc}/examples/sql/work_days.sql",
            *(f"share/man/man{page.rsplit('.', 1)[1]}/{page}.gz" for page in self.man_pages()),
            *(f"share/trellium/rules/{name}" for name in rules),
        }
        dev = {
            f"{lib}/libtrellium_client.a", f"{lib}/libtrellium_calendar.a",
            f"{lib}/cmake/Trellium/TrelliumConfig.cmake",
            f"{lib}/cmake/Trellium/TrelliumConfigVersion.cmake",
            f"{lib}/cmake/Trellium/TrelliumTargets.cmake",
            f"{lib}/cmake/Trellium/TrelliumTargets-{self.config}.cmake",
            f"{lib}/pkgconfig/trellium.pc",
            f"{doc}-dev/copyright", f"{doc}-dev/changelog.gz",
            f"{doc}-dev/examples/consumer/CMakeLists.txt", f"{doc}-dev/examples/consumer/main.cpp",
            *(f"include/trellium/{h}" for h in headers),
        }
        return {**{name: RUNTIME_PACKAGE for name in runtime}, **{name: DEV_PACKAGE for name in dev},
                **{name: POSTGRESQL_PACKAGE for name in self.also}}

    def expected_files(self):
        return set(self.expected_packages())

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
            if name.endswith(".gz"):
                data = gzip.decompress(data)
            if name.endswith(".a"):
                self.check_machine_code(path)
            if data.startswith(b"\x7fELF"):
                dynamic = run(["readelf", "-d", path]).stdout
                if "RPATH" in dynamic or "RUNPATH" in dynamic:
                    raise Failure(f"{name} has a run path:\n{dynamic}")
            elif not name.endswith((".a", ".png")):
                # The prefix of this check may lie in the build tree.
                data = data.replace(self.prefix.encode(), b"<prefix>")
                for tree in (self.build, self.source):
                    if tree.encode() in data:
                        raise Failure(f"{name} names {tree}")
                if b"@TRELLIUM_INSTALL_PREFIX@" in data or b"@PROJECT_" in data:
                    raise Failure(f"{name} was installed without its words filled in")
        # The files that name a folder of the installation name the prefix it was installed to.
        with open(os.path.join(self.prefix, self.libdir, "pkgconfig", "trellium.pc")) as f:
            expect_equal("the pkg-config prefix", re.search(r"^prefix=(.*)$", f.read(),
                                                            re.MULTILINE).group(1), self.prefix)

    @staticmethod
    def check_machine_code(archive):
        """Every object of the archive defines a function in machine code, and holds no bytecode of
        link-time optimisation. An object made for link-time optimisation without
        -ffat-lto-objects holds only bytecode that no other compiler (nor another version of this
        one) reads; its symbol table then defines no function. Bytecode beside the machine code
        is taken up by GCC's linker even where the program is linked without -flto, and then
        fails under another version of GCC."""
        sections = run(["readelf", "--sections", "--wide", archive]).stdout
        if ".gnu.lto_" in sections or ".gnu.debuglto_" in sections:
            raise Failure(f"{archive} holds the bytecode of link-time optimisation")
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
        # The shipped rules, by their bare names, from a folder that holds none.
        for name in SHIPPED_RULES:
            generated = run([link, "days-off", "generate", name, "--from", "2026", "--to", "2026",
                             "--csv"], cwd=office).stdout.splitlines()
            if generated[0] != "Day-Off Date,Description" or len(generated) < 5:
                raise Failure(f"the shipped rules {name} gave:\n{generated}")
        # The version, without a display for either program.
        quiet = {k: v for k, v in os.environ.items()
                 if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        for program in ("workdays", "trellium"):
            expect_equal(f"{program} --version",
                         run([os.path.join(bin_dir, program), "--version"], cwd=office,
                             env=quiet).stdout, f"{program} {self.version()}\n")

    def consumer_output(self):
        with open(os.path.join(self.source, "examples", "consumer", "expected_output.txt")) as f:
            return f.read()

    def build_consumer(self, name, cxx):
        build = os.path.join(self.work, name)
        shutil.rmtree(build, ignore_errors=True)
        configure = ["cmake", "-S", os.path.join(self.source, "examples", "consumer"), "-B", build,
                     f"-DCMAKE_PREFIX_PATH={self.prefix}"]
        if cxx:
            configure.append(f"-DCMAKE_CXX_COMPILER={cxx}")
        run(configure)
        run(["cmake", "--build", build])
        office = self.folder(name + "-office")
        expect_equal(f"the answers of the consumer built by {cxx or 'c++'}",
                     run([os.path.join(build, "trellium_consumer")], cwd=office).stdout,
                     self.consumer_output())

    def consumer(self):
        self.build_consumer("consumer-build", self.cxx)

    def clang(self):
        self.build_consumer("consumer-clang-build", need("clang++"))

    def pkgconfig(self):
        pkg_config = need("pkg-config")
        env = dict(os.environ, PKG_CONFIG_PATH=os.path.join(self.prefix, self.libdir, "pkgconfig"))
        flags = run([pkg_config, "--cflags", "--libs", "trellium"], env=env).stdout.split()
        folder = run([pkg_config, "--variable=librarydir", "trellium"], env=env).stdout.strip()
        expect_equal("the library folder that pkg-config names", folder,
                     os.path.join(self.prefix, self.libdir, "trellium"))
        # The language is the consumer's to choose (a CMake consumer is told by the targets).
        if any(flag.startswith("-std") for flag in flags):
            raise Failure(f"pkg-config forces a language standard: {flags}")
        program = os.path.join(self.work, "pkg-config-consumer")
        run([self.cxx or "c++", "-std=c++20",
             os.path.join(self.source, "examples", "consumer", "main.cpp"),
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

    def paths(self):
        """The README and the examples name the installed files as a package installs them, under
        /usr: every path of Trellium's that they name there is one that this installation holds
        (the PostgreSQL extension's folders are the server's)."""
        installed = {"/usr/" + name for name in self.expected_files()}
        installed |= {os.path.dirname(name) for name in installed}
        installed |= {os.path.splitext(name)[0] for name in installed if name.endswith(".so")}
        documents = ["README.md", "examples/sql/work_days.sql", "examples/consumer/CMakeLists.txt",
                     "examples/consumer/main.cpp"]
        named = 0
        for document in documents:
            with open(os.path.join(self.source, document)) as f:
                text = f.read()
            for path in re.findall(r"/usr/(?:lib|share|include|bin)[\w./+-]*", text):
                path = path.rstrip("./")
                if ("trellium" in path or "workdays" in path) and "postgresql" not in path:
                    named += 1
                    if path not in installed:
                        raise Failure(f"{document} names {path}, which is not installed")
        if named == 0:
            raise Failure("the documents name no installed path")

    def workdays_commands(self, *command):
        """The commands of workdays as its --help lists them, nested ones included:
        [("calc",), ..., ("days-off", "generate"), ...]."""
        workdays = os.path.join(self.prefix, "bin", "workdays")
        listing = run([workdays, *command, "--help"]).stdout
        commands = []
        if "Subcommands:" in listing:
            for line in listing.split("Subcommands:", 1)[1].splitlines()[1:]:
                if not line.startswith("  "):
                    break
                sub = (*command, line.split()[0])
                commands.append(sub)
                commands += self.workdays_commands(*sub)
        return commands

    def man(self):
        man = need("man")
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        installed = {os.path.join(self.prefix, name) for name in self.expected_files()}
        installed |= {os.path.dirname(name) for name in installed}
        rendered = {}
        for page in self.man_pages():
            name, section = page.rsplit(".", 1)
            path = os.path.join(self.prefix, "share", "man", f"man{section}", f"{page}.gz")
            # The page as it renders installed in /usr: the prefix of this check is longer than
            # a line of the page, as no user's is.
            with gzip.open(path, "rt") as f:
                source = f.read()
            under_usr = os.path.join(self.work, f"{page}.usr")
            with open(under_usr, "w") as f:
                f.write(source.replace(self.prefix, "/usr"))
            result = run([man, "--warnings", "-l", under_usr], env=env)
            if result.stderr.strip():
                raise Failure(f"{page} renders with warnings:\n{result.stderr}")
            headings = ["NAME", "SYNOPSIS" if section != "5" else "DESCRIPTION", "DESCRIPTION"]
            if section == "1":
                headings += ["EXIT STATUS", "FILES"]
            for heading in headings:
                if not re.search(rf"^{heading}$", result.stdout, re.MULTILINE):
                    raise Failure(f"{page} has no section {heading}:\n{result.stdout}")
            if f"{name} - " not in result.stdout:
                raise Failure(f"{page} does not name {name}")
            # Every file of the installation that the page names is installed there.
            wide = run([man, "-l", path], env=dict(env, MANWIDTH="1000")).stdout
            for named in re.findall(re.escape(self.prefix) + r"/[\w./+-]*", wide):
                named = named.rstrip("./")
                if named not in installed and named + ".so" not in installed:
                    raise Failure(f"{page} names {named}, which is not installed")
            rendered[page] = " ".join(wide.split())
        for page in ("trellium.1", "workdays.1", "trellium-sql.7"):
            if self.prefix not in rendered[page]:
                raise Failure(f"{page} names no path of the installation")
        for command in self.workdays_commands():
            text = "workdays " + " ".join(command)
            if text not in rendered["workdays.1"]:
                raise Failure(f"workdays.1 does not describe {text}")

    def completion(self):
        """What bash offers after the words typed so far, with bash-completion loaded and the
        installed completion sourced, the installed workdays first on PATH."""
        bash = need("bash")
        loader = "/usr/share/bash-completion/bash_completion"
        if not os.path.exists(loader):
            print("bash-completion is not installed here; skipped")
            sys.exit(SKIP)
        script = os.path.join(self.prefix, "share", "bash-completion", "completions", "workdays")
        env = dict(os.environ, PATH=os.path.join(self.prefix, "bin") + os.pathsep +
                   os.environ.get("PATH", ""))
        office = self.folder("completion-office")

        def offered(line, current=""):
            words = line.split(" ")
            code = (f"source {loader}; source {script}; COMP_WORDS=({' '.join(words)} '{current}'); "
                    f"COMP_CWORD={len(words)}; COMP_LINE='{line} {current}'; "
                    "COMP_POINT=${#COMP_LINE}; _workdays; printf '%s\\n' \"${COMPREPLY[@]}\"")
            return set(run([bash, "-c", code], cwd=office, env=env).stdout.split())

        def expect_offered(line, expected, current=""):
            missing = set(expected) - offered(line, current)
            if missing:
                raise Failure(f"after '{line} {current}' bash does not offer {sorted(missing)}")

        commands = self.workdays_commands()
        expect_offered("workdays", [c[0] for c in commands if len(c) == 1])
        expect_offered("workdays", ["--help", "--version"], current="--")
        expect_offered("workdays days-off", [c[1] for c in commands if len(c) == 2])
        expect_offered("workdays days-off generate", SHIPPED_RULES)
        expect_offered("workdays days-off generate us-federal --from 2026 --to 2026",
                       ["--csv", "--merge"], current="--")
        expect_offered("workdays days-off generate", ["us-federal"], current="us")
        if offered("workdays days-off generate", current="us") - {"us-federal"}:
            raise Failure("bash offers more than us-federal for 'us'")
        expect_offered("workdays calc", ["--json", "--batch", "--jobs"])
        expect_offered("workdays add", ["--roll", "--batch", "--json"], current="--")
        expect_offered("workdays add --batch --roll", ["modifiedfollowing", "preceding"])
        expect_offered("workdays days-off weekend Friday", ["Saturday"], current="Sat")
        expect_offered("workdays call", ["CalcWorkDayNum", "GetWorkDayDate", "WorkDayDiff"])
        expect_offered("workdays call --batch --jobs 2", ["CalcWorkDayNum"])
        if offered("workdays diff --batch --jobs") or offered("workdays call --batch --jobs"):
            raise Failure("bash offers words where the number of --jobs is typed")
        if offered("workdays days-off generate --from"):
            raise Failure("bash offers words where a year is typed")

    def desktop(self):
        app = self.cache("TRELLIUM_APP_ID")
        entry = os.path.join(self.prefix, "share", "applications", f"{app}.desktop")
        with open(entry) as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        expect_equal("the entry's type", keys.get("Type"), "Application")
        program = keys.get("Exec", "").split()[0]
        if not os.access(os.path.join(self.prefix, "bin", program), os.X_OK):
            raise Failure(f"Exec={program} is no installed program")
        # The windows' class is the program's name, and the entry's file name is not: the desktop
        # matches the windows to the entry by the class it names.
        expect_equal("the entry's StartupWMClass", keys.get("StartupWMClass"), program)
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
        # The AppStream description, which names the entry it launches.
        metainfo = os.path.join(self.prefix, "share", "metainfo", f"{app}.metainfo.xml")
        with open(metainfo) as f:
            if f"<launchable type=\"desktop-id\">{app}.desktop</launchable>" not in f.read():
                raise Failure(f"{metainfo} launches no {app}.desktop")
        run([need("appstreamcli"), "validate", "--no-net", "--pedantic", metainfo])

    def deb(self):
        for tool in ("cpack", "dpkg-deb", "dpkg", "dpkg-shlibdeps"):
            need(tool)
        out = os.path.join(self.work, "deb")
        shutil.rmtree(out, ignore_errors=True)
        started = time.monotonic()
        run(["cpack", "-G", "DEB", "--config", os.path.join(self.build, "CPackConfig.cmake"),
             "-B", out], timeout=600)
        print(f"cpack -G DEB took {time.monotonic() - started:.1f} s")
        version = self.version()
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        expected_packages = self.expected_packages()
        debs = {}
        for name in os.listdir(out):
            if name.endswith(".deb"):
                debs[name.split("_")[0]] = os.path.join(out, name)
        expect_equal("the packages", sorted(debs), sorted(set(expected_packages.values())))

        root = os.path.join(out, "root")
        for package, deb in sorted(debs.items()):
            def field(name):
                return run(["dpkg-deb", "--field", deb, name]).stdout.strip()

            print(run(["dpkg-deb", "--info", deb]).stdout)
            expect_equal(f"{package}: Version", field("Version"), version)
            expect_equal(f"{package}: Architecture", field("Architecture"), arch)
            for name in ("Maintainer", "Homepage", "Section", "Description"):
                if not field(name):
                    raise Failure(f"{package} has no {name}")
            expected = {os.path.join("usr", name) for name, owner in expected_packages.items()
                        if owner == package}
            packed = self.packed_files(deb)
            if packed != expected:
                raise Failure(f"missing from {package}: {sorted(expected - packed)}\n"
                              f"not expected: {sorted(packed - expected)}")
            run(["dpkg-deb", "--extract", deb, root])
            depends = {re.split(r"[ (]", item.strip())[0]
                       for item in field("Depends").split(",") if item.strip()}
            self.check_depends(package, depends, packed, root)
            if package == DEV_PACKAGE:
                if f"{RUNTIME_PACKAGE} (= {version})" not in field("Depends"):
                    raise Failure(f"{package} does not depend on {RUNTIME_PACKAGE} {version}")
            elif package == POSTGRESQL_PACKAGE:
                if f"{RUNTIME_PACKAGE} (= {version})" not in field("Depends"):
                    raise Failure(f"{package} does not depend on {RUNTIME_PACKAGE} {version}")
            else:
                # The forms are laid out in the metrics of Liberation Sans.
                if "fonts-liberation" not in depends:
                    raise Failure(f"{package} does not depend on fonts-liberation")
            # The changelog's latest entry is this version.
            with gzip.open(os.path.join(root, "usr", "share", "doc", package, "changelog.gz"),
                           "rt") as f:
                expect_equal(f"{package}: the changelog's latest version",
                             re.match(r"trellium \(([^)]+)\)", f.readline()).group(1), version)
        self.lintian(sorted(debs.values()))

        office = self.folder("deb-office", prefix=os.path.join(root, "usr"))
        expect_equal("the packed workdays",
                     run([os.path.join(root, "usr", "bin", "workdays"), "diff", "5/1/1995",
                          "5/31/1995"], cwd=office).stdout, EXPECTED_DIFF)

    @staticmethod
    def packed_files(deb):
        packed = set()
        for line in run(["dpkg-deb", "--contents", deb]).stdout.splitlines():
            columns = line.split()
            if columns[1] != "root/root":
                raise Failure(f"not owned by root: {line}")
            if columns[0].startswith("-"):
                packed.add(os.path.normpath(columns[-1]))
        return packed

    def check_depends(self, package, depends, packed, root):
        """Depends names the package of every library that a packed file needs, but those that
        the package itself holds."""
        needed = {}
        for name in sorted(packed):
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                if f.read(4) != b"\x7fELF":
                    continue
            for library in re.findall(r"\(NEEDED\).*\[(.+)\]", run(["readelf", "-d", path]).stdout):
                needed.setdefault(library, name)
        for library, user in sorted(needed.items()):
            holder = self.package_of(library)
            if holder not in depends:
                raise Failure(f"{package}: {user} needs {library} from {holder}, which Depends "
                              f"lacks: {sorted(depends)}")

    @staticmethod
    def lintian(debs):
        """lintian finds no error in the packages; the warnings it gives are shown."""
        lintian = need("lintian")
        command = [lintian, "--no-cfg", "--fail-on", "error", "--display-level", ">=warning"]
        if os.geteuid() == 0:
            command.append("--allow-root")
        result = subprocess.run([*command, *debs], capture_output=True, text=True, timeout=600)
        print("lintian:\n" + (result.stdout + result.stderr or "nothing to say\n"))
        if result.returncode != 0:
            raise Failure(f"lintian finds errors (exit status {result.returncode}):\n"
                          f"{result.stdout}{result.stderr}")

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
    args = parser.parse_args()
    try:
        getattr(Checks(args), args.command)()
    except Failure as failure:
        print(failure, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
