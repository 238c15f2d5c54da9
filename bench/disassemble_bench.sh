#!/usr/bin/env bash
# Disassembler benchmark: wall time and peak memory of zendis on a full image of 1024
# words (every cell used: jumps to labels, register and constant operations, words
# without a statement), as ratios to cp copying the same image and to zendis --version
# (the same program started, reading nothing), measured in triples in the same run; the
# peak memory comes from /usr/bin/time. Exits 1 when zendis takes 10 ms or more, or
# needs 8 MiB or more.
#
# Usage: bench/disassemble_bench.sh [path/to/zendis] [runs]
#   default zendis: build/zendis/zendis (cmake --preset programs && cmake --build --preset programs)
#   default runs:   50
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
. "$here/timing.sh"
zendis="$(realpath "${1:-$root/build/zendis/zendis}")"
runs="${2:-50}"
[ -x "$zendis" ] || { echo "zendis not found at $zendis; build it first or pass its path" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed for the peak memory (apt-get install time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# A quarter each: JUMP NZ to a label, LOAD sX, kk, ADD sX, sY, and a word of the unused
# opcode 11101, which becomes INST with its reason.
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

# Triples run one after the other, so that a change in the machine's load during the run
# touches all three alike; each ratio is the median of the ratios of the triples.
for _ in 1 2 3; do "$zendis" -o full.zas full.hex; cp full.hex copy.hex; "$zendis" --version > /dev/null; done
for _ in $(seq "$runs"); do
  start=$(now_us); "$zendis" -o full.zas full.hex; end=$(now_us)
  zendis_us=$(( end - start ))
  start=$(now_us); cp full.hex copy.hex; end=$(now_us)
  cp_us=$(( end - start ))
  start=$(now_us); "$zendis" --version > /dev/null; end=$(now_us)
  start_us=$(( end - start ))
  echo "$zendis_us" >> zendis_us.txt
  echo "$cp_us" >> cp_us.txt
  echo "$start_us" >> start_us.txt
  awk -v z="$zendis_us" -v c="$cp_us" 'BEGIN { printf "%.4f\n", z / c }' >> cp_ratios.txt
  awk -v z="$zendis_us" -v s="$start_us" 'BEGIN { printf "%.4f\n", z / s }' >> start_ratios.txt
done
ms() { median | awk '{ printf "%.2f", $1 / 1000 }'; }
zendis_ms=$(ms < zendis_us.txt)
cp_ms=$(ms < cp_us.txt)
start_ms=$(ms < start_us.txt)
cp_ratio=$(median < cp_ratios.txt | awk '{ printf "%.2f", $1 }')
start_ratio=$(median < start_ratios.txt | awk '{ printf "%.2f", $1 }')

for _ in $(seq "$runs"); do
  /usr/bin/time -f "%M" -o rss.txt -a "$zendis" -o full.zas full.hex
done
peak_kib=$(median < rss.txt)

echo "image:   1024 words, $(wc -c < full.hex) bytes; source: $lines lines, $(wc -c < full.zas) bytes"
echo "timing:  $runs triples after 3 warm-up triples"
echo "zendis median wall time:   $zendis_ms ms"
echo "cp of the image:           $cp_ms ms"
echo "zendis --version:          $start_ms ms"
echo "zendis / cp, median of the triple ratios:      $cp_ratio"
echo "zendis / start-up, median of the triple ratios: $start_ratio"
echo "zendis median peak memory: $peak_kib KiB (maximum resident set size)"
verdict=0
awk -v t="$zendis_ms" 'BEGIN { exit !(t < 10) }' || { echo "zendis takes 10 ms or more" >&2; verdict=1; }
[ "$peak_kib" -lt 8192 ] || { echo "zendis needs 8 MiB or more" >&2; verdict=1; }
exit "$verdict"
