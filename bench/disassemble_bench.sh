#!/usr/bin/env bash
# Disassembler benchmark: median wall time and peak memory of zendis on a full image of
# 1024 words (every cell used: jumps to labels, register and constant operations, words
# without a statement), beside cp copying the same image and beside zendis --version,
# which starts the same program and reads nothing. Exits 1 when zendis takes
# 10 ms or more, or needs 8 MiB or more. Uses hyperfine when it is installed (unless
# BENCH_WITHOUT_HYPERFINE is set), else a timed loop; the peak memory comes from
# /usr/bin/time.
#
# Usage: bench/disassemble_bench.sh [path/to/zendis] [runs]
#   default zendis: build/zendis/zendis (cmake --preset programs && cmake --build --preset programs)
#   default runs:   50
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
zendis="$(realpath "${1:-$root/build/zendis/zendis}")"
runs="${2:-50}"
[ -x "$zendis" ] || { echo "zendis not found at $zendis; build it first or pass its path" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed for the peak memory (apt-get install time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# A quarter each: JUMP NZ to a label, LOAD sX, kk, ADD sX, sY, and a word of the unused
# opcode 11101, which gets INST and its reason.
awk 'BEGIN {
  for (a = 0; a < 1024; a++) {
    kind = a % 4
    if (kind == 0)      word = 0x35400 + (a * 7 + 3) % 1024
    else if (kind == 1) word = 0x00000 + (a % 16) * 256 + (a * 13) % 256
    else if (kind == 2) word = 0x19000 + (a % 16) * 256 + ((a * 5) % 16) * 16
    else                word = 0x3A000 + a
    printf "%05X\r\n", word
  }
}' > full.hex

if ! "$zendis" -o full.zas full.hex; then
  echo "zendis refused the benchmark image" >&2
  exit 1
fi
lines=$(wc -l < full.zas)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [ -z "${BENCH_WITHOUT_HYPERFINE:-}" ] && command -v hyperfine > /dev/null; then
  hyperfine --style none --shell=none --warmup 5 --runs "$runs" --export-csv times.csv \
    "$zendis -o full.zas full.hex" "cp full.hex copy.hex" "$zendis --version" > /dev/null
  # Columns: command, mean, stddev, median, ... in seconds; rows 2 to 4 as run above.
  zendis_ms=$(awk -F, 'NR == 2 { printf "%.2f", $4 * 1000 }' times.csv)
  cp_ms=$(awk -F, 'NR == 3 { printf "%.2f", $4 * 1000 }' times.csv)
  start_ms=$(awk -F, 'NR == 4 { printf "%.2f", $4 * 1000 }' times.csv)
  timer="hyperfine without a shell, $runs runs after 5 warm-up runs"
else
  for _ in $(seq "$runs"); do
    start=$(date +%s%N); "$zendis" -o full.zas full.hex; end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> zendis_us.txt
    start=$(date +%s%N); cp full.hex copy.hex; end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> cp_us.txt
    start=$(date +%s%N); "$zendis" --version > /dev/null; end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) >> start_us.txt
  done
  zendis_ms=$(median < zendis_us.txt | awk '{ printf "%.2f", $1 / 1000 }')
  cp_ms=$(median < cp_us.txt | awk '{ printf "%.2f", $1 / 1000 }')
  start_ms=$(median < start_us.txt | awk '{ printf "%.2f", $1 / 1000 }')
  timer="a loop of $runs runs"
fi

for _ in $(seq "$runs"); do
  /usr/bin/time -f "%M" -o rss.txt -a "$zendis" -o full.zas full.hex
done
peak_kib=$(median < rss.txt)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo "image:   1024 words, $(wc -c < full.hex) bytes; source: $lines lines, $(wc -c < full.zas) bytes"
echo "timing:  $timer"
echo "zendis median wall time:   $zendis_ms ms"
echo "cp of the image:           $cp_ms ms (zendis / cp: $(ratio "$zendis_ms" "$cp_ms"))"
echo "zendis --version:          $start_ms ms (zendis / start-up: $(ratio "$zendis_ms" "$start_ms"))"
echo "zendis median peak memory: $peak_kib KiB (maximum resident set size)"
verdict=0
awk -v t="$zendis_ms" 'BEGIN { exit !(t < 10) }' || { echo "zendis takes 10 ms or more" >&2; verdict=1; }
[ "$peak_kib" -lt 8192 ] || { echo "zendis needs 8 MiB or more" >&2; verdict=1; }
exit "$verdict"
