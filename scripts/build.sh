#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info), or into the
# folder TAVRILO_BUILD_DIR names.
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/deps.sh"
build=${TAVRILO_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" --parallel "$(nproc)"
