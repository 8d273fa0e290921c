#!/usr/bin/python3
"""The calendar as a screen reader meets it: a real AT-SPI client reads the window over the
accessibility bus while the program is driven with real key presses and AT-SPI actions.

    reader_test.py PROGRAM

Runs inside scripts/with-xvfb --wm and scripts/with-reader-bus. The program's clock is held at
noon UTC on 18 December 2026 (libfaketime), so every expected name and state is known here.
Reads what a reader reads: names, the value the way a reader takes it from a combo box, column
and row headers, states, and the events a reader listens to.
"""

import datetime
import os
import subprocess
import sys
import time

import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The per-interface getters are the ones that say when an object lacks the interface.
warnings.filterwarnings("ignore", category=DeprecationWarning)

TODAY = datetime.date(2026, 12, 18)
FAKED_CLOCK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts",
                           "with-faked-clock")
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "Novemeber", "December"]
DAY_NAMES = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"]
NOTICE = "\u00a9 2026 The Calendar's makers. MIT licence."
GRID_ROWS = 6

# What a reader must hear from one action comes within this; a change that is not in the
# reader's tree by then is late.
PROMPT = 2.0
# Quiet after an action before its events are counted: no more come after this.
SETTLE = 0.8
# A blocking call into the program (an action) must return within this.
CALL_LIMIT = 1.0

# The events Orca's default script listens to, as the benchmark's reader registers for them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
from reader import READER_EVENTS  # noqa: E402

from atspi_client import HEADER_ROWS, cell_of, find  # noqa: E402

failures = []
passes = []


class Timeout(Exception):
    pass


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    (passes if condition else failures).append(message)
    return condition


def summary():
    """The closing line, one a CI summary counts: "reader: N passed, N failed"."""
    print(f"reader: {len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


def pump(seconds):
    """Delivers the reader's events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.005)


def wait_for(predicate, what, limit=10.0):
    """Delivers events until predicate() is true; says what it waited for when it gives up."""
    start = time.monotonic()
    context = GLib.MainContext.default()
    while True:
        result = predicate()
        if result:
            return result, time.monotonic() - start
        if time.monotonic() - start > limit:
            raise Timeout(f"gave up after {limit:.0f} s waiting for {what}")
        if not context.iteration(False):
            time.sleep(0.01)


def spoken(date):
    return f"{date:%A} {date.day} {date:%B} {date.year}"


def expected_cells(year, month):
    """The name of every day cell by (row, column), rows counted below the header row."""
    first = datetime.date(year, month, 1)
    lead = (first.weekday() + 1) % 7  # Sunday first
    cells = {}
    for row in range(GRID_ROWS):
        for col in range(7):
            day = row * 7 + col - lead + 1
            try:
                date = datetime.date(year, month, day) if day >= 1 else None
            except ValueError:
                date = None
            cells[(row + HEADER_ROWS, col)] = spoken(date) if date else ""
    return cells


def states(accessible):
    return accessible.get_state_set()


def has(accessible, state):
    return states(accessible).contains(state)


def displayed_text(accessible):
    # Atspi.Text.get_text, not the object's own get_text(), which PyGObject 3.50 no longer
    # resolves to the Text interface's.
    text = accessible.get_text_iface()
    return Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text)) if text else ""


def selected_children(accessible):
    selection = accessible.get_selection_iface()
    if not selection:
        return []
    count = selection.get_n_selected_children()
    return [selection.get_selected_child(index) for index in range(count)]


def entries_of(combo):
    """The list of a combo box's entries: its one child, as Qt's and GTK's combo boxes have."""
    return combo.get_child_at_index(0) if combo.get_child_count() == 1 else None


def shown_entry(combo):
    """The entry a reader takes as the one a combo box shows: the one selected child of the box
    or of its list where they offer a selection; without one, the selected entry that has the
    focus, which is the one Orca speaks as the box's entry then."""
    entries = entries_of(combo)
    selected = selected_children(combo) or (selected_children(entries) if entries else [])
    if len(selected) == 1:
        return selected[0]
    if entries is None or combo.get_selection_iface() is not None:
        return None
    focused = [entries.get_child_at_index(index) for index in range(entries.get_child_count())]
    focused = [entry for entry in focused
               if has(entry, Atspi.StateType.SELECTED) and has(entry, Atspi.StateType.FOCUSED)]
    return focused[0] if len(focused) == 1 else None


def combo_value(combo):
    """A combo box's value as a reader takes it: the name of its shown entry."""
    entry = shown_entry(combo)
    return (entry.get_name() or displayed_text(entry)) if entry else ""


def position_of(entry):
    """An entry's place as a reader says it: "12 of 12"."""
    return f"{entry.get_index_in_parent() + 1} of {entry.get_parent().get_child_count()}"


class Reader:
    """Listens to the events a screen reader listens to and keeps them."""

    def __init__(self):
        self.events = []
        self.stamps = []  # when each event arrived
        self.listener = Atspi.EventListener.new(self.on_event)
        for event_type in READER_EVENTS:
            self.listener.register(event_type)

    def on_event(self, event):
        self.events.append((event.type, event.source, event.detail1, event.any_data))
        self.stamps.append(time.monotonic())

    def since(self, mark, kinds=None):
        return [e for e in self.events[mark:] if kinds is None or e[0] in kinds]

    def focus_gains(self, mark):
        return [e for e in self.events[mark:]
                if e[0] == "focus:" or (e[0] == "object:state-changed:focused" and e[2] == 1)]

    def focus_events(self, mark):
        return [e for e in self.events[mark:] if e[0] == "focus:"]


def describe(accessible):
    try:
        return f"{accessible.get_role_name()} '{accessible.get_name()}'"
    except GLib.Error:
        return "a gone object"


def is_within(accessible, ancestor):
    for _ in range(10):
        if accessible is None:
            return False
        if accessible == ancestor:
            return True
        accessible = accessible.get_parent()
    return False


class Calendar:
    """The program under test and the reader's view of its window."""

    def __init__(self, program):
        environment = dict(os.environ, TZ="UTC")
        # In a sanitizer build libfaketime comes before AddressSanitizer's runtime.
        asan = os.environ.get("ASAN_OPTIONS")
        environment["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
        self.process = subprocess.Popen([FAKED_CLOCK, "@2026-12-18 12:00:00", program],
                                        env=environment)
        self.app, _ = wait_for(self.find_app, "the program on the accessibility bus", 30)
        self.frame, _ = wait_for(lambda: find(self.app, Atspi.Role.FRAME,
                                              "The Calendar - by its makers", 2),
                                 "the window in the reader's tree")
        # The window manager activates a new window; only where it has not is the window
        # activated by hand, as a user would click it.
        try:
            wait_for(lambda: has(self.frame, Atspi.StateType.ACTIVE), "the window to be active",
                     10)
        except Timeout:
            self.activate()
        self.month = find(self.frame, Atspi.Role.COMBO_BOX, "Month")
        self.year = find(self.frame, Atspi.Role.COMBO_BOX, "Year")
        self.grid = find(self.frame, Atspi.Role.TABLE, "Days of the month")
        self.exit = find(self.frame, Atspi.Role.MENU_ITEM, "Exit")
        for what, control in [("the Month list", self.month), ("the Year list", self.year),
                              ("the grid", self.grid), ("the Exit menu item", self.exit)]:
            if control is None:
                raise Timeout(f"{what} is not in the reader's tree")
        wait_for(lambda: has(self.month, Atspi.StateType.FOCUSED), "the Month list to have focus")

    def activate(self):
        found = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", "^The Calendar"], capture_output=True, text=True)
        if found.returncode != 0 or not found.stdout.split():
            shown = [Atspi.StateType(state).value_nick
                     for state in states(self.frame).get_states()]
            raise Timeout(f"the window was neither activated nor found by xdotool within 30 s "
                          f"(program running: {self.running()}; the window's states: {shown})")
        subprocess.run(["timeout", "10", "xdotool", "windowactivate", "--sync",
                        found.stdout.split()[0]], check=False)
        wait_for(lambda: has(self.frame, Atspi.StateType.ACTIVE), "the window to be active", 10)

    def find_app(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def cell(self, row, col):
        return self.grid.get_table_iface().get_accessible_at(row, col)

    def cell_names(self):
        return {(row, col): self.cell(row, col).get_name()
                for row in range(HEADER_ROWS, HEADER_ROWS + GRID_ROWS) for col in range(7)}

    def running(self):
        return self.process.poll() is None

    def question(self):
        return find(self.app, Atspi.Role.ALERT, "Quitting Calendar", 3) or \
            find(self.app, Atspi.Role.DIALOG, "Quitting Calendar", 3)

    def end(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def key(*names):
    subprocess.run(["timeout", "10", "xdotool", "key", "--delay", "100", *names], check=True)


def click(accessible):
    x, y, width, height = (lambda e: (e.x, e.y, e.width, e.height))(
        accessible.get_extents(Atspi.CoordType.SCREEN))
    subprocess.run(["timeout", "10", "xdotool", "mousemove", "--sync", str(x + width // 2),
                    str(y + height // 2), "click", "1"], check=True)


# --- the cases ---------------------------------------------------------------------------------

def test_lists_at_start(cal, reader):
    for combo, name, value, position in [
            (cal.month, "Month", MONTHS[TODAY.month - 1], f"{TODAY.month} of 12"),
            (cal.year, "Year", str(TODAY.year), f"{TODAY.year - 1899} of 200")]:
        check(combo.get_name() == name, f"the list is named '{name}' (reader hears "
              f"'{combo.get_name()}')")
        if combo.get_selection_iface() is None and not has(combo, Atspi.StateType.FOCUSED):
            # Without a selection, the entry is a reader's once the list has the focus (after Tab).
            continue
        entry = shown_entry(combo)
        got = combo_value(combo).strip()
        check(got == value, f"the {name} list's shown entry is '{value}' (reader hears '{got}')")
        place = position_of(entry) if entry else None
        check(place == position, f"the {name} list's entry is {position} (reader hears {place})")


# Questions into a text interface that Qt's bridge (6.4 and 6.8) never finished answering.
HOSTILE_TEXT = [
    ("Text.GetRangeExtents(0, 2147483647, 0)",
     lambda text: Atspi.Text.get_range_extents(text, 0, 2147483647, Atspi.CoordType.SCREEN)),
    ("Text.GetBoundedRanges",
     lambda text: Atspi.Text.get_bounded_ranges(text, 0, 0, 500, 500, Atspi.CoordType.SCREEN,
                                                Atspi.TextClipType.NONE,
                                                Atspi.TextClipType.NONE)),
    ("Text.GetTextAtOffset(-1, sentence)",
     lambda text: Atspi.Text.get_text_at_offset(text, -1, Atspi.TextBoundaryType.SENTENCE_START)),
    ("Text.GetTextAtOffset(4, sentence)",
     lambda text: Atspi.Text.get_text_at_offset(text, 4, Atspi.TextBoundaryType.SENTENCE_START)),
]


def test_hostile_text_calls(cal, reader):
    for combo, name in [(cal.month, "Month"), (cal.year, "Year")]:
        text = combo.get_text_iface()
        if text is None:
            check(True, f"the {name} list offers no text interface to freeze it through")
            continue
        for question, ask in HOSTILE_TEXT:
            started = time.monotonic()
            try:
                ask(text)
                error = None
            except GLib.Error as failure:
                error = failure.message
            took = time.monotonic() - started
            check(took < CALL_LIMIT and error is None,
                  f"the {name} list answers {question} at once (in {took:.2f} s, error: {error})")
        check(cal.running(), f"the program still runs after the {name} list's text questions")


def test_grid_at_start(cal, reader):
    table = cal.grid.get_table_iface()
    for col, day_name in enumerate(DAY_NAMES):
        header = table.get_column_header(col)
        got = header.get_name() if header else None
        check(got == day_name, f"column {col}'s header is '{day_name}' (reader hears '{got}')")
    for row in range(HEADER_ROWS, HEADER_ROWS + GRID_ROWS):
        header = table.get_row_header(row)
        text = (header.get_name() if header else "") or table.get_row_description(row) or ""
        check(text == "", f"row {row} has no header text (reader hears '{text}')")
    names = cal.cell_names()
    wrong = {place: name for place, name in names.items()
             if name != expected_cells(TODAY.year, TODAY.month)[place]}
    check(not wrong, f"every day cell is named by its full date and every blank cell has an "
          f"empty name (wrong: {wrong})")
    thursday = cal.cell(HEADER_ROWS, 4)
    headers = [c.get_name() for c in (thursday.get_column_header_cells() or [])] \
        if thursday.get_table_cell() else None
    if headers is not None:
        check(headers == ["Thu"], f"a cell of the Thursday column names 'Thu' as its column "
              f"header (reader hears {headers})")


def test_states_while_a_list_has_focus(cal, reader):
    today = cal.cell(*cell_of(TODAY))
    check(has(today, Atspi.StateType.SELECTED), f"today's cell ({describe(today)}) is SELECTED")
    check(not has(today, Atspi.StateType.FOCUSED),
          "today's cell is not FOCUSED while the Month list has the focus")
    focused = [place for place in cal.cell_names()
               if has(cal.cell(*place), Atspi.StateType.FOCUSED)]
    check(not focused, f"no cell claims FOCUSED while the Month list has the focus ({focused})")
    check(has(cal.month, Atspi.StateType.FOCUSED), "the Month list is FOCUSED")


def announcements(events, combo, value):
    """What a screen reader speaks of the list's new entry from these events, while the list
    has the focus, by the rules of Orca's default script (43 and 48): it ignores a combo box's
    name changes; a selection change of the focused box makes the one selected child it finds
    through the Selection interface the locus of focus, and speaks it; a list item that the
    focus or the active descendant moves to is spoken, once for each move. (The lists have no
    text, so the text rules do not come into it.)"""
    named = lambda accessible: isinstance(accessible, Atspi.Accessible) and (
        accessible.get_name() or displayed_text(accessible)).strip() == value
    spoken_events, focus = [], combo
    for kind, source, detail, data in events:
        target = None
        if kind == "object:selection-changed" and source == combo:
            selected = selected_children(combo)
            target = selected[0] if len(selected) == 1 else None
        elif kind in ("focus:", "object:state-changed:focused") and detail:
            target = source
        elif kind == "object:active-descendant-changed":
            target = data
        if target is None or target == focus:
            continue
        focus = target
        if target != combo and named(target):
            spoken_events.append(kind)
    return spoken_events


def change_list(cal, reader, combo, name, keys, value, year, month):
    mark = len(reader.events)
    started = time.monotonic()
    key(*keys)
    days = {place: name for place, name in expected_cells(year, month).items() if name}

    def shown():
        names = cal.cell_names()
        return all(names[place] == name for place, name in days.items())

    try:
        wait_for(shown,
                           f"the reader's tree to show {MONTHS[month - 1]} {year}", PROMPT)
        check(True, f"{name} change: the grid shows {MONTHS[month - 1]} {year} to the reader "
              f"within {time.monotonic() - started:.2f} s of the key press")
    except Timeout as timeout:
        check(False, f"{name} change: {timeout}")
    pump(SETTLE)
    got = combo_value(combo).strip()
    check(combo.get_name() == name and got == value,
          f"{name} change: the list says '{name}' and '{value}' (reader hears "
          f"'{combo.get_name()}' and '{got}')")
    gains = reader.focus_gains(mark)
    check(len(reader.focus_events(mark)) <= 1 and len(gains) <= 2,
          f"{name} change: at most one focus event ({len(reader.focus_events(mark))} focus events, "
          f"{len(gains)} focus gains: {[describe(e[1]) for e in gains[:4]]}...)")
    strays = [e for e in gains if not is_within(e[1], combo)]
    check(not strays, f"{name} change: the focus stays in the list ({len(strays)} focus events "
          f"elsewhere)")
    heard = [e for e in reader.since(mark) if is_within(e[1], combo)]
    # A reader whose cache has just been cleared speaks the whole list again on a name change.
    renamed = [e[3] for e in heard if e[0] == "object:property-change:accessible-name"]
    check(not renamed, f"{name} change: the list's name, which stays, is not said to change "
          f"(name changes to {renamed})")
    spoken_events = announcements(heard, combo, value.strip())
    check(len(spoken_events) == 1,
          f"{name} change: '{value}' is announced once (announcing: {spoken_events}; all the "
          f"list's events: {[e[0] for e in heard]})")
    return len(reader.focus_events(mark)), len(gains)


def test_month_change(cal, reader):
    # Up from December, the pinned month, to "Novemeber".
    return change_list(cal, reader, cal.month, "Month", ["Up"], "Novemeber", 2026, 11)


def test_year_change(cal, reader):
    key("Tab")
    wait_for(lambda: has(cal.year, Atspi.StateType.FOCUSED), "Tab to focus the Year list",
             PROMPT)
    try:
        entry, _ = wait_for(lambda: shown_entry(cal.year), "the Year list's shown entry", PROMPT)
        check(entry.get_name() == "2026" and position_of(entry) == "127 of 200",
              f"the focused Year list shows '2026', 127 of 200 (reader hears "
              f"'{entry.get_name()}', {position_of(entry)})")
    except Timeout as timeout:
        check(False, f"Tab to the Year list: {timeout}")
    return change_list(cal, reader, cal.year, "Year", ["Down"], "2027", 2027, 11)


def selected_child(accessible):
    """The one selected child a reader takes for a focused container's focus, if it has one."""
    selected = selected_children(accessible)
    return selected[0] if len(selected) == 1 else None


def loci(events, orca, focus=None):
    """The objects a screen reader's focus moves to on these events, by the rules of Orca 43 or 48
    as their sources have them: a focus claim (object:state-changed:focused, detail 1) moves the
    focus to the claiming object, or, for a container other than a combo box, to its one selected
    child where it offers a selection; Orca 43 drops a claim that a later one of the burst replaces
    (its script skips an event when a newer one of the type is queued). A move to where the focus
    already is, is none and is not spoken. `focus` is where it was: Orca 43 takes the focused object
    under a click for the focus, silently, before the click's events."""
    claims = [e[1] for e in events if e[0] == "object:state-changed:focused" and e[2] == 1]
    moves = []
    for index, claim in enumerate(claims):
        if orca == 43 and index + 1 < len(claims):
            continue
        target = claim
        if claim.get_child_count() and claim.get_role() != Atspi.Role.COMBO_BOX:
            target = selected_child(claim) or claim
        if target != focus:
            moves.append(target)
            focus = target
    return moves, focus


def check_presented_once(heard, cell, what, clicked=False):
    """The cell ends up the reader's focus and is presented at most once, under both readers'
    rules: the program cannot tell which one listens."""
    for orca in (43, 48):
        before = cell if clicked and orca == 43 else None
        moves, focus = loci(heard, orca, before)
        check(focus == cell and moves.count(cell) <= 1,
              f"{what}: Orca {orca}'s focus ends on {describe(cell)}, presented at most once "
              f"(focus moves: {[describe(m) for m in moves]})")


def test_click_into_the_grid(cal, reader):
    target = datetime.date(2027, 11, 10)
    place = cell_of(target)
    mark = len(reader.events)
    click(cal.cell(*place))
    try:
        wait_for(lambda: has(cal.cell(*place), Atspi.StateType.FOCUSED),
                 "the clicked cell to take the focus", PROMPT)
        check(True, f"a click into the grid gives the clicked cell ({spoken(target)}) the focus")
    except Timeout as timeout:
        check(False, f"click into the grid: {timeout}")
    pump(SETTLE)
    check_presented_once(reader.since(mark), cal.cell(*place), "a click into the grid",
                         clicked=True)
    # Once the grid has the focus, a click on another day moves it.
    other = (place[0] + 1, place[1] - 2)
    mark = len(reader.events)
    click(cal.cell(*other))
    try:
        wait_for(lambda: has(cal.cell(*other), Atspi.StateType.FOCUSED),
                 "the second clicked cell to take the focus", PROMPT)
    except Timeout as timeout:
        check(False, f"a second click in the grid: {timeout}")
    pump(SETTLE)
    heard = reader.focus_events(mark)
    check(len(heard) == 1 and is_within(heard[0][1], cal.grid) and heard[0][1] != cal.grid,
          f"a click on another day in the focused grid is one focus event, on the cell "
          f"({[describe(e[1]) for e in heard]})")
    check_presented_once(reader.since(mark), cal.cell(*other), "a click on another day",
                         clicked=True)
    # Type-ahead searches the current column, whose header starts with this letter.
    mark = len(reader.events)
    key(DAY_NAMES[other[1]][0].lower())
    pump(SETTLE)
    focused = [place for place in [(row, col) for row in range(HEADER_ROWS + GRID_ROWS)
                                   for col in range(7)]
               if has(cal.cell(*place), Atspi.StateType.FOCUSED)]
    check(focused and all(row >= HEADER_ROWS for row, _ in focused),
          f"typing a letter in the grid keeps the focus on a day, not the header row "
          f"(FOCUSED cells: {focused})")
    check(len(reader.focus_events(mark)) <= 1,
          f"typing a letter sends at most one focus event ({len(reader.focus_events(mark))})")


def test_arrows_after_a_click_on_the_frame(cal, reader):
    """The grid's 1-pixel frame takes a click's focus without the press reaching a cell; every
    arrow after it is still one move of the reader's focus, to the next cell."""
    key("Tab")  # away from the grid, so that the click brings the focus back
    wait_for(lambda: not has(cal.grid, Atspi.StateType.FOCUSED), "Tab to leave the grid", PROMPT)
    box = cal.grid.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["timeout", "10", "xdotool", "mousemove", "--sync", str(box.x),
                    str(box.y), "click", "1"], check=True)
    wait_for(lambda: has(cal.grid, Atspi.StateType.FOCUSED), "the frame's click to focus the grid",
             PROMPT)
    pump(SETTLE)
    current = [place for place in cal.cell_names() if has(cal.cell(*place), Atspi.StateType.FOCUSED)]
    if not check(len(current) == 1, f"after the frame's click one cell has the focus ({current})"):
        return
    row, col = current[0]
    for name, step in [("Right", (0, 1)), ("Left", (0, -1)), ("Down", (1, 0)), ("Up", (-1, 0))]:
        mark = len(reader.events)
        key(name)
        row, col = row + step[0], col + step[1]
        pump(SETTLE)
        heard = reader.focus_events(mark)
        check(len(heard) == 1 and heard[0][1] == cal.cell(row, col),
              f"{name} after the frame's click is one focus event, on the cell at {row}, {col} "
              f"({[describe(e[1]) for e in heard]})")
        check_presented_once(reader.since(mark), cal.cell(row, col),
                             f"{name} after the frame's click")


def test_exit_action(cal, reader):
    action = cal.exit.get_action_iface()
    if not check(action is not None, "the Exit menu item has an action"):
        return
    started = time.monotonic()
    try:
        action.do_action(0)
        error = None
    except GLib.Error as failure:
        error = failure.message
    took = time.monotonic() - started
    check(error is None and took < CALL_LIMIT,
          f"the Exit item's action returns at once (in {took:.2f} s, error: {error})")
    try:
        question, _ = wait_for(cal.question, "the \"Quitting Calendar\" question", 10)
        texts = []
        collect_names(question, texts)
        check("Sure, you wanna Quit" in texts,
              f"the question says \"Sure, you wanna Quit\" (reader finds {texts})")
        # The question is its own X window, and its text and buttons lie in it, at a scale
        # factor too, where a part left in Qt's pixels would lie outside it.
        box = extents(question)
        shown = [window for window in pop_ups(cal) if near(box, window)]
        check(shown, f"the question's extents {box} are its X window's ({pop_ups(cal)})")
        parts = []
        collect_parts(question, parts)
        outside = [(describe(part), extents(part)) for part in parts
                   if extents(part)[2] > 0 and not inside(extents(part), box)]
        check(parts and not outside, f"the question's text and buttons lie within its place "
              f"{box} (outside: {outside})")
        key("n")
        wait_for(lambda: cal.question() is None, "the question to close after No", 10)
        pump(SETTLE)
        check(cal.running(), "answered No, the program goes on")
    except Timeout as timeout:
        check(False, f"Exit: {timeout}")


def collect_parts(root, parts, depth=4):
    for index in range(root.get_child_count() if depth >= 0 else 0):
        part = root.get_child_at_index(index)
        parts.append(part)
        collect_parts(part, parts, depth - 1)


def collect_names(root, names, depth=4):
    if depth < 0:
        return
    names.append(root.get_name())
    for index in range(root.get_child_count()):
        collect_names(root.get_child_at_index(index), names, depth - 1)


# Questions about cells outside the 7 by 7 table, which Qt 6.4's bridge passes on unchecked.
OUTSIDE_QUESTIONS = [
    ("the row extent at 99, 99", lambda table: Atspi.Table.get_row_extent_at(table, 99, 99)),
    ("the column extent at -5, 3", lambda table: Atspi.Table.get_column_extent_at(table, -5, 3)),
    ("whether 99, 0 is selected", lambda table: Atspi.Table.is_selected(table, 99, 0)),
    ("the row header of row 99", lambda table: Atspi.Table.get_row_header(table, 99)),
    ("the column header of column 99", lambda table: Atspi.Table.get_column_header(table, 99)),
    ("the cell at 99, 99", lambda table: Atspi.Table.get_accessible_at(table, 99, 99)),
    ("the extents at index 999",
     lambda table: Atspi.Table.get_row_column_extents_at_index(table, 999)),
]


def test_still_running(cal, reader):
    table = cal.grid.get_table_iface()
    for question, ask in OUTSIDE_QUESTIONS:
        try:
            ask(table)
        except GLib.Error:
            pass  # an error answer is an answer; only a crash is not
        check(cal.running(), f"asked for {question}, the program is still running")
    check(cal.running(), "the program is still running with a reader attached")


# Orca 48 takes window events before the focus events queued ahead of them: a focus claim outside
# the question that reaches it less than this before the question's window is activated is
# presented after the question, and the question is presented again when its button takes the
# focus. Orca 43 keeps the order.
READER_CATCHES_UP = 0.3


def test_exit_question_from_the_menu(cal, reader):
    mark = len(reader.events)
    stamps = len(reader.stamps)
    key("alt+o", "x")
    try:
        question, _ = wait_for(cal.question, "the \"Quitting Calendar\" question after Alt+O, X",
                               10)
    except Timeout as timeout:
        check(False, f"Exit from the menu: {timeout}")
        return
    pump(SETTLE)
    events = list(zip(reader.events[mark:], reader.stamps[stamps:]))
    activated = [t for (kind, source, _, _), t in events
                 if kind == "window:activate" and source == question]
    outside = [t for (kind, source, detail, _), t in events
               if kind == "object:state-changed:focused" and detail == 1
               and not is_within(source, question)]
    inside_after = [e for e, t in events if activated and t >= activated[0]
                    and e[0] == "object:state-changed:focused" and e[2] == 1
                    and not is_within(e[1], question)]
    if check(len(activated) == 1, f"the question's window is activated once ({len(activated)})"):
        gap = activated[0] - max(outside) if outside else None
        check(gap is None or gap >= READER_CATCHES_UP,
              f"the last focus outside the question, the chosen entry's, reaches a reader well "
              f"before the question "
              f"({gap if gap is None else round(gap, 2)} s before it; Orca 48 presents the "
              f"question twice under {READER_CATCHES_UP} s)")
    check(not inside_after, f"nothing outside the question claims the focus once it is open "
          f"({[describe(e[1]) for e in inside_after]})")
    # Nor on the way there: the window's control would be spoken between Exit and the question.
    elsewhere = [source for (kind, source, detail, _), _ in events
                 if kind in ("focus:", "object:state-changed:focused") and detail == 1
                 and not is_within(source, question)
                 and source.get_role() not in (Atspi.Role.MENU_BAR, Atspi.Role.MENU,
                                               Atspi.Role.MENU_ITEM)]
    check(not elsewhere, f"between the menu and the question nothing else claims the focus "
          f"({[describe(source) for source in elsewhere]})")
    key("n")
    try:
        wait_for(lambda: cal.question() is None, "the question to close after No", 10)
    except Timeout as timeout:
        check(False, f"Exit from the menu: {timeout}")


def test_exit_answered_yes(cal, reader):
    key("alt+o", "x")
    wait_for(cal.question, "the \"Quitting Calendar\" question after Alt+O, X", 10)
    key("Return")
    try:
        status = cal.process.wait(10)
    except subprocess.TimeoutExpired:
        status = "still running"
    check(status == 0, f"Exit answered Yes ends the program with status 0 (got {status})")


# --- actions as switch and voice control take them, and where things are --------------------

def action_index(accessible, name):
    action = accessible.get_action_iface()
    if action is None:
        return None
    names = [Atspi.Action.get_action_name(action, index)
             for index in range(Atspi.Action.get_n_actions(action))]
    return names.index(name) if name in names else None


def act(accessible, name):
    """Takes the named action; returns an error or None, and fails a call that blocks."""
    index = action_index(accessible, name)
    if index is None:
        return f"{describe(accessible)} has no {name} action"
    started = time.monotonic()
    try:
        Atspi.Action.do_action(accessible.get_action_iface(), index)
    except GLib.Error as failure:
        return failure.message
    took = time.monotonic() - started
    return None if took < CALL_LIMIT else f"{name} took {took:.2f} s"


def program_windows(cal):
    """The program's mapped X windows with their places on the screen: (x, y, width, height)."""
    found = subprocess.run(["timeout", "10", "xdotool", "search", "--onlyvisible", "--pid",
                            str(cal.process.pid)], capture_output=True, text=True)
    places = {}
    for window in found.stdout.split():
        # xwininfo's absolute place is the window's own, inside any frame the window manager
        # puts round it; xdotool's geometry counts the frame in.
        shown = subprocess.run(["timeout", "10", "xwininfo", "-id", window],
                               capture_output=True, text=True)
        values = dict(line.strip().split(": ", 1) for line in shown.stdout.splitlines()
                      if ": " in line)
        fields = ["Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"]
        if all(field in values for field in fields) and \
                values.get("Map State") == "IsViewable":
            places[window] = tuple(int(values[field]) for field in fields)
    return places


def by_size(cal):
    """The program's mapped windows, the main one (the largest) first."""
    return sorted(program_windows(cal).values(), key=lambda p: p[2] * p[3], reverse=True)


def pop_ups(cal):
    """The mapped windows besides the main one: an open drop-down or menu."""
    return by_size(cal)[1:]


def near(box, other, slack=1):
    return all(abs(a - b) <= slack for a, b in zip(box, other))


def extents(accessible, coords=Atspi.CoordType.SCREEN):
    box = accessible.get_extents(coords)
    return (box.x, box.y, box.width, box.height)


def inside(box, outer, slack=1):
    """Within outer, give or take a rounded pixel of a scaled window."""
    x, y, width, height = box
    ox, oy, owidth, oheight = outer
    return width > 0 and height > 0 and ox - slack <= x and oy - slack <= y and \
        x + width <= ox + owidth + slack and y + height <= oy + oheight + slack


def showing(accessible):
    return has(accessible, Atspi.StateType.SHOWING) and has(accessible, Atspi.StateType.VISIBLE)


def wait_shut(cal, what):
    try:
        wait_for(lambda: not pop_ups(cal), f"no drop-down or menu mapped after {what}", PROMPT)
        return True
    except Timeout:
        return False


def open_list(cal, combo):
    error = act(combo, "ShowMenu")
    if not check(error is None, f"the {combo.get_name()} list's ShowMenu is done ({error})"):
        return None
    try:
        popped, _ = wait_for(lambda: pop_ups(cal), f"the {combo.get_name()} list's drop-down",
                             PROMPT)
        return popped[0]
    except Timeout as timeout:
        check(False, f"ShowMenu on the {combo.get_name()} list: {timeout}")
        return None


def selected_entry(combo):
    entries = entries_of(combo)
    items = [entries.get_child_at_index(i) for i in range(entries.get_child_count())]
    return next(index for index, item in enumerate(items) if has(item, Atspi.StateType.SELECTED))


def test_open_entries_shown_and_placed(cal, reader):
    for combo in (cal.month, cal.year):
        name = combo.get_name()
        entries = entries_of(combo)
        items = [entries.get_child_at_index(i) for i in range(entries.get_child_count())]
        shown = items[selected_entry(combo)].get_name()
        check(not showing(entries) and not any(showing(item) for item in items),
              f"the closed {name} list's entries are not SHOWING")
        drop_down = open_list(cal, combo)
        if drop_down is None:
            continue
        entry = next(item for item in items if item.get_name() == shown)
        check(showing(entries) and showing(entry),
              f"the open {name} list and its entry '{shown}' are SHOWING and VISIBLE "
              f"({[Atspi.StateType(x).value_nick for x in states(entry).get_states()]})")
        on_screen = [item for item in items if showing(item)]
        check(all(inside(extents(item), drop_down) for item in on_screen) and
              inside(extents(entries), drop_down),
              f"the open {name} list's {len(on_screen)} SHOWING entries lie within its drop-down "
              f"at {drop_down} ('{shown}' at {extents(entry)})")
        hidden = [item for item in items if not showing(item)]
        check(all(not inside(extents(item), drop_down) for item in hidden),
              f"the {len(hidden)} entries scrolled out of the {name} drop-down are not placed in it")
        frame = extents(cal.frame)
        in_window = extents(entry, Atspi.CoordType.WINDOW)
        screen = extents(entry)
        check(in_window[:2] == (screen[0] - frame[0], screen[1] - frame[1]),
              f"'{shown}' in window coordinates {in_window[:2]} is its screen place less the "
              f"window's ({screen[:2]} less {frame[:2]})")
        error = act(combo, "ShowMenu")
        check(error is None and wait_shut(cal, f"ShowMenu on the open {name} list"),
              f"ShowMenu on the open {name} list closes it, as its click does ({error})")
        check(not showing(entry), f"the shut {name} list's entry '{shown}' is not SHOWING")


def check_grid_shows(cal, year, month, how):
    days = {place: text for place, text in expected_cells(year, month).items() if text}
    try:
        wait_for(lambda: all(cal.cell_names()[place] == text for place, text in days.items()),
                 f"the grid to show {MONTHS[month - 1]} {year}", PROMPT)
        check(True, f"{how}: the grid shows {MONTHS[month - 1]} {year}")
    except Timeout as timeout:
        check(False, f"{how}: {timeout}")


def test_chosen_entries_shut_their_list(cal, reader):
    # March 2030 and February 1900 by entries' actions, each with its list shut and open, then
    # by selecting where the lists offer it; December 2026 again at the end.
    steps = [(cal.month, 2, False, False), (cal.year, 2030 - 1900, True, False),
             (cal.month, 1, True, False), (cal.year, 0, False, False),
             (cal.month, 4, True, True), (cal.year, TODAY.year - 1900, True, True),
             (cal.month, TODAY.month - 1, True, False)]
    shown = {"Month": selected_entry(cal.month) + 1, "Year": selected_entry(cal.year) + 1900}
    for combo, index, opened, by_selection in steps:
        name = combo.get_name()
        entries = entries_of(combo)
        if by_selection and entries.get_selection_iface() is None:
            check(True, f"{name}: the lists offer no selection of entries (built against Qt "
                  f"before 6.5)")
            continue
        if opened and open_list(cal, combo) is None:
            continue
        how = (f"{'selecting' if by_selection else 'the action of'} {name} entry "
               f"'{entries.get_child_at_index(index).get_name()}' with the list "
               f"{'open' if opened else 'shut'}")
        started = time.monotonic()
        if by_selection:
            try:
                done = Atspi.Selection.select_child(entries.get_selection_iface(), index)
                error = None if done else "refused"
            except GLib.Error as failure:
                error = failure.message
        else:
            error = act(entries.get_child_at_index(index), "Press")
        took = time.monotonic() - started
        check(error is None and took < CALL_LIMIT,
              f"{how} is done at once (in {took:.2f} s, error: {error})")
        check(wait_shut(cal, how), f"{how}: no drop-down is left mapped")
        shown[name] = index + 1 if name == "Month" else 1900 + index
        check_grid_shows(cal, shown["Year"], shown["Month"], how)
        check(has(entries.get_child_at_index(index), Atspi.StateType.SELECTED),
              f"{how}: the chosen entry is SELECTED")


def test_cells_placed(cal, reader):
    """The window, its controls and every day cell are where X shows them, in screen and window
    coordinates, and each cell is what a pointer finds at its middle, asked of the grid or of
    the window, as a magnifier's or a reader's pointer review asks; at a scale factor too, in X's
    pixels, to within the pixel Qt's rounding of the window's place leaves."""
    frame = extents(cal.frame)
    windows = by_size(cal)
    check(windows and near(frame, windows[0]), f"the window's extents {frame} are its X "
          f"window's ({windows[:1]})")
    controls = [find(cal.frame, role, name) for role, name in
                ((Atspi.Role.PANEL, "Date"), (Atspi.Role.LABEL, NOTICE))] + \
        [cal.month, cal.year, cal.grid, find(cal.frame, Atspi.Role.MENU_BAR, "")]
    misplaced = [(describe(control), extents(control), extents(control, Atspi.CoordType.WINDOW))
                 for control in controls if control is not None and
                 (not inside(extents(control), frame) or
                  extents(control, Atspi.CoordType.WINDOW)[:2] !=
                  (extents(control)[0] - frame[0], extents(control)[1] - frame[1]))]
    check(None not in controls and not misplaced, f"the window's group box, notice, lists, grid "
          f"and menu bar lie in it, in screen "
          f"and window coordinates (wrong: {misplaced})")
    grid = cal.grid.get_component_iface()
    window = cal.frame.get_component_iface()
    wrong = []
    for (row, col) in expected_cells(TODAY.year, TODAY.month):
        cell = cal.cell(row, col)
        x, y, width, height = extents(cell)
        middle = (x + width // 2, y + height // 2)
        found = [Atspi.Component.get_accessible_at_point(whole, *middle, Atspi.CoordType.SCREEN)
                 for whole in (grid, window)]
        in_window = extents(cell, Atspi.CoordType.WINDOW)
        if not inside((x, y, width, height), extents(cal.grid)) or found != [cell, cell] or \
                in_window[:2] != (x - frame[0], y - frame[1]):
            wrong.append(((row, col), (x, y, width, height), in_window,
                          [describe(one) for one in found if one != cell]))
    check(not wrong, f"every cell lies in the grid, is the one found at its middle by the grid "
          f"and by the window, and its window place is its screen place less the window's "
          f"(wrong: {wrong[:3]})")


def test_menu_entries_placed(cal, reader):
    """The menu bar's Options entry lies in the bar, and the open menu and its entries in the
    menu's X window, where a magnifier following the focus into the menu looks."""
    bar = find(cal.frame, Atspi.Role.MENU_BAR, "")
    options = find(cal.frame, Atspi.Role.MENU_ITEM, "Options")
    if not check(bar is not None and options is not None, "the window has a menu bar with an "
                 "Options entry"):
        return
    check(inside(extents(options), extents(bar)), f"the Options entry {extents(options)} lies "
          f"in the menu bar {extents(bar)}")
    key("alt+o")
    try:
        popped, _ = wait_for(lambda: pop_ups(cal), "the Options menu", PROMPT)
    except Timeout as timeout:
        check(False, f"Alt+O: {timeout}")
        return
    menu = popped[0]
    entries = [find(cal.frame, Atspi.Role.MENU_ITEM, name) for name in ("About", "Exit")]
    holder = find(cal.frame, Atspi.Role.POPUP_MENU, "")
    misplaced = [(describe(entry), extents(entry)) for entry in entries
                 if entry is None or not inside(extents(entry), menu)]
    check(holder is not None and near(extents(holder), menu) and not misplaced,
          f"the open Options menu {extents(holder) if holder else None} is its X window {menu}, "
          f"and its entries lie in it (outside: {misplaced})")
    key("Escape", "Escape")
    check(wait_shut(cal, "Escape from the Options menu"), "Escape shuts the Options menu")


CASES = [
    ("The lists say their names, shown entries and places", test_lists_at_start),
    ("Text questions cannot freeze the lists", test_hostile_text_calls),
    ("The grid has day-name column headers and full-date cells", test_grid_at_start),
    ("Today's cell is selected, not focused, while a list has the focus",
     test_states_while_a_list_has_focus),
    ("A month change is announced once and reaches the reader's tree", test_month_change),
    ("A year change is announced once and reaches the reader's tree", test_year_change),
    ("A click and type-ahead in the grid", test_click_into_the_grid),
    ("Arrows after a click on the grid's frame", test_arrows_after_a_click_on_the_frame),
    ("An open list's entries are shown and placed; ShowMenu shuts it again",
     test_open_entries_shown_and_placed),
    ("An entry chosen by its action or selection shuts its list", test_chosen_entries_shut_their_list),
    ("The cells are placed in screen and window coordinates", test_cells_placed),
    ("The Options menu and its entries are placed", test_menu_entries_placed),
    ("The Exit action returns at once and the question opens", test_exit_action),
    ("The Exit question from the menu is presented once", test_exit_question_from_the_menu),
    ("Nothing crashed", test_still_running),
    ("Exit answered Yes ends the program", test_exit_answered_yes),
]


# What ctest counts as a skipped test (SKIP_RETURN_CODE).
SKIPPED = 77


def switch_reader_on():
    """Sets the accessibility bus's IsEnabled, as a screen reader does when it starts."""
    subprocess.run(["timeout", "10", "gdbus", "call", "--session", "--timeout", "5", "--dest",
                    "org.a11y.Bus", "--object-path", "/org/a11y/bus", "--method",
                    "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled",
                    "<true>"], check=True, capture_output=True)


def qt_reads_the_switch_late():
    """Whether the Qt the program is built with notices a reader started after it: 6.5 and
    later watch the bus's IsEnabled; 6.4 reads it once, at start-up."""
    version = tuple(int(part) for part in os.environ.get("CALENDAR_QT_VERSION", "0").split("."))
    return version >= (6, 5)


def late_main(program):
    """The program started with no reader, then a reader turned on: the window becomes the
    reader's where Qt allows it, with the lists as at any start."""
    Atspi.set_timeout(3000, -1)
    environment = dict(os.environ, TZ="UTC")
    asan = os.environ.get("ASAN_OPTIONS")
    environment["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "verify_asan_link_order=0"
    process = subprocess.Popen([FAKED_CLOCK, "@2026-12-18 12:00:00", program], env=environment)
    try:
        subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                        "^The Calendar"], check=True, capture_output=True)
        switch_reader_on()
        cal = Calendar.__new__(Calendar)
        cal.process = process
        try:
            cal.app, took = wait_for(cal.find_app, "the program on the accessibility bus", 10)
        except Timeout:
            if qt_reads_the_switch_late():
                check(False, "a reader started after the program finds it within 10 s")
            else:
                print("skip: the program's Qt reads the reader switch at start-up only; a "
                      "reader started later does not find it (see README)")
                return SKIPPED
            return 1
        check(True, f"a reader started after the program finds it ({took:.1f} s)")
        frame, _ = wait_for(lambda: find(cal.app, Atspi.Role.FRAME,
                                         "The Calendar - by its makers", 2), "the window")
        month = find(frame, Atspi.Role.COMBO_BOX, "Month")
        check(month is not None and combo_value(month) == "December",
              f"the Month list says 'December' to the late reader "
              f"(hears '{combo_value(month) if month else None}')")
        entries = entries_of(month) if month else None
        check(entries is not None and entries.get_child_count() == 12,
              "the late reader finds the Month list's 12 entries")
    except (Timeout, GLib.Error, subprocess.SubprocessError) as error:
        check(False, f"a reader started after the program: {error}")
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return summary()


# Where things are, alone: what a run at another scale factor checks.
PLACEMENT = [case for case in CASES if case[1] in (test_open_entries_shown_and_placed,
                                                   test_cells_placed, test_menu_entries_placed,
                                                   test_exit_action)]


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--late":
        return late_main(sys.argv[2])
    cases = CASES
    if len(sys.argv) == 3 and sys.argv[1] == "--placement":
        cases = PLACEMENT
        del sys.argv[1]
    if len(sys.argv) != 2:
        print("usage: reader_test.py [--late | --placement] PROGRAM", file=sys.stderr)
        return 2
    # A call the program does not answer fails after 3 s instead of hanging the test, from the
    # program's start on.
    Atspi.set_timeout(3000, -1)
    reader = Reader()
    cal = None
    try:
        cal = Calendar(sys.argv[1])
        pump(SETTLE)
        for title, case in cases:
            print(f"--- {title}", flush=True)
            try:
                case(cal, reader)
            except (Timeout, GLib.Error) as error:
                check(False, f"{title}: {error}")
    except (Timeout, GLib.Error, subprocess.SubprocessError) as error:
        check(False, f"setting up: {error}")
    finally:
        if cal:
            cal.end()
    return summary()


if __name__ == "__main__":
    sys.exit(main())
