#!/usr/bin/env bash
# Takes the README's screenshots from the real program under a virtual display:
# the title window, the equal-leg angle window with L 75x75x6 at 5500 mm, and
# the pipe window with STPG STPT schedule 40, 100A at 6000 mm.
set -euo pipefail
cd "$(dirname "$0")/.."
TAVRILO_WITH_X=1 scripts/deps.sh
scripts/build.sh >/dev/null
mkdir -p docs/screenshots

if [ -z "${TAVRILO_IN_XVFB:-}" ]; then
  TAVRILO_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0"
fi

export XDG_RUNTIME_DIR=$(mktemp -d)
./build/src/app/tavrilo & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window() { # waits for a visible window with this title
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window $1" >&2; exit 1
}

title=$(window Tavrilo)
sleep 0.5
import -window "$title" docs/screenshots/title.png

# 等辺山型鋼 is the first button; keyboard focus starts on it.
xdotool windowfocus --sync "$title" key space
angle=$(window 等辺山形鋼)
sleep 0.3
xdotool key --repeat 14 Down key Tab type 5500
xdotool key Return
sleep 0.5
import -window "$angle" docs/screenshots/angle.png

# Back on the title window, 各種パイプ is eight buttons on from 等辺山型鋼.
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$title" key --repeat 8 Tab key space
pipe=$(window 各種パイプ)
sleep 0.3
# From the list back to the material buttons (no schedule is enabled yet),
# STPG STPT, on to schedule 40, then the thirteenth size.
xdotool key shift+Tab key Right key Tab key Down key Down key Tab key --repeat 13 Down key Tab type 6000
xdotool key Return
sleep 0.5
import -window "$pipe" docs/screenshots/pipe.png
