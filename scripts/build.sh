#!/usr/bin/env bash
# Configures (once, and again when given CMake options) and builds Dornvale
# into build/ (or $DORNVALE_BUILD_DIR). Arguments are CMake options.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${DORNVALE_BUILD_DIR:-build}"
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif (($#)); then
  cmake -S . -B "$BUILD_DIR" "$@" > /dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
