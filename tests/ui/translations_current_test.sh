#!/usr/bin/env bash
# Fails when a text of the window's sources is missing from the .ts source or
# still waits for its translation: lupdate runs on a copy of the .ts, which
# must come out unchanged and hold no unfinished message.
# Usage: translations_current_test.sh TS_FILE LUPDATE_COMMAND... (ending in -ts)
set -uo pipefail
ts=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/current.ts"
"$@" "$work/current.ts" || { echo "FAIL: lupdate failed"; exit 1; }
failures=0
if ! diff -u "$ts" "$work/current.ts"; then
  echo "FAIL: $ts is not up to date with the sources: run 'make translations' and translate"
  failures=$((failures + 1))
fi
if grep -n 'type="unfinished"\|<translation></translation>\|<translation/>' "$work/current.ts"; then
  echo "FAIL: the messages above have no Russian translation"
  failures=$((failures + 1))
fi
echo "$((2 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
