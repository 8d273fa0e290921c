#!/usr/bin/python3
"""A reader-like AT-SPI client for scripts/bench-reader: it registers for the events Orca's
default script listens to and, like any screen reader, asks each event's source for its name,
role and states, which the program under measurement has to answer.

    reader.py READY_FILE

Writes READY_FILE once registered, runs until SIGTERM, then prints the events it received.
"""

import signal
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

READER_EVENTS = [
    "focus:", "document:reload", "document:load-complete", "document:load-stopped",
    "mouse:button", "object:property-change:accessible-name",
    "object:property-change:accessible-description", "object:text-caret-moved",
    "object:text-changed:delete", "object:text-changed:insert",
    "object:active-descendant-changed", "object:children-changed:add",
    "object:children-changed:remove", "object:state-changed:active",
    "object:state-changed:busy", "object:state-changed:focused",
    "object:state-changed:showing", "object:state-changed:checked",
    "object:state-changed:pressed", "object:state-changed:indeterminate",
    "object:state-changed:expanded", "object:state-changed:selected",
    "object:state-changed:sensitive", "object:text-attributes-changed",
    "object:text-selection-changed", "object:selection-changed",
    "object:property-change:accessible-value", "object:value-changed",
    "object:column-reordered", "object:row-reordered", "window:activate",
    "window:deactivate", "window:create", "window:destroy",
]


def find_app(pid, who, limit=30.0):
    """The application of process `pid` on the accessibility bus, once it is there; `who` names
    the caller in the message it ends with when the process never comes."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.2)
    raise SystemExit(f"{who}: process {pid} is not on the accessibility bus")


received = {}


def on_event(event):
    received[event.type] = received.get(event.type, 0) + 1
    try:
        event.source.get_name()
        event.source.get_role()
        event.source.get_state_set()
    except GLib.Error:
        pass  # the object went away meanwhile, as readers often find


def main():
    Atspi.set_timeout(3000, -1)
    listener = Atspi.EventListener.new(on_event)
    for event_type in READER_EVENTS:
        listener.register(event_type)
    loop = GLib.MainLoop()
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, loop.quit)
    with open(sys.argv[1], "w") as ready:
        ready.write("registered\n")
    loop.run()
    for event_type, count in sorted(received.items()):
        print(f"{count:8d} {event_type}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
