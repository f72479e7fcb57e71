#!/usr/bin/env bash
# Ctrl+Enter as a user presses it on an X11 display: every key goes through
# the X server, so which window has the focus, and whether the calculator
# window, modal to the title window only, still takes keys once the bill
# window is open, are the window system's doing, not the test's. The title
# window's first button opens 等辺山形鋼 from the keyboard; a size and a
# length are typed; Ctrl+Enter adds the piece and opens the bill window; a
# second Ctrl+Enter adds it again; Escape closes the calculator window. The
# bill's autosave then holds both pieces.
set -euo pipefail
program=$1

if [ -z "${TAVRILO_IN_XVFB:-}" ]; then
    TAVRILO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

home=$(mktemp -d)
chmod 0700 "$home"
export HOME=$home XDG_RUNTIME_DIR=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data \
    XDG_CACHE_HOME=$home/cache QT_QPA_PLATFORM=xcb
"$program" >"$home/run.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT

fail() {
    echo "FAIL: $1"
    xwininfo -root -children | grep '"' || true
    cat "$home/run.log"
    exit 1
}
# The names of the program's windows on the screen, one a line.
windows() { xwininfo -root -children | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)": ("tavrilo".*/\1/p'; }
# Until `command` succeeds, for up to ten seconds.
await() {
    for _ in $(seq 100); do
        "$@" && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
        sleep 0.1
    done
    return 1
}
shown() { windows | grep -Fqx -- "$1"; }

await shown "Tavrilo" || fail "no title window"
title=$(xdotool search --onlyvisible --name '^Tavrilo$' | head -n 1)
xdotool windowfocus --sync "$title"
xdotool key space
await shown "等辺山形鋼" || fail "the first button did not open 等辺山形鋼"

# The first size of the list, then the length.
xdotool key Down Tab
xdotool type 5500
xdotool key ctrl+Return
await shown "無題* - 部材表 - Tavrilo" || fail "Ctrl+Enter opened no bill window with an unsaved bill"
[ "$(xdotool getwindowfocus getwindowname)" = "等辺山形鋼" ] || fail "the calculator window lost the focus"
xdotool key ctrl+Return

xdotool key Escape
await bash -c '! xwininfo -root -children | grep -q "\"等辺山形鋼\""' || fail "Escape left the calculator window open"
shown "無題* - 部材表 - Tavrilo" || fail "the bill window closed with the calculator window"

# The bill is written every few seconds while unsaved.
autosave=$home/data/Tavrilo/autosave.csv
pieces() { [ -f "$autosave" ] && [ "$(grep -c '^angle,L 20x 20x 3,5500,1,SS400' "$autosave")" = 2 ]; }
for _ in $(seq 60); do
    pieces && break
    sleep 0.1
done
pieces || { cat "$autosave" 2>/dev/null; fail "the autosaved bill does not hold both pieces"; }
echo "two pieces added by Ctrl+Enter through the X server"
