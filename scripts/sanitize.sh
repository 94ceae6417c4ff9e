#!/usr/bin/env bash
# The sanitizer job: builds the core, the command-line front and the non-window tests with
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitizer_build.sh) and runs the tests,
# split over the cores (one process per part, much quicker than one per test). Any finding, a
# leak included, fails the part that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The fuzz targets are built here too: one build of the sanitized core serves both jobs.
scripts/sanitizer_build.sh core_tests tombaro-cli $(fuzz/targets.sh)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
parts=$(nproc)
pids=()
for ((i = 0; i < parts; ++i)); do
  GTEST_TOTAL_SHARDS=$parts GTEST_SHARD_INDEX=$i build-asan/tests/core_tests --gtest_brief=1 \
    >"build-asan/core_tests-$i.log" 2>&1 &
  pids+=($!)
done
status=0
for ((i = 0; i < parts; ++i)); do
  if wait "${pids[$i]}"; then
    echo "sanitized core tests, part $((i + 1)) of $parts: $(grep -E '^\[  PASSED  \]' "build-asan/core_tests-$i.log")"
  else
    echo "sanitized core tests, part $((i + 1)) of $parts FAILED:"
    grep -vE '^\[ERROR\] workbook' "build-asan/core_tests-$i.log" | tail -60
    status=1
  fi
done
exit $status
