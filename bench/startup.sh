#!/usr/bin/env bash
# Start-up of the program, process start to the title window's first paint
# and the quit, against a bare Widgets program of one window with fourteen
# buttons, on the platform QT_QPA_PLATFORM names (run it under xvfb-run for
# X11). Rounds alternate which program goes first (A/B, B/A, ...), so drift
# falls on both alike; the ratio is that of the medians over every run. Then
# the peak memory of each. Prints figures; never fails the build.
# BENCH_BIN: the folder of the two programs (default: the build's bench/).
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${BENCH_BIN:-$PWD/build/bench}
rounds=${ROUNDS:-10}
runs=${RUNS:-20}
label=${QT_QPA_PLATFORM:-default}
[ "$label" = xcb ] && label=Xvfb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# median FILE: the median of the numbers in FILE, one a line.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/bare" && : >"$work/tavrilo" && : >"$work/ratios"
for ((r = 0; r < rounds; r++)); do
    order=(bare_startup tavrilo_startup)
    ((r % 2)) && order=(tavrilo_startup bare_startup)
    if ! hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$work/round.json" \
        "$bin/${order[0]}" "$bin/${order[1]}" >/dev/null 2>&1; then
        echo "$label: a start-up program failed to run"
        exit 0
    fi
    jq -r '.results[] | select(.command | endswith("/bare_startup")) | .times[]' "$work/round.json" >"$work/b"
    jq -r '.results[] | select(.command | endswith("/tavrilo_startup")) | .times[]' "$work/round.json" >"$work/t"
    cat "$work/b" >>"$work/bare" && cat "$work/t" >>"$work/tavrilo"
    echo "$(median "$work/t") $(median "$work/b")" | awk '{ print $1 / $2 }' >>"$work/ratios"
done
awk -v l="$label" -v b="$(median "$work/bare")" -v t="$(median "$work/tavrilo")" -v n=$((rounds * runs)) \
    -v lo="$(sort -g "$work/ratios" | head -1)" -v hi="$(sort -g "$work/ratios" | tail -1)" \
    'BEGIN { printf "%-9s start-up median: bare %.1f ms, tavrilo %.1f ms, ratio %.3f (target <= 1.05; %d runs each, rounds %.2f-%.2f)\n",
             l, b * 1000, t * 1000, t / b, n, lo, hi }'

: >"$work/bare" && : >"$work/tavrilo"
for ((r = 0; r < 10; r++)); do
    for p in bare tavrilo; do
        /usr/bin/time -f %M -a -o "$work/$p" "$bin/${p}_startup" >/dev/null 2>&1
    done
done
awk -v l="$label" -v b="$(median "$work/bare")" -v t="$(median "$work/tavrilo")" \
    'BEGIN { printf "%-9s peak RSS median: bare %.1f MB, tavrilo %.1f MB, ratio %.3f (target <= 1.10; 10 runs each)\n",
             l, b / 1024, t / 1024, t / b }'
