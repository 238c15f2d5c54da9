#!/usr/bin/env bash
# Assembler benchmark: median wall time and peak memory of zentar on the largest
# program the tables allow, beside the time that cp takes to copy the same set of
# output files. Uses hyperfine when it is installed (unless BENCH_WITHOUT_HYPERFINE is
# set), else a timed loop; the peak memory comes from /usr/bin/time.
#
# Usage: bench/assemble_bench.sh [path/to/zentar] [runs]
#   default zentar: build/assembler/zentar (cmake --preset programs && cmake --build --preset programs)
#   default runs:   30
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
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

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

copy_command="cp ${outputs[*]} ../copy/"
if [ -z "${BENCH_WITHOUT_HYPERFINE:-}" ] && command -v hyperfine > /dev/null; then
  hyperfine --style none --warmup 3 --runs "$runs" --export-csv ../times.csv \
    "$zentar big" "$copy_command" > /dev/null
  # Columns: command, mean, stddev, median, ... in seconds; row 2 is zentar, row 3 cp.
  zentar_ms=$(awk -F, 'NR == 2 { printf "%.2f", $4 * 1000 }' ../times.csv)
  cp_ms=$(awk -F, 'NR == 3 { printf "%.2f", $4 * 1000 }' ../times.csv)
  timer="hyperfine, $runs runs after 3 warm-up runs"
else
  for _ in $(seq "$runs"); do
    start=$(date +%s%N); "$zentar" big > /dev/null; end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> ../zentar_us.txt
    start=$(date +%s%N); $copy_command; end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> ../cp_us.txt
  done
  zentar_ms=$(median < ../zentar_us.txt | awk '{ printf "%.2f", $1 / 1000 }')
  cp_ms=$(median < ../cp_us.txt | awk '{ printf "%.2f", $1 / 1000 }')
  timer="a loop of $runs runs"
fi

for _ in $(seq "$runs"); do
  /usr/bin/time -f "%M" -o ../rss.txt -a "$zentar" big > /dev/null
done
peak_kib=$(median < ../rss.txt)

echo "program: 300 constants, 1024 instructions, 1000 labels, $(wc -c < big.zas) bytes of source"
echo "outputs: ${#outputs[@]} files, $bytes bytes"
echo "timing:  $timer"
echo "zentar median wall time:   $zentar_ms ms"
echo "cp of the same files:      $cp_ms ms"
echo "zentar median peak memory: $peak_kib KiB (maximum resident set size)"
