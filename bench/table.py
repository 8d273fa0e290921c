#!/usr/bin/env python3
"""Prints the tables of `make bench` from calendar_bench's JSON and the callgrind counts.

    table.py RESULTS_DIR REDRAWS [RELEASE]

First the goals, each figure beside its goal, then every figure of the run. The tables are
Markdown, so they can go into docs/performance.md as they are.
"""

import json
import re
import sys
from pathlib import Path

# The columns: the calendar, Qt's QCalendarWidget, the empty window with one label, the empty
# window, the calendar's window built bare from the same Qt control classes, and those classes
# with nothing in them. The redraws compare only the calendar, QCalendarWidget and the empty
# window.
SUBJECTS = ("calendar", "qcalendarwidget", "label", "empty", "bare", "bareclasses")
REDRAW_SUBJECTS = ("calendar", "qcalendarwidget", "empty")
SOAK_LIMIT_MIB = 1.0
# The goals, as ratios within one run: start-up at the floor of the window's own control
# classes, "bare classes" being those classes with nothing in them (`startup_bare --empty`).
GOALS = {
    "startup_vs_qcalendarwidget": 0.85,
    "startup_vs_bare_classes": 1.10,
    "redraw_vs_qcalendarwidget": 0.30,
    "xvfb_time_vs_qcalendarwidget": 0.85,
    "memory_vs_bare_classes": 1.03,
}


def medians(bench):
    """The median of every repeated benchmark and the one run of the others, by plain name."""
    found = {}
    for run in bench["benchmarks"]:
        name = re.sub(r"/(iterations|repeats):\d+|/manual_time", "", run["run_name"])
        if run.get("error_occurred"):
            found[name] = None
        elif run.get("aggregate_name") == "median" or run.get("run_type") == "iteration":
            found[name] = run
    return found


def instructions(results, subject, redraws):
    name = f"callgrind.{subject}.out"
    text = (results / name).read_text()
    match = re.search(r"^totals:\s+(\d+)", text, re.MULTILINE)
    if not match:
        raise SystemExit(f"table.py: no totals in {name}")
    return int(match.group(1)) / redraws


def goal_table(results, redraws_per_run, figure, release):
    """The goals, each as the calendar's figure against its reference."""
    def startup(subject):
        return instructions(results, f"startup.{subject}", 1)

    def redraw(subject):
        return instructions(results, subject, redraws_per_run)

    def xvfb(subject):
        return figure(f"startup/xcb/{subject}")

    def memory(platform, subject):
        return figure(f"startup/{platform}/{subject}", "peak_rss_MiB")

    def million(value):
        return "n/a" if value is None else f"{value / 1e6:.2f} M"

    def ms(value):
        return "n/a" if value is None else f"{value:.1f} ms"

    def mib(value):
        return "n/a" if value is None else f"{value:.1f} MiB"

    rows = [
        ("start-up, instructions vs QCalendarWidget", startup("calendar"),
         startup("qcalendarwidget"), million, "startup_vs_qcalendarwidget"),
        ("start-up, instructions vs bare classes", startup("calendar"), startup("bareclasses"),
         million, "startup_vs_bare_classes"),
        ("redraw, instructions vs QCalendarWidget", redraw("calendar"), redraw("qcalendarwidget"),
         million, "redraw_vs_qcalendarwidget"),
        ("start-up time under Xvfb vs QCalendarWidget", xvfb("calendar"), xvfb("qcalendarwidget"),
         ms, "xvfb_time_vs_qcalendarwidget"),
        ("peak memory offscreen vs bare classes", memory("offscreen", "calendar"),
         memory("offscreen", "bareclasses"), mib, "memory_vs_bare_classes"),
        ("peak memory under Xvfb vs bare classes", memory("xcb", "calendar"),
         memory("xcb", "bareclasses"), mib, "memory_vs_bare_classes"),
    ]
    lines = []
    for label, ours, theirs, unit, goal in rows:
        r = ratio(ours, theirs)
        met = "n/a" if r is None else ("yes" if r <= GOALS[goal] else "**no**")
        lines.append((label, f"{cell(r, 2)} ({unit(ours)} / {unit(theirs)})",
                      f"≤ {GOALS[goal]:.2f}", met))
    print_table((release or "this release", "the calendar / its reference", "goal", "met"),
                lines)
    print()


def print_table(header, rows):
    """Prints a Markdown table, each column as wide as its widest cell."""
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]

    def line(values):
        return "| " + " | ".join(str(v).ljust(w) for v, w in zip(values, widths)) + " |"

    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print(line(row))


def cell(value, digits):
    return "n/a" if value is None else f"{value:,.{digits}f}"


def ratio(a, b):
    return None if a is None or b is None or b == 0 else a / b


def main():
    results = Path(sys.argv[1])
    redraws_per_run = int(sys.argv[2])
    release = sys.argv[3] if len(sys.argv) > 3 else ""
    bench = json.loads((results / "bench.json").read_text())
    runs = medians(bench)

    def figure(name, key=None):
        run = runs.get(name)
        if run is None:
            return None
        return run[key] if key else run["real_time"]

    goal_table(results, redraws_per_run, figure, release)

    rows = []

    def add(label, values, digits):
        ours, qt, text_floor, floor, bare, classes = values
        rows.append((label, *(cell(v, digits) for v in values),
                     *(cell(ratio(ours, v), 2) for v in (qt, text_floor, floor, bare, classes))))

    def redraws(values):
        found = dict(zip(REDRAW_SUBJECTS, values))
        return [found.get(s) for s in SUBJECTS]

    add("redraw (ns)", redraws([figure(f"redraw/{s}") for s in REDRAW_SUBJECTS]), 0)
    add("redraw (instructions, callgrind)",
        redraws([instructions(results, s, redraws_per_run) for s in REDRAW_SUBJECTS]), 0)
    for platform, label in (("offscreen", "offscreen"), ("xcb", "Xvfb")):
        add(f"start-up {label} (ms)",
            [figure(f"startup/{platform}/{s}") for s in SUBJECTS], 1)
    for platform, label in (("offscreen", "offscreen"), ("xcb", "Xvfb")):
        add(f"peak RSS {label} (MiB)",
            [figure(f"startup/{platform}/{s}", "peak_rss_MiB") for s in SUBJECTS], 1)

    print_table(("", "The Calendar", "QCalendarWidget", "label window", "empty window",
                 "bare controls", "bare classes", "vs QCalendarWidget", "vs label", "vs empty",
                 "vs bare controls", "vs bare classes"), rows)

    print()
    soak = runs.get("soak/calendar")
    if soak is None:
        print("Soak: failed; see bench.log")
    else:
        growth = soak["growth_MiB"]
        print(f"Soak: {int(soak['steps']):,} random month and year changes, each repainted "
              f"({soak['step_us']:.0f} µs a change): VmRSS {soak['rss_after_1000_MiB']:.2f} MiB "
              f"after 1,000, {soak['rss_after_100000_MiB']:.2f} MiB after 100,000, "
              f"growth {growth:+.2f} MiB (goal ≤ {SOAK_LIMIT_MIB:g} MiB: "
              f"{'met' if abs(growth) <= SOAK_LIMIT_MIB else 'MISSED'}).")
    print(f"Times are medians ({bench['context'].get('num_cpus', '?')} CPUs, "
          f"{bench['context'].get('date', '')}); instructions are per redraw over {redraws_per_run}.")


if __name__ == "__main__":
    main()
