#!/usr/bin/env bash
# Builds the seed corpus of every fuzz target from the examples and the golden cases, one
# folder per target under OUT_DIR (emptied first). Inputs that pair two files (an image
# and its scanload.cnf, a dump and its answers) join them with one NUL byte.
# Usage: fuzz/collect_seeds.sh OUT_DIR
set -euo pipefail

out=${1:?usage: collect_seeds.sh OUT_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
cases=$root/tests/cases
rm -rf "$out"
while read -r target; do
  mkdir -p "$out/$target"
done < <(grep '^[a-z]' "$root/fuzz/targets.txt")

# Prints a case input file as the golden runner gives it to the program: files under in-crlf/
# have each LF turned into CR LF.
case_file() {
  case $1 in
    */in-crlf/*) sed 's/$/\r/' "$1" ;;
    *) cat "$1" ;;
  esac
}

# The first of the case's input files with that name, if any.
find_input() { { find "$1/in" "$1/in-crlf" -maxdepth 1 -name "$2" -type f 2>/dev/null || true; } | head -1; }

n=0
for source in "$root"/examples/*.zas "$cases"/zentar/*/in*/*.zas; do
  case_file "$source" > "$out/zentar_source/$((n += 1))-$(basename "$source")"
  cp "$out/zentar_source/$n-$(basename "$source")" "$out/zentar_analysis/"
done
# The extended examples with the file set they may include: uart.zsi, then two empty ones.
for source in "$root"/examples/extended/*.zas; do
  { cat "$source"; printf '\0'; cat "$root/examples/extended/uart.zsi"; printf '\0\0'; } \
    > "$out/zentar_source/$((n += 1))-$(basename "$source")"
done

for form in "$root"/examples/ROM_form.* "$cases"/zentar/*/in*/ROM_form.*; do
  [[ -f $form ]] || continue
  case_file "$form" > "$out/template_fill/$((n += 1))-$(basename "$form")"
done

for folder in "$cases"/scanload/*/; do
  name=$(basename "$folder")
  image_name=$(head -1 "$folder/args" 2>/dev/null || true)
  image=$(find_input "$folder" "${image_name:-none}")
  config=$(find_input "$folder" scanload.cnf)
  [[ -n $image ]] || continue
  {
    case_file "$image"
    if [[ -n $config ]]; then
      printf '\0'
      case_file "$config"
    fi
  } > "$out/scanload_image/$name"
done
# The images the assembler cases expect, each with the configuration of a chainprep case.
config=$cases/chainprep/worked-example/expected/files-crlf/scanload.cnf
for image in "$cases"/zentar/*/expected/files*/*.hex; do
  [[ -f $image ]] || continue
  { cat "$image"; printf '\0'; sed 's/$/\r/' "$config"; } > "$out/scanload_image/$((n += 1))-$(basename "$image")"
done

for folder in "$cases"/memloc/*/; do
  design=$(find_input "$folder" '*.ncd')
  [[ -n $design ]] || continue
  {
    case_file "$design"
    printf '\0'
    if [[ -f $folder/stdin ]]; then cat "$folder/stdin"; fi
  } > "$out/memloc_dump/$(basename "$folder")"
done
{ cat "$root/examples/design/top.ncd"; printf '\0%s\n' 0 x 1; } > "$out/memloc_dump/example-design"

for answers in "$cases"/chainprep/*/stdin; do
  cp "$answers" "$out/chainprep_answers/$(basename "$(dirname "$answers")")"
done

# The images of the disassembler cases and those the assembler cases expect.
for image in "$cases"/zendis/*/in*/*.hex "$cases"/zendis/*/in*/*.mem \
  "$cases"/zentar/*/expected/files*/*.hex "$cases"/zentar/*/expected/files*/*.mem; do
  [[ -f $image ]] || continue
  case_file "$image" > "$out/zendis_image/$((n += 1))-$(basename "$image")"
done

# Sources, each behind a first byte that chooses how the text is cut into reads.
for source in "$root"/examples/*.zas "$cases"/zentar/*/in*/*.zas; do
  choice=$(printf '\\%03o' $((n % 256)))
  { printf "$choice"; case_file "$source"; } > "$out/editor_lines/$((n += 1))-$(basename "$source")"
done

# Conversations with zenls: a source opened, then a request of each kind on it, the
# messages cut apart by NUL bytes (fuzz/zenls_messages.cpp).
json_string() { awk 'BEGIN { ORS = "" } { gsub(/\\/, "\\\\"); gsub(/"/, "\\\""); gsub(/\r/, "\\r"); gsub(/\t/, "\\t"); print $0 "\\n" }' "$1"; }
uri='file:///work/prog.zas'
at='"textDocument":{"uri":"'$uri'"},"position":{"line":3,"character":6}'
for source in "$root"/examples/*.zas $(ls "$cases"/zentar/*/in/*.zas | head -40); do
  {
    printf '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"%s","version":1,"text":"' "$uri"
    json_string "$source"
    printf '"}}}\0'
    # Edits as an editor sends them: a character typed, a stretch across line ends replaced
    # with CR LF lines, a surrogate pair past a line's end, a line past the last; then the
    # character removed.
    change='{"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"%s","version":%d},"contentChanges":[%s]}}\0'
    edit() { printf '{"range":{"start":{"line":%d,"character":%d},"end":{"line":%d,"character":%d}},"text":"%s"}' "$@"; }
    # shellcheck disable=SC2059
    printf "$change" "$uri" 2 "$(edit 3 2 3 2 x),$(edit 1 0 4 3 '\r\nCALL a\r'),$(edit 2 40 2 99 '; \ud834\udd1e'),$(edit 99 0 99 5 '\nRETURN')"
    # shellcheck disable=SC2059
    printf "$change" "$uri" 3 "$(edit 3 2 3 3 '')"
    for method in hover definition references prepareRename completion; do
      printf '{"jsonrpc":"2.0","id":%d,"method":"textDocument/%s","params":{%s}}\0' $((n += 1)) "$method" "$at"
    done
    printf '{"jsonrpc":"2.0","id":1,"method":"textDocument/rename","params":{%s,"newName":"again"}}\0' "$at"
    printf '{"jsonrpc":"2.0","id":2,"method":"textDocument/formatting","params":{"textDocument":{"uri":"%s"}}}\0' "$uri"
    printf '{"jsonrpc":"2.0","id":3,"method":"textDocument/documentSymbol","params":{"textDocument":{"uri":"%s"}}}\0' "$uri"
    printf '\1Content-Length: 5\r\n\r\n{"a":'
  } > "$out/zenls_messages/$((n += 1))-$(basename "$source")"
done

for target in "$out"/*/; do
  echo "$(basename "$target"): $(find "$target" -type f | wc -l) seeds"
done
