#!/usr/bin/python3
"""A hostile AT-SPI client: calls every method of every interface of every object a program's
window offers, with ordinary and hostile arguments, on live objects and on stale ones kept from
before a change, with real key presses between, and prints the program's memory as it goes:
for scripts/bench-hostile.

    hostile_calls.py PID CALLS [--seed N] [--every N] [--limit SECONDS] [--inside]

Seeded: the same seed makes the same calls in the same order on the same window. Every --every
calls (1,000) it prints one line

    CALLS VMRSS_KIB RSSANON_KIB

read from /proc/PID/status, the first before any call. Walks of the whole tree, every 2,500
calls and first of all, count as calls. It stops after
CALLS calls or --limit seconds, whichever comes first, and exits non-zero if the program went
away. The program is never ended on purpose: no action on a button named Yes, and no key that
chooses in a menu or presses a button (Return, space, letters).
"""

import argparse
import math
import random
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from reader import find_app  # noqa: E402

# The per-interface functions take any object, offered interface or not: that is the point.
warnings.filterwarnings("ignore", category=DeprecationWarning)

CALL_TIMEOUT_MS = 2000
POOL_LIMIT = 3000  # objects kept, live and stale; past it a random one is forgotten
WALK_EVERY = 2500  # calls between two full walks of the tree (which count as calls)
KEY_EVERY = 40  # calls between two key presses, on average
WALK_DEPTH = 14
# The question the Exit entry asks is answered by keys (Escape: no), never by its Yes.
ENDS_THE_PROGRAM = {"Yes"}
# Keys that change months, years and the focus, and open and close lists, menus and dialogs;
# none of them chooses a menu entry.
KEYS = ["Down", "Up", "Left", "Right", "Page_Down", "Page_Up", "Home", "End", "Tab",
        "shift+Tab", "alt+Down", "Escape", "Escape", "F10", "alt+o", "ctrl+Page_Down",
        "ctrl+Page_Up"]
# Qt 6.4's bridge reads the table of an object that has none for Table.GetRowHeader and dies.
CRASH_QT_WITHOUT_THE_INTERFACE = {"Table"}
# Qt 6.4's own widgets (QCalendarWidget's table and year field) die, now and then, of a cell
# outside the table (Table.IsSelected, GetRowExtentAt, GetRowColumnExtentsAtIndex) or an offset
# outside the text (EditableText.DeleteText): with --inside, the numbers these take stay small.
INSIDE = {"Table", "Text", "EditableText"}
# libatspi 2.46 aborts the client on these when the object has not the interface,
CRASH_LIBATSPI_WITHOUT_THE_INTERFACE = {"set_current_value"}
# and on these whenever Qt's bridge answers them with an error: never called.
CRASH_LIBATSPI = {"set_extents", "set_position", "set_size"}
KEY_SETTLE = 0.05  # seconds after a key for the program to act on it

COORD_TYPES = [Atspi.CoordType.SCREEN, Atspi.CoordType.WINDOW, Atspi.CoordType.PARENT]
SCROLL_TYPES = list(Atspi.ScrollType.__enum_values__.values())
GRANULARITIES = list(Atspi.TextGranularity.__enum_values__.values())
BOUNDARIES = list(Atspi.TextBoundaryType.__enum_values__.values())
CLIP_TYPES = list(Atspi.TextClipType.__enum_values__.values())
INT_MAX, INT_MIN = 2**31 - 1, -(2**31)


class Arguments:
    """Ordinary and hostile values of each kind, drawn from one seeded generator."""

    def __init__(self, rng):
        self.rng = rng

    def index(self):
        ordinary = self.rng.randrange(0, 8)
        return self.rng.choice([ordinary, ordinary, self.rng.randrange(0, 260), -1, -2,
                                INT_MAX, INT_MIN, 1 << 20, 49, 200])

    def coordinate(self):
        on_screen = self.rng.randrange(0, 1024)
        return self.rng.choice([on_screen, on_screen, on_screen, -1, -100_000, INT_MAX, INT_MIN])

    def size(self):
        return self.rng.choice([self.rng.randrange(0, 600), 0, -1, INT_MAX])

    def value(self):
        return self.rng.choice([0.0, 1.0, -1.0, 2026.0, 1e308, -1e308, math.nan, math.inf,
                                self.rng.uniform(-5000, 5000)])

    def text(self):
        return self.rng.choice(["", "1", "2027", "Novemeber", "\u00e9\u4e2d", "x" * 300])

    def name(self):
        return self.rng.choice(["", "weight", "fg-color", "invisible", "x" * 300])

    def make(self, kind):
        return {
            "i": self.index, "x": self.coordinate, "w": self.size, "v": self.value,
            "s": self.text, "n": self.name, "b": lambda: self.rng.random() < 0.5,
            "t": lambda: self.rng.choice(COORD_TYPES),
            "k": lambda: self.rng.choice(SCROLL_TYPES),
            "g": lambda: self.rng.choice(GRANULARITIES),
            "y": lambda: self.rng.choice(BOUNDARIES),
            "c": lambda: self.rng.choice(CLIP_TYPES),
        }[kind]()


# Every method of every interface, with the kinds of its arguments after the object.
METHODS = {
    "Accessible": [
        ("get_name", ""), ("get_description", ""), ("get_role", ""), ("get_role_name", ""),
        ("get_localized_role_name", ""), ("get_state_set", ""), ("get_relation_set", ""),
        ("get_attributes", ""), ("get_attributes_as_array", ""), ("get_index_in_parent", ""),
        ("get_child_count", ""), ("get_child_at_index", "i"), ("get_parent", ""),
        ("get_interfaces", ""), ("get_toolkit_name", ""), ("get_toolkit_version", ""),
        ("get_atspi_version", ""), ("get_locale", ""), ("get_accessible_id", ""),
        ("get_help_text", ""), ("get_application", "")],
    "Action": [
        ("get_n_actions", ""), ("get_action_name", "i"), ("get_action_description", "i"),
        ("get_localized_name", "i"), ("get_key_binding", "i"), ("do_action", "i")],
    "Component": [
        ("contains", "xxt"), ("get_accessible_at_point", "xxt"), ("get_extents", "t"),
        ("get_position", "t"), ("get_size", ""), ("get_layer", ""), ("get_mdi_z_order", ""),
        ("grab_focus", ""), ("get_alpha", ""), ("set_extents", "xxwwt"),
        ("set_position", "xxt"), ("set_size", "ww"), ("scroll_to", "k"),
        ("scroll_to_point", "txx")],
    "Selection": [
        ("get_n_selected_children", ""), ("get_selected_child", "i"), ("select_child", "i"),
        ("deselect_selected_child", "i"), ("deselect_child", "i"), ("is_child_selected", "i"),
        ("select_all", ""), ("clear_selection", "")],
    "Table": [
        ("get_caption", ""), ("get_summary", ""), ("get_n_rows", ""), ("get_n_columns", ""),
        ("get_accessible_at", "ii"), ("get_index_at", "ii"), ("get_row_at_index", "i"),
        ("get_column_at_index", "i"), ("get_row_description", "i"),
        ("get_column_description", "i"), ("get_row_extent_at", "ii"),
        ("get_column_extent_at", "ii"), ("get_row_header", "i"), ("get_column_header", "i"),
        ("get_n_selected_rows", ""), ("get_selected_rows", ""), ("get_selected_columns", ""),
        ("get_n_selected_columns", ""), ("is_row_selected", "i"), ("is_column_selected", "i"),
        ("add_row_selection", "i"), ("add_column_selection", "i"),
        ("remove_row_selection", "i"), ("remove_column_selection", "i"),
        ("get_row_column_extents_at_index", "i"), ("is_selected", "ii")],
    "TableCell": [
        ("get_column_span", ""), ("get_column_header_cells", ""), ("get_row_span", ""),
        ("get_row_header_cells", ""), ("get_position", ""), ("get_row_column_span", ""),
        ("get_table", "")],
    "Text": [
        ("get_character_count", ""), ("get_text", "ii"), ("get_caret_offset", ""),
        ("set_caret_offset", "i"), ("get_text_attributes", "i"),
        ("get_text_attribute_value", "in"), ("get_attribute_run", "ib"),
        ("get_default_attributes", ""), ("get_string_at_offset", "ig"),
        ("get_text_at_offset", "iy"), ("get_text_before_offset", "iy"),
        ("get_text_after_offset", "iy"), ("get_character_at_offset", "i"),
        ("get_character_extents", "it"), ("get_offset_at_point", "xxt"),
        ("get_range_extents", "iit"), ("get_bounded_ranges", "xxwwtcc"),
        ("get_n_selections", ""), ("get_selection", "i"), ("add_selection", "ii"),
        ("remove_selection", "i"), ("set_selection", "iii"), ("scroll_substring_to", "iik"),
        ("scroll_substring_to_point", "iitxx")],
    "EditableText": [
        ("set_text_contents", "s"), ("insert_text", "isi"), ("copy_text", "ii"),
        ("cut_text", "ii"), ("delete_text", "ii"), ("paste_text", "i")],
    "Value": [
        ("get_minimum_value", ""), ("get_maximum_value", ""), ("get_current_value", ""),
        ("set_current_value", "v"), ("get_minimum_increment", ""), ("get_text", "")],
    "Image": [
        ("get_image_description", ""), ("get_image_extents", "t"),
        ("get_image_position", "t"), ("get_image_size", ""), ("get_image_locale", "")],
    "Hypertext": [("get_n_links", ""), ("get_link", "i"), ("get_link_index", "i")],
    "Document": [
        ("get_locale", ""), ("get_document_attribute_value", "n"),
        ("get_document_attributes", ""), ("get_page_count", ""),
        ("get_current_page_number", "")],
}
# Methods this libatspi lacks are left out rather than failing every time.
METHODS = {interface: [(name, kinds) for name, kinds in methods
                       if hasattr(getattr(Atspi, interface), name)]
           for interface, methods in METHODS.items()}


def status_kib(pid, *fields):
    found = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key = line.split(":")[0]
            if key in fields:
                found[key] = int(line.split()[1])
    return [found.get(field, 0) for field in fields]


def alive(pid):
    """False once the process has ended, reaped or not."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] not in ("Z", "X")
    except FileNotFoundError:
        return False




class ProgramGone(Exception):
    pass


class Known:
    """What the client has seen of an object: what it offered and what it was called."""

    def __init__(self, accessible):
        self.accessible = accessible
        self.interfaces = ["Accessible"]
        self.name = None


class Fuzzer:
    def __init__(self, pid, seed, every, inside=False, trace=False, watch=0):
        self.pid = pid
        self.every = every
        self.inside = inside
        self.trace = trace
        self.watch = watch
        self.rss = 0  # at the last call, for --watch
        self.target = None  # the object the hostile call asks, for --watch
        self.rng = random.Random(seed)
        self.arguments = Arguments(self.rng)
        self.calls = 0
        self.asked = None
        self.pool = []  # Known, live and stale alike, in the order found
        self.seen = {}  # id() of a proxy -> Known: libatspi keeps one proxy per path

    def call(self, function, *arguments):
        """One call into the program; an error answer is an answer."""
        self.calls += 1
        asked = f"{getattr(function, '__name__', function)}{tuple(arguments[1:])}"
        if self.trace:
            print(self.calls, asked, file=sys.stderr, flush=True)
        try:
            result = function(*arguments)
        except GLib.Error:
            result = None
            # A crash may show only at the next call.
            if not alive(self.pid):
                raise ProgramGone(f"{self.asked}, then {asked}")
        except (TypeError, ValueError, OverflowError):
            result = None
        self.asked = asked
        if self.watch:
            self.report_growth(asked)
        self.keep(result)
        if self.calls % self.every == 0:
            self.sample()
        return result

    def report_growth(self, asked):
        rss = status_kib(self.pid, "VmRSS")[0]
        if self.rss and rss - self.rss >= self.watch:
            print(f"call {self.calls}: {asked} of {self.target} grew VmRSS by "
                  f"{rss - self.rss} KiB", file=sys.stderr, flush=True)
        self.rss = rss

    def sample(self):
        print(self.calls, *status_kib(self.pid, "VmRSS", "RssAnon"), flush=True)

    def keep(self, result):
        """Objects handed back are kept, to be asked again later, live or stale."""
        if isinstance(result, list):
            for item in result:
                self.keep(item)
            return
        if not isinstance(result, Atspi.Accessible) or id(result) in self.seen:
            return
        known = Known(result)
        self.seen[id(result)] = known
        if len(self.pool) >= POOL_LIMIT:
            # Its proxy stays in seen, so that it is not taken for a new object later.
            self.pool.pop(self.rng.randrange(len(self.pool)))
        self.pool.append(known)

    def learn(self, known):
        known.interfaces = self.call(Atspi.Accessible.get_interfaces, known.accessible) or \
            known.interfaces
        known.name = self.call(Atspi.Accessible.get_name, known.accessible)

    def walk(self, accessible, depth=0):
        """Every object below this one: learns what each offers and what it is called."""
        if accessible is None or depth > WALK_DEPTH:
            return
        self.keep(accessible)
        self.learn(self.seen[id(accessible)])
        count = self.call(Atspi.Accessible.get_child_count, accessible) or 0
        for index in range(min(count, 400)):
            self.walk(self.call(Atspi.Accessible.get_child_at_index, accessible, index),
                      depth + 1)

    def press(self):
        key = self.rng.choice(KEYS)
        if self.trace:
            print("key", key, file=sys.stderr, flush=True)
        subprocess.run(["timeout", "10", "xdotool", "key", key], check=False)
        time.sleep(KEY_SETTLE)

    def hostile_call(self):
        known = self.rng.choice(self.pool)
        # Now and then an interface the object never offered, but for those whose calls Qt's
        # bridge answers with a crash on an object without them.
        if self.rng.random() < 0.1:
            interface = self.rng.choice(sorted(set(METHODS) - CRASH_QT_WITHOUT_THE_INTERFACE))
        else:
            interface = self.rng.choice(known.interfaces)
        if interface not in METHODS:
            interface = "Accessible"
        name, kinds = self.rng.choice(METHODS[interface])
        if name in CRASH_LIBATSPI or (interface not in known.interfaces and
                                      name in CRASH_LIBATSPI_WITHOUT_THE_INTERFACE):
            return
        arguments = [self.arguments.make(kind) for kind in kinds]
        if interface in INSIDE and self.inside:
            arguments = [self.rng.randrange(0, 7) if kind == "i" else argument
                         for kind, argument in zip(kinds, arguments)]
        if name == "do_action" and known.name in ENDS_THE_PROGRAM:
            return
        if self.trace:
            print("on", repr(known.name), known.interfaces, file=sys.stderr, flush=True)
        self.target = f"{known.name!r} ({', '.join(known.interfaces)})"
        self.call(getattr(getattr(Atspi, interface), name), known.accessible, *arguments)
        self.target = None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pid", type=int)
    parser.add_argument("calls", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--every", type=int, default=1000)
    parser.add_argument("--limit", type=float, default=1800.0)
    parser.add_argument("--inside", action="store_true",
                        help="small numbers only for Table, Text and EditableText calls")
    parser.add_argument("--watch", type=int, default=0, metavar="KIB",
                        help="name each call after which VmRSS grew by KIB or more")
    parser.add_argument("--trace", action="store_true", help="each call on standard error")
    options = parser.parse_args()

    Atspi.set_timeout(CALL_TIMEOUT_MS, -1)
    app = find_app(options.pid, "hostile_calls.py")
    # Nothing answered from the client's cache: every call reaches the program.
    app.set_cache_mask(Atspi.Cache.NONE)
    fuzzer = Fuzzer(options.pid, options.seed, options.every, options.inside,
                    options.trace, options.watch)
    started = time.monotonic()
    fuzzer.sample()
    next_walk = 0
    try:
        while fuzzer.calls < options.calls and time.monotonic() - started < options.limit:
            if fuzzer.calls >= next_walk:
                fuzzer.walk(app)
                next_walk = fuzzer.calls + WALK_EVERY
            if fuzzer.rng.randrange(KEY_EVERY) == 0:
                fuzzer.press()
            fuzzer.hostile_call()
    except (ProgramGone, FileNotFoundError) as gone:
        print(f"hostile_calls.py: the program went away at call {fuzzer.calls}: {gone}",
              file=sys.stderr)
        return 1
    if fuzzer.calls < options.calls:
        print(f"hostile_calls.py: {fuzzer.calls} calls in the {options.limit:.0f} s allowed",
              file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
