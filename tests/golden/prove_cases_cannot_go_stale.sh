#!/usr/bin/env bash
# Shows on a copy of the tree (the real one is left alone) that the golden cases cannot
# go stale: a case folder added with a wrong expectation fails the test run, before and
# after the next build, and a case folder removed leaves no test that passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/src"
build="$work/build"
cases="$src/tests/cases/scanload"

mkdir "$src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$src"

step() { echo "stale-case check: $*"; }
fail() { echo "stale-case check FAILED: $*" >&2; exit 1; }
build_tests() { cmake --build "$build" --target golden_tests > "$work/build.log" 2>&1 || { cat "$work/build.log"; fail "build"; }; }
# run_ctest <regex>: ctest on the matching tests; its status is the function's.
run_ctest() { ctest --test-dir "$build" -R "$1" -j "$(nproc)" --output-on-failure > "$work/ctest.log" 2>&1; }
registered() { ctest --test-dir "$build" -N > "$work/list.log"; grep -q " $1\$" "$work/list.log"; }

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug > "$work/configure.log" || { cat "$work/configure.log"; fail "configure"; }
build_tests
run_ctest '^golden\.' || { cat "$work/ctest.log"; fail "the golden cases do not pass on the copy"; }
step "the golden cases pass on the copy"

cp -r "$cases/three-words" "$cases/temporary-wrong-case"
printf 'not what scanload prints\n' >> "$cases/temporary-wrong-case/expected/stdout.crlf"
! run_ctest '^golden\.' || fail "a new case folder before the build: ctest passed"
grep -q 'not registered: scanload/temporary-wrong-case' "$work/ctest.log" ||
  { cat "$work/ctest.log"; fail "a new case folder before the build: not reported"; }
step "a new case folder before the next build fails the run as not registered"

build_tests
registered golden.scanload.temporary-wrong-case || fail "the build did not register the new case"
! run_ctest '^golden\.' || fail "a case with a wrong expectation: ctest passed"
grep -q 'golden\.scanload\.temporary-wrong-case .*Failed' "$work/ctest.log" ||
  { cat "$work/ctest.log"; fail "the wrong case is not the one that failed"; }
step "after the build the case with a wrong expectation runs and fails"

rm -r "$cases/temporary-wrong-case" "$cases/three-words"
! run_ctest '^golden\.scanload\.three-words$' || fail "a removed case still passes before the build"
grep -q 'golden_tests: no case folder' "$work/ctest.log" ||
  { cat "$work/ctest.log"; fail "a removed case: not reported as missing"; }
step "a removed case fails until the next build instead of passing"

build_tests
! registered golden.scanload.three-words || fail "the build kept the removed case"
run_ctest '^golden\.' || { cat "$work/ctest.log"; fail "the golden cases do not pass after the removal"; }
step "after the build the removed case is gone and the rest pass"
