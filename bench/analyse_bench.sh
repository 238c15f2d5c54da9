#!/usr/bin/env bash
# Analyse (every error, statement and symbol of a source, in memory) on the largest
# program the tables allow, in-process: the median CPU time of many runs, each paired
# with reading the same text line by line, and the median ratio. Analyse runs as the
# language server runs it (freed memory kept for the next call); a second round under the
# C library's own allocator settings is shown beside it. Fails when the first median is
# 1 ms or more.
#
# Usage: bench/analyse_bench.sh [build folder] [runs]
#   the build folder holds bench/analyse_bench (default: build-release)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="$(realpath "${1:-$root/build-release}")"
runs="${2:-201}"
program="$build/bench/analyse_bench"
[ -x "$program" ] || { echo "not built: $program (cmake --build $build --target analyse_bench)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$here/make_largest.sh" > "$work/big.zas"
"$program" "$work/big.zas" "$runs" | tee "$work/report"
"$program" "$work/big.zas" "$runs" --system-allocator | grep -v '^[0-9]* statements'
median="$(sed -n 's/^Analyse: median \([0-9.]*\) ms.*/\1/p' "$work/report")"
awk -v ms="$median" 'BEGIN { if (ms >= 1) { print "Analyse takes 1 ms or more"; exit 1 } }'
