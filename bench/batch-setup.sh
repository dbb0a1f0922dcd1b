# Sourced by the dornvale-batch benchmarks: builds dornvale-batch in
# build-bench/ (or $DORNVALE_BENCH_BUILD), makes the photos, and writes the
# design over the 3600 x 2400 photo to $work/card.dsgn, in a temporary folder
# $work that goes when the script ends. Sets root, build and work.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DORNVALE_BENCH_BUILD:-$root/build-bench}"

"$root/bench/make-pictures.sh" > /dev/null
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORNVALE_TESTS=OFF > /dev/null
fi
cmake --build "$build" -j2 --target dornvale-batch batch_design_tool > /dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bench/render/batch_design_tool" "$root/bench/pictures/card-3600x2400.jpg" "$work/card.dsgn"
