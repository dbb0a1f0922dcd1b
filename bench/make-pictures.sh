#!/usr/bin/env bash
# Makes the card pictures the benchmarks and the GIF comparison read, under
# bench/pictures/ (not committed), from real photographs in Debian's
# lomiri-wallpapers-16.04 package, each as JPEG and PNG:
#   card-WxH    a sunset: smooth sky gradient (1200 x 800, 3600 x 2400, 7200 x 4800)
#   detail-WxH  a forest stream: fine detail   (1200 x 800, 3600 x 2400, 7200 x 4800)
#   colour-WxH  autumn trees and a meadow under a blue sky: saturated colour
#               (1200 x 800, 3600 x 2400, 7200 x 4800)
# Installs what it needs.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="$here/pictures"
backgrounds=/usr/share/backgrounds
declare -A photos=(
  [card]="$backgrounds/sunset_by_Aitzol_Berasategi.jpg"     # 4272 x 2848
  [detail]="$backgrounds/life_by_Aitzol_Berasategi.jpg"     # 3088 x 2056
  [colour]="$backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg" # 3088 x 2056
)

need=()
for photo in "${photos[@]}"; do
  [[ -f "$photo" ]] || { need+=(lomiri-wallpapers-16.04); break; }
done
[[ -x /usr/bin/convert ]] || need+=(imagemagick)
if ((${#need[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

source "$here/magick-policy.sh"
policy="$(mktemp -d)"
trap 'rm -rf "$policy"' EXIT
use_roomy_magick_policy "$policy"

mkdir -p "$out"
for name in card detail colour; do
  source_photo="${photos[$name]}"
  for size in 1200x800 3600x2400 7200x4800; do
    jpg="$out/$name-$size.jpg"
    png="$out/$name-$size.png"
    if [[ ! -f "$jpg" || "$jpg" -ot "$source_photo" ]]; then
      /usr/bin/convert "$source_photo" -resize "$size!" -quality 95 "$jpg"
    fi
    if [[ ! -f "$png" || "$png" -ot "$jpg" ]]; then
      /usr/bin/convert "$jpg" "$png"
    fi
    echo "$jpg"
    echo "$png"
  done
done
