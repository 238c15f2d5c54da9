#!/usr/bin/env bash
# Writes to standard output a text dump of a made-up placed design of about SIZE_MIB
# MiB: mostly ordinary instance, net and pin lines, with RAM_COUNT block-RAM lines
# spread evenly through it. Usage: make_nrt_dump.sh SIZE_MIB [RAM_COUNT]
set -euo pipefail
size_mib=${1:?usage: make_nrt_dump.sh SIZE_MIB [RAM_COUNT]}
ram_count=${2:-300}

LC_ALL=C awk -v target="$((size_mib * 1024 * 1024))" -v rams="$ram_count" '
BEGIN {
  # One block of ordinary lines; its size is measured once, so the loop needs no counting.
  sample = block(int(target / 300))
  blocks = int(target / length(sample))
  if (blocks < 1) blocks = 1
  every = int(blocks / rams)
  if (every < 1) every = 1
  print "design \"bench_top\" small-fpga-200k v3.2 ,"
  print "  cfg \"_DESIGN_PROP::PK_NGMTIMESTAMP:1709820239\";"
  written = 0
  for (i = 1; i <= blocks; i++) {
    printf "%s", block(i)
    if (i % every == 0 && written < rams) {
      written++
      printf "inst \"core%d/prog_rom/ram_1024_x_18\" \"RAMB16\", placed RAMB16_X%dY%d, cfg \"PORTA_ATTR::1024X18 WRITEMODEA::WRITE_FIRST\";\n", written, written % 4, written
    }
  }
}
function block(i) {
  return sprintf("inst \"core/alu/sum<%d>\" \"SLICE\", placed CLB_X%dY%d SLICE_X%dY%d, cfg \"F::#LUT:D=(A1@A2) G::#LUT:D=A3 FFX::#FF\";\n", i, i % 64, i % 96, i % 128, i % 192) \
    sprintf("net \"core/bus<%d>\" ,\n  outpin \"core/alu/sum<%d>\" X ,\n  inpin \"core/reg/q<%d>\" F1 ,\n  inpin \"core/ram_in<%d>\" DIA%d ;\n", i, i, i, i, i % 16) \
    sprintf("inst \"core/reg/q<%d>\" \"SLICE\", placed CLB_X%dY%d SLICE_X%dY%d, cfg \"FFY::#FF SRFFMUX::0\";\n", i, i % 60, i % 90, i % 120, i % 180)
}'
