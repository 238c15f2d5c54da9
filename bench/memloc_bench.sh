#!/usr/bin/env bash
# Times a whole memloc run (nrt stand-in included) on a generated dump of about 1 GiB
# against the same work done by standard tools: cp of the dump, then
#   LC_ALL=C grep -c '^inst .*RAMB16'
# on the copy. Reports the best and the median of RUNS for each, and the peak memory
# of memloc. Exits 1 when memloc is slower or needs 16 MiB or more.
# Usage: bench/memloc_bench.sh BUILD_DIR [SIZE_MIB] [RUNS]
# The dump lives in a fresh folder under /tmp (or $TMPDIR) and is deleted afterwards.
set -euo pipefail

build=${1:?usage: memloc_bench.sh BUILD_DIR [SIZE_MIB] [RUNS]}
size_mib=${2:-1024}
runs=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
memloc=$(cd "$build" && pwd)/memloc/memloc
nrt_folder=$(cd "$build" && pwd)/tools/nrt
for program in "$memloc" "$nrt_folder/nrt"; do
  [[ -x $program ]] || { echo "not built: $program" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "GNU time (/usr/bin/time) is needed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/memloc-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "Making a dump of about $size_mib MiB in $work ..."
"$here/make_nrt_dump.sh" "$size_mib" 300 > top.ncd
bytes=$(stat -c %s top.ncd)
lines=$(wc -l < top.ncd)
cat top.ncd > /dev/null  # both sides start from a file in the page cache
sync
echo "dump: $bytes bytes, $lines lines"

# Prints "seconds peak_kib" of one command; its output goes to the file named first.
# Written data from before is flushed first, so no run pays for an earlier one.
measure() {
  local output=$1
  shift
  sync
  /usr/bin/time -f "%e %M" -o time.txt "$@" > "$output"
  cat time.txt
}

best() { sort -n | head -1; }
median() { sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'; }

memloc_times=() memloc_peaks=() pair_times=() pair_peaks=()
for ((run = 1; run <= runs; run++)); do
  rm -f bench.bmm ram_list.txt temp.nrt
  read -r seconds peak < <(echo 1 | PATH="$nrt_folder:$PATH" measure memloc.out "$memloc" bench top)
  memloc_times+=("$seconds") memloc_peaks+=("$peak")
  [[ -f bench.bmm ]] || { echo "memloc wrote no BMM file:" >&2; cat memloc.out >&2; exit 1; }

  read -r seconds peak < <(measure pair.out sh -c \
    'cp top.ncd copy.nrt && LC_ALL=C grep -c "^inst .*RAMB16" copy.nrt')
  pair_times+=("$seconds") pair_peaks+=("$peak")
  rm -f copy.nrt
  echo "run $run: memloc ${memloc_times[-1]} s, ${memloc_peaks[-1]} KiB;" \
    "cp + grep ${pair_times[-1]} s"
done

found=$(sed -n 's/.*(range 1 to \([0-9]*\) )\..*/\1/p' memloc.out | head -1)
counted=$(cat pair.out)
memloc_best=$(printf '%s\n' "${memloc_times[@]}" | best)
pair_best=$(printf '%s\n' "${pair_times[@]}" | best)
memloc_median=$(printf '%s\n' "${memloc_times[@]}" | median)
pair_median=$(printf '%s\n' "${pair_times[@]}" | median)
memloc_peak=$(printf '%s\n' "${memloc_peaks[@]}" | sort -n | tail -1)

echo
echo "block RAMs: memloc found $found, grep counted $counted"
echo "best of $runs: memloc $memloc_best s, cp + grep $pair_best s"
echo "median of $runs: memloc $memloc_median s, cp + grep $pair_median s"
echo "peak memory of memloc (or nrt, whichever is larger): $memloc_peak KiB"
verdict=0
if awk -v a="$memloc_best" -v b="$pair_best" 'BEGIN { exit !(a <= b) }'; then
  echo "memloc no slower than cp + grep: yes"
else
  echo "memloc no slower than cp + grep: NO"
  verdict=1
fi
if ((memloc_peak < 16 * 1024)); then
  echo "peak memory under 16 MiB: yes"
else
  echo "peak memory under 16 MiB: NO"
  verdict=1
fi
[[ $found == "$counted" ]] || { echo "the counts differ"; verdict=1; }
exit $verdict
