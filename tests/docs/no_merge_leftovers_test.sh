#!/usr/bin/env bash
# No source or document of the project keeps the marker lines a merge leaves
# where two changes met ("<<<<<<< ", "=======", ">>>>>>> "): such a file still
# builds when it is a document, so nothing else would catch it.
# Usage: no_merge_leftovers_test.sh SOURCE_FOLDER
set -euo pipefail
root=$1
found=$(grep -rInE --exclude-dir='.git' --exclude-dir='build*' --exclude-dir='corpus' \
  '^(<{7} |>{7} |={7}$)' "$root" || true)
if [ -n "$found" ]; then
  echo "merge markers left in:" >&2
  echo "$found" >&2
  exit 1
fi
