#!/usr/bin/env bash
# Planning a large log as a whole program, side by side in one run:
# dornvale-batch --list --pending on the synthetic log of 100,000 QSOs that
# bench/core/AdifReadBench.cpp writes (about 33 MB), against the npm package
# adif-parser-ts only parsing the same file under node. Times are CPU seconds
# of each process (the median of several runs), memory the peak resident set
# of ours against the file's size, and the peak of the same run on an empty
# log (what the program takes without a log), so that the log's own cost shows.
# Ends with one line
#   list_ms=<> node_ms=<> node_to_list=<> peak_mib=<> empty_mib=<> file_mib=<>
#   peak_to_file=<> log_to_file=<>
# Usage: bench/list-pending.sh [repetitions]   (default 5)
set -euo pipefail

source "$(dirname "$0")/batch-setup.sh"
repetitions="${1:-5}"
cmake --build "$build" -j2 --target dornvale_adif_bench > /dev/null

log="$work/synthetic.adi"
DORNVALE_ADIF_BENCH_FILE="$log" QT_QPA_PLATFORM=offscreen "$build/bench/core/dornvale_adif_bench" \
  --benchmark_filter='BM_ScanForLessThan' --benchmark_min_time=0.01 > /dev/null 2>&1

command -v node > /dev/null && command -v npm > /dev/null || {
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends nodejs npm
}
(cd "$work" && npm install --silent --no-audit --no-fund --no-save adif-parser-ts > /dev/null)
cat > "$work/peer.js" <<'JS'
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const start = process.cpuUsage();
const text = fs.readFileSync(process.argv[2], 'latin1');
const records = AdifParser.parseAdi(text).records.length;
const used = process.cpuUsage(start);
console.log(`${(used.user + used.system) / 1000} ${records}`);
JS

# One run of each, interleaved; prints "LIST_MS PEAK_KB NODE_MS".
run_once() {
  /usr/bin/time -f "%U %S %M" -o "$work/time" \
    "$build/src/batch/dornvale-batch" --list --pending "$work/card.dsgn" "$log" > "$work/list.txt"
  read -r user system peak < "$work/time"
  local node_ms
  node_ms="$(cd "$work" && node peer.js "$log" | cut -d' ' -f1)"
  echo "$(python3 -c "print(($user + $system) * 1000)") $peak $node_ms"
}

for ((i = 0; i < repetitions; ++i)); do run_once; done > "$work/runs"
echo "cards listed: $(wc -l < "$work/list.txt")"
# The program's own cost: the same run on a log without QSOs.
: > "$work/empty.adi"
/usr/bin/time -f "%M" -o "$work/time" \
  "$build/src/batch/dornvale-batch" --list --pending "$work/card.dsgn" "$work/empty.adi" > /dev/null 2>&1
empty_kb="$(cat "$work/time")"
python3 - "$work/runs" "$(stat -c %s "$log")" "$empty_kb" <<'PY'
import statistics, sys
runs = [list(map(float, line.split())) for line in open(sys.argv[1])]
ours = statistics.median(r[0] for r in runs)
peak = max(r[1] for r in runs) / 1024
node = statistics.median(r[2] for r in runs)
size = int(sys.argv[2]) / (1024 * 1024)
empty = int(sys.argv[3]) / 1024
print(f"dornvale-batch --list --pending: {ours:.0f} ms CPU, peak {peak:.0f} MiB "
      f"({empty:.0f} MiB on an empty log); adif-parser-ts parse only: {node:.0f} ms CPU; log {size:.1f} MiB")
print(f"list_ms={ours:.0f} node_ms={node:.0f} node_to_list={node / ours:.1f} "
      f"peak_mib={peak:.0f} empty_mib={empty:.0f} file_mib={size:.1f} peak_to_file={peak / size:.2f} "
      f"log_to_file={(peak - empty) / size:.2f}")
PY
