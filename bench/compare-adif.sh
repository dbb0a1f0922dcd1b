#!/usr/bin/env bash
# Reading a synthetic log of 100,000 QSOs (about 20 fields each), in one run:
# our reader (parseAdif on the bytes in memory), a plain scan of the same
# bytes for '<', and the npm package adif-parser-ts under node on the same
# file (read as one byte per character, so that its lengths count bytes as
# ours do). Each is run several times and the median taken; times are CPU
# times of the process, which a busy machine disturbs less than wall time.
# Ends with one line
#   ours_ms=<> scan_ms=<> node_ms=<> ours_to_scan=<> node_to_ours=<>
# Usage: bench/compare-adif.sh [repetitions]   (default 5)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="${DORNVALE_SOURCE_DIR:-$root}"
build="$root/build-bench"
repetitions="${1:-5}"

command -v node > /dev/null && command -v npm > /dev/null || {
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends nodejs npm
}

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDORNVALE_BENCH=ON -DDORNVALE_TESTS=OFF > /dev/null
cmake --build "$build" --target dornvale_adif_bench -j2 > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/synthetic.adi"

# Ours and the scan; the benchmark writes the log it reads to $log.
DORNVALE_ADIF_BENCH_FILE="$log" QT_QPA_PLATFORM=offscreen \
  "$build/bench/core/dornvale_adif_bench" \
  --benchmark_filter='BM_ScanForLessThan|BM_ParseAdif' \
  --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/ours.json" --benchmark_out_format=json > /dev/null

# The peer, installed into the temporary folder only.
(cd "$work" && npm install --silent --no-audit --no-fund --no-save adif-parser-ts > /dev/null)
cat > "$work/peer.js" <<'JS'
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const [file, repetitions] = [process.argv[2], Number(process.argv[3])];
const text = fs.readFileSync(file, 'latin1');
const cpuMs = () => { const u = process.cpuUsage(); return (u.user + u.system) / 1000; };
const times = [];
let records = 0;
for (let i = 0; i < repetitions; ++i) {
  const start = cpuMs();
  records = AdifParser.parseAdi(text).records.length;
  times.push(cpuMs() - start);
  if (global.gc) global.gc();
}
times.sort((a, b) => a - b);
console.log(JSON.stringify({ records, median_ms: times[Math.floor(times.length / 2)] }));
JS
peer="$(cd "$work" && node --expose-gc peer.js "$log" "$repetitions")"

python3 - "$work/ours.json" "$peer" "$(stat -c %s "$log")" <<'PY'
import json, sys
runs = {b["run_name"]: b["cpu_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
peer = json.loads(sys.argv[2])
ours, scan, node = runs["BM_ParseAdif/real_time"], runs["BM_ScanForLessThan/real_time"], peer["median_ms"]
print(f"log: {int(sys.argv[3])} bytes; adif-parser-ts read {peer['records']} records")
print(f"ours (parseAdif): {ours:.1f} ms   scan for '<': {scan:.1f} ms   adif-parser-ts: {node:.1f} ms")
print(f"ours_ms={ours:.1f} scan_ms={scan:.1f} node_ms={node:.1f} "
      f"ours_to_scan={ours / scan:.1f} node_to_ours={node / ours:.2f}")
PY
