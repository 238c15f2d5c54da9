#!/usr/bin/env bash
# zentar's own work on the largest program the tables allow (bench/make_largest.sh),
# counted as instructions executed under callgrind: unlike a time, the count is the same
# from run to run. Builds nothing. With a second binary (an older build, say), its count is
# printed beside as the baseline, from the same program in a folder of its own.
#
# Usage: bench/instructions_bench.sh ZENTAR [BASELINE_ZENTAR]
#   e.g. bench/instructions_bench.sh build/assembler/zentar /tmp/old/build/assembler/zentar
# Set KEEP=1 to keep the callgrind.out files (for callgrind_annotate) in the work folder,
# whose name is printed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
[ $# -ge 1 ] || { echo "usage: $0 ZENTAR [BASELINE_ZENTAR]" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/instructions-bench.XXXXXX")"
if [ "${KEEP:-0}" = 1 ]; then echo "work folder: $work"; else trap 'rm -rf "$work"' EXIT; fi
"$here/make_largest.sh" > "$work/big.zas"

# Prints the instructions one binary executes on the program, in a folder of its own.
count() {
  local zentar name folder
  zentar="$(realpath "$1")" name="$2"
  [ -x "$zentar" ] || { echo "not a program: $1" >&2; exit 2; }
  folder="$work/$name"
  mkdir "$folder"
  cp "$work/big.zas" "$root/examples/ROM_form.coe" "$root/examples/ROM_form.vhd" \
     "$root/examples/ROM_form.v" "$folder/"
  (cd "$folder" &&
   valgrind --tool=callgrind --callgrind-out-file=callgrind.out "$zentar" big \
     > console.txt 2> valgrind.txt) || true
  grep -q "ZENTAR successful." "$folder/console.txt" ||
    { tail -20 "$folder/console.txt" >&2; echo "$name: the program did not assemble" >&2; exit 1; }
  sed -n 's/^summary: \([0-9]*\).*/\1/p' "$folder/callgrind.out"
}

millions() { awk -v n="$1" 'BEGIN { printf "%.1f million", n / 1e6 }'; }

new=$(count "$1" new)
echo "program: 300 constants, 1024 instructions, 1000 labels, $(wc -c < "$work/big.zas") bytes of source"
echo "zentar:   $new instructions ($(millions "$new"))"
if [ $# -ge 2 ]; then
  old=$(count "$2" baseline)
  echo "baseline: $old instructions ($(millions "$old"))"
  awk -v n="$new" -v o="$old" 'BEGIN { printf "zentar / baseline: %.3f\n", n / o }'
fi
