#!/usr/bin/env bash
# Memory of the runs with the longest lines, each beside a baseline that moves the same
# bytes with standard tools in the same run (the time ratio):
#   memloc, an answer line of SIZE_MIB MiB typed before the answer 1, against piping the
#     same answers into wc -c;
#   memloc, an NRT line of SIZE_MIB MiB that names no block RAM, against tr piped into
#     grep -c over the dump;
#   zentar, a source with a line of LINE_MB MB of each kind (a comment, blanks, an operand,
#     a mnemonic, a jump target, a label, a CONSTANT or NAMEREG name), against cp of it;
#   chainprep, the largest chain it accepts (4096 devices of 4096 bits on each side of the
#   FPGA), against piping the same answers into wc -c;
#   scanload, a full 1024-word image, with the largest chain's scanload.cnf and with the FPGA
#   alone, against cp of the SVF file it writes.
# Prints the peak memory (maximum resident set size) and the time ratio of each. Exits 1
# when memloc, chainprep or scanload needs 16 MiB or more, or zentar more than 1.5 times
# its longest line.
# Usage: bench/memory_bench.sh BUILD_DIR [SIZE_MIB] [LINE_MB]
# Everything happens in a fresh folder under /tmp (or $TMPDIR), deleted afterwards.
set -euo pipefail

build=$(cd "${1:?usage: memory_bench.sh BUILD_DIR [SIZE_MIB] [LINE_MB]}" && pwd)
size_mib=${2:-1024}
line_mb=${3:-100}
root=$(cd "$(dirname "$0")/.." && pwd)
memloc=$build/memloc/memloc zentar=$build/assembler/zentar nrt_folder=$build/tools/nrt
chainprep=$build/chainprep/chainprep scanload=$build/scanload/scanload
for program in "$memloc" "$zentar" "$nrt_folder/nrt" "$chainprep" "$scanload"; do
  [[ -x $program ]] || { echo "not built: $program" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/memory-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
export PATH="$nrt_folder:$PATH"
ram_line='inst "prog_rom" "RAMB16", placed RAMB16_X0Y3, cfg ""'

# Runs a command line in bash under GNU time; prints "seconds peak_kib".
# A run that ends with status 1 (a source with an error) is measured all the same: GNU
# time then puts a line about the status first.
measure() {
  /usr/bin/time -f "%e %M" -o time.txt bash -c "$1" > /dev/null || true
  tail -n 1 time.txt
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
verdict=0
report() {  # name seconds peak_kib baseline_seconds limit_kib
  local within=yes
  (($3 < $5)) || { within=NO; verdict=1; }
  printf '%-44s peak %8s KiB (limit %s KiB: %s), %6s s, %s x the baseline (%s s)\n' \
    "$1" "$3" "$5" "$within" "$2" "$(ratio "$2" "$4")" "$4"
}

answers="head -c $((size_mib * 1024 * 1024)) /dev/zero | tr '\\0' 7; printf '\\n1\\n'"
printf '%s\n' "$ram_line" > top.ncd
read -r seconds peak < <(measure "{ $answers; } | '$memloc' prog top")
read -r base _ < <(measure "{ $answers; } | wc -c")
grep -q 'PLACED = X0Y3' prog.bmm || { echo "memloc wrote no BMM file" >&2; exit 1; }
report "memloc, $size_mib MiB answer line" "$seconds" "$peak" "$base" $((16 * 1024))

# The long line is a hole in the file: it needs no disk space and no time to write.
printf 'inst "cpu/alu" "SLICE", placed SLICE_X0Y0, cfg "' > top.ncd
truncate -s $((size_mib * 1024 * 1024)) top.ncd
printf '"\n%s\n' "$ram_line" >> top.ncd
rm -f prog.bmm
read -r seconds peak < <(measure "echo 1 | '$memloc' prog top")
# Every byte through a pipe: cp and grep would pass over the hole without reading it.
read -r base _ < <(measure "LC_ALL=C tr -d '\\r' < top.ncd | LC_ALL=C grep -a -c '^inst .*RAMB16'")
grep -q 'PLACED = X0Y3' prog.bmm || { echo "memloc wrote no BMM file" >&2; exit 1; }
report "memloc, $size_mib MiB NRT line" "$seconds" "$peak" "$base" $((16 * 1024))

line_bytes=$((line_mb * 1000 * 1000))
cp "$root"/examples/ROM_form.coe "$root"/examples/ROM_form.vhd "$root"/examples/ROM_form.v .
# One source per kind of long line: the statement's start, the character repeated, its end.
zentar_kinds=(
  "comment|;|c|"
  "blanks after a statement|LOAD s1, 02| |"
  "second operand|LOAD s0, |c|"
  "first operand|LOAD |c|, 01"
  "unknown mnemonic||c| s0, 01"
  "jump target|JUMP |c|"
  "label||c|: LOAD s1, 02"
  "CONSTANT name|CONSTANT |c|, 01"
  "NAMEREG name|NAMEREG s1, |c|"
)
for kind in "${zentar_kinds[@]}"; do
  IFS='|' read -r name before fill after <<< "$kind"
  {
    printf 'start: LOAD s0, 01\r\n%s' "$before"
    head -c $((line_bytes - ${#before} - ${#after})) /dev/zero | tr '\0' "$fill"
    printf '%s\r\nJUMP start\r\n' "$after"
  } > long.zas
  rm -f long.hex
  read -r seconds peak < <(measure "'$zentar' long")
  read -r base _ < <(measure "cp long.zas copy.zas; rm copy.zas")
  report "zentar, $line_mb MB line: $name" "$seconds" "$peak" "$base" $((line_bytes / 1024 * 3 / 2))
done
rm -f long.zas long.*

# The largest chain chainprep accepts: 4096 devices on each side, each of 4096 bits.
chain="printf '1 4096 4096\\n'; yes 4096 | head -n 8192"
read -r seconds peak < <(measure "{ $chain; } | '$chainprep'")
read -r base _ < <(measure "{ $chain; } | wc -c")
grep -q '^// IR of device 8193 is 4096' scanload.cnf || { echo "chainprep did not describe the chain" >&2; exit 1; }
report "chainprep, largest chain" "$seconds" "$peak" "$base" $((16 * 1024))

for ((word = 0; word < 1024; word++)); do printf '3A5C7\r\n'; done > prog.hex
# The chain check of the largest chain: fields of 8 million digits, written in pieces.
read -r seconds peak < <(measure "'$scanload' prog.hex prog.svf")
read -r base _ < <(measure "cp prog.svf copy.svf; rm copy.svf")
grep -q '^SIR 33554446 TDI(' prog.svf || { echo "scanload wrote no chain check" >&2; exit 1; }
report "scanload, largest chain's check" "$seconds" "$peak" "$base" $((16 * 1024))

printf '1 0 0\n' | "$chainprep" > /dev/null
read -r seconds peak < <(measure "'$scanload' prog.hex prog.svf")
read -r base _ < <(measure "cp prog.svf copy.svf; rm copy.svf")
grep -q '^SDR ' prog.svf || { echo "scanload wrote no SVF file" >&2; exit 1; }
report "scanload, 1024-word image" "$seconds" "$peak" "$base" $((16 * 1024))
exit $verdict
