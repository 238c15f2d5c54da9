#!/usr/bin/env bash
# Shows that two builds analyse alike: bench/analysis_dump of each prints every finding,
# statement, symbol and reformatted line of the golden cases' sources, the examples, the
# largest program and the fuzz seed corpus, each also in mistyped variants, and the two
# texts are compared. Builds nothing.
# Usage: bench/same_analysis.sh OLD_ANALYSIS_DUMP NEW_ANALYSIS_DUMP [variants per source]
# Prints the first differences and a summary; exits 1 on any difference.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
old="$(realpath "${1:?usage: same_analysis.sh OLD_DUMP NEW_DUMP [variants]}")"
new="$(realpath "${2:?usage: same_analysis.sh OLD_DUMP NEW_DUMP [variants]}")"
variants="${3:-200}"
work="$(mktemp -d "${TMPDIR:-/tmp}/same-analysis.XXXXXX")"
trap 'rm -rf "$work"' EXIT

"$root/fuzz/collect_seeds.sh" "$work/seeds" > /dev/null
"$here/make_largest.sh" > "$work/big.zas"
sources=("$work/big.zas" "$root"/examples/*.zas "$root"/examples/extended/*.zas)
sources+=("$root"/tests/cases/zentar/*/in*/*.zas "$work/seeds/zentar_analysis"/*)
# The largest program is long: a few variants of it do.
"$old" --variants 5 "$work/big.zas" > "$work/old.big"
"$new" --variants 5 "$work/big.zas" > "$work/new.big"
"$old" --variants "$variants" "${sources[@]:1}" > "$work/old.txt"
"$new" --variants "$variants" "${sources[@]:1}" > "$work/new.txt"
differences=0 changed=0
for part in big txt; do
  if ! cmp -s "$work/old.$part" "$work/new.$part"; then
    # diff's status 1 says only that the texts differ.
    diff "$work/old.$part" "$work/new.$part" > "$work/diff.$part" || true
    head -20 "$work/diff.$part"
    differences=$((differences + 1))
    changed=$((changed + $(grep -c '^[<>]' "$work/diff.$part")))
  fi
done
analyses=$(( $(grep -c '^== ' "$work/new.txt") + $(grep -c '^== ' "$work/new.big") ))
lines=$(( $(wc -l < "$work/new.txt") + $(wc -l < "$work/new.big") ))
echo "${#sources[@]} sources, $analyses analyses, $lines lines of facts compared: $differences differing parts ($changed lines only in one)"
[ "$differences" -eq 0 ]
