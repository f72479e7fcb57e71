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

# Pipes by their option buttons, plates by their box letters.
expect 0 $'kind\tpipe\nsize\t300A\nD\t318.5\nt\t10.3\narea\t99.729\nunit_mass\t78.287\npipe\tSTPG STPT\nschedule\t40\nlength\t6000\nweight\t469.722' \
    section pipe 300A --pipe STPG --schedule 40 --length 6000
expect 0 '{"area":"1.039","dimensions":{"D":"21.7","t":"1.65"},"index":3,"kind":"pipe","pipe":"SUS-TP","schedule":"5","size":" 15A","unit_mass":"0.816"}' \
    section pipe 15A --pipe SUS-TP --schedule 5S --json
expect_error 1 '申し訳ありませんが、データにありません。' section pipe 550A --length 1000
expect_error 2 'SGP にスケジュールはありません。' section pipe 100A --schedule 40
expect_error 2 'この材質にないスケジュールです（5, 10, 20, 40, 80, 120, 160）' section pipe 100A --pipe SUS --schedule 30
expect_error 2 '--pipe と --schedule はパイプ (pipe) だけのオプションです。' section angle L20x20x3 --pipe SGP
expect_error 2 'この種類は材質を選べません' section rail JIS50kg --material SS400
expect 0 $'window\tround\nvariant\t3\nD\t500\nA\t200\nX\t2\nd\t22\nt\t20\ndensity\t7.85\nweight\t25.775' \
    plate round 3 D=500 A=200 X=2.5 d=22 t=20
expect 0 '{"boxes":{"A":"100","B":"100","D":"0","t":"3"},"density":"7.85","variant":2,"weight":"0.235","window":"square"}' \
    plate square 2 A=100 B=100 t=3 --json
expect 1 '{"boxes":{"A":"100","B":"100","D":"abc","t":"3"},"density":"7.85","error":"数値以外の文字が存在するので計算できません！","variant":2,"window":"square"}' \
    plate square 2 A=100 B=100 D=abc t=3 --json
expect 0 $'window\tsquare\nvariant\t1\nA\t1000\nB\t2000\nt\t10\ndensity\t8.00\nweight\t160' \
    plate square 1 A=1000 B=2000 t=10 --material SUS317J1
expect_error 1 '負の値は計算できません！' plate round 1 D=-5 t=1
expect_error 1 '数値をいれてください！' plate square 1 A=100 t=3
expect_error 2 '入力欄が見つかりません: Q=2（A, B, t）' plate square 1 A=1 Q=2
expect_error 2 'VARIANT は 1 から 3 までの整数です。' plate square 4 A=1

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
# A file that cannot be read, or output that cannot be written, is no
# answer: a message and status 3, whatever the command.
expect_error 3 'ファイルを開けません: /nonexistent/bill.csv (No such file or directory)' batch /nonexistent/bill.csv
expect_error 3 '読み込めません: / (Is a directory)' batch /
bill=$(mktemp)
trap 'rm -f "$bill"' EXIT
printf 'angle,L75x75x6,5500,2\n' >"$bill"
for command in "shapes" "sizes angle" "section angle L75x75x6 --length 5500" "plate square 1 A=1 B=2 t=3" "batch $bill" "--help"; do
    # shellcheck disable=SC2086 # the words of the command
    err=$("$calc" $command 2>&1 >/dev/full)
    rc=$?
    if [ "$rc" != 3 ] || [[ "$err" != *"標準出力に書き出せません (No space left on device)"* ]]; then
        echo "FAIL: tavrilo-calc $command >/dev/full: status $rc; stderr: $err"
        failures=$((failures + 1))
    fi
done

[ "$failures" = 0 ] && echo "all commands answered as expected"
exit $((failures > 0))
