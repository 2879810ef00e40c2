#!/usr/bin/env bash
# Whole processes side by side: `tovrask-calc DIR` on a worst-case program
# folder (a planet that never builds up: 302 rows, a 100-line schedule)
# against rows_baseline, a plain C program that reads the same schedule,
# computes the same rows in long double and prints them with snprintf. The
# two run alternately, RUNS times each; the script prints both medians and the
# median of the per-pair ratios. Usage: calc_process_bench.sh CALC BASELINE [RUNS]
set -euo pipefail

calc=$1
baseline=$2
runs=${3:-301}

dir=$(mktemp -d "${TMPDIR:-/tmp}/tovrask-bench-XXXXXX")
trap 'rm -rf "$dir"' EXIT

printf '[CONST]\r\nGAME=Morvane\r\nPLANET=42\r\nPLANET_NAME=Bench\r\nVARIANT=1\r\nTURN=0\r\n' \
  >"$dir/Tovrask.ini"
printf 'SIZE=2500\r\nRES=0.001\r\nPOP=100\r\nCOL=0\r\nIND=100\r\nCAP=0\r\n' >>"$dir/Tovrask.ini"
printf '[CONDITIONS]\r\nYesTerraforming=0\r\n' >>"$dir/Tovrask.ini"
for ((k = 0; k < 100; k++)); do
  turn=$((3 * k + 1))
  if ((k % 2 == 0)); then
    printf 'ON %d COL = %d\r\n' "$turn" $((5 + k % 7))
  else
    printf 'on %d cap %d.5\r\n' "$turn" $((2 + k % 5))
  fi
done >"$dir/COL_CAP.txt"

# Both must print the same rows before their times mean anything.
export LC_ALL=C SOURCE_DATE_EPOCH=0
"$calc" "$dir" | sed -n '10,311p' >"$dir/calc.rows"
"$baseline" "$dir" >"$dir/baseline.rows"
if ! cmp -s "$dir/calc.rows" "$dir/baseline.rows"; then
  echo "the two programs print different rows" >&2
  exit 1
fi

# One process's wall time in microseconds.
micros() {
  local start end
  start=$EPOCHREALTIME
  "$@" >/dev/null
  end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

calc_times=()
baseline_times=()
ratios=()
for ((k = 0; k < runs; k++)); do
  c=$(micros "$calc" "$dir")
  b=$(micros "$baseline" "$dir")
  calc_times+=("$c")
  baseline_times+=("$b")
  ratios+=("$(awk -v c="$c" -v b="$b" 'BEGIN { printf "%.4f", c / b }')")
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "runs:                 $runs, alternating"
echo "tovrask-calc DIR:     $(median "${calc_times[@]}") us (median)"
echo "rows_baseline DIR:    $(median "${baseline_times[@]}") us (median)"
echo "median ratio:         $(median "${ratios[@]}")"
