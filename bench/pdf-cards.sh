#!/usr/bin/env bash
# Writes one card and then 1,000 cards (each with its own QSL number) over the
# same background into a PDF, and checks that the background is stored once:
# the 1,000-card file may be at most 1.5 times the one-card file plus 10 KB
# per card. Ends with a line "one_card_bytes=... cards=1000 bytes=... ms=...
# limit_bytes=... ok=yes|no".
# Usage: bench/pdf-cards.sh [picture]   (default: the 3600 x 2400 photo)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORNVALE_BUILD_DIR:-$root/build}"
"$root/bench/make-pictures.sh" > /dev/null
picture="${1:-$root/bench/pictures/card-3600x2400.jpg}"
cmake --build "$build" --target pdf_cards_tool > /dev/null
tool="$build/bench/render/pdf_cards_tool"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

one=$("$tool" "$picture" "$work/one.pdf" 1)
many=$("$tool" "$picture" "$work/many.pdf" 1000)
echo "one card:    $one"
echo "1,000 cards: $many"
one_bytes=$(sed -E 's/.*bytes=([0-9]+).*/\1/' <<< "$one")
many_bytes=$(sed -E 's/.*bytes=([0-9]+).*/\1/' <<< "$many")
limit=$((one_bytes * 3 / 2 + 10240 * 1000))
ok=no
((many_bytes <= limit)) && ok=yes
echo "one_card_bytes=$one_bytes $many limit_bytes=$limit ok=$ok"
[[ $ok == yes ]]
