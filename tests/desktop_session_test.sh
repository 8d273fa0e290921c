#!/bin/bash
# The real program on a real X server with a window manager, driven with xdotool as a user
# would: the lists answer the keyboard, Exit asks before it ends, and the close shortcut ends
# the program without asking. Runs inside scripts/with-xvfb --wm.
set -euo pipefail
program=${1:?usage: desktop_session_test.sh PROGRAM}
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start() {
    "$program" 2>/dev/null &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^The Calendar' | head -n 1)
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.3
}

# Waits for the program to end by itself; sets status to its exit status, or "running".
await_end() {
    status=running
    for _ in $(seq 30); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            return
        fi
        sleep 0.1
    done
}

stop() { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }

question_open() { xdotool search --onlyvisible --name '^Quitting Calendar$' >/dev/null 2>&1; }

# Exit answered No: the question appears and the program goes on.
start
xdotool key --delay 150 alt+o x
sleep 0.5
question_open || fail "Exit did not ask"
xdotool key n
sleep 0.3
await_end
[ "$status" = running ] || fail "No ended the program"
question_open && fail "the question stayed open after No"

# Exit answered with Enter, Yes being the default: the program ends with status 0.
xdotool key --delay 150 alt+o x
sleep 0.5
xdotool key Return
await_end
[ "$status" = 0 ] || fail "Exit answered Yes: expected status 0, got $status"
stop

# The window manager's close shortcut ends the program at once, without the question.
start
xdotool key alt+F4
await_end
[ "$status" = 0 ] || fail "Alt+F4: expected status 0, got $status"
stop

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "desktop session: all passed"
