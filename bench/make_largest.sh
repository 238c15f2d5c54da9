#!/usr/bin/env bash
# Writes the largest program the assembler's tables allow to standard output:
# 300 constants, 1024 instructions filling 000 to 3FF, 1000 line labels, and a long
# comment on every line. Usage: bench/make_largest.sh > big.zas
set -euo pipefail
awk 'BEGIN {
  text = "this comment is long on purpose, so that the benchmark also measures how the passes carry wide fields from one work file to the next"
  print "; The largest program the tables allow: " text
  for (c = 1; c <= 300; c++)
    printf "CONSTANT k_%03d, %02X ; constant %d of 300, %s\n", c, (c * 37) % 256, c, text
  print "NAMEREG sF, acc ; " text
  for (a = 0; a < 1024; a++) {
    label = a < 1000 ? sprintf("l_%04d: ", a) : ""
    target = sprintf("l_%04d", (a * 7 + 3) % 1000)
    k = sprintf("k_%03d", a % 300 + 1)
    r = sprintf("s%X", a % 15)
    kind = a % 10
    if (kind == 0)      op = "LOAD " r ", " k
    else if (kind == 1) op = "ADD acc, " r
    else if (kind == 2) op = "JUMP NZ, " target
    else if (kind == 3) op = "CALL " target
    else if (kind == 4) op = "FETCH " r ", (s" sprintf("%X", (a + 1) % 15) ")"
    else if (kind == 5) op = "OUTPUT " r ", " k
    else if (kind == 6) op = "SL0 " r
    else if (kind == 7) op = "COMPARE acc, " sprintf("%02X", a % 256)
    else if (kind == 8) op = "INST " sprintf("%05X", (a * 2654435761) % 262144)
    else                op = "RETURN C"
    printf "%s%s ; instruction %d at %03X, %s\n", label, op, a + 1, a, text
  }
}'
