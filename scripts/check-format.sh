#!/usr/bin/env bash
# Checks that every C++ file of the tree is as clang-format (.clang-format)
# writes it; names the files that are not. Fix them with `clang-format -i`.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
# One call for the whole tree; file by file only to name the ones that fail.
clang-format --dry-run --Werror "${files[@]}" > /dev/null 2>&1 && exit 0
unformatted=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] || continue
  clang-format --dry-run --Werror "$file" > /dev/null 2>&1 || unformatted+=("$file")
done
if ((${#unformatted[@]})); then
  echo "Not formatted as .clang-format says (run clang-format -i on them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
