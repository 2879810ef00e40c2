#!/usr/bin/env bash
# The window program against a bare Qt program, as whole processes under Xvfb.
#
# Both sides are the same kind of process on the same X server: the window
# program `tovrask` on a program folder that holds the worst-case planet (Size
# 1000, Res 10, Pop 0, terraforming on: nothing ever grows, so the run goes to
# the turn limit with 302 wide rows) and its saved 317-line table, and
# `bare_memo`, a QMainWindow with a QPlainTextEdit in the table's font
# (bench/window/). Each side reports through the shared probe (ui/platform/probe.h): the
# moment its window was first shown and its resident memory then, and for
# "run" how long its work took: the window's Calculate, from the command until
# Result.txt is rewritten; the bare memo, showing the same saved table, clears
# it, appends the same 317 lines with one event round per computed turn and
# writes the same three files (Tovrask.ini, COL_CAP.txt, Result.txt) into a
# copy of the program folder with the save's own writer. Auto-save is off, so
# the window writes no report either.
# Where the Calculate's work goes (callgrind, instructions from the command
# until Result.txt is rewritten; the window 360M against the bare memo's 337M):
# the table's repaint after each row 38%, the vertical scroll bar's 26% (the
# style's gradients), appending the rows to the memo 18%; the run itself, the
# schedule's scans and the save with its three files together under 2%. Before
# the table's horizontal bar kept its picture (ui/window/kept_scroll_bar.h), it was
# drawn anew after every row too: 520M.
# The two run in pairs, the order alternating from pair to pair; the figures
# are the medians of the per-pair ratios. The start-up goals hold against the
# bare window with an empty memo; for comparison, start-up is also measured
# against the bare memo showing the same saved table as the window's, and the
# window as a new user first starts it (an empty program folder) against the
# bare window.
# Last, the window's Calculate on a big schedule with faulty lines (20,000
# orders under the worst-case planet, each fourth one `ON t IND = 5`, which the
# run marks in the schedule memo) against `tovrask-calc` reading the same
# folder, a whole process; the schedule file is put back before every process,
# since the window saves its marks. For comparison, both on the planet alone.
#
# Usage: bench/window_bench.sh [pairs] [run]  (default 21; "run" times only the
#        Calculate; BUILD=folder to choose the build, JOBS=n for its build,
#        WINDOW=program to measure another build of the window program)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
pairs=${1:-21}
only=${2:-}

if [ -z "${TOVRASK_BENCH_XVFB:-}" ]; then
  export TOVRASK_BENCH_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi

build=${BUILD:-$root/build-bench-window}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTOVRASK_BUILD_BENCH=ON \
  -DTOVRASK_BUILD_UI=ON -DTOVRASK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target tovrask tovrask-calc bare_memo >/dev/null
window=${WINDOW:-$build/ui/tovrask}
bare="$build/bench/window/bare_memo"
calc="$build/cli/tovrask-calc"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
mkdir "$work/program"
# The worst case: terraforming ticked (wide rows), no population, so nothing
# ever grows and the run goes to the 300-turn limit.
printf '[CONST]\r\nGAME=bench\r\nPLANET=1\r\nSIZE=1000\r\nRES=10\r\nPOP=0\r\nCOL=0\r\nIND=0\r\nCAP=0\r\n[CONDITIONS]\r\nYesTerraforming=1\r\n' \
  >"$work/program/Tovrask.ini"
"$calc" --save "$work/program" >/dev/null
rows=$(grep -c '^ *[0-9]\+ ' "$work/program/Result.txt")
[ "$rows" = 302 ] || { echo "the worst case has $rows rows, not 302" >&2; exit 1; }
# The bare memo's folder: the same three files, rewritten by each of its runs.
cp -r "$work/program" "$work/bare"
cp "$work/program/Result.txt" "$work/table.txt"

export XDG_RUNTIME_DIR="$work/runtime" TOVRASK_PROGRAM_DIR="$work/program"
unset QT_QPA_PLATFORM

# One process: prints "<start-up µs> <resident kB> <run µs, or 0> <view WxH>".
measure() {
  local mode=$1 program=$2 start out shown rss run view
  start=${EPOCHREALTIME/./}
  out=$(TOVRASK_PROBE=$mode "$program")
  shown=$(awk '$1 == "shown" { print $2 }' <<<"$out")
  rss=$(awk '$1 == "shown" { print $3 }' <<<"$out")
  view=$(awk '$1 == "shown" { print $4 }' <<<"$out")
  run=$(awk '$1 == "run" { print $2 }' <<<"$out")
  [ -n "$shown" ] || { echo "no probe line from $program: $out" >&2; exit 1; }
  echo "$((shown - start)) $rss ${run:-0} $view"
}

# Pairs of one mode; prints one line per pair: window figures, then bare ones.
# For "run" the bare memo takes the size of the window's table memo.
pairs_of() {
  local mode=$1 i w b view
  view=$(measure "$mode" "$window" | cut -d' ' -f4)  # warms the caches once
  if [ "$mode" = run ]; then
    local -x BARE_MEMO_VIEW=$view
  fi
  b=$(measure "$mode" "$bare")
  [ "$mode" != run ] || [ "${b##* }" = "$view" ] ||
    { echo "the bare memo is ${b##* }, the table $view" >&2; exit 1; }
  for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
      w=$(measure "$mode" "$window")
      b=$(measure "$mode" "$bare")
    else
      b=$(measure "$mode" "$bare")
      w=$(measure "$mode" "$window")
    fi
    echo "${w% *} ${b% *}"
  done
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The window's Calculate and a tovrask-calc process, both on `folder` with
# `schedule` as its COL_CAP.txt; one line per pair: the window's run time, then
# the calc's wall time, in microseconds.
calc_pairs() {
  local folder=$1 schedule=$2 i w c
  run_window() {
    cp "$schedule" "$folder/COL_CAP.txt"
    TOVRASK_PROGRAM_DIR="$folder" measure run "$window" | cut -d' ' -f3
  }
  run_calc() {
    local start
    cp "$schedule" "$folder/COL_CAP.txt"
    start=${EPOCHREALTIME/./}
    "$calc" "$folder" >/dev/null
    echo $((${EPOCHREALTIME/./} - start))
  }
  run_window >/dev/null  # warm the caches once
  run_calc >/dev/null
  for ((i = 0; i < pairs; i++)); do
    if ((i % 2 == 0)); then
      w=$(run_window)
      c=$(run_calc)
    else
      c=$(run_calc)
      w=$(run_window)
    fi
    echo "$w $c"
  done
}

# column of the window's figure, column of the baseline's, scale, unit, name,
# goal, and the baseline's name (bare unless told)
report() {
  local data=$1 wc=$2 bc=$3 scale=$4 unit=$5 name=$6 goal=$7 base=${8:-bare}
  local ratio wmed bmed
  ratio=$(awk -v w="$wc" -v b="$bc" '{ printf "%.4f\n", $w / $b }' <<<"$data" | median)
  wmed=$(awk -v c="$wc" -v s="$scale" '{ printf "%.2f\n", $c / s }' <<<"$data" | median)
  bmed=$(awk -v c="$bc" -v s="$scale" '{ printf "%.2f\n", $c / s }' <<<"$data" | median)
  local aim="(goal <= $goal)"
  [ "$goal" = - ] && aim="(for comparison)"
  printf '%-24s window %8.2f %s   %s %8.2f %s   ratio %.2f %s\n' \
    "$name" "$wmed" "$unit" "$base" "$bmed" "$unit" "$ratio" "$aim"
}

echo "window benchmark: $pairs pairs, $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
# The Calculate's bare memo shows the saved table from the start, as the window does.
calculate() {
  run=$(BARE_MEMO_LOAD="$work/program/Result.txt" BARE_MEMO_TABLE="$work/table.txt" \
    BARE_MEMO_DIR="$work/bare" pairs_of run)
  report "$run" 3 6 1000 ms "Calculate (302 rows)" 1.3
}
if [ "$only" = run ]; then
  calculate
  exit 0
fi
shown=$(pairs_of shown)
report "$shown" 1 4 1000 ms "start-up" 1.3
report "$shown" 2 5 1024 MB "resident memory" 1.3
calculate
shown=$(BARE_MEMO_LOAD="$work/program/Result.txt" pairs_of shown)
echo "against the bare memo showing the same saved table:"
report "$shown" 1 4 1000 ms "start-up" -
report "$shown" 2 5 1024 MB "resident memory" -
mkdir "$work/new"
shown=$(TOVRASK_PROGRAM_DIR="$work/new" pairs_of shown)
echo "a new user's first start (an empty program folder) against the bare window:"
report "$shown" 1 4 1000 ms "start-up" -
report "$shown" 2 5 1024 MB "resident memory" -
mkdir "$work/faulty"
cp "$work/program/Tovrask.ini" "$work/faulty/"
awk 'BEGIN { for (k = 0; k < 20000; k++) {
  order = k % 4 == 3 ? "IND = 5" : "COL = 0"
  printf "ON %d %s\r\n", k % 300 + 1, order } }' >"$work/faulty.txt"
: >"$work/empty.txt"
# The window must have marked every faulty line before its time means anything.
cp "$work/faulty.txt" "$work/faulty/COL_CAP.txt"
TOVRASK_PROGRAM_DIR="$work/faulty" measure run "$window" >/dev/null
marks=$(grep -c -e '-> Error' "$work/faulty/COL_CAP.txt" || true)
if [ "$marks" != 5000 ]; then
  echo "the window marked $marks faulty lines, not 5000" >&2
  exit 1
fi
echo "Calculate against tovrask-calc on the same folder:"
faulty=$(calc_pairs "$work/faulty" "$work/faulty.txt")
report "$faulty" 1 2 1000 ms "20k lines, 25% faulty" 2 calc
planet=$(calc_pairs "$work/faulty" "$work/empty.txt")
report "$planet" 1 2 1000 ms "the planet alone" - calc
