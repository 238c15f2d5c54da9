#!/usr/bin/env bash
# Shows that two zentar binaries behave alike, byte for byte: on every golden case of
# zentar (its arguments, environment, keyboard and input files), on the example program,
# on the largest program (bench/make_largest.sh) and on each zentar source of the fuzz seed
# corpus (fuzz/collect_seeds.sh), both run in fresh folders of their own, and the standard
# output, standard error, exit status and every file left behind are compared. The moment
# is pinned (SOURCE_DATE_EPOCH) so that the logs' dates agree. Builds nothing.
# Usage: bench/same_outputs.sh OLD_ZENTAR NEW_ZENTAR
# Prints one line per difference and a summary; exits 1 on any difference.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
old="$(realpath "${1:?usage: same_outputs.sh OLD_ZENTAR NEW_ZENTAR}")"
new="$(realpath "${2:?usage: same_outputs.sh OLD_ZENTAR NEW_ZENTAR}")"
work="$(mktemp -d "${TMPDIR:-/tmp}/same-outputs.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1700000000

runs=0 files=0 differences=0

# Fills folder $1 as the golden runner would from case folder $2.
fill_from_case() {
  mkdir -p "$1"
  [ -d "$2/in" ] && cp -r "$2/in/." "$1/"
  if [ -d "$2/in-crlf" ]; then
    for file in "$2/in-crlf"/*; do sed 's/$/\r/' "$file" > "$1/$(basename "$file")"; done
  fi
  return 0
}

# Runs both binaries on copies of folder $1 with arguments from file $2 (may be missing),
# environment lines from file $3 and keyboard file $4; $5 names the run.
compare() {
  local input="$1" args_file="$2" env_file="$3" stdin_file="$4" name="$5" side
  local -a args=() environment=()
  [ -f "$args_file" ] && mapfile -t args < "$args_file"
  [ -f "$env_file" ] && mapfile -t environment < "$env_file"
  for side in old new; do
    rm -rf "$work/$side"
    cp -r "$input" "$work/$side"
    local binary=$old
    [ $side = new ] && binary=$new
    (cd "$work/$side" && env "${environment[@]}" "$binary" "${args[@]}" \
       < "${stdin_file:-/dev/null}" > "$work/$side.stdout" 2> "$work/$side.stderr"
     echo $? > "$work/$side.status") || true
  done
  runs=$((runs + 1))
  files=$((files + $(find "$work/new" -type f | wc -l) + 3))
  for part in stdout stderr status; do
    if ! cmp -s "$work/old.$part" "$work/new.$part"; then
      echo "$name: $part differs"; differences=$((differences + 1))
    fi
  done
  if ! diff -r "$work/old" "$work/new" > "$work/diff.txt"; then
    echo "$name: files differ:"; head -5 "$work/diff.txt"; differences=$((differences + 1))
  fi
}

for case in "$root"/tests/cases/zentar/*/; do
  case=${case%/}
  fill_from_case "$work/input" "$case"
  stdin=""
  [ -f "$case/stdin" ] && stdin="$case/stdin"
  compare "$work/input" "$case/args" "$case/env" "$stdin" "case $(basename "$case")"
  rm -rf "$work/input"
done

templates=("$root/examples/ROM_form.coe" "$root/examples/ROM_form.vhd" "$root/examples/ROM_form.v")
echo demo > "$work/demo.args"
mkdir "$work/input" && cp "$root/examples/demo.zas" "${templates[@]}" "$work/input/"
compare "$work/input" "$work/demo.args" /dev/null "" "the example"
rm -rf "$work/input"

echo big > "$work/big.args"
mkdir "$work/input" && "$here/make_largest.sh" > "$work/input/big.zas" && cp "${templates[@]}" "$work/input/"
compare "$work/input" "$work/big.args" /dev/null "" "the largest program"
rm -rf "$work/input"

"$root/fuzz/collect_seeds.sh" "$work/seeds" > /dev/null
echo prog > "$work/prog.args"
for seed in "$work/seeds/zentar_source"/*; do
  mkdir "$work/input" && cp "$seed" "$work/input/prog.zas" && cp "${templates[@]}" "$work/input/"
  compare "$work/input" "$work/prog.args" /dev/null "" "seed $(basename "$seed")"
  rm -rf "$work/input"
done

echo "$runs runs of each binary, $files outputs compared (files, standard output, standard error, status): $differences differences"
[ "$differences" -eq 0 ]
