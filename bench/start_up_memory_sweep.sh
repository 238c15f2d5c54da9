#!/usr/bin/env bash
# Runs each program under address-space limits (RLIMIT_AS) that rise in STEP_KIB steps
# from 2 MiB up to where a run completes (below about 1.1 MiB the dynamic loader itself
# dies of SIGSEGV before it can say that it could not map the libraries), and counts how
# each run ended: completed (status 0), the out-of-memory failure (status 1 with the
# program's own message), below the runtime's floor (status 127 with no output: the
# dynamic loader could not map the program), and anything else (an abort, say), which is
# a fault. Prints one line per program with the figures; exits 1 when any run ended
# otherwise.
# Usage: bench/start_up_memory_sweep.sh BUILD_DIR [STEP_KIB]
set -euo pipefail

build=$(cd "${1:?usage: start_up_memory_sweep.sh BUILD_DIR [STEP_KIB]}" && pwd)
step_kib=${2:-16}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/start-up-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1709820239 LC_ALL=C PATH="$build/tools/nrt:$PATH"

prepare() {
  rm -rf "$work/run" && mkdir "$work/run" && cd "$work/run"
  cp "$root"/examples/ROM_form.* "$root"/examples/demo.zas .
  printf '1 0 0\n' | "$build/chainprep/chainprep" > /dev/null
  "$build/assembler/zentar" demo > /dev/null
  printf 'design "top" small-fpga v3.2 ,\ninst "top/ram" "RAMB16", placed RAMB16_X0Y0, cfg "";\n' \
    > top.ncd
}

# sweep NAME MESSAGE INPUT COMMAND...: the figures of one program.
sweep() {
  local name=$1 message=$2 input=$3
  shift 3
  local floor=0 reported=0 other=0 first_report= completed=
  for ((kib = 2048; kib < 65536; kib += step_kib)); do
    prepare
    set +e
    printf '%b' "$input" > in.txt
    prlimit --as=$((kib * 1024)) "$@" < in.txt > out.txt 2> err.txt
    local status=$?
    set -e
    if ((status == 0)); then completed=$kib; break; fi
    if ((status == 127)) && [[ ! -s out.txt ]]; then
      floor=$kib
    elif ((status == 1)) && grep -q "$message" out.txt err.txt; then
      reported=$((reported + 1)); first_report=${first_report:-$kib}
    else
      other=$((other + 1))
      echo "$name: limit $kib KiB ended with status $status: $(tail -c 200 err.txt)" >&2
    fi
  done
  printf '%-10s runtime floor %5s KiB, failure reported %4d times from %5s KiB, completes at %5s KiB, other ends %d\n' \
    "$name" "$floor" "$reported" "${first_report:--}" "${completed:-never}" "$other"
  ((other == 0))
}

result=0
sweep zentar 'Out of memory' '' "$build/assembler/zentar" demo || result=1
sweep memloc 'Out of memory' '1\n' "$build/memloc/memloc" prog top || result=1
sweep chainprep 'out of memory' '1 0 0\n' "$build/chainprep/chainprep" || result=1
sweep scanload 'out of memory' '' "$build/scanload/scanload" demo.hex demo.svf || result=1
sweep zendis 'out of memory' '' "$build/zendis/zendis" -o back.zas demo.hex || result=1
exit $result
