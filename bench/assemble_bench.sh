#!/usr/bin/env bash
# Assembler benchmark: wall time and peak memory of zentar on the largest program the
# tables allow, as a ratio to the time that cp takes to copy the same set of output
# files, measured in pairs in the same run; the peak memory comes from /usr/bin/time.
#
# Usage: bench/assemble_bench.sh [path/to/zentar] [runs]
#   default zentar: build/assembler/zentar (cmake --preset programs && cmake --build --preset programs)
#   default runs:   30
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
. "$here/timing.sh"
zentar="$(realpath "${1:-$root/build/assembler/zentar}")"
runs="${2:-30}"
[ -x "$zentar" ] || { echo "zentar not found at $zentar; build it first or pass its path" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed for the peak memory (apt-get install time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/asm" "$work/copy"
"$here/make_largest.sh" > "$work/asm/big.zas"
cp "$root/examples/ROM_form.coe" "$root/examples/ROM_form.vhd" "$root/examples/ROM_form.v" "$work/asm/"

cd "$work/asm"
if ! "$zentar" big > console.txt || ! grep -q "ZENTAR successful." console.txt; then
  tail -20 console.txt >&2
  echo "the benchmark program did not assemble" >&2
  exit 1
fi
outputs=(big.log big.fmt big.coe big.vhd big.v big.m big.hex big.dec big.mem
         pass1.dat pass2.dat pass3.dat pass4.dat pass5.dat constant.txt labels.txt)
bytes=$(cat "${outputs[@]}" | wc -c)

# Paired runs: zentar and then cp, one pair after the other, so that a change in the
# machine's load during the run touches both sides of a pair alike. The ratio is the
# median of the ratios of the pairs.
for _ in 1 2 3; do "$zentar" big > /dev/null; cp "${outputs[@]}" ../copy/; done  # warm-up
for _ in $(seq "$runs"); do
  start=$(now_us); "$zentar" big > /dev/null; end=$(now_us)
  zentar_us=$(( end - start ))
  start=$(now_us); cp "${outputs[@]}" ../copy/; end=$(now_us)
  cp_us=$(( end - start ))
  echo "$zentar_us" >> ../zentar_us.txt
  echo "$cp_us" >> ../cp_us.txt
  awk -v z="$zentar_us" -v c="$cp_us" 'BEGIN { printf "%.4f\n", z / c }' >> ../ratios.txt
done
zentar_ms=$(median < ../zentar_us.txt | awk '{ printf "%.2f", $1 / 1000 }')
cp_ms=$(median < ../cp_us.txt | awk '{ printf "%.2f", $1 / 1000 }')
ratio=$(median < ../ratios.txt | awk '{ printf "%.2f", $1 }')
timer="$runs paired runs after 3 warm-up pairs"

for _ in $(seq "$runs"); do
  /usr/bin/time -f "%M" -o ../rss.txt -a "$zentar" big > /dev/null
done
peak_kib=$(median < ../rss.txt)

echo "program: 300 constants, 1024 instructions, 1000 labels, $(wc -c < big.zas) bytes of source"
echo "outputs: ${#outputs[@]} files, $bytes bytes"
echo "timing:  $timer"
echo "zentar median wall time:   $zentar_ms ms"
echo "cp of the same files:      $cp_ms ms"
echo "zentar / cp, median of the pair ratios: $ratio"
echo "zentar median peak memory: $peak_kib KiB (maximum resident set size)"
