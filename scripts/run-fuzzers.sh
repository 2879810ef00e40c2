#!/usr/bin/env bash
# Runs every fuzz harness built in BUILD_DIR (default build-fuzz) for
# FUZZ_SECONDS seconds each (default 60), from its seed inputs in
# fuzz/corpus/<name>/ and, when there is one, its dictionary fuzz/<name>.dict.
# The inputs that libFuzzer finds on the way are kept in BUILD_DIR/corpus/<name>/
# (the seeds in the repository stay as they are); an input that crashed or broke
# a property goes to BUILD_DIR/findings/. Every harness runs; the script fails
# when any of them found something. At the end it prints the time and the
# executions of each harness.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-fuzz}")
seconds=${FUZZ_SECONDS:-60}
# libFuzzer takes 0 for "no limit": a run here always ends.
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "run-fuzzers.sh: FUZZ_SECONDS must be a whole number of seconds, 1 or more" >&2
  exit 2
fi

# The harnesses save files, and every save syncs: a memory file system keeps
# that from dominating the time.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

mkdir -p "$build/findings"
summary=()
failed=0
for harness in "$build"/fuzz/fuzz_*; do
  [ -f "$harness" ] && [ -x "$harness" ] || continue
  name=$(basename "$harness")
  name=${name#fuzz_}
  seeds="fuzz/corpus/$name"
  work="$build/corpus/$name"
  log="$build/fuzz-$name.log"
  mkdir -p "$work"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
        -artifact_prefix="$build/findings/$name-")
  [ -f "fuzz/$name.dict" ] && args+=(-dict="fuzz/$name.dict")
  echo "fuzzing $name for ${seconds}s"
  result="ok"
  if ! "$harness" "${args[@]}" "$work" "$seeds" >"$log" 2>&1; then
    result="FINDING (see $log and $build/findings/)"
    failed=1
    tail -n 40 "$log"
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  summary+=("$(printf '%-12s %4ss %10s executions %6s corpus inputs  %s' "$name" "$seconds" \
    "${executions:-?}" "$(find "$work" -type f | wc -l)" "$result")")
done
[ ${#summary[@]} -gt 0 ] || { echo "no fuzz harness in $build/fuzz" >&2; exit 1; }
printf '%s\n' "${summary[@]}"
exit $failed
