#!/usr/bin/env bash
# The sanitizer job: builds the core, the command-line front and the non-window tests with
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitizer_build.sh) and runs the tests;
# any finding fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/sanitizer_build.sh
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@"
