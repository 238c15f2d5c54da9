#!/usr/bin/env bash
# Analyse on sources that are hard in ways the largest program is not, as an editor may
# hold them while they are typed or pasted in: the median CPU time of one call on each,
# for a build and, when given, a baseline build beside it. The sources:
#   lf-lines    200,000 comment lines ending in LF
#   cr-lines    the same lines ending in a lone CR (the line ends of old Mac files)
#   refused     2,000 statements whose labels and values are both written in another
#               assembler's way ("lp.001:", "0x0001"): every label is refused, and each
#               value is compared with every refused name
#   mistyped    the largest program with every JUMP and CALL target mistyped, each
#               compared with its 1,300 names for a hint
#   renamed     8,000 NAMEREGs that rename each register again and again
# Builds nothing.
#
# Usage: bench/analyse_hard_sources.sh BUILD [BASELINE_BUILD] [calls]
#   each folder holds bench/analyse_bench (default: 11 calls per source)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 1 ] || { echo "usage: $0 BUILD [BASELINE_BUILD] [calls]" >&2; exit 2; }
builds=("$1")
[ $# -ge 2 ] && [ -n "$2" ] && builds+=("$2")
calls="${3:-11}"
for build in "${builds[@]}"; do
  [ -x "$build/bench/analyse_bench" ] || { echo "not built: $build/bench/analyse_bench" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/analyse-hard.XXXXXX")"
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (i = 0; i < 200000; ++i) printf "; comment %d\n", i }' > "$work/lf-lines.zas"
tr '\n' '\r' < "$work/lf-lines.zas" > "$work/cr-lines.zas"
awk 'BEGIN { for (i = 0; i < 2000; ++i) printf "lp.%03d: LOAD s0, 0x%04d\n", i, i }' \
  > "$work/refused.zas"
"$here/make_largest.sh" | sed -E 's/^([a-z_0-9]+: (JUMP|CALL)( [A-Z]+,)? [a-z_0-9]+)/\1x/' \
  > "$work/mistyped.zas"
awk 'BEGIN { for (i = 0; i < 8000; ++i) printf "NAMEREG s%X, r%d\n", i % 16, i }' > "$work/renamed.zas"

names=(build baseline)
printf '%-12s' source
for index in "${!builds[@]}"; do printf ' %10s' "${names[$index]}"; done
echo "   (median ms CPU of $calls calls)"
for source in lf-lines cr-lines refused mistyped renamed; do
  printf '%-12s' "$source"
  for build in "${builds[@]}"; do
    median="$("$build/bench/analyse_bench" "$work/$source.zas" "$calls" |
      sed -n 's/^Analyse: median \([0-9.]*\) ms.*/\1/p')"
    printf ' %10s' "$median"
  done
  echo
done
