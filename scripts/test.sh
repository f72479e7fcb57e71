#!/usr/bin/env bash
# Builds Tavrilo with its tests and runs every test (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DBUILD_TESTING=ON
ctest --test-dir build --output-on-failure --timeout 300
