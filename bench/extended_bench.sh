#!/usr/bin/env bash
# The extended language's cost: zentar on the largest program (bench/make_largest.sh) and
# on the same program opted into the extended language, with half its statements' values
# written as expressions (k_001*1, l_0123+0, 3F+0, ...). Both must give the same .hex. The
# figure is the median ratio of paired runs, extended to plain, in one run (goal: 1.2 at
# most).
#
# Usage: bench/extended_bench.sh [path/to/zentar] [runs]
#   default zentar: build/assembler/zentar (cmake --preset programs && cmake --build --preset programs)
#   default runs:   30
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
. "$here/timing.sh"
zentar="$(realpath "${1:-$root/build/assembler/zentar}")"
runs="${2:-30}"
[ -x "$zentar" ] || { echo "zentar not found at $zentar; build it first or pass its path" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/plain" "$work/extended"
"$here/make_largest.sh" > "$work/plain/big.zas"
{
  echo ";@zentar extended"
  sed -E 's/^(CONSTANT k_[0-9]{3}, )([0-9A-F]{2})/\1\2|0/
          s/(COMPARE acc, )([0-9A-F]{2})/\1\2+0/
          s/(JUMP NZ, |CALL )(l_[0-9]{4})/\1\2+0/
          s/((LOAD|OUTPUT) s[0-9A-F], )(k_[0-9]{3})/\1\3*1/
          s/(INST )([0-9A-F]{5})/\1\2^0/' "$work/plain/big.zas"
} > "$work/extended/big.zas"
for side in plain extended; do
  cp "$root/examples/ROM_form.coe" "$root/examples/ROM_form.vhd" "$root/examples/ROM_form.v" \
     "$work/$side/"
  if ! (cd "$work/$side" && "$zentar" big > console.txt && grep -q "ZENTAR successful." console.txt); then
    tail -20 "$work/$side/console.txt" >&2
    echo "the $side benchmark program did not assemble" >&2
    exit 1
  fi
done
cmp -s "$work/plain/big.hex" "$work/extended/big.hex" ||
  { echo "the two forms gave different memory images" >&2; exit 1; }
evaluated=$(grep -cE '[|+*^]' "$work/extended/big.zas")

run_in() { (cd "$work/$1" && "$zentar" big > /dev/null); }
for _ in 1 2 3; do run_in plain; run_in extended; done  # warm-up
for _ in $(seq "$runs"); do
  start=$(now_us); run_in plain; end=$(now_us)
  plain_us=$(( end - start ))
  start=$(now_us); run_in extended; end=$(now_us)
  extended_us=$(( end - start ))
  echo "$plain_us" >> "$work/plain_us.txt"
  echo "$extended_us" >> "$work/extended_us.txt"
  awk -v e="$extended_us" -v p="$plain_us" 'BEGIN { printf "%.4f\n", e / p }' >> "$work/ratios.txt"
done

echo "program:  the largest program, $(wc -l < "$work/plain/big.zas") lines; the extended form evaluates $evaluated expressions"
echo "timing:   $runs paired runs after 3 warm-up pairs"
echo "plain:    $(median < "$work/plain_us.txt" | awk '{ printf "%.2f", $1 / 1000 }') ms (median)"
echo "extended: $(median < "$work/extended_us.txt" | awk '{ printf "%.2f", $1 / 1000 }') ms (median)"
echo "ratio:    $(median < "$work/ratios.txt" | awk '{ printf "%.2f", $1 }') (extended / plain, median of the pairs; goal at most 1.20)"
