#!/usr/bin/env bash
# Builds Tavrilo if needed and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec ./build/src/app/tavrilo "$@"
