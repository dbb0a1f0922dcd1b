#!/usr/bin/env bash
# dornvale-batch --format pdf on a design over a 3600 x 2400 photo: one card
# against 1,000 cards in one PDF, one card per page. The background must be
# stored once, so the large file may be at most 1.5 x the one-card file plus
# 10 KB per card. Prints size, time and peak memory, and the check's verdict.
# Builds dornvale-batch in build-bench/ (or $DORNVALE_BENCH_BUILD).
set -euo pipefail

source "$(dirname "$0")/batch-setup.sh"

for cards in 1 1000; do
  python3 "$root/bench/make-log.py" "$cards" "$work/log$cards.adi"
  /usr/bin/time -f "%e %M" -o "$work/time$cards" \
    "$build/src/batch/dornvale-batch" -q -f pdf -o "$work/cards$cards.pdf" "$work/card.dsgn" "$work/log$cards.adi"
  read -r seconds peak < "$work/time$cards"
  echo "$cards cards: $(stat -c %s "$work/cards$cards.pdf") bytes, ${seconds} s, peak ${peak} KB"
done

one="$(stat -c %s "$work/cards1.pdf")"
many="$(stat -c %s "$work/cards1000.pdf")"
limit=$((one * 3 / 2 + 1000 * 10240))
images="$(grep -ac '/Subtype /Image' "$work/cards1000.pdf" || true)"
echo "images in the 1000-card PDF: $images"
echo "one=$one many=$many limit=$limit ratio=$(python3 -c "print(round($many / $one, 2))") $([[ $many -le $limit ]] && echo ok || echo TOO-LARGE)"
