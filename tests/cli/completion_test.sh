#!/usr/bin/env bash
# The bash completion of tovrask-calc, run in bash with bash-completion's own
# helpers: options, COL and CAP after --solve and --best-turn, nothing after a
# number's option, files after --import and --ships, and folders alone for DIR.
# No strict mode: bash-completion's helpers are not written for it.
completion=$1
helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || { echo "bash-completion is not installed"; exit 1; }
# shellcheck source=/dev/null
source "$helpers"
# shellcheck source=/dev/null
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game1" "$work/game2" "$work/other"
: >"$work/game.txt"
cd "$work"

failures=0
# expect "<words of the line, the last one being completed>" "<expected replies, sorted>"
expect() {
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$1"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _tovrask_calc tovrask-calc "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
  if [[ $got != "$2" ]]; then
    echo "FAIL: '$1' completes to '$got', expected '$2'"
    failures=$((failures + 1))
  fi
}

expect "tovrask-calc --so" "--solve"
expect "tovrask-calc --s" "--save --ships --solve --step --summary"
expect "tovrask-calc --b" "--best-turn --by"
expect "tovrask-calc --ver" "--version"
expect "tovrask-calc --solve " "CAP COL"
expect "tovrask-calc --solve C" "CAP COL"
expect "tovrask-calc --best-turn CO" "COL"
expect "tovrask-calc --solve COL --turn " ""
expect "tovrask-calc --best-turn CAP --value " ""
expect "tovrask-calc --summary --until " ""
expect "tovrask-calc --csv --until " ""
expect "tovrask-calc gam" "game1 game2"
expect "tovrask-calc --save " "game1 game2 other"
expect "tovrask-calc --compare game1 ot" "other"
expect "tovrask-calc --ga" "--game --game-csv"
expect "tovrask-calc --a" "--allocate"
expect "tovrask-calc --destination " "CAP COL"
expect "tovrask-calc --allocate CA" "CAP"
expect "tovrask-calc --allocate COL --value 40 --step " ""
expect "tovrask-calc --manifest gam" "game1 game2"
expect "tovrask-calc --im" "--import"
expect "tovrask-calc --d" "--destination --dry-run"
expect "tovrask-calc --import ga" "game.txt game1 game2"
expect "tovrask-calc --sh" "--ships"
expect "tovrask-calc --ships ga" "game.txt game1 game2"
expect "tovrask-calc --ships game.txt --until " ""
expect "tovrask-calc --import game.txt --turn " ""

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "20 passed, 0 failed"
