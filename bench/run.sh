#!/usr/bin/env bash
# Builds the Google Benchmarks in build-bench/ (release with debug info) and
# runs every one of them. Benchmark programs are the executables named
# *_bench under build-bench/bench/. Results also go to build-bench/results/
# as JSON. Arguments are passed to every benchmark program, for example
# --benchmark_filter=Canvas.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="${DORNVALE_SOURCE_DIR:-$root}"
build="$root/build-bench"

"$root/bench/make-pictures.sh" > /dev/null

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDORNVALE_BENCH=ON -DDORNVALE_TESTS=OFF > /dev/null
cmake --build "$build" -j2

mkdir -p "$build/results"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export DORNVALE_BENCH_PICTURES="$root/bench/pictures"
status=0
while IFS= read -r program; do
  name="$(basename "$program")"
  echo "== $name"
  "$program" --benchmark_out="$build/results/$name.json" --benchmark_out_format=json "$@" || status=1
done < <(find "$build/bench" -type f -name '*_bench' -perm -u+x | sort)

# The canvas must cost the same for every card size: one paint of the
# 7200 x 4800 card against one of the 1200 x 800 card.
results="$build/results/render_bench.json"
if [[ -f "$results" ]] && command -v python3 > /dev/null; then
  python3 - "$results" <<'PY'
import json, sys
runs = {b["name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("run_type", "iteration") == "iteration"}
small, large = runs.get("BM_CanvasPaint/0"), runs.get("BM_CanvasPaint/2")
if small and large:
    print(f"canvas_paint_ratio_7200x4800_to_1200x800={large / small:.2f} (at most 1.5)")
PY
fi
exit $status
