#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tavrilo needs,
# but only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools libxkbcommon-dev
  libgl-dev libgtest-dev libcsv-dev clang-format
  desktop-file-utils appstream dpkg-dev file
  clang-15
  # The print test reads its PDF back as text.
  poppler-utils
  fonts-ipafont-gothic fonts-noto-cjk
  xvfb xauth x11-utils fontconfig # the window's class as X11 shows it; tests with one font alone
  xdotool # keys sent through the X server
)
# Only for looking at windows and for README screenshots.
if [ "${TAVRILO_WITH_X:-0}" = 1 ]; then
  packages+=(imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
