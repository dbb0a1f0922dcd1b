#!/usr/bin/env bash
# The batch's CPU per card against the codec's own encode of the same card,
# on three 3600 x 2400 photos (bench/make-pictures.sh), side by side in one run:
#   - dornvale-batch making 200 merged cards as JPEG, on 1 and on 2 jobs: CPU
#     seconds of the whole process over the cards written;
#   - TurboJPEG's tjCompress2 of one of those cards (4:4:4, quality 100,
#     accurate DCT; jpeg_cards_tool --codec), the codec's limit.
# Three designs per photo: the merged card of bench/batch-run.sh (texts on a
# sixth of the rows), the same with four more lines (about a third), and the
# first under a pale box with the card's own call that covers the whole card,
# so that every piece of every card differs from the photo's (pieces that
# come back card after card are still copied from earlier cards).
# Each design is made twice: as the batch makes it, and with every piece of
# every card encoded (DORNVALE_BENCH_EVERY_PIECE, the same bytes): no piece
# copied from the photo's encoding or from earlier cards.
# The share of rows each card changes is measured on its file. The batch's
# CPU includes writing the files, which the codec's encode in memory does
# not pay.
# Ends with one line per photo and design:
#   photo=<> design=<> rows_changed=<> codec_ms=<> jobs1_ms=<> jobs1_to_codec=<> jobs2_ms=<> jobs2_to_codec=<>
#     every1_ms=<> every1_to_codec=<> every2_ms=<> every2_to_codec=<>   (on the same line)
# Usage: bench/batch-codec.sh   (builds in build-bench/ or $DORNVALE_BENCH_BUILD)
set -euo pipefail

source "$(dirname "$0")/batch-setup.sh"
cmake --build "$build" -j2 --target jpeg_cards_tool > /dev/null
python3 "$root/bench/make-log.py" 200 "$work/log.adi"

# CPU milliseconds per card of one batch run.
batch_ms() { # DESIGN JOBS [every]
  rm -rf "$work/out"
  local every=()
  [[ "${3:-}" == every ]] && every=(env DORNVALE_BENCH_EVERY_PIECE=1)
  "${every[@]}" /usr/bin/time -f "%U %S" -o "$work/time" \
    "$build/src/batch/dornvale-batch" -q -o "$work/out" --jobs "$2" "$1" "$work/log.adi" 2> "$work/err" \
    || { cat "$work/err" >&2; exit 1; }
  local files
  files="$(find "$work/out" -name '*.jpg' | wc -l)"
  python3 -c "import sys; u, s = map(float, open('$work/time').read().split()); print(f'{(u + s) * 1000 / $files:.1f}')"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for name in card detail colour; do
  photo="$root/bench/pictures/$name-3600x2400.jpg"
  for design in texts more tint; do
    flag=()
    [[ "$design" == texts ]] || flag=(--"$design")
    "$build/bench/render/batch_design_tool" "$photo" "$work/$design.dsgn" "${flag[@]}"
    every1="$(batch_ms "$work/$design.dsgn" 1 every)"
    every2="$(batch_ms "$work/$design.dsgn" 2 every)"
    one="$(batch_ms "$work/$design.dsgn" 1)"
    two="$(batch_ms "$work/$design.dsgn" 2)"
    card="$(find "$work/out" -name '*.jpg' | sort | sed -n 1p)"
    codec="$(QT_QPA_PLATFORM=offscreen "$build/bench/render/jpeg_cards_tool" --codec "$photo" "$card")"
    eval "$codec"
    python3 -c "print(f'photo=$name design=$design rows_changed=$rows_changed codec_ms=$codec_ms '
                      f'jobs1_ms=$one jobs1_to_codec={$one / $codec_ms:.2f} '
                      f'jobs2_ms=$two jobs2_to_codec={$two / $codec_ms:.2f} '
                      f'every1_ms=$every1 every1_to_codec={$every1 / $codec_ms:.2f} '
                      f'every2_ms=$every2 every2_to_codec={$every2 / $codec_ms:.2f}')"
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
