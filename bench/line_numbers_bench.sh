#!/usr/bin/env bash
# What noting the source line of every statement costs: a zentar built without it (the
# baseline) and one with it, on large sources, timed in pairs in the same run; the new
# one also with ZENTAR_DIAGNOSTICS=gnu. Prints the median of the pair ratios per source.
#
# Usage: bench/line_numbers_bench.sh <baseline zentar> <zentar> [runs]
#   a baseline: this tree with PASS 1's line noting taken out again, for instance
#     mkdir /tmp/base && git archive HEAD | tar -x -C /tmp/base
#     git show 6a54332 -- assembler/pass1.cpp | patch -R -p1 -d /tmp/base
#     cmake -S /tmp/base -B /tmp/base/build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
#     cmake --build /tmp/base/build --target zentar
#   default runs: 11
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
. "$here/timing.sh"
baseline="$(realpath "$1")"
candidate="$(realpath "$2")"
runs="${3:-11}"
for program in "$baseline" "$candidate"; do
  [ -x "$program" ] || { echo "not a program: $program" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/ROM_form.coe" "$root/examples/ROM_form.vhd" "$root/examples/ROM_form.v" "$work/"
cd "$work"

# 200,000 lines: 1000 instructions, then comments and blank lines.
awk 'BEGIN { for (i = 1; i <= 200000; i++) {
  if (i <= 1000) print "l" i ": LOAD s0, 01 ; step " i
  else if (i % 4 == 0) print ""
  else print "; comment line " i } }' > many_lf.zas
tr '\n' '\r' < many_lf.zas > many_cr.zas
# Every line end in turn: CR LF, CR, LF.
awk 'BEGIN { ORS = "" } { e = NR % 3; print $0 (e == 0 ? "\r\n" : e == 1 ? "\r" : "\n") }' \
  many_lf.zas > many_mixed.zas
# Lines of 4 MiB: 20 comments of that length among a few instructions.
long_comment="; $(head -c 4194304 /dev/zero | tr '\0' x)"
for _ in $(seq 20); do printf 'LOAD s0, 01\n%s\n' "$long_comment"; done > long_lf.zas
unset long_comment

time_us() { local start end; start=$(now_us); "$@" > /dev/null 2>&1 || true; end=$(now_us); echo $(( end - start )); }

printf '%-12s %10s %10s %12s %12s\n' source "base ms" "new ms" "new / base" "gnu / base"
for source in many_lf many_cr many_mixed long_lf; do
  "$baseline" "$source" > base_console.txt
  "$candidate" "$source" > new_console.txt
  grep -q "ZENTAR successful." new_console.txt || { echo "$source did not assemble" >&2; exit 1; }
  cmp -s base_console.txt new_console.txt || { echo "$source: the console output differs" >&2; exit 1; }
  : > base.txt; : > new.txt; : > ratio.txt; : > gnu_ratio.txt
  for _ in $(seq "$runs"); do
    base=$(time_us "$baseline" "$source")
    new=$(time_us "$candidate" "$source")
    gnu=$(ZENTAR_DIAGNOSTICS=gnu time_us "$candidate" "$source")
    echo "$base" >> base.txt; echo "$new" >> new.txt
    awk -v a="$new" -v b="$base" 'BEGIN { printf "%.4f\n", a / b }' >> ratio.txt
    awk -v a="$gnu" -v b="$base" 'BEGIN { printf "%.4f\n", a / b }' >> gnu_ratio.txt
  done
  printf '%-12s %10.1f %10.1f %12.3f %12.3f\n' "$source" \
    "$(median < base.txt | awk '{ print $1 / 1000 }')" "$(median < new.txt | awk '{ print $1 / 1000 }')" \
    "$(median < ratio.txt)" "$(median < gnu_ratio.txt)"
done
echo "($runs paired runs per source; ratios are medians of the pair ratios)"
