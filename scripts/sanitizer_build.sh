#!/usr/bin/env bash
# Configures and builds the sanitizer tree ./build-asan: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the core, the command-line front, the non-window tests and the fuzz
# targets (no windows, no benchmarks), through ccache. Extra arguments name the targets to build.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DTOMBARO_BUILD_UI=OFF -DTOMBARO_BUILD_BENCH=OFF -DTOMBARO_SANITIZE=ON -DTOMBARO_BUILD_FUZZ=ON >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build-asan -j "$(nproc)" --target "$@"
else
  cmake --build build-asan -j "$(nproc)"
fi
