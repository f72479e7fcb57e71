#!/usr/bin/env bash
# tavrilo-calc as a script calls it: what it prints and the exit status.
set -u
calc=$1
failures=0

# expect STATUS EXPECTED-OUTPUT ARGS...: stdout and the exit status.
expect() {
    local status=$1 expected=$2
    shift 2
    local out rc
    out=$("$calc" "$@" 2>/dev/null)
    rc=$?
    if [ "$rc" != "$status" ] || [ "$out" != "$expected" ]; then
        echo "FAIL: tavrilo-calc $*"
        echo "  status $rc, expected $status"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$out") | sed 's/^/  /'
        failures=$((failures + 1))
    fi
}
# expect_error STATUS MESSAGE ARGS...: the message on stderr.
expect_error() {
    local status=$1 message=$2
    shift 2
    local err rc
    err=$("$calc" "$@" 2>&1 >/dev/null)
    rc=$?
    if [ "$rc" != "$status" ] || [[ "$err" != *"$message"* ]]; then
        echo "FAIL: tavrilo-calc $*"
        echo "  status $rc, expected $status; stderr: $err"
        failures=$((failures + 1))
    fi
}

expect 0 $'kind\tangle\nsize\tL 75x 75x 6\nA\t 75\nt\t 6\nr1\t8.5\nr2\t  4\narea\t8.726\nunit_mass\t6.92\ndensity\t7.93\nlength\t5500\nweight\t38.06' \
    section angle 'l 75×75×6' --material SUS201-305 --length 5500
expect 0 '{"area":"8.726","density":"7.85","dimensions":{"A":" 75","r1":"8.5","r2":"  4","t":" 6"},"index":13,"kind":"angle","length":"5500","size":"L 75x 75x 6","unit_mass":"6.85","weight":"37.676"}' \
    section angle --index 13 --length 5500 --json
expect 0 $'kind\tchannel\nsize\tC 75x 40x   5\nH\t 75\nB\t 40\nt\t   5\nr1\t 8\nr2\t  4\narea\t8.818\nunit_mass\t6.922\ndensity\t7.85' \
    section channel C75x40x5
expect 1 '{"area":"1.127","density":"7.85","dimensions":{"A":" 20","r1":"  4","r2":"  2","t":" 3"},"error":"数値以外の文字が存在するので計算できません！","index":0,"kind":"angle","length":"12mm","size":"L 20x 20x 3","unit_mass":"0.885"}' \
    section angle L20x20x3 --length 12mm --json
expect_error 1 '数値が大きすぎて計算できません！' section angle L20x20x3 --length 1e400
expect_error 1 '基本質量に数値をいれてください！' section angle L20x20x3 --density abc
expect_error 2 '寸法が見つかりません: L75x75x7（近いもの: L 75x 75x 6, L 75x 75x 9, L 75x 75x12）' section angle L75x75x7
expect_error 2 '材質が見つかりません: SUS304' section angle L20x20x3 --material SUS304
expect_error 2 '種類が見つかりません: bolt' sizes bolt
expect_error 2 'コマンドがありません' --length 5
expect_error 2 '--index は 0 から 30 までの整数です' section angle --index 31
expect_error 2 'Unknown option' section angle L20x20x3 --colour red

version=$("$calc" --version)
[ "$version" = "tavrilo-calc @TAVRILO_VERSION@" ] || { echo "FAIL: --version gave $version"; failures=$((failures + 1)); }
"$calc" --help | grep -q '^使い方: tavrilo-calc' || { echo "FAIL: --help"; failures=$((failures + 1)); }
[ "$("$calc" shapes | head -n 1)" = $'angle\t等辺山形鋼' ] || { echo "FAIL: shapes"; failures=$((failures + 1)); }

# A bill of materials with one bad line: every line answered, status 1.
out=$(printf 'angle,L75x75x6,5500,2\nangle,L75x75x7,1,1\n' | "$calc" batch -)
rc=$?
expected=$'angle,L75x75x6,5500,2,,,6.85,37.676,75.352,\nangle,L75x75x7,1,1,,,,,,"寸法が見つかりません: L75x75x7（近いもの: L 75x 75x 6, L 75x 75x 9, L 75x 75x12）"\ntotal,,,,SS400,,,,75.352,\ntotal,,,,,,,,75.352,'
if [ "$rc" != 1 ] || [ "$out" != "$expected" ]; then
    echo "FAIL: batch, status $rc"; diff <(printf '%s\n' "$expected") <(printf '%s\n' "$out"); failures=$((failures + 1))
fi
[ "$(printf 'angle,L75x75x6,1000,1\n' | "$calc" batch --json | head -n 1)" = '{"kind":"angle","length":"1000","line":1,"line_weight":"6.85","material":"","note":"","piece_weight":"6.85","quantity":"1","size":"L75x75x6","unit_mass":"6.85"}' ] ||
    { echo "FAIL: batch --json"; failures=$((failures + 1)); }
expect_error 2 'ファイルを開けません' batch /nonexistent/bill.csv

[ "$failures" = 0 ] && echo "all commands answered as expected"
exit $((failures > 0))
