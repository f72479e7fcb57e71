#!/usr/bin/env bash
# Every benchmark, each a ratio measured side by side in one run: start-up
# against a bare Widgets program, opening each calculator window against an
# empty dialog of the same size (both offscreen and under Xvfb), and the
# bill-of-materials batch against awk. Installs what it needs (Debian
# packages), builds with the benchmarks, prints figures; never fails.
cd "$(dirname "$0")/.."

need=()
for p in hyperfine libbenchmark-dev time jq xvfb xauth; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update && DEBIAN_FRONTEND=noninteractive \
        "${sudo[@]}" apt-get install -y --no-install-recommends "${need[@]}" || echo "could not install ${need[*]}"
fi
if ! scripts/build.sh -DTAVRILO_BENCHMARKS=ON >/dev/null; then
    echo "the benchmark build failed"
    exit 0
fi

echo "== machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p'), $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null)"
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp")
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

echo "== start-up: process start to the title window's first paint, then quit"
QT_QPA_PLATFORM=offscreen bench/startup.sh
"${xvfb[@]}" env QT_QPA_PLATFORM=xcb bench/startup.sh

echo "== opening each window: click to shown and painted, against an empty dialog of its size"
for platform in offscreen xcb; do
    echo "-- $platform"
    run=(env QT_QPA_PLATFORM=$platform XDG_RUNTIME_DIR="$runtime" build/bench/window_opening)
    [ $platform = xcb ] && run=("${xvfb[@]}" "${run[@]}")
    "${run[@]}" 2>/dev/null | sed -n '/^window/,$p'
done

echo "== the bill window at 10^5 lines: opening against tavrilo-calc batch, one edit, memory per line"
for platform in offscreen xcb; do
    run=(env QT_QPA_PLATFORM=$platform XDG_RUNTIME_DIR="$runtime" build/bench/bill_window)
    [ $platform = xcb ] && run=("${xvfb[@]}" "${run[@]}")
    "${run[@]}" 2>/dev/null || echo "the bill window benchmark failed ($platform)"
done

echo "== bill of materials: tavrilo-calc batch against awk"
bench/batch.sh 2>&1 | grep -v '^Benchmark\|^ \|^$\|^Summary' || echo "the batch benchmark failed"
exit 0
