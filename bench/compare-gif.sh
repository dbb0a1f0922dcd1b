#!/usr/bin/env bash
# Compares the program's GIF export with ImageMagick and with pngquant
# (--speed 3, libimagequant with full dithering) on the same pictures, side by
# side in one run: the wall time of each (reading the PNG and writing the
# 256-colour file, as whole processes; the three take turns, in a rotating
# order, for each of the runs), their CPU time (user and system, all threads;
# steadier than the wall time on a busy machine) and the PSNR of each result
# against the source, measured by ImageMagick's compare. Prints the machine's
# load first, then per picture the median times and one line
#   picture=<name> time_ratio=<ours/ImageMagick> pngquant_ratio=<pngquant/ImageMagick>
#     cpu_ratio=<ours/ImageMagick> psnr_ours=<dB> psnr_imagemagick=<dB> psnr_pngquant=<dB>
# Usage: bench/compare-gif.sh [--runs N] [picture.png ...]
#   default: the three photographs (smooth sky, fine detail, saturated colour)
#   at 3600 x 2400 and 7200 x 4800 from bench/make-pictures.sh; 3 runs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="${DORNVALE_SOURCE_DIR:-$root}"
build="$root/build-bench"

runs=3
if [[ "${1:-}" == --runs ]]; then
  runs="$2"
  shift 2
fi

need=()
[[ -x /usr/bin/convert && -x /usr/bin/compare ]] || need+=(imagemagick)
[[ -x /usr/bin/pngquant ]] || need+=(pngquant)
if ((${#need[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

pictures=("$@")
if ((${#pictures[@]} == 0)); then
  "$root/bench/make-pictures.sh" > /dev/null
  for size in 3600x2400 7200x4800; do
    for name in card detail colour; do
      pictures+=("$root/bench/pictures/$name-$size.png")
    done
  done
fi

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDORNVALE_BENCH=ON -DDORNVALE_TESTS=OFF > /dev/null
cmake --build "$build" --target gif_export_tool -j2 > /dev/null
tool="$build/bench/render/gif_export_tool"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$root/bench/magick-policy.sh"
use_roomy_magick_policy "$work"

measure() { # runs a command; prints its wall time and its CPU time in seconds
  local TIMEFORMAT='%R %U %S' times
  times=$({ time "$@" > /dev/null; } 2>&1 | tail -n 1)
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' <<< "$times"
}
median() { # of the numbers given
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
psnr() { # PSNR of a 256-colour file against the source, decoded by ImageMagick
  /usr/bin/compare -metric PSNR "$1" "$2" null: 2>&1 || true
}

run_ours() { "$tool" "$1" "$work/ours.gif"; }
run_imagemagick() { /usr/bin/convert "$1" -dither FloydSteinberg -colors 256 -interlace GIF "$work/imagemagick.gif"; }
run_pngquant() { /usr/bin/pngquant --speed 3 --force --output "$work/pngquant.png" 256 "$1"; }

echo "load: $(uptime | sed 's/.*load average: //') on $(nproc) cores; $runs runs per picture"
for picture in "${pictures[@]}"; do
  echo "picture: $picture ($(/usr/bin/identify -format '%w x %h' "$picture"))"
  ours=() imagemagick=() pngquant=() ours_cpu=() imagemagick_cpu=() pngquant_cpu=()
  order=(ours imagemagick pngquant)
  for ((run = 0; run < runs; run++)); do
    for ((k = 0; k < 3; k++)); do
      who="${order[(run + k) % 3]}"
      read -r wall cpu < <(measure "run_$who" "$picture")
      eval "$who+=($wall); ${who}_cpu+=($cpu)"
    done
  done
  ours_time=$(median "${ours[@]}")
  im_time=$(median "${imagemagick[@]}")
  pq_time=$(median "${pngquant[@]}")
  ours_cpu_time=$(median "${ours_cpu[@]}")
  im_cpu_time=$(median "${imagemagick_cpu[@]}")
  pq_cpu_time=$(median "${pngquant_cpu[@]}")
  ours_psnr=$(psnr "$picture" "$work/ours.gif")
  im_psnr=$(psnr "$picture" "$work/imagemagick.gif")
  pq_psnr=$(psnr "$picture" "$work/pngquant.png")
  echo "  ours:        median ${ours_time} s (${ours[*]}), CPU ${ours_cpu_time} s  PSNR ${ours_psnr} dB  $(stat -c %s "$work/ours.gif") bytes"
  echo "  ImageMagick: median ${im_time} s (${imagemagick[*]}), CPU ${im_cpu_time} s  PSNR ${im_psnr} dB  $(stat -c %s "$work/imagemagick.gif") bytes"
  echo "  pngquant:    median ${pq_time} s (${pngquant[*]}), CPU ${pq_cpu_time} s  PSNR ${pq_psnr} dB  $(stat -c %s "$work/pngquant.png") bytes"
  ratio=$(awk -v a="$ours_time" -v b="$im_time" 'BEGIN { printf "%.3f", a / b }')
  pq_ratio=$(awk -v a="$pq_time" -v b="$im_time" 'BEGIN { printf "%.3f", a / b }')
  cpu_ratio=$(awk -v a="$ours_cpu_time" -v b="$im_cpu_time" 'BEGIN { printf "%.3f", a / b }')
  echo "picture=$(basename "$picture" .png) time_ratio=${ratio} pngquant_ratio=${pq_ratio} cpu_ratio=${cpu_ratio}" \
    "psnr_ours=${ours_psnr} psnr_imagemagick=${im_psnr} psnr_pngquant=${pq_psnr}"
done
echo "load: $(uptime | sed 's/.*load average: //')"
