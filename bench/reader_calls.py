#!/usr/bin/python3
"""Asks a program's window what screen readers ask, call after call, and prints how much the
program's resident memory grew: for scripts/bench-reader.

    reader_calls.py PID CALLS

Finds the application of that process on the accessibility bus and goes round its tree: every
object's name, role, states and children (a tree walk), and for a table its cells, their column
headers and extents, for text its characters, for an action its names. Nothing is chosen or
pressed, so the window stays as it was. Qt's bridge keeps no cache a client could use, and the
client's own is cleared each round, so every call reaches the program. Prints one line:

    calls RSS_KIB_AFTER_WARM_UP RSS_KIB_AT_THE_END
"""

import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from reader import find_app  # noqa: E402

# The per-interface calls are the ones every reader makes, deprecated or not.
warnings.filterwarnings("ignore", category=DeprecationWarning)

WARM_UP = 10_000  # calls before the first reading: caches and pools filled


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise SystemExit(f"reader_calls.py: no VmRSS for process {pid}")




class Caller:
    """Counts every call into the program; an error answer is an answer."""

    def __init__(self):
        self.calls = 0

    def ask(self, question, *arguments):
        self.calls += 1
        try:
            return question(*arguments)
        except GLib.Error:
            return None


def ask_table(caller, table):
    rows = caller.ask(Atspi.Table.get_n_rows, table) or 0
    cols = caller.ask(Atspi.Table.get_n_columns, table) or 0
    for row in range(rows):
        for col in range(cols):
            cell = caller.ask(Atspi.Table.get_accessible_at, table, row, col)
            if cell is None:
                continue
            caller.ask(Atspi.Accessible.get_name, cell)
            caller.ask(Atspi.Accessible.get_state_set, cell)
            caller.ask(Atspi.Accessible.get_index_in_parent, cell)
            caller.ask(Atspi.Table.get_row_column_extents_at_index, table, row * cols + col)
            caller.ask(Atspi.TableCell.get_column_header_cells, cell)
        caller.ask(Atspi.Table.get_row_header, table, row)
    # A reader's mouse review asks what lies under the pointer, across the table.
    box = caller.ask(Atspi.Component.get_extents, table, Atspi.CoordType.SCREEN)
    if box is not None:
        for step in range(8):
            caller.ask(Atspi.Component.get_accessible_at_point, table,
                       box.x + box.width * step // 8, box.y + box.height * step // 8,
                       Atspi.CoordType.SCREEN)
    for col in range(cols):
        caller.ask(Atspi.Table.get_column_header, table, col)
        caller.ask(Atspi.Table.get_column_description, table, col)


def walk(caller, accessible, depth=0):
    """One reader's round over this object and what lies below it."""
    if accessible is None or depth > 12:
        return
    caller.ask(Atspi.Accessible.get_name, accessible)
    caller.ask(Atspi.Accessible.get_role, accessible)
    caller.ask(Atspi.Accessible.get_state_set, accessible)
    caller.ask(Atspi.Accessible.get_description, accessible)
    caller.ask(Atspi.Accessible.get_relation_set, accessible)
    caller.ask(Atspi.Accessible.get_attributes, accessible)
    caller.ask(Atspi.Accessible.get_index_in_parent, accessible)
    interfaces = caller.ask(Atspi.Accessible.get_interfaces, accessible) or []
    if "Text" in interfaces:
        count = caller.ask(Atspi.Text.get_character_count, accessible) or 0
        caller.ask(Atspi.Text.get_text, accessible, 0, count)
        caller.ask(Atspi.Text.get_caret_offset, accessible)
    if "Action" in interfaces:
        for index in range(caller.ask(Atspi.Action.get_n_actions, accessible) or 0):
            caller.ask(Atspi.Action.get_action_name, accessible, index)
    if "Component" in interfaces:
        caller.ask(Atspi.Component.get_extents, accessible, Atspi.CoordType.SCREEN)
    if "Table" in interfaces:
        ask_table(caller, accessible)
        return  # its children are the cells just asked about
    for index in range(caller.ask(Atspi.Accessible.get_child_count, accessible) or 0):
        walk(caller, caller.ask(Atspi.Accessible.get_child_at_index, accessible, index),
             depth + 1)


def main():
    if len(sys.argv) != 3:
        print("usage: reader_calls.py PID CALLS", file=sys.stderr)
        return 2
    pid, calls = int(sys.argv[1]), int(sys.argv[2])
    Atspi.set_timeout(3000, -1)
    app = find_app(pid, "reader_calls.py")
    caller = Caller()
    before = None
    while caller.calls < WARM_UP + calls:
        if before is None and caller.calls >= WARM_UP:
            before = rss_kib(pid)
            counted_from = caller.calls
        app.clear_cache()
        walk(caller, app)
    print(f"{caller.calls - counted_from} {before} {rss_kib(pid)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
