#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time each and fails on any finding.
# Each target starts from its seeds (collect_seeds.sh), its kept regression inputs and
# the corpus that earlier runs in the same build folder grew. A finding (crash, sanitizer
# report, broken property, timeout, memory blow-up) is copied into
# fuzz/regressions/<target>/, where the normal test run replays it from then on.
# Usage: fuzz/run_all.sh BUILD_DIR SECONDS_PER_TARGET [JOBS] [TARGET...]
#   JOBS above 1 runs that many fuzzing processes per target (libFuzzer -fork).
set -euo pipefail

build=$(cd "${1:?usage: run_all.sh BUILD_DIR SECONDS [JOBS] [TARGET...]}" && pwd)
seconds=${2:?usage: run_all.sh BUILD_DIR SECONDS [JOBS] [TARGET...]}
jobs=${3:-1}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
((${#targets[@]})) || targets=(zentar_source template_fill scanload_image memloc_dump chainprep_answers)

work=$build/fuzz/campaign
"$here/collect_seeds.sh" "$work/seeds" > /dev/null
failed=0 total=0
for target in "${targets[@]}"; do
  program=$build/fuzz/fuzz_$target
  [[ -x $program ]] || { echo "not built: $program (cmake --preset fuzz && cmake --build --preset fuzz)" >&2; exit 2; }
  corpus=$work/corpus/$target findings=$work/findings/$target regressions=$here/regressions/$target
  mkdir -p "$corpus" "$findings" "$regressions"
  log=$work/$target.log
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192
           -artifact_prefix="$findings/" -print_final_stats=1)
  ((jobs > 1)) && options+=(-fork="$jobs")
  echo "== $target: ${seconds} s, $jobs job(s)"
  status=0
  "$program" "${options[@]}" "$corpus" "$work/seeds/$target" "$regressions" > "$log" 2>&1 || status=$?
  # Executions: the final statistics of a single process, or the last report of -fork.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [[ -n $runs ]] || runs=$(sed -n 's/^#\([0-9]*\).*exec\/s.*/\1/p' "$log" | tail -1)
  rate=$(sed -n 's/.*exec\/s: *\([0-9]*\).*/\1/p' "$log" | tail -1)
  echo "   ${runs:-0} executions, ${rate:-?} exec/s, corpus $(find "$corpus" -type f | wc -l) inputs"
  total=$((total + ${runs:-0}))
  shopt -s nullglob
  found=("$findings"/*)
  shopt -u nullglob
  if ((status != 0 || ${#found[@]} > 0)); then
    failed=1
    echo "   FINDING (status $status); the log is $log" >&2
    grep -m 5 -E 'ERROR|property broken|Timeout|out-of-memory|SUMMARY' "$log" >&2 || true
    for finding in "${found[@]}"; do
      cp "$finding" "$regressions/$(basename "$finding")"
      echo "   kept as $regressions/$(basename "$finding")" >&2
    done
  fi
done
echo "total: $total executions"
exit $failed
