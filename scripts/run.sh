#!/usr/bin/env bash
# Installs what is missing, builds and starts Dornvale.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec "${DORNVALE_BUILD_DIR:-build}/src/app/dornvale" "$@"
