#!/usr/bin/env bash
# JPEG cards on three 3600 x 2400 photos (bench/make-pictures.sh), built in
# build-bench/ (or $DORNVALE_BENCH_BUILD):
#   - full colour resolution against halved: red, blue and green text at
#     quality 100 as 4:2:0 (Qt's writer) and 4:4:4 (the export), file sizes
#     and the error over the text (jpeg_chroma_tool);
#   - the codec's limit and past it: TurboJPEG's own encode of a card against
#     the export's encode of the whole card and against cards made over a
#     background encoded once, for texts on a growing share of the rows, a
#     600 x 600 code at one side and a tint over the whole card
#     (jpeg_cards_tool); with LAYOUTS=1 also for other band heights and piece
#     widths, with their file sizes.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DORNVALE_BENCH_BUILD:-$root/build-bench}"
"$root/bench/make-pictures.sh" > /dev/null
cmake --build "$build" -j2 --target jpeg_chroma_tool jpeg_cards_tool > /dev/null
photos=("$root"/bench/pictures/{card,detail,colour}-3600x2400.jpg)
QT_QPA_PLATFORM=offscreen "$build/bench/render/jpeg_chroma_tool" "${photos[@]}"
QT_QPA_PLATFORM=offscreen "$build/bench/render/jpeg_cards_tool" "${photos[@]}"
if [[ "${LAYOUTS:-0}" == 1 ]]; then
  QT_QPA_PLATFORM=offscreen "$build/bench/render/jpeg_cards_tool" --layouts "${photos[@]}"
fi
