#!/usr/bin/env bash
# Every check of the project, as CI runs it: installs what is missing, builds the Release tree and
# runs every test through CTest, then the sanitizer job (scripts/sanitize.sh) and a short run of
# every fuzz target (fuzz/run.sh, TOMBARO_FUZZ_SECONDS each, 10 by default).
# With arguments, only the Release tests run, the arguments passed to CTest (./test.sh -R Prefetch).
set -euo pipefail
cd "$(dirname "$0")"
start=$SECONDS
scripts/deps.sh
scripts/build.sh
(
  export QT_QPA_PLATFORM=offscreen
  cd build
  ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
)
[ $# -gt 0 ] && exit 0
scripts/sanitize.sh
fuzz/run.sh "${TOMBARO_FUZZ_SECONDS:-10}"
echo "test.sh: every check passed in $((SECONDS - start)) s"
