#!/usr/bin/env bash
# pack.sh OUT: tests the extension's grammar on the sample files in tests/ and packs the
# extension into OUT/zentar.vsix. Works on a copy in OUT/vscode, so the source folder
# gets no node_modules; the npm packages come from the registry as package-lock.json
# pins them (npm ci). Exits 77 (skipped) where Node or npm is missing, unless
# ZENTAR_REQUIRE_TOOLS=1.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "${1:?usage: pack.sh OUT}"
out=$(cd "$1" && pwd)
for tool in node npm; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed (apt-get install nodejs npm)"
    [ "${ZENTAR_REQUIRE_TOOLS:-}" = 1 ] && exit 1
    echo "[  SKIPPED ] the VS Code extension is neither tested nor packed"
    exit 77
  fi
done

work=$out/vscode
rm -rf "$work"
mkdir -p "$work"
cp -R "$here"/package.json "$here"/package-lock.json "$here"/extension.js \
  "$here"/language-configuration.json "$here"/README.md "$here"/.vscodeignore \
  "$here"/syntaxes "$here"/tests "$work"/
cd "$work"
npm ci --no-audit --no-fund
npx --no-install vscode-tmgrammar-test -g syntaxes/zentar.tmLanguage.json 'tests/*.zas'
# The package holds the client and what the editor reads, and none of the tests.
listing=$(npx --no-install vsce ls)
for entry in package.json extension.js language-configuration.json syntaxes/zentar.tmLanguage.json \
  node_modules/vscode-languageclient/package.json; do
  grep -qx "$entry" <<< "$listing" || { echo "the package would lack $entry"; exit 1; }
done
if grep -q '^tests/' <<< "$listing"; then
  echo "the package would hold the grammar tests"
  exit 1
fi
rm -f "$out/zentar.vsix"
npx --no-install vsce package --allow-missing-repository --skip-license --out "$out/zentar.vsix"
[ -s "$out/zentar.vsix" ] || { echo "no $out/zentar.vsix"; exit 1; }
echo "packed $out/zentar.vsix"
