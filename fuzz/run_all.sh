#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time each and fails on any finding.
# Each target starts from its seeds (collect_seeds.sh), its kept regression inputs and
# the corpus that earlier runs in the same build folder grew. A finding (crash, sanitizer
# report, broken property, timeout, memory blow-up) is moved into
# fuzz/regressions/<target>/, where the normal test run replays it from then on.
# Usage: fuzz/run_all.sh BUILD_DIR SECONDS_PER_TARGET [JOBS] [TARGET...]
#   JOBS above 1 runs that many fuzzing processes per target side by side (libFuzzer
#   -jobs), sharing one corpus. The targets work in private folders under TMPDIR
#   (default /dev/shm, where files cost least).
set -euo pipefail

build=$(cd "${1:?usage: run_all.sh BUILD_DIR SECONDS [JOBS] [TARGET...]}" && pwd)
seconds=${2:?usage: run_all.sh BUILD_DIR SECONDS [JOBS] [TARGET...]}
jobs=${3:-1}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
((${#targets[@]})) || mapfile -t targets < <(grep '^[a-z]' "$here/targets.txt")

export TMPDIR=${TMPDIR:-/dev/shm}
[[ -d $TMPDIR ]] || TMPDIR=/tmp
work=$build/fuzz/campaign
mkdir -p "$work"
# Seeds of this run only, so that runs on different targets can share the build folder.
seeds=$(mktemp -d "$work/seeds.XXXXXX")
trap 'rm -rf "$seeds"' EXIT
"$here/collect_seeds.sh" "$seeds" > /dev/null
failed=0 total=0
for target in "${targets[@]}"; do
  program=$build/fuzz/fuzz_$target
  [[ -x $program ]] || { echo "not built: $program (cmake --preset fuzz && cmake --build --preset fuzz)" >&2; exit 2; }
  corpus=$work/corpus/$target findings=$work/findings/$target regressions=$here/regressions/$target
  mkdir -p "$corpus" "$findings" "$regressions"
  logs=$work/logs/$target
  rm -rf "$logs"
  mkdir -p "$logs"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192
           -artifact_prefix="$findings/" -print_final_stats=1)
  ((jobs > 1)) && options+=(-jobs="$jobs" -workers="$jobs" -reload=30)
  echo "== $target: ${seconds} s, $jobs job(s)"
  status=0
  (cd "$logs" && "$program" "${options[@]}" "$corpus" "$seeds/$target" "$regressions" \
    > main.log 2>&1) || status=$?
  # Executions and speed from the final statistics of every fuzzing process (with -jobs
  # each writes its own log, which the main log repeats).
  if ((jobs > 1)); then process_logs=("$logs"/fuzz-*.log); else process_logs=("$logs"/main.log); fi
  runs=$(cat "${process_logs[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{ s += $1 } END { print s + 0 }')
  rate=$(cat "${process_logs[@]}" | sed -n 's/^stat::average_exec_per_sec: *//p' | awk '{ s += $1 } END { print s + 0 }')
  echo "   $runs executions, $rate exec/s, corpus $(find "$corpus" -type f | wc -l) inputs"
  total=$((total + ${runs:-0}))
  shopt -s nullglob
  found=("$findings"/*)
  shopt -u nullglob
  if ((status != 0 || ${#found[@]} > 0)); then
    failed=1
    echo "   FINDING (status $status); the logs are in $logs" >&2
    cat "$logs"/*.log | grep -m 5 -E 'ERROR|property broken|Timeout|out-of-memory|SUMMARY' >&2 || true
    # Moved, not copied: a finding left in the build folder would fail every later run.
    for finding in "${found[@]}"; do
      mv "$finding" "$regressions/$(basename "$finding")"
      echo "   kept as $regressions/$(basename "$finding")" >&2
    done
  fi
done
echo "total: $total executions"
exit $failed
