#!/bin/bash
# The real program on a real X server with a window manager, driven with xdotool as a user
# would: the lists answer the keyboard, Exit asks before it ends, and the close shortcut ends
# the program without asking. Runs inside scripts/with-xvfb --wm.
set -euo pipefail
program=${1:?usage: desktop_session_test.sh PROGRAM}
failures=0

# Seconds for each thing awaited; far above what it takes, so that only a fault exceeds them.
show_timeout=30 # the first window on a cold machine
wait_timeout=10 # everything after that

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pid=""
errors=$(mktemp) # the program's standard error, shown when it does not come up
stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
}
trap 'stop; rm -f "$errors"' EXIT

# Polls until COMMAND succeeds; gives up after SECONDS and says what it waited for.
#     await SECONDS WHAT COMMAND [ARGS...]
await() {
    local seconds=$1 what=$2
    shift 2
    local tries=$((seconds * 10))
    while ! "$@"; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "gave up after $seconds s waiting for $what" >&2
            return 1
        fi
        sleep 0.1
    done
}

visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
active_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
# Keys go to the active window: the question is answered once it has the focus.
question_open() { active_is "Quitting Calendar"; }
question_closed() { ! visible '^Quitting Calendar$'; }
window_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }

shown_or_ended() { visible '^The Calendar' || ended; }

start() {
    "$program" 2>"$errors" &
    pid=$!
    if ! await "$show_timeout" "the window 'The Calendar' to show" shown_or_ended; then
        echo "FAIL: the window did not show; the program's errors:"
        cat "$errors"
        # What the server has, to tell a window never made from one never mapped.
        echo "the server's named windows:"
        xwininfo -root -tree 2>&1 | grep -v 'has no name' | head -n 30 || true
        exit 1
    fi
    if ended; then
        local code=0
        wait "$pid" || code=$?
        pid=""
        echo "FAIL: the program ended with status $code before its window showed:"
        cat "$errors"
        exit 1
    fi
    window=$(xdotool search --onlyvisible --name '^The Calendar' | head -n 1)
    xdotool windowactivate "$window" 2>/dev/null || true
    if ! await "$wait_timeout" "the window to become active" window_active; then
        echo "FAIL: the window did not become active"
        exit 1
    fi
}

# Waits for the program to end by itself; sets status to its exit status, or "running".
await_end() {
    status=running
    if await "$wait_timeout" "the program to end" ended; then
        status=0
        wait "$pid" || status=$?
        pid=""
    fi
}

# Exit answered No: the question appears and the program goes on.
start
xdotool key --delay 150 alt+o x
if await "$wait_timeout" "the question after Exit" question_open; then
    xdotool key n
    await "$wait_timeout" "the question to close after No" question_closed ||
        fail "the question stayed open after No"
    running || fail "No ended the program"
    await "$wait_timeout" "the window to be active again after No" window_active ||
        fail "the window did not get the focus back after No"
else
    fail "Exit did not ask"
fi

# Exit answered with Enter, Yes being the default: the program ends with status 0. It is still
# running, so a question that comes again shows that No let it go on.
xdotool key --delay 150 alt+o x
if await "$wait_timeout" "the question after a second Exit" question_open; then
    xdotool key Return
    await_end
    [ "$status" = 0 ] || fail "Exit answered Yes: expected status 0, got $status"
else
    fail "Exit did not ask the second time"
fi
stop
pid=""

# The window manager's close shortcut ends the program at once, without the question.
start
xdotool key alt+F4
await_end
[ "$status" = 0 ] || fail "Alt+F4: expected status 0, got $status"
if [ "$status" = running ] && question_open; then
    fail "Alt+F4 asked the question"
fi
stop

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "desktop session: all passed"
