#!/usr/bin/env bash
# Analyse on the largest program the tables allow (bench/make_largest.sh), counted as
# instructions per call under callgrind: bench/analyse_bench runs it once and ten times,
# and the difference of the two counts over nine is one call, without the start-up. The
# figure is the same from run to run, unlike a time. Prints it for Analyse and for reading
# the statements (SourceStatements), also for a baseline build when one is given.
# Builds nothing.
#
# Usage: bench/analyse_instructions.sh BUILD_FOLDER [BASELINE_BUILD_FOLDER]
#   each folder holds bench/analyse_bench (cmake --build --preset release --target analyse_bench)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 1 ] || { echo "usage: $0 BUILD_FOLDER [BASELINE_BUILD_FOLDER]" >&2; exit 2; }
command -v valgrind > /dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/analyse-instructions.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$here/make_largest.sh" > "$work/big.zas"

# The inclusive count of the first function whose name holds $2 in callgrind output $1.
inclusive() {
  callgrind_annotate --inclusive=yes "$1" 2> /dev/null | grep -F "$2" | head -1 |
    awk '{ gsub(",", "", $1); print $1 }'
}

# Prints "ANALYSE READING", the instructions of one call of each, for one build folder.
per_call() {
  local program="$1/bench/analyse_bench" runs
  [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
  for runs in 1 10; do
    valgrind --tool=callgrind --callgrind-out-file="$work/$runs.out" "$program" \
      "$work/big.zas" "$runs" > /dev/null 2> "$work/valgrind.txt"
  done
  local name once ten figures=()
  for name in 'zentar::assembler::Analyse(' 'SourceStatements::SourceStatements('; do
    once=$(inclusive "$work/1.out" "$name")
    ten=$(inclusive "$work/10.out" "$name")
    figures+=($(((ten - once) / 9)))
  done
  echo "${figures[@]}"
}

show() {
  awk -v label="$1" -v a="$2" -v r="$3" \
    'BEGIN { printf "%-9s Analyse %.3f M, reading the statements %.3f M instructions per call\n", label, a / 1e6, r / 1e6 }'
}

read -r analyse reading <<< "$(per_call "$1")"
show "build:" "$analyse" "$reading"
if [ $# -ge 2 ]; then
  read -r oldAnalyse oldReading <<< "$(per_call "$2")"
  show "baseline:" "$oldAnalyse" "$oldReading"
  awk -v a="$analyse" -v o="$oldAnalyse" -v r="$reading" -v p="$oldReading" \
    'BEGIN { printf "build / baseline: Analyse %.3f, reading the statements %.3f\n", a / o, r / p }'
fi
