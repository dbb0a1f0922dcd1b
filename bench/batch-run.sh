#!/usr/bin/env bash
# The batch as a whole program: dornvale-batch merges a synthetic log with a
# design on a 3600 x 2400 photo and writes the cards as JPEG.
#   - 200 cards on one thread and on all cores: cards per second, speed-up;
#   - 200 against 1,000 cards on all cores: peak memory (maximum resident set),
#     which must not grow with the number of cards;
#   - the same 200 cards split over one single-threaded process per core: the
#     speed-up this machine gives to work that shares nothing, the ceiling
#     for ours (on a machine that others use too it is well below the cores).
# Ends with a line of the figures. Builds dornvale-batch in build-bench/ (or
# $DORNVALE_BENCH_BUILD) and makes the photo with bench/make-pictures.sh.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORNVALE_BENCH_BUILD:-$root/build-bench}"
cores="$(nproc)"

"$root/bench/make-pictures.sh" > /dev/null
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORNVALE_TESTS=OFF > /dev/null
fi
cmake --build "$build" -j2 --target dornvale-batch batch_design_tool > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/render/batch_design_tool" "$root/bench/pictures/card-3600x2400.jpg" "$work/card.dsgn"

# A contest log: station i worked 1 to 3 times, so every station gets one card
# of up to three QSOs.
make_log() { # CARDS FILE
  python3 - "$1" "$2" <<'PY'
import sys
cards, path = int(sys.argv[1]), sys.argv[2]
def field(name, value):
    return f"<{name}:{len(value.encode())}>{value} "
with open(path, "w", newline="") as out:
    out.write("Synthetic contest log\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>bench <EOH>\r\n")
    for i in range(cards):
        call = f"DL{i % 10}{chr(65 + i // 676 % 26)}{chr(65 + i // 26 % 26)}{chr(65 + i % 26)}"
        for k in range(i % 3 + 1):
            minute = (i * 3 + k) % 1440
            out.write(field("CALL", call) + field("QSO_DATE", f"202612{12 + k:02d}")
                      + field("TIME_ON", f"{minute // 60:02d}{minute % 60:02d}") + field("BAND", "20m")
                      + field("MODE", "SSB") + field("RST_SENT", "59") + field("QSL_SENT", "R") + "<EOR>\r\n")
PY
}

# Prints "SECONDS PEAK_KB CPU_SECONDS FILES" of one run.
run_batch() { # LOG JOBS
  rm -rf "$work/out"
  /usr/bin/time -f "%e %M %U %S" -o "$work/time" \
    "$build/src/batch/dornvale-batch" -q -o "$work/out" --jobs "$2" "$work/card.dsgn" "$1" 2> "$work/err" \
    || { cat "$work/err" >&2; exit 1; }
  local written
  written="$(find "$work/out" -name '*.jpg' | wc -l)"
  read -r seconds peak user system < "$work/time"
  echo "$seconds $peak $(python3 -c "print($user + $system)") $written"
}

# Wall seconds of one single-threaded process per core, each on its share.
run_split() { # LOG
  local start end
  start="$(date +%s.%N)"
  for ((i = 0; i < cores; ++i)); do
    "$build/src/batch/dornvale-batch" -q -o "$work/split$i" --jobs 1 "$work/card.dsgn" "$1" 2> /dev/null &
  done
  wait
  end="$(date +%s.%N)"
  rm -rf "$work"/split*
  python3 -c "print($end - $start)"
}

make_log 200 "$work/log200.adi"
make_log 1000 "$work/log1000.adi"
make_log $((200 / cores)) "$work/logshare.adi"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
one="$(run_batch "$work/log200.adi" 1)"
all="$(run_batch "$work/log200.adi" "$cores")"
big="$(run_batch "$work/log1000.adi" "$cores")"
split="$(run_split "$work/logshare.adi")"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

# On a busy machine the wall-clock figures fall with the load; the CPU
# seconds per card do not.
python3 - "$cores" "$one" "$all" "$big" "$split" <<'PY'
import sys
cores = int(sys.argv[1])
split = float(sys.argv[5])
names = ["200 cards, 1 thread", f"200 cards, {cores} threads", f"1000 cards, {cores} threads"]
runs = [(name, *map(float, line.split())) for name, line in zip(names, sys.argv[2:5])]
print(f"{'run':<24} {'seconds':>8} {'cards/s':>8} {'CPU s/card':>10} {'peak MiB':>9} {'files':>6}")
for name, seconds, kb, cpu, files in runs:
    print(f"{name:<24} {seconds:8.1f} {files / seconds:8.2f} {cpu / files:10.3f} {kb / 1024:9.0f} {files:6.0f}")
one, all_, big = (r[4] / r[1] for r in runs)
ceiling = (200 // cores * cores / split) / one
print(f"{cores} processes x {200 // cores} cards, 1 thread each: {split:.1f} s")
print(f"cards_per_s_1_thread={one:.2f} cards_per_s_{cores}_threads={all_:.2f} speedup={all_ / one:.2f} "
      f"machine_ceiling={ceiling:.2f} peak_mib_200={runs[1][2] / 1024:.0f} peak_mib_1000={runs[2][2] / 1024:.0f}")
PY
