#!/usr/bin/env bash
# Builds Tavrilo with its tests and runs every test (no display needed): then
# the same tests built with the address and undefined-behaviour sanitizers
# in ./build-sanitize, the tests of the bill library, the command line and
# the bill window's model with the thread sanitizer in ./build-tsan, and a
# bounded fuzzing run of about a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DBUILD_TESTING=ON
ctest --test-dir build --output-on-failure --timeout 300

TAVRILO_BUILD_DIR=build-sanitize scripts/build.sh -DBUILD_TESTING=ON -DTAVRILO_SANITIZE=ON >/dev/null
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 600

# The batch and the bill window weigh on several threads: the bill, its
# command line and the window's model of it.
"$(dirname "$0")/deps.sh"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTAVRILO_TSAN=ON >/dev/null
cmake --build build-tsan --parallel "$(nproc)" --target bill_tests tavrilo-calc billmodel_test >/dev/null
QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan --label-regex '^(bill|threads)$' --output-on-failure --timeout 600

bench/fuzz.sh "${TAVRILO_FUZZ_SECONDS:-50}"
