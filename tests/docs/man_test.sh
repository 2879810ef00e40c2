#!/usr/bin/env bash
# The manual pages render without a warning, and every option that
# tovrask-calc's --help names is documented in its page and offered by its bash
# completion, which offers no other.
# Usage: man_test.sh MAN_DIR COMPLETION TOVRASK_CALC
set -uo pipefail
man_dir=$1
completion=$2
calc=$3
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for page in "$man_dir"/tovrask.1 "$man_dir"/tovrask-calc.1; do
  warnings=$(groff -ww -z -man "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns on $page: $warnings"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $page: $warnings"
done

options=$("$calc" --help | grep -o -- '\(^\| \|\[\||\)-\{1,2\}[a-z][a-z-]*' | grep -o -- '-.*' | sort -u)
[ -n "$options" ] || fail "no options found in tovrask-calc --help"
offered=$(sed -n "/compgen -W '--/,/'/p" "$completion" | grep -o -- '-\{1,2\}[a-z][a-z-]*' | sort -u)
[ "$offered" = "$options" ] ||
  fail "the completion offers $(echo $offered), tovrask-calc --help names $(echo $options)"
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man_dir/tovrask-calc.1" 2>/dev/null | col -b)
for option in $options; do
  grep -q -- "$option\b" <<<"$rendered" || fail "tovrask-calc.1 does not document $option"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "$(($(wc -w <<<"$options") + 6)) passed, 0 failed"
