#!/usr/bin/python3
"""The calendar driven as GUI automation drives it: dogtail's tree API finds the controls by
role and name and works them by their accessible actions alone, with no key or pointer.

    dogtail_test.py PROGRAM

Runs inside scripts/with-xvfb --wm and scripts/with-reader-bus. Chooses March 2030 through the
lists' entries, then July from the open Month list, reads the grid each time, and answers the Exit
question No, then Yes. Closes with "dogtail: N passed, N failed".
"""

import datetime
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reader_test import expected_cells  # noqa: E402

from dogtail import config  # noqa: E402

# A search that finds nothing gives up after some 5 s instead of dogtail's default 20 tries.
config.searchCutoffCount = 10
config.searchBackoffDuration = 0.5
config.actionDelay = 0.2
config.logDebugToFile = False
config.logDebugToStdOut = False

from dogtail.tree import SearchError, root  # noqa: E402

# What a change must take, at most, to reach the tree.
PROMPT = 3.0
passed = []
failed = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    (passed if condition else failed).append(message)
    return condition


def eventually(predicate, limit=PROMPT):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


def application(pid, limit=30):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        for app in root.applications():
            if app.get_process_id() == pid:
                return app
        time.sleep(0.5)
    raise SearchError(f"no application of process {pid} on the accessibility bus")


def grid_shows(grid, year, month):
    expected = expected_cells(year, month)
    table = grid.queryTable()

    def right():
        return all(table.getAccessibleAt(row, col).name == name
                   for (row, col), name in expected.items())
    return eventually(right)


def choose(combo, name):
    entry = combo.child(name=name, roleName="list item")
    entry.doActionNamed("Press")


def drive(program):
    process = subprocess.Popen([program], env=dict(os.environ, TZ="UTC"))
    try:
        app = application(process.pid)
        frame = app.child(roleName="frame")
        month = frame.child(name="Month", roleName="combo box")
        year = frame.child(name="Year", roleName="combo box")
        grid = frame.child(name="Days of the month", roleName="table")
        check(True, "dogtail finds both lists and the grid by role and name")
        # One month and year by name: which dates the entries reach, the first year's among
        # them, is reader_test's.
        choose(month, "March")
        choose(year, "2030")
        check(grid_shows(grid, 2030, 3), "chosen by entries' actions, the grid reads March 2030")
        month.doActionNamed("ShowMenu")
        choose(month, "July")
        shut = eventually(lambda: not any(entry.showing for entry in month.children[0].children))
        check(shut and grid_shows(grid, 2030, 7),
              "from the open Month list, July: the list shuts and the grid reads July 2030")
        for answer in ("No", "Yes"):
            frame.child(name="Exit", roleName="menu item").doActionNamed("Press")
            question = app.child(name="Quitting Calendar")
            check("Sure, you wanna Quit" in [label.name for label in
                                              question.findChildren(lambda n: n.name)],
                  f"Exit asks \"Sure, you wanna Quit\" (before {answer})")
            # "push button" on Debian 12's AT-SPI, "button" on Debian 13's.
            question.findChild(lambda n, answer=answer: n.name == answer and
                               n.roleName in ("push button", "button")).doActionNamed("Press")
            if answer == "No":
                check(eventually(lambda: process.poll() is None and
                                 not app.findChildren(lambda n: n.name == "Quitting Calendar",
                                                      recursive=False)),
                      "answered No, the question closes and the program goes on")
        try:
            status = process.wait(10)
        except subprocess.TimeoutExpired:
            status = "still running"
        check(status == 0, f"answered Yes, the program ends with status 0 ({status})")
    except (SearchError, AttributeError, RuntimeError) as error:
        check(False, f"dogtail: {error}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    if len(sys.argv) != 2:
        print("usage: dogtail_test.py PROGRAM", file=sys.stderr)
        return 2
    drive(sys.argv[1])
    print(f"dogtail: {len(passed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
