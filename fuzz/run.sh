#!/usr/bin/env bash
# Runs every fuzz target for SECONDS seconds (default 60) from its seed corpus in fuzz/corpus,
# building them first (scripts/sanitizer_build.sh), as many at a time as there are cores. Prints
# the executions of each target; a crash, a sanitizer finding or a failed check fails the run with
# the input that caused it kept in build-asan/fuzz/findings. New inputs found along the way stay in
# build-asan/fuzz/work, not in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
mapfile -t targets < <(fuzz/targets.sh)
scripts/sanitizer_build.sh "${targets[@]}" >/dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
findings=build-asan/fuzz/findings
mkdir -p "$findings"

run() {
  local t=$1 work=build-asan/fuzz/work/$1 log=build-asan/fuzz/$1.log
  mkdir -p "$work"
  build-asan/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1
}

report() {
  local t=$1 ok=$2 log=build-asan/fuzz/$1.log
  if [ "$ok" = 0 ]; then
    echo "$t: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") executions, nothing found"
  else
    echo "$t: FAILED (see $log and $findings)"
    grep -E 'ERROR|fuzz check failed|runtime error' "$log" | head -5 || true
  fi
}

status=0
declare -A running=()  # pid -> target
for t in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$(nproc)" ]; do
    ok=0; wait -n -p done "${!running[@]}" || ok=$?
    report "${running[$done]}" "$ok"; [ "$ok" = 0 ] || status=1
    unset "running[$done]"
  done
  run "$t" & running[$!]=$t
done
while [ ${#running[@]} -gt 0 ]; do
  ok=0; wait -n -p done "${!running[@]}" || ok=$?
  report "${running[$done]}" "$ok"; [ "$ok" = 0 ] || status=1
  unset "running[$done]"
done
exit $status
