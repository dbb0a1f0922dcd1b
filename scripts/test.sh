#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test (headless).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh -DDORNVALE_WERROR=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${DORNVALE_BUILD_DIR:-build}" --output-on-failure --timeout 300 -j "$(nproc)"
