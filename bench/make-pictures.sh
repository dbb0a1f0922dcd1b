#!/usr/bin/env bash
# Makes the card pictures the benchmarks and the GIF comparison read, under
# bench/pictures/ (not committed): a real photograph from Debian's
# lomiri-wallpapers-16.04 package, scaled to 1200 x 800, 3600 x 2400 and
# 7200 x 4800, each as JPEG and PNG. Installs what it needs.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
out="$here/pictures"
source_photo=/usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg # 4272 x 2848, 3:2

need=()
[[ -f "$source_photo" ]] || need+=(lomiri-wallpapers-16.04)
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
for size in 1200x800 3600x2400 7200x4800; do
  jpg="$out/card-$size.jpg"
  png="$out/card-$size.png"
  if [[ ! -f "$jpg" || "$jpg" -ot "$source_photo" ]]; then
    /usr/bin/convert "$source_photo" -resize "$size!" -quality 95 "$jpg"
  fi
  if [[ ! -f "$png" || "$png" -ot "$jpg" ]]; then
    /usr/bin/convert "$jpg" "$png"
  fi
  echo "$jpg"
  echo "$png"
done
