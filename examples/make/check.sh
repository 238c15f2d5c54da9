#!/usr/bin/env bash
# check.sh ZENTAR CHAINPREP SCANLOAD TEMPLATES: runs this folder's Makefile in a copy
# with the given programs and template folder, and checks that it makes both SVF files,
# is then up to date, and after an edit of one program remakes that program's files only.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v make > /dev/null; then
  echo "make is not installed (apt-get install make)"
  [ "${ZENTAR_REQUIRE_TOOLS:-}" = 1 ] && exit 1
  echo "[  SKIPPED ] the make example is not run"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here"/Makefile "$here"/*.zas "$here"/chain.answers "$work"
cd "$work"
settings=(ZENTAR="$1" CHAINPREP="$2" SCANLOAD="$3" TEMPLATES="$4")
fail() { echo "make example FAILED: $*" >&2; exit 1; }

make "${settings[@]}" > make.txt 2>&1 || { cat make.txt; fail "make"; }
for program in counter blink; do
  [ "$(grep -c '^SDR 128 ' "$program.svf")" = 2048 ] || fail "$program.svf lacks its 2048 SDR lines"
  [ -s "$program.vhd" ] || fail "$program.vhd was not kept"
done
make -q "${settings[@]}" || fail "a second make would run again"

touch -d '-1 minute' counter.svf blink.svf
touch blink.zas
make "${settings[@]}" > make.txt 2>&1 || { cat make.txt; fail "make after an edit"; }
[ blink.svf -nt counter.svf ] || fail "blink.svf was not remade after blink.zas changed"
! grep -q 'zentar counter' make.txt || fail "counter was assembled again though it did not change"
echo "make example: both SVF files made, up to date afterwards, one edit remakes one program"
