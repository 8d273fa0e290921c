#!/usr/bin/python3
"""Every text's and rule's contrast in the calendar's window as drawn, in one look:

    measure_looks.py PROGRAM LOOK [SCHEME_FILE] [PICTURE.png] [--then LOOK SCHEME_FILE]

Runs inside scripts/with-xvfb and scripts/with-reader-bus, with the program's environment set
for the look (scripts/check-looks does it all). Finds each control and grid cell through the
accessibility bus, takes the screen as drawn and reads each text's ink against its own
background; glyphs must be unsmoothed (FONTCONFIG_FILE), so every ink pixel is the text's
colour. Fails where a colour the program fixes reads below WCAG AA, 4.5:1 for text and 3:1 for
rules, except as chosen on white, the calendar's own look; the scheme's own colours are only
reported. With a SCHEME_FILE it also checks that the window's backgrounds are the scheme's, so
that the figures are the scheme's and not a fallback palette's. The picture, when asked for, is
the window as measured. With --then, the second scheme is then written into kdeglobals and
announced as Plasma announces a new scheme, and the running window is measured again.
"""

import collections
import configparser
import datetime
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from atspi_client import cell_of, find  # noqa: E402

CAPTION = "The Calendar - by its makers"
TEXT, RULE = 4.5, 3.0
WHITE = (255, 255, 255)
# The colours the program fixes: the purple, the Sundays' red, the header rule and grid lines.
CHOSEN = {(0x80, 0x00, 0x80), (0xFF, 0x00, 0x00), (0x00, 0x00, 0x00), (0xC0, 0xC0, 0xC0)}

failures = []
passes = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    (passes if condition else failures).append(message)


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def hex_of(rgb):
    return "#%02x%02x%02x" % rgb


def wait_for(predicate, what, limit=30.0):
    context = GLib.MainContext.default()
    end = time.monotonic() + limit
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > end:
            raise RuntimeError(f"gave up after {limit:.0f} s waiting for {what}")
        if not context.iteration(False):
            time.sleep(0.02)


def part(root, role, name=None, depth=8):
    """As find(), but not in tables or the menu bar either: the looks are measured on the
    window's own parts."""
    return find(root, role, name, depth, (Atspi.Role.LIST, Atspi.Role.TABLE, Atspi.Role.MENU_BAR))


def box(accessible):
    e = accessible.get_extents(Atspi.CoordType.SCREEN)
    return e.x, e.y, e.width, e.height


class Screen:
    """The X screen as drawn, 8 bits a channel."""

    def __init__(self):
        root = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True, check=True,
                              timeout=30).stdout
        size = dict(line.strip().split(": ", 1) for line in root.splitlines()
                    if line.strip().startswith(("Width:", "Height:")))
        self.width, self.height = int(size["Width"]), int(size["Height"])
        self.pixels = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                     capture_output=True, check=True, timeout=30).stdout

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


class Area:
    """A rectangle of the screen: its background, per row or as a whole, and the ink on it."""

    def __init__(self, screen, x, y, w, h):
        self.rows = [[screen.at(i, j) for i in range(x, x + w)] for j in range(y, y + h)]

    def background(self):
        return collections.Counter(p for row in self.rows for p in row).most_common(1)[0][0]

    def ink(self, by_row=False):
        """The commonest colour other than the background, and the background it is on; by
        row, each row's commonest colour is its background (a style's gradient)."""
        whole = self.background()
        inks = collections.Counter()
        under = collections.defaultdict(collections.Counter)
        for row in self.rows:
            ground = collections.Counter(row).most_common(1)[0][0] if by_row else whole
            for p in row:
                if p != ground:
                    inks[p] += 1
                    under[p][ground] += 1
        if not inks:
            return None, whole
        ink = inks.most_common(1)[0][0]
        # Its worst background, where it lies on more than one.
        ground = min(under[ink], key=lambda g: ratio(ink, g))
        return ink, ground


def scheme_colours(path):
    parser = configparser.ConfigParser(strict=False, interpolation=None)
    parser.read(path, encoding="utf-8")

    def colour(group, key="BackgroundNormal"):
        value = parser.get(f"Colors:{group}", key, fallback=None)
        return tuple(int(v) for v in value.split(",")[:3]) if value else None
    return {"window": colour("Window"), "view": colour("View"), "button": colour("Button"),
            "name": parser.get("General", "ColorScheme", fallback="")}


def announce_scheme(name):
    """Says that kdeglobals holds a new scheme, as Plasma does when the user picks one: through
    the desktop portal's settings, which Qt's KDE theme follows, and KConfig's and
    KGlobalSettings' own signals, which Plasma's integration plugin follows."""
    emit = ["gdbus", "emit", "--session"]
    for signal in (["--object-path", "/org/freedesktop/portal/desktop", "--signal",
                    "org.freedesktop.portal.Settings.SettingChanged", "org.kde.kdeglobals.General",
                    "ColorScheme", f"<'{name}'>"],
                   ["--object-path", "/kdeglobals", "--signal",
                    "org.kde.kconfig.notify.ConfigChanged", "{'General': [b'ColorScheme']}"],
                   ["--object-path", "/KGlobalSettings", "--signal",
                    "org.kde.KGlobalSettings.notifyChange", "0", "0"]):
        subprocess.run(emit + signal, check=True, timeout=10)


def main():
    arguments = sys.argv[1:]
    then = None
    if "--then" in arguments:
        at = arguments.index("--then")
        then = arguments[at + 1:at + 3]
        del arguments[at:at + 3]
    program, look = arguments[0], arguments[1]
    scheme = arguments[2] if len(arguments) > 2 and arguments[2] else None
    picture = arguments[3] if len(arguments) > 3 else None
    # On the real clock: libfaketime's wrapper brings a font configuration of its own, which
    # would smooth the glyphs again. The program marks today, in UTC here as there.
    os.environ["TZ"] = "UTC"
    time.tzset()
    process = subprocess.Popen([program])
    try:
        controls = find_controls(process)
        time.sleep(1.0)  # its first paint done
        measure(controls, look, scheme, picture)
        if then:
            # A new scheme while the program runs: the same window must show it, measured anew.
            name, file = then
            with open(file, "rb") as source, open(os.path.join(
                    os.environ["XDG_CONFIG_HOME"], "kdeglobals"), "wb") as target:
                target.write(source.read())
            announce_scheme(scheme_colours(file)["name"])
            want = scheme_colours(file)["view"]
            grid = controls[1]
            x, y, w, h = box(grid.get_table_iface().get_accessible_at(1, 3))
            try:
                wait_for(lambda: Screen().at(x + 2, y + 2) == want, "the new scheme's view", 10)
            except RuntimeError as error:
                check(False, f"{name}: {error}")
            measure(controls, name, file, None)
        print(f"looks: {len(passes)} passed, {len(failures)} failed")
        return 1 if failures else 0
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()


def find_controls(process):
    def app():
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(index)
            if child is not None and child.get_process_id() == process.pid:
                return child
        return None
    frame = wait_for(lambda: part(app(), Atspi.Role.FRAME, CAPTION, 2), "the window")
    grid = wait_for(lambda: part(frame, Atspi.Role.TABLE, "Days of the month"), "the grid")
    lists = [part(frame, Atspi.Role.COMBO_BOX, name) for name in ("Month", "Year")]
    notice = part(frame, Atspi.Role.LABEL)
    group = part(frame, Atspi.Role.GROUPING) or part(frame, Atspi.Role.PANEL, "Date")
    return frame, grid, lists, notice, group


def measure(controls, look, scheme, picture):
    frame, grid, lists, notice, group = controls
    screen = Screen()
    table = grid.get_table_iface()

    def cell(row, col):
        x, y, w, h = box(table.get_accessible_at(row, col))
        return x, y, w, h

    results = []  # (what, ink, ground, ratio, minimum or None)

    def text(what, area, fixed, by_row=False):
        ink, ground = area.ink(by_row)
        if ink is None:
            check(False, f"{look}: {what}: no ink found")
            return
        results.append((what, ink, ground, ratio(ink, ground), TEXT if fixed else None))

    # The header row: day names on the button face; its rules.
    worst = None
    rules = []
    for col in range(7):
        x, y, w, h = cell(0, col)
        area = Area(screen, x, y, w - 1, h - 1)
        ink, ground = area.ink()
        if ink and (worst is None or ratio(ink, ground) < worst[2]):
            worst = (ink, ground, ratio(ink, ground))
        rules += [(screen.at(x + w - 1, y + h // 2), ground), (screen.at(x + w // 2, y + h - 1),
                                                                ground)]
    if worst:
        results.append(("day names", worst[0], worst[1], worst[2], TEXT))
    header_fill = worst[1] if worst else None
    rule, ground = min(rules, key=lambda r: ratio(*r))
    results.append(("header rule", rule, ground, ratio(rule, ground), RULE))

    marked = cell_of(datetime.date.today())
    sundays, days, lines = [], [], []
    view_fill = None
    for row in range(1, 7):
        for col in range(7):
            x, y, w, h = cell(row, col)
            area = Area(screen, x, y, w - 1, h - 1)
            ink, ground = area.ink()
            if (row, col) == marked:
                results.append(("marked day", ink, ground, ratio(ink, ground), None))
                continue
            view_fill = ground
            lines += [(screen.at(x + w - 1, y + h // 2), ground),
                      (screen.at(x + w // 2, y + h - 1), ground)]
            if ink is None:
                continue
            (sundays if col == 0 else days).append((ink, ground, ratio(ink, ground)))
    for what, found, fixed in (("Sundays", sundays, True), ("day numbers", days, False)):
        ink, ground, r = min(found, key=lambda f: f[2])
        results.append((what, ink, ground, r, TEXT if fixed else None))
    line, ground = min(lines, key=lambda r: ratio(*r))
    results.append(("grid lines", line, ground, ratio(line, ground), RULE))

    x, y, w, h = box(notice)
    notice_area = Area(screen, x, y, w, h)
    text("notice", notice_area, True)
    window_fill = notice_area.background()
    for name, combo in zip(("month list", "year list"), lists):
        x, y, w, h = box(combo)
        # Clear of the frame and of the arrow at the right.
        text(name, Area(screen, x + 3, y + 3, w * 2 // 3 - 3, h - 6), False, by_row=True)
    if group is not None:
        x, y, w, h = box(group)
        _, ly, _, _ = box(lists[0])
        # The title's strip: from the frame's top to just above the lists, where it lies.
        text("group box title", Area(screen, x + 2, y, w - 4, max(ly - y - 1, 4)), False,
             by_row=True)

    if scheme:
        expected = scheme_colours(scheme)
        for what, seen, want in (("the days' background", view_fill, expected["view"]),
                                 ("the day names' background", header_fill, expected["button"]),
                                 ("the window's background", window_fill, expected["window"])):
            check(seen == want, f"{look}: {what} is the scheme's {hex_of(want)}"
                  + ("" if seen == want else f", not {hex_of(seen)}"))

    for what, ink, ground, r, minimum in results:
        figure = f"{look}: {what}: {hex_of(ink)} on {hex_of(ground)}, {r:.2f}:1"
        if minimum is None:
            print(f"     {figure} (the scheme's own colours)")
        elif r >= minimum:
            check(True, f"{figure}, at least {minimum}:1")
        elif ground == WHITE and ink in CHOSEN:
            # As chosen on white: the calendar's own look, short of AA as it is.
            check(True, f"{figure}, as chosen on white")
        else:
            check(False, f"{figure}, below {minimum}:1")

    if picture:
        x, y, w, h = box(frame)
        subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                        picture], check=True, timeout=30)


if __name__ == "__main__":
    sys.exit(main())
