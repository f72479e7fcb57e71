#!/usr/bin/env bash
# The bill-of-materials batch against awk summing the same file, side by side
# in one run, and its peak memory at 10^5 and 10^6 lines. Prints figures;
# never fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v hyperfine >/dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${need[@]}"
fi
scripts/build.sh >/dev/null
calc=$PWD/build/src/cli/tavrilo-calc

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A bill of n lines over every section kind, sizes as people write them,
# lengths and quantities drawn with a fixed seed.
generate() { # generate LINES FILE-STEM
    local n=$1 out=$2
    {
        echo "kind,size,length,quantity,material,note"
        # Plate windows have no list of sizes.
        "$calc" shapes | cut -f1 | while read -r kind; do
            { "$calc" sizes "$kind" 2>/dev/null || true; } | cut -f2 | sed "s/^/$kind,/"
        done | awk -F, -v n="$n" 'BEGIN { srand(1) }
            { kinds[NR] = $1; sizes[NR] = $2 }
            END {
                split(",SS400,SUS201-305,SUS430-430F,7.9", materials, ",")
                for (i = 0; i < n; i++) {
                    k = int(rand() * NR) + 1
                    printf "%s,\"%s\",%d,%d,%s,item %d\n", kinds[k], sizes[k], 100 + int(rand() * 11900),
                        1 + int(rand() * 20), materials[1 + int(rand() * 5)], i
                }
            }'
    } >"$out.csv"
}
# Sections without material controls take none.
fixup() { awk -F, 'BEGIN { OFS = "," } $1 == "rail" || $1 == "pipe" { $5 = "" } { print }' "$1.csv" >"$1.fixed.csv"; }

for n in 100000 1000000; do
    generate "$n" "$work/$n"
    fixup "$work/$n"
done

echo "== $(nproc) cores; input: $(wc -l <"$work/1000000.fixed.csv") lines, $(du -h "$work/1000000.fixed.csv" | cut -f1)"
hyperfine --warmup 1 --runs 5 --export-json "$work/batch.json" \
    -n awk "awk -F, '{s += \$3 * \$4} END {print s}' $work/1000000.fixed.csv" \
    -n tavrilo-calc "$calc batch $work/1000000.fixed.csv >/dev/null || true"
awk_median=$(grep -A30 '"command": "awk' "$work/batch.json" | grep -m1 '"median"' | tr -dc '0-9.')
calc_median=$(grep -A30 '"command": "tavrilo-calc' "$work/batch.json" | grep -m1 '"median"' | tr -dc '0-9.')
awk -v a="$awk_median" -v c="$calc_median" 'BEGIN { printf "median: awk %.3f s, tavrilo-calc %.3f s, ratio %.2f (target <= 1.0)\n", a, c, c / a }'

for n in 100000 1000000; do
    rss=$( { /usr/bin/time -v "$calc" batch "$work/$n.fixed.csv" >/dev/null || true; } 2>&1 | awk -F: '/Maximum resident/ { print $2 }')
    echo "peak RSS at $n lines: ${rss// /} kB"
done

# Costs that must grow with the input alone: one line of growing length (a
# note of N MB), and bills whose every line has a density of its own, so
# that every line opens a total of its own.
timed() { # timed FILE: seconds and peak kB of one run
    { /usr/bin/time -f '%e s, %M kB' "$calc" batch "$1" >/dev/null || true; } 2>&1 | tail -n 1
}
echo "== one long line (time and peak RSS should double with the line)"
for mb in 20 40 80 160; do
    { printf 'angle,L75x75x6,1000,1,,'; head -c $((mb * 1024 * 1024)) /dev/zero | tr '\0' 'x'; echo; } >"$work/long.csv"
    echo "$mb MB: $(timed "$work/long.csv")"
done
rm -f "$work/long.csv"
echo "== a density of its own on every line (time should double with the lines)"
for n in 80000 160000 320000; do
    awk -v n="$n" 'BEGIN { for (i = 0; i < n; i++) printf "angle,L75x75x6,1000,1,7.%06d\n", i }' >"$work/densities.csv"
    echo "$n lines: $(timed "$work/densities.csv")"
done
