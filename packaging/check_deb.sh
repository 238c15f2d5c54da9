#!/usr/bin/env bash
# check_deb.sh BUILD_DIR (as root): the .deb that `cpack` made in BUILD_DIR holds what
# the install rules promise and meets Debian's conventions (lintian), installs with dpkg,
# assembles the installed example with the installed templates in a temporary folder as
# a new user would, finds the language guide from the installed README and manual page,
# and is removed again.
set -euo pipefail
build="$(cd "${1:?usage: check_deb.sh BUILD_DIR}" && pwd)"
debs=("$build"/zentar_*.deb)
[ -f "${debs[0]}" ] || { echo "no zentar_*.deb in $build; run cpack there first" >&2; exit 1; }
deb="${debs[0]}"
fail() { echo "package check FAILED: $*" >&2; exit 1; }

contents="$(dpkg-deb --contents "$deb")"
for path in bin/zentar bin/memloc bin/chainprep bin/scanload bin/zendis bin/zenls \
  share/zentar/templates/ROM_form.coe share/zentar/templates/ROM_form.vhd \
  share/zentar/templates/ROM_form.v share/zentar/examples/demo.zas \
  share/zentar/examples/design/top.ncd share/zentar/examples/make/Makefile \
  share/doc/zentar/README.md share/doc/zentar/docs/language.md \
  share/doc/zentar/copyright share/doc/zentar/changelog.gz \
  share/man/man1/zentar.1.gz share/man/man1/memloc.1.gz share/man/man1/chainprep.1.gz \
  share/man/man1/scanload.1.gz share/man/man1/zendis.1.gz share/man/man1/zenls.1.gz \
  share/zentar/editors/vim/ftdetect/zentar.vim share/zentar/editors/vim/syntax/zentar.vim \
  share/zentar/editors/vim/compiler/zentar.vim share/zentar/editors/vim/plugin/zenls.lua \
  share/zentar/editors/vscode/package.json share/zentar/editors/vscode/syntaxes/zentar.tmLanguage.json; do
  grep -q " \./usr/$path\$" <<< "$contents" || fail "$deb lacks /usr/$path"
done
# The extension is packed by a test before the package is made, where Node is installed.
if [ "${ZENTAR_REQUIRE_TOOLS:-}" = 1 ]; then
  grep -q " \./usr/share/zentar/editors/zentar.vsix\$" <<< "$contents" || fail "$deb lacks zentar.vsix"
fi
grep -q 'libstdc++6' <<< "$(dpkg-deb --field "$deb" Depends)" ||
  fail "Depends does not name libstdc++6 (dpkg-shlibdeps not run?)"
echo "package check: $(basename "$deb") holds the programs, templates, example, README, guide and man pages"

# The project has no e-mail address, so neither the maintainer field nor the changelog's
# closing line can carry one; every other tag lintian shows by default must stay away.
command -v lintian > /dev/null || fail "lintian is not installed (apt-get install lintian)"
tags="$(lintian --suppress-tags malformed-contact,bogus-mail-host-in-debian-changelog \
  "$deb" 2> /dev/null)" || true
[ -z "$tags" ] || fail "lintian reports, besides the maintainer's missing address:"$'\n'"$tags"
echo "package check: lintian reports nothing but the maintainer's missing address"

# dpkg takes one lock for the whole machine; wait while another installation holds it.
install_package() {
  for _ in $(seq 60); do
    if output="$(dpkg "$@" 2>&1)"; then return 0; fi
    grep -q 'lock' <<< "$output" || { echo "$output" >&2; return 1; }
    sleep 5
  done
  echo "$output" >&2
  return 1
}
work="$(mktemp -d)"
trap 'rm -rf "$work"; install_package -r zentar > /dev/null || true' EXIT
install_package -i "$deb" || fail "dpkg -i"

cd "$work"
cp /usr/share/zentar/templates/* /usr/share/zentar/examples/demo.zas .
zentar demo > zentar.txt || { cat zentar.txt; fail "the installed zentar did not assemble the example"; }
cmp demo.hex "$build/example/demo.hex" || fail "the installed zentar made another demo.hex than the build"
printf '1 0 0\n' | chainprep > chainprep.txt || fail "the installed chainprep"
scanload demo.hex demo.svf > scanload.txt || fail "the installed scanload"
[ "$(grep -c '^SDR 128 ' demo.svf)" = 2048 ] || fail "demo.svf does not hold 2048 SDR statements"
zendis -o back.zas demo.hex && zentar back > back.txt && cmp demo.hex back.hex ||
  fail "the installed zendis did not give a source that assembles to the same demo.hex"
man -w zentar > /dev/null || fail "man does not find the installed zentar page"
# zenls answers an editor's initialize, and ends with 1 when the editor leaves without
# shutdown.
request='{"jsonrpc":"2.0","id":1,"method":"initialize","params":{}}'
status=0
printf 'Content-Length: %d\r\n\r\n%s' "${#request}" "$request" | zenls > zenls.txt 2> /dev/null || status=$?
grep -q '"documentFormattingProvider":true' zenls.txt && [ "$status" = 1 ] ||
  fail "the installed zenls does not answer initialize (status $status)"
MANWIDTH=200 man zentar 2> /dev/null | sed -n '/^SEE ALSO/,$p' |
  grep -q '/usr/share/doc/zentar/docs/language.md' ||
  fail "man zentar does not name the language guide under SEE ALSO"
# Every relative link of the installed README and guide leads to an installed file.
for page in /usr/share/doc/zentar/README.md /usr/share/doc/zentar/docs/language.md; do
  while read -r target; do
    target="${target%%#*}"
    [ -z "$target" ] || [ -e "$(dirname "$page")/$target" ] ||
      fail "$page links to $target, which is not installed"
  done < <(grep -o '\](\([^)]*\))' "$page" | sed 's/^](//; s/)$//' | grep -v '^[a-z]*:' || true)
done
cp -r /usr/share/zentar/examples/make make
make -C make > make.txt 2>&1 || { cat make.txt; fail "the installed make example"; }
echo "package check: installed, assembled the example with the installed templates, made its SVF;"
echo "package check: man zentar and the README's links lead to the installed language guide;"
echo "package check: the installed make example runs with the installed programs and templates"

install_package -r zentar || fail "dpkg -r"
[ ! -e /usr/bin/zentar ] && [ ! -e /usr/share/zentar ] || fail "dpkg -r left files behind"
echo "package check: removed again"
