#!/usr/bin/env bash
# check_pages.sh PAGE...: each manual page formats with `groff -man -ww` without a
# warning and renders with `man -l` under its own name.
set -euo pipefail
for tool in groff man; do
  if ! command -v "$tool" > /dev/null; then
    echo "$tool is not installed (apt-get install groff-base man-db)"
    [ "${ZENTAR_REQUIRE_TOOLS:-}" = 1 ] && exit 1
    echo "[  SKIPPED ] the manual pages are not checked"
    exit 77
  fi
done
status=0
for page in "$@"; do
  name="$(basename "$page" .1)"
  warnings="$(groff -man -ww -z "$page" 2>&1)"
  if [ -n "$warnings" ]; then
    echo "$page: groff warnings:"
    echo "$warnings"
    status=1
  fi
  rendered="$(MANWIDTH=80 man -l "$page" 2>&1)"
  if ! grep -q "^${name^^}(1) " <<< "$rendered" || ! grep -q "^NAME" <<< "$rendered"; then
    echo "$page: man -l does not render it as ${name^^}(1):"
    echo "$rendered" | head -20
    status=1
  fi
done
exit "$status"
