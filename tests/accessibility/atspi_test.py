"""The program's windows as a screen reader meets them, over AT-SPI.

Runs trellium on a virtual display under openbox, inside the D-Bus session that run_atspi_test
starts, and reads its objects through pyatspi: every field, result, button, list, box to tick and
calendar of the four forms has a name (and the inputs their help as description), a calculation is made
through the objects' own actions and its results and status line reach the reader, a start in a
folder without DAYS-OFF.DB says so on the status line, and a start elsewhere after --folder D
calculates from D's table. Settings live in a folder of the test's own, never the user's.
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TRELLIUM = sys.argv[1]
# Long enough for a slow machine; every wait ends as soon as what it waits for is there.
PATIENCE = 30.0

failures = []
passed = 0


def check(condition, what):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(what)
        print("FAILED:", what, flush=True)


def pump():
    """Lets pyatspi deliver the events that have come."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(find, what):
    """Asks find until it gives something, for a while; None when it never does."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        pump()
        found = find()
        if found:
            return found
        time.sleep(0.1)
    print("gave up waiting for", what, flush=True)
    return None


def start_display():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb gave no display")
        number += chunk
    os.close(read_end)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
    # A window mapped while the window manager is still starting can be left unmapped, and then
    # never takes the keyboard: the program starts once the manager says on the root window that
    # it runs.
    if shutil.which("xprop"):
        wait_for(lambda: b"window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True).stdout,
            "the window manager")
    return [window_manager, xvfb]


def enable_accessibility():
    """Says on the accessibility bus that a screen reader listens, as Orca does."""
    subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
         "string:ScreenReaderEnabled", "variant:boolean:true"],
        check=True, stdout=subprocess.DEVNULL)


def write_table(folder, rows):
    with sqlite3.connect(os.path.join(folder, "DAYS-OFF.DB")) as db:
        db.execute('CREATE TABLE "DAYS-OFF" ("Day-Off Date" TEXT, "Description" TEXT)')
        db.executemany('INSERT INTO "DAYS-OFF" VALUES (?, ?)', rows)


class Program:
    """trellium running in a folder, and its application object over AT-SPI."""

    def __init__(self, folder, settings, *arguments):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=settings)
        self.process = subprocess.Popen([TRELLIUM, *arguments], cwd=folder, env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.app = wait_for(self._find, "the program on the accessibility bus")
        # The window's objects come as it is shown.
        wait_for(lambda: self.app and self.objects(), "the window's objects")

    def _find(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                pass
        return None

    def objects(self, node=None):
        node = node or self.app
        found = []
        if node is None:
            return found
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                found.append(child)
                found.extend(self.objects(child))
        return found

    def by_role(self, *roles):
        return [o for o in self.objects() if o.getRoleName() in roles]

    def named(self, role, name):
        for o in self.by_role(role):
            if o.name == name:
                return o
        return None

    def status_line(self):
        for bar in self.by_role("status bar"):
            texts = [bar.getChildAtIndex(i).name for i in range(bar.childCount)]
            return texts
        return []

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def type_into(field, words):
    field.queryEditableText().setTextContents(words)


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


# The fields and buttons a screen reader must find named, form by form.
EXPECTED = {
    "calculation": {
        "text": ["Date [Example: 5/7/1989]", "Work-Day No. [Range: 1 - 23]",
                 "This work-day number", "The work-day number of the Previous work day",
                 "Total number of work days in this month",
                 "Total number of work days in the previous month", "This work day's date",
                 "Previous work day's date", "The date of the same work day in the previous month",
                 "The date of the same work day in the same month of the previous year"],
        "push button": ["Calculate", "Done"],
    },
    "difference": {
        "text": ["From", "To", "Count of Elapsed Work Days"],
        "push button": ["Calculate", "Done"],
    },
    "offset": {
        "text": ["Start date", "Number of work days", "Due date"],
        "push button": ["Calculate", "Done"],
    },
    "days-off": {
        "text": ["Month [Example: 5/1995]", "Date", "Description"],
        "push button": ["Previous", "Next", "Add", "Change", "Delete", "Undo", "Redo", "Import",
                        "Export", "New from Rules", "Save", "Done"],
        "table": ["Rows of the Days-Off Table"],
        "check box": [day + " of the weekend" for day in
                      ("Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
                       "Sunday")],
    },
}

# The help that describes each entry of the offset form, as the status line shows it on hover.
OFFSET_HELP = {
    "Start date": "Enter the date to count from.  Format: 5/8/1995.",
    "Number of work days": "Enter work days: 10 after the start date, -10 before it.  Range: "
                           "-99999 - 99999.",
    "Due date": "The date that many work days on, with its weekday.",
}


def every_object_is_named(work, settings):
    for form, roles in EXPECTED.items():
        program = Program(work, settings, form)
        try:
            for role, names in roles.items():
                found = program.by_role(role)
                check(sorted(o.name for o in found) == sorted(names),
                      f"{form}: the {role} objects are named {names}, "
                      f"not {[o.name for o in found]}")
            if form == "days-off":
                check(any(o.name == "Month Calendar" for o in program.objects()),
                      "days-off: the calendar is named Month Calendar")
            if form == "calculation":
                date = program.named("text", "Date [Example: 5/7/1989]")
                check(date is not None and date.description ==
                      "Enter Date.  Format: 5/8/1995.  Range:  1/1/1900 - 12/31/2099.",
                      "calculation: the date field is described by its help")
                calculate = program.named("push button", "Calculate")
                check(calculate is not None and calculate.description ==
                      "Calculate and display the Work-Day number of the given date.",
                      "calculation: Calculate is described by its help")
            if form == "difference":
                start = program.named("text", "From")
                check(start is not None and start.description == "Enter start date.",
                      "difference: the start date is described by its help")
            if form == "offset":
                for name, help in OFFSET_HELP.items():
                    field = program.named("text", name)
                    check(field is not None and field.description == help,
                          f"offset: {name} is described by its help "
                          f"({field.description if field else None})")
                # Over AT-SPI a list is named by the line it shows, and labelled by its label.
                lists = program.by_role("combo box")
                check(len(lists) == 1 and lists[0].name ==
                      "workday: the start itself is not counted (WORKDAY)",
                      f"offset: the list of roll rules shows workday ({[o.name for o in lists]})")
                labels = [relation.getTarget(0).name
                          for relation in (lists[0].getRelationSet() if lists else [])
                          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
                check(labels == ["Roll rule"],
                      f"offset: the list of roll rules is labelled Roll rule ({labels})")
                check(bool(lists) and lists[0].description ==
                      "Choose what a start that is a day off becomes before the count.",
                      "offset: the list of roll rules is described by its help")
            if form == "days-off":
                saturday = program.named("check box", "Saturday of the weekend")
                check(saturday is not None and
                      saturday.getState().contains(pyatspi.STATE_CHECKED) and
                      "never a work day" in saturday.description,
                      "days-off: Saturday is ticked, of the weekend, and described")
                friday = program.named("check box", "Friday of the weekend")
                check(friday is not None and
                      not friday.getState().contains(pyatspi.STATE_CHECKED),
                      "days-off: Friday is not ticked")
        finally:
            program.stop()


def a_calculation_reaches_the_reader(work, settings):
    heard = []

    def listen(event):
        try:
            heard.append((event.type, event.source.name, event.source.getRoleName()))
        except Exception:
            pass

    kinds = ["object:text-changed", "object:property-change:accessible-name"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(listen, kind)
    program = Program(work, settings, "calculation")
    try:
        date = program.named("text", "Date [Example: 5/7/1989]")
        calculate = program.named("push button", "Calculate")
        check(date is not None and calculate is not None, "calculation: the date and Calculate")
        if date is None or calculate is None:
            return
        type_into(date, "7/3/1995")
        heard.clear()
        press(calculate)
        # The first result's label changes with the calculation, and its name with it.
        result = wait_for(lambda: program.named("text", "This date work-day number"),
                          "the first result named after its new label")
        check(result is not None and text_of(result) == "1",
              "calculation: 7/3/1995 is work day 1, read from the first result")
        previous = program.named("text", "Previous work day's date")
        check(previous is not None and text_of(previous) == "6/30/1995",
              "calculation: the previous work day's date is read")
        wait_for(lambda: any(r == "text" and k.startswith("object:text-changed")
                             for k, _, r in heard), "a result's change")
        check(any(r == "text" and k.startswith("object:text-changed") for k, _, r in heard),
              "calculation: a result's new text reaches the reader as it changes")
        check(any(n == "Calculating.  Please wait ..." for _, n, _ in heard),
              f"calculation: the status line's change reaches the reader ({heard[:6]})")
    finally:
        program.stop()
        for kind in kinds:
            pyatspi.Registry.deregisterEventListener(listen, kind)


def a_due_date_reaches_the_reader(work, settings):
    program = Program(work, settings, "offset")
    try:
        start = program.named("text", "Start date")
        number = program.named("text", "Number of work days")
        calculate = program.named("push button", "Calculate")
        check(start is not None and number is not None and calculate is not None,
              "offset: the entries and Calculate")
        if start is None or number is None or calculate is None:
            return
        type_into(start, "7/4/1995")
        type_into(number, "1")
        press(calculate)
        due = program.named("text", "Due date")
        answer = wait_for(lambda: due is not None and text_of(due), "the due date")
        check(answer == "Wednesday 7/5/1995",
              f"offset: 1 work day after 7/4/1995 is read as Wednesday 7/5/1995 ({answer})")
        note = wait_for(lambda: [o for o in program.by_role("label")
                                 if o.name.startswith("Tuesday 7/4/1995 is a day off")],
                        "the note")
        check(bool(note), "offset: the note on a start that is a day off reaches the reader")
    finally:
        program.stop()


def a_folder_without_a_table_says_so(settings):
    empty = tempfile.mkdtemp(prefix="no-table-")
    program = Program(empty, settings, "calculation")
    try:
        said = wait_for(lambda: [t for t in program.status_line() if "DAYS-OFF.DB" in t],
                        "the status line")
        check(said == ["No DAYS-OFF.DB here: make one in Forms > Days-Off Table with New from "
                       "Rules... or Import..."],
              f"a start without a table says so on the status line ({program.status_line()})")
    finally:
        program.stop()


def the_folder_chosen_last_is_used_where_there_is_no_table(root):
    settings = os.path.join(root, "settings-folder")
    chosen = os.path.join(root, "chosen")
    elsewhere = os.path.join(root, "elsewhere")
    os.makedirs(chosen)
    os.makedirs(elsewhere)
    write_table(chosen, [("1995-07-03", "Chosen Folder Day")])
    first = Program(elsewhere, settings, "--folder", chosen)
    first.stop()
    program = Program(elsewhere, settings, "calculation")
    try:
        check(any(t.endswith("/chosen") for t in program.status_line()),
              f"the status line shows the folder chosen last ({program.status_line()})")
        date = program.named("text", "Date [Example: 5/7/1989]")
        type_into(date, "7/3/1995")
        press(program.named("push button", "Calculate"))
        result = wait_for(lambda: program.named("text", "This date work-day number"),
                          "the first result")
        check(result is not None and text_of(result) == "Chosen Folder Day",
              "a start elsewhere without a table calculates from the folder chosen last")
    finally:
        program.stop()


def main():
    helpers = start_display()
    try:
        enable_accessibility()
        root = tempfile.mkdtemp(prefix="trellium-atspi-")
        work = os.path.join(root, "work")
        os.makedirs(work)
        write_table(work, [("1995-05-29", "Memorial Day"), ("1995-07-04", "Independence Day")])
        settings = os.path.join(root, "settings")
        every_object_is_named(work, settings)
        a_calculation_reaches_the_reader(work, settings)
        a_due_date_reaches_the_reader(work, settings)
        a_folder_without_a_table_says_so(os.path.join(root, "settings-empty"))
        the_folder_chosen_last_is_used_where_there_is_no_table(root)
    finally:
        for helper in helpers:
            helper.terminate()
            helper.wait()
    print(f"{passed} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
