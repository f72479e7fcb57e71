#!/usr/bin/env bash
# Builds Tavrilo with its tests and runs every test (no display needed): then
# the same tests built with the address and undefined-behaviour sanitizers
# in ./build-sanitize, and a bounded fuzzing run of about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DBUILD_TESTING=ON
ctest --test-dir build --output-on-failure --timeout 300

TAVRILO_BUILD_DIR=build-sanitize scripts/build.sh -DBUILD_TESTING=ON -DTAVRILO_SANITIZE=ON >/dev/null
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 600

bench/fuzz.sh "${TAVRILO_FUZZ_SECONDS:-50}"
