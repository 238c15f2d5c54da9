#!/usr/bin/env bash
# JTAG load benchmark: wall time of OpenOCD playing one full SVF load (2048 scans, chain of
# two devices before and two after a 14-bit FPGA) into the simulated chain over
# remote_bitbang, as a ratio to OpenOCD playing the same file with its dummy adapter (the
# player alone, no chain behind it), measured in pairs in the same run. Exits 1 when a load
# into the simulated chain takes 2 s or more.
#
# Usage: bench/jtag_load_bench.sh [build folder] [runs]
#   default build folder: build (cmake --preset programs && cmake --build --preset programs)
#   default runs:         20
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
. "$here/timing.sh"
build="$(realpath "${1:-$root/build}")"
runs="${2:-20}"
for program in chainprep/chainprep scanload/scanload tools/jtagsim/jtagsim; do
  [ -x "$build/$program" ] || { echo "$build/$program not found; build first or pass the build folder" >&2; exit 1; }
done
command -v openocd > /dev/null || { echo "openocd is needed (apt-get install openocd)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
awk 'BEGIN { s = 2026; for (a = 0; a < 1024; a++) { s = (s * 1103515245 + 12345) % 2147483648; printf "%05X\r\n", int(s / 64) % 262144 } }' > full.hex
printf '3\n2\n2\n32\n3\n9\n32\n' | "$build/chainprep/chainprep" > /dev/null
"$build/scanload/scanload" full.hex full.svf > /dev/null
taps=(-c 'jtag newtap after2 tap -irlen 32' -c 'jtag newtap after1 tap -irlen 9'
      -c 'jtag newtap fpga tap -irlen 14'
      -c 'jtag newtap before2 tap -irlen 3' -c 'jtag newtap before1 tap -irlen 32')

dummy() {
  openocd -c 'adapter driver dummy' -c 'adapter speed 1000' -c 'transport select jtag' \
    -c 'jtag newtap fpga tap -irlen 14' -c init -c 'svf -quiet full.svf' -c shutdown 2> dummy.log
}
simulated() {
  rm -f port.txt
  "$build/tools/jtagsim/jtagsim" --fpga 3 --before 32,3 --after 9,32 --report report.txt \
    --wait 30 > port.txt &
  local chain=$!
  until grep -q ' port ' port.txt 2> /dev/null; do sleep 0.005; done
  local port
  port=$(sed -n 's/.* port \([0-9]*\)$/\1/p' port.txt)
  local start end
  start=$(now_us)
  openocd -c 'adapter driver remote_bitbang' -c "remote_bitbang port $port" \
    -c 'remote_bitbang host 127.0.0.1' -c 'transport select jtag' "${taps[@]}" \
    -c init -c 'svf -quiet full.svf' -c shutdown 2> simulated.log
  end=$(now_us)
  wait "$chain"
  grep -q '^updates 2048$' report.txt || { echo "the simulated load did not reach the loader" >&2; exit 1; }
  echo $(( end - start ))
}

for _ in 1 2; do dummy; simulated > /dev/null; done
for _ in $(seq "$runs"); do
  start=$(now_us); dummy; end=$(now_us)
  dummy_us=$(( end - start ))
  simulated_us=$(simulated)
  echo "$dummy_us" >> dummy_us.txt
  echo "$simulated_us" >> simulated_us.txt
  awk -v s="$simulated_us" -v d="$dummy_us" 'BEGIN { printf "%.4f\n", s / d }' >> ratios.txt
done
ms() { median | awk '{ printf "%.1f", $1 / 1000 }'; }
simulated_ms=$(ms < simulated_us.txt)
dummy_ms=$(ms < dummy_us.txt)
ratio=$(median < ratios.txt | awk '{ printf "%.2f", $1 }')

echo "load:    2048 scans of $(wc -c < full.svf) bytes of SVF, chain of 5 devices (IR 32+3+14+9+32 bits)"
echo "timing:  $runs pairs after 2 warm-up pairs"
echo "OpenOCD into the simulated chain (remote_bitbang): $simulated_ms ms"
echo "OpenOCD with the dummy adapter (player alone):     $dummy_ms ms"
echo "simulated / dummy, median of the pair ratios:      $ratio"
awk -v t="$simulated_ms" 'BEGIN { exit !(t < 2000) }' || { echo "a load takes 2 s or more" >&2; exit 1; }
