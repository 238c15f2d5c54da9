#!/usr/bin/env bash
# Two builds' Analyse on the largest program (bench/make_largest.sh), run in turn. The
# host's speed moves from run to run by more than most changes gain, so the builds are
# compared round by round: each round runs bench/analyse_bench of one build and then of
# the other, and the figure is the median of the rounds' ratios. The first build of a
# round alternates, so that neither always runs first. Builds nothing.
#
# Usage: bench/analyse_ab.sh OLD_BUILD NEW_BUILD [rounds] [calls]
#   each folder holds bench/analyse_bench (default: 21 rounds of 101 calls)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [rounds] [calls]" >&2; exit 2; }
old="$1/bench/analyse_bench"
new="$2/bench/analyse_bench"
rounds="${3:-21}"
calls="${4:-101}"
for program in "$old" "$new"; do
  [ -x "$program" ] || { echo "not built: $program" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/analyse-ab.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$here/make_largest.sh" > "$work/big.zas"

# The median CPU time of one run of a build's bench, in ms.
median_of() {
  "$1" "$work/big.zas" "$calls" | sed -n 's/^Analyse: median \([0-9.]*\) ms.*/\1/p'
}

for ((round = 0; round < rounds; ++round)); do
  if ((round % 2 == 0)); then
    a="$(median_of "$old")"
    b="$(median_of "$new")"
  else
    b="$(median_of "$new")"
    a="$(median_of "$old")"
  fi
  echo "$a $b"
done > "$work/rounds"

# The middle of a column of numbers.
middle() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

awk '{ print $1 }' "$work/rounds" | middle > "$work/old"
awk '{ print $2 }' "$work/rounds" | middle > "$work/new"
awk '{ print $2 / $1 }' "$work/rounds" | middle > "$work/ratio"
awk '{ print $2 / $1 }' "$work/rounds" | sort -g | sed -n '1p;$p' | paste -sd' ' > "$work/range"
read -r low high < "$work/range"
printf 'old: median %s ms, new: median %s ms over %s rounds of %s calls\n' \
  "$(cat "$work/old")" "$(cat "$work/new")" "$rounds" "$calls"
printf 'new / old: median of the rounds %.3f (%.3f to %.3f)\n' "$(cat "$work/ratio")" "$low" "$high"
