#!/usr/bin/env bash
# A dock or task bar on an X11 desktop finds the menu entry of a window by
# the window's class: the title window's class is the entry's StartupWMClass.
set -euo pipefail
program=$1 desktop=$2

expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || { echo "FAIL: $desktop has no StartupWMClass"; exit 1; }

if [ -z "${TAVRILO_IN_XVFB:-}" ]; then
    TAVRILO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

runtime=$(mktemp -d)
chmod 0700 "$runtime"
XDG_RUNTIME_DIR=$runtime "$program" >"$runtime/run.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT

# The title window once it is mapped: "Tavrilo": ("instance" "class").
found=
for _ in $(seq 100); do
    found=$(xwininfo -root -children | sed -n 's/^ *0x[0-9a-f]* "Tavrilo": ("[^"]*" "\([^"]*\)").*/\1/p' | head -n 1)
    [ -n "$found" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended"; cat "$runtime/run.log"; exit 1; }
    sleep 0.1
done
[ -n "$found" ] || { echo "FAIL: no title window with a class"; xwininfo -root -children; exit 1; }
[ "$found" = "$expected" ] || { echo "FAIL: the window's class is '$found', the menu entry's '$expected'"; exit 1; }
echo "window class $found"
