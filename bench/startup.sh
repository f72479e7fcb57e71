#!/usr/bin/env bash
# Start-up of the program, process start to the title window's first paint
# and the quit, against a bare Widgets program of one window with fourteen
# buttons, offscreen and under Xvfb. Rounds alternate which program goes
# first (A/B, B/A, ...), so drift falls on both alike; the ratio is that of
# the medians over every run. Then the peak memory of each. Prints figures;
# never fails the build. Expects the benchmark build in ./build.
set -uo pipefail
cd "$(dirname "$0")/.."
bin=$PWD/build/bench
rounds=${ROUNDS:-10}
runs=${RUNS:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# median FILE: the median of the numbers in FILE, one a line.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() { # measure LABEL
    : >"$work/bare" && : >"$work/tavrilo" && : >"$work/ratios"
    for ((r = 0; r < rounds; r++)); do
        order=(bare_startup tavrilo_startup)
        ((r % 2)) && order=(tavrilo_startup bare_startup)
        hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$work/round.json" \
            "$bin/${order[0]}" "$bin/${order[1]}" >/dev/null 2>&1 || { echo "$1: hyperfine failed"; return; }
        jq -r '.results[] | select(.command | endswith("/bare_startup")) | .times[]' "$work/round.json" >"$work/b"
        jq -r '.results[] | select(.command | endswith("/tavrilo_startup")) | .times[]' "$work/round.json" >"$work/t"
        cat "$work/b" >>"$work/bare" && cat "$work/t" >>"$work/tavrilo"
        echo "$(median "$work/t") $(median "$work/b")" | awk '{ print $1 / $2 }' >>"$work/ratios"
    done
    awk -v l="$1" -v b="$(median "$work/bare")" -v t="$(median "$work/tavrilo")" \
        -v lo="$(sort -g "$work/ratios" | head -1)" -v hi="$(sort -g "$work/ratios" | tail -1)" -v n=$((rounds * runs)) \
        'BEGIN { printf "%-9s start-up median: bare %.1f ms, tavrilo %.1f ms, ratio %.3f (rounds %.3f-%.3f; %d runs each; target <= 1.05)\n",
                 l, b * 1000, t * 1000, t / b, lo, hi, n }'

    : >"$work/bare" && : >"$work/tavrilo"
    for ((r = 0; r < 10; r++)); do
        for p in bare tavrilo; do
            /usr/bin/time -f %M -a -o "$work/$p" "$bin/${p}_startup" >/dev/null 2>&1
        done
    done
    awk -v l="$1" -v b="$(median "$work/bare")" -v t="$(median "$work/tavrilo")" \
        'BEGIN { printf "%-9s peak RSS median: bare %d kB, tavrilo %d kB, ratio %.3f (10 runs each; target <= 1.10)\n",
                 l, b, t, t / b }'
}

QT_QPA_PLATFORM=offscreen measure offscreen

# One X server for every run, as a desktop has.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ -s "$work/display" ]; then
    DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb measure Xvfb
else
    echo "Xvfb did not start"
fi
kill "$xvfb"
wait "$xvfb" 2>/dev/null
exit 0
