#!/usr/bin/env bash
# Measures Dornvale's start: the time from starting the process to the first
# designer window painted, over several runs, with the stages in between.
#
#   scripts/measure-startup.sh [runs] [--phases]
#
# Uses the start-up probe (bench/app), which starts the program exactly as its
# main() does. Runs on $DISPLAY when set, otherwise on an Xvfb of its own
# (display :97), which is stopped again at the end. DORNVALE_PROBE may name a
# probe binary built elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-20}"
MODE="${2:-}"
BUILD_DIR="${DORNVALE_BUILD_DIR:-build}"
PROBE="${DORNVALE_PROBE:-$BUILD_DIR/bench/app/dornvale_startup_probe}"
if [[ -z "${DORNVALE_PROBE:-}" ]]; then
  cmake --build "$BUILD_DIR" --target dornvale_startup_probe >/dev/null
fi

XVFB_PID=""
if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb :97 -screen 0 1280x900x24 >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=:97
  sleep 1
fi
cleanup() { [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

results=$(mktemp)
"$PROBE" $MODE >/dev/null 2>&1 || true # warm the file cache once
for ((i = 0; i < RUNS; i++)); do
  start=$(date +%s%6N)
  "$PROBE" $MODE 2>/dev/null | awk -v s="$start" '$2 ~ /^[0-9]+$/ && $2 > 1000000000 { printf "%s %.1f\n", $1, ($2 - s) / 1000 }' >>"$results"
done

echo "Start-up of Dornvale, $RUNS runs, milliseconds from process start (median, min, max):"
awk '{ v[$1] = v[$1] " " $2; if (!($1 in order)) { order[$1] = ++n; names[n] = $1 } }
     END {
       for (k = 1; k <= n; k++) {
         m = split(substr(v[names[k]], 2), a, " ");
         for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
         printf "  %-34s %8.1f %8.1f %8.1f\n", names[k], a[int((m + 1) / 2)], a[1], a[m]
       }
     }' "$results"
rm -f "$results"
