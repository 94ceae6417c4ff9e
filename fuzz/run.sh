#!/usr/bin/env bash
# Runs every fuzz target for SECONDS seconds (default 60) from its seed corpus in fuzz/corpus,
# building them first (scripts/sanitizer_build.sh). Prints the executions of each target; a crash,
# a sanitizer finding or a failed check stops with the input that caused it kept in
# build-asan/fuzz/findings. New inputs found along the way stay in build-asan/fuzz/work, not in the
# repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
scripts/sanitizer_build.sh "${targets[@]}" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
findings=build-asan/fuzz/findings
mkdir -p "$findings"
status=0
for t in "${targets[@]}"; do
  work=build-asan/fuzz/work/$t
  mkdir -p "$work"
  log=build-asan/fuzz/$t.log
  if build-asan/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$t: ${runs:-?} executions, nothing found"
  else
    echo "$t: FAILED (see $log and $findings)"
    grep -E 'ERROR|fuzz check failed|runtime error' "$log" | head -5 || true
    status=1
  fi
done
exit $status
