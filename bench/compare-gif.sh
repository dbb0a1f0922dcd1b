#!/usr/bin/env bash
# Compares the program's GIF export with ImageMagick on one picture, in one
# run: the time of each (reading the PNG and writing the GIF, as whole
# processes) and the PSNR of each GIF against the source, measured by
# ImageMagick's compare. Ends with one line
#   time_ratio=<ours/ImageMagick> psnr_ours=<dB> psnr_imagemagick=<dB>
# Usage: bench/compare-gif.sh [picture.png]   (default: the 7200 x 4800 card)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir="${DORNVALE_SOURCE_DIR:-$root}"
build="$root/build-bench"

if [[ ! -x /usr/bin/convert || ! -x /usr/bin/compare ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends imagemagick
fi

picture="${1:-}"
if [[ -z "$picture" ]]; then
  "$root/bench/make-pictures.sh" > /dev/null
  picture="$root/bench/pictures/card-7200x4800.png"
fi

cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDORNVALE_BENCH=ON -DDORNVALE_TESTS=OFF > /dev/null
cmake --build "$build" --target gif_export_tool -j2 > /dev/null
tool="$build/bench/render/gif_export_tool"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$root/bench/magick-policy.sh"
use_roomy_magick_policy "$work"

seconds() { # runs a command, prints its wall time in seconds
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null
  end=$(date +%s%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
}
psnr() { # PSNR of a GIF against the source, decoded by ImageMagick
  /usr/bin/compare -metric PSNR "$picture" "$1" null: 2>&1 || true
}

echo "picture: $picture ($(/usr/bin/identify -format '%w x %h' "$picture"))"
ours_time=$(seconds "$tool" "$picture" "$work/ours.gif")
im_time=$(seconds /usr/bin/convert "$picture" -dither FloydSteinberg -colors 256 -interlace GIF "$work/imagemagick.gif")
ours_psnr=$(psnr "$work/ours.gif")
im_psnr=$(psnr "$work/imagemagick.gif")
echo "ours:        ${ours_time} s  PSNR ${ours_psnr} dB  $(stat -c %s "$work/ours.gif") bytes"
echo "ImageMagick: ${im_time} s  PSNR ${im_psnr} dB  $(stat -c %s "$work/imagemagick.gif") bytes"
ratio=$(awk -v a="$ours_time" -v b="$im_time" 'BEGIN { printf "%.3f", a / b }')
echo "time_ratio=${ratio} psnr_ours=${ours_psnr} psnr_imagemagick=${im_psnr}"
