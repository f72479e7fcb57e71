#!/usr/bin/env bash
# Builds Tavrilo with its tests and runs every test (no display needed): then
# the same tests built with the address and undefined-behaviour sanitizers
# in ./build-sanitize, the bill library's and the command line's tests with
# the thread sanitizer in ./build-tsan, and a bounded fuzzing run of about a
# minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DBUILD_TESTING=ON
ctest --test-dir build --output-on-failure --timeout 300

TAVRILO_BUILD_DIR=build-sanitize scripts/build.sh -DBUILD_TESTING=ON -DTAVRILO_SANITIZE=ON >/dev/null
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 600

# The batch weighs on several threads: only the bill and its command line.
"$(dirname "$0")/deps.sh"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTAVRILO_TSAN=ON >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target bill_tests tavrilo-calc >/dev/null
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --label-regex '^bill$' --output-on-failure --timeout 600

bench/fuzz.sh "${TAVRILO_FUZZ_SECONDS:-50}"
