#!/usr/bin/env bash
# Marking a 100,000-QSO log as sent, in place:
#   - the peak memory of reading it, and of reading and marking it;
#   - kill -9 at random moments while it is marked, RUNS times (default 30):
#     every time the log must be either the log as it was or the fully marked
#     one, byte for byte, and the next run must take over the lock the killed
#     one left;
#   - with LARGE=1, a log of about 256 MiB is marked and read back.
# Usage: bench/mark-log.sh [RUNS]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORNVALE_BUILD_DIR:-$root/build}"
runs="${1:-30}"
[[ -x /usr/bin/time ]] || { export DEBIAN_FRONTEND=noninteractive; apt-get install -y -qq time > /dev/null; }
cmake --build "$build" --target dornvale_mark_log > /dev/null
tool="$build/bench/core/dornvale_mark_log"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make-log.py" 50000 "$work/original.adi"
qsos=$(grep -o '<EOR>' "$work/original.adi" | wc -l)
echo "log: $qsos QSOs, $(stat -c %s "$work/original.adi") bytes"

# The reference: the log marked to the end.
cp "$work/original.adi" "$work/reference.adi"
/usr/bin/time -f "elapsed_s=%e max_rss_kib=%M" "$tool" "$work/reference.adi" 2> "$work/time.txt"
cat "$work/time.txt"
"$tool" "$work/original.adi" --read-only
echo "marked: $(stat -c %s "$work/reference.adi") bytes"
duration_ms=$(python3 -c "print(int(float(open('$work/time.txt').read().split()[0].split('=')[1]) * 1000))")

old=0 marked=0 torn=0 leftovers=0
for ((run = 1; run <= runs; ++run)); do
  rm -rf "$work/run" && mkdir "$work/run"
  cp "$work/original.adi" "$work/run/log.adi"
  "$tool" "$work/run/log.adi" > /dev/null &
  pid=$!
  sleep "$(python3 -c "import random; print(random.uniform(0, $duration_ms / 1000 * 1.1))")"
  kill -9 "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  if cmp -s "$work/run/log.adi" "$work/original.adi"; then
    old=$((old + 1))
  elif cmp -s "$work/run/log.adi" "$work/reference.adi"; then
    marked=$((marked + 1))
  else
    torn=$((torn + 1))
    echo "run $run: the log is neither the old nor the marked one" >&2
  fi
  leftovers=$((leftovers + $(find "$work/run" -name 'log.adi.*' ! -name '*.bak' ! -name '*.lock' | wc -l)))
  # A run after the kill takes over the lock and finishes the marking.
  if ! "$tool" "$work/run/log.adi" > /dev/null || ! cmp -s "$work/run/log.adi" "$work/reference.adi"; then
    torn=$((torn + 1))
    echo "run $run: the next marking did not finish the log" >&2
  fi
done
echo "kill -9 runs=$runs old_log=$old marked_log=$marked neither=$torn temporary_files_left=$leftovers"

if [[ "${LARGE:-0}" == 1 ]]; then
  python3 "$root/bench/make-log.py" 1000000 "$work/large.adi"
  echo "large log: $(stat -c %s "$work/large.adi") bytes"
  /usr/bin/time -f "elapsed_s=%e max_rss_kib=%M" "$tool" "$work/large.adi"
  echo "marked: $(stat -c %s "$work/large.adi") bytes"
  "$tool" "$work/large.adi" --read-only
fi
[[ $torn == 0 ]]
