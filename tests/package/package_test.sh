#!/usr/bin/env bash
# The Debian package as a user gets it: it declares every package its
# programs load libraries from and the Japanese font, it puts the programs
# and the desktop files in their places, and both programs run from the
# unpacked tree.
set -euo pipefail
cpack=$1 build=$2 id=$3

scratch=$(mktemp -d "$build/package-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if ! (cd "$build" && "$cpack" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1); then
    cat "$scratch/cpack.log"
    exit 1
fi
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one package, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
root=$scratch/root
dpkg -x "$deb" "$root"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Declared dependencies: the package names without their versions.
depends=$(dpkg-deb -f "$deb" Depends)
declared=$(tr ',' '\n' <<<"$depends" | sed -E 's/\([^)]*\)//g; s/^ +| +$//g; s/ +/ /g')
needs() { grep -qxF "$1" <<<"$declared" || fail "Depends lacks '$1': $depends"; }
needs "fonts-ipafont-gothic | fonts-noto-cjk"
# Each library a program loads, from this machine's library folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for program in tavrilo tavrilo-calc; do
    for library in $(readelf -d "$root/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        owner=$(dpkg -S "*/$multiarch/$library" 2>/dev/null |
            awk -v want="/$multiarch/$library" '{ n = length(want) } substr($0, length($0) - n + 1) == want { sub(/:.*/, ""); print; exit }')
        [ -n "$owner" ] || { fail "$program: no installed package holds $library"; continue; }
        tr ' |' '\n\n' <<<"$declared" | grep -qxF "$owner" || fail "$program loads $library from $owner, not declared: $depends"
    done
done
needs libqt6svg6

for file in usr/bin/tavrilo usr/bin/tavrilo-calc; do
    [ -x "$root/$file" ] || fail "$file is not an installed program"
done
for file in "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -s "$root/$file" ] || fail "$file is missing"
done

# The command line gives the weight of L 75x75x6 at 5500 mm.
answer=$(LC_ALL=C.UTF-8 "$root/usr/bin/tavrilo-calc" section angle L75x75x6 --length 5500) ||
    fail "tavrilo-calc refused L75x75x6"
grep -qxF $'weight\t37.676' <<<"$answer" || fail "tavrilo-calc answered: $answer"

# The program starts, draws its title window and keeps running until it is
# stopped. Qt's minimal platform, asked to, writes every frame it would show
# into the current folder, so the window's size can be read from it.
mkdir -m 0700 "$scratch/runtime" "$scratch/frames"
status=0
(cd "$scratch/frames" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$scratch/runtime" \
    QT_QPA_PLATFORM=minimal:enable_fonts QT_DEBUG_BACKINGSTORE=1 \
    timeout 4 "$root/usr/bin/tavrilo" >"$scratch/run.log" 2>&1) || status=$?
[ "$status" -eq 124 ] || { fail "tavrilo ended by itself with status $status"; cat "$scratch/run.log"; }
frame=$scratch/frames/output0000.png
if [ -s "$frame" ]; then
    # The width and height of a PNG are big-endian at bytes 16 to 23.
    read -r -a b < <(od -An -tu1 -j16 -N8 "$frame")
    width=$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))
    height=$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
    # The title window: 4455 twips wide, 3240 twips of buttons below its menu.
    [ "$width" -eq 297 ] && [ "$height" -gt 216 ] || fail "the first window drawn is $width x $height"
else
    fail "tavrilo drew no window"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): Depends: $depends"
