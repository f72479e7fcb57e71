#!/usr/bin/env bash
# Takes the README's screenshots from the real program under a virtual display:
# the title window, the equal-leg angle window with L 75x75x6 at 5500 mm, the
# flat bar window with FB 25.4x350 at 1000 mm, the rail window with the 50 kg
# rail at 25000 mm, the pipe window with STPG STPT schedule 40, 100A at
# 6000 mm, the three plate windows with an example calculated in every
# variant, the version dialog, the bill window over the example bill with
# prices, and the angle window again on a screen at 200 %.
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

# Back on the title window the focus is on the button that opened the window.
section() { # tabs from the last button, window title, rows down, length, picture
  xdotool key Escape
  sleep 0.3
  xdotool windowfocus --sync "$title" key --repeat "$1" Tab key space
  shown=$(window "$2")
  sleep 0.3
  xdotool key --repeat "$3" Down key Tab type "$4"
  xdotool key Return
  sleep 0.5
  import -window "$shown" "docs/screenshots/$5.png"
}
section 5 平鋼 171 1000 flatbar        # CommandFB
section 4 'レール\(JIS\)' 10 25000 rail # CommandR

# The pipe button is the one before the rail's. From the list past the
# length and the calculate button to the material buttons (no schedule is
# enabled yet): STPG STPT, on to schedule 40, round past the answer and the
# return button to the list, then the thirteenth size.
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$title" key shift+Tab key space
pipe=$(window 各種パイプ)
sleep 0.3
xdotool key --repeat 3 Tab key Right key Tab key Down key Down key --repeat 3 Tab key --repeat 13 Down key Tab type 6000
xdotool key Return
sleep 0.5
import -window "$pipe" docs/screenshots/pipe.png

# Each plate column takes its boxes from top to bottom, then the thickness;
# Tab passes the answer box to the calculate button, and on to the next column.
fill() { # values of one column, top to bottom, thickness last
  for v in "$@"; do xdotool type "$v"; xdotool key Tab; done
  xdotool key Tab space
}
plates() { # button caption, file, then three columns separated by "/"
  local caption=$1 file=$2; shift 2
  xdotool key Tab space
  local w; w=$(window "$caption")
  sleep 0.3
  local column=() next=
  for v in "$@" /; do
    if [ "$v" != / ]; then column+=("$v"); continue; fi
    $next; fill "${column[@]}"; column=(); next="xdotool key Tab"
  done
  sleep 0.5
  import -window "$w" "docs/screenshots/$file"
  xdotool key Escape
  sleep 0.3
}

# Back on the title window the focus is on 各種パイプ, two buttons before 角プレート.
xdotool key Escape
sleep 0.3
xdotool key Tab
plates 角プレート plate-square.png 1000 2000 10.0 / 500 500 100 12.0 / 1000 300 1000 400 9.0
plates 丸プレート plate-round.png 500 20.0 / 500 200 20.0 / 500 200 4 22 20.0
plates 三角プレート plate-triangle.png 300 400 9.0 / 300 100 400 150 20 9.0 / 300 100 400 150 35 9.0

# Back to the title window; the version entry is the help menu's last.
xdotool key Escape
xdotool windowfocus --sync "$title" key alt+h
sleep 0.3
xdotool key Up Return
about=$(window 'Tavriloのﾊﾞｰｼﾞｮﾝ情報')
sleep 0.3
import -window "$about" docs/screenshots/about.png

# The bill window over the example bill with prices, opened through its own
# file dialog.
xdotool key Escape
sleep 0.3
bill=$(mktemp -d)/部材表.csv
awk 'NR == 1 { print $0 ",unit_price"; next }
     { split("120,98.5,,150,120,210,210,95,180,650,120", p, ","); print $0 "," p[NR - 1] }' examples/bom.csv >"$bill"
xdotool windowfocus --sync "$title" key ctrl+b
billwindow=$(window '無題 - 部材表 - Tavrilo')
sleep 0.3
xdotool windowfocus --sync "$billwindow" key ctrl+o
sleep 1
xdotool type --delay 20 "$bill"
xdotool key Return
sleep 1
import -window "$(window '部材表.csv - 部材表 - Tavrilo')" docs/screenshots/bill.png

# The same angle example with everything drawn at twice the size.
kill $pid
wait $pid 2>/dev/null || true
QT_SCALE_FACTOR=2 ./build/src/app/tavrilo & pid=$!
title=$(window Tavrilo)
sleep 0.5
xdotool windowfocus --sync "$title" key space
angle=$(window 等辺山形鋼)
sleep 0.3
xdotool key --repeat 14 Down key Tab type 5500
xdotool key Return
sleep 0.5
import -window "$angle" docs/screenshots/angle-200.png
