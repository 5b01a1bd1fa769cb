#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh              release build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --thread     ThreadSanitizer build in build-tsan/, the tests of the threads (the movies)
# KGR_WARNINGS_AS_ERRORS=ON in the environment makes every warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-asan
  cmake_args=(-DCMAKE_BUILD_TYPE=Debug -DKGR_SANITIZE=ON -DKGR_BUILD_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
fi
tests=()
if [[ "${1:-}" == "--thread" ]]; then
  build=build-tsan
  cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKGR_SANITIZE_THREAD=ON -DKGR_BUILD_BENCH=OFF)
  export TSAN_OPTIONS="halt_on_error=1:${TSAN_OPTIONS:-}"
  tests=(-R 'MediaStream|FilterGraph|MediaObjects|StreamMovie|GraphMovie|e2e[.]movie')
fi
cmake_args+=(-DKGR_WARNINGS_AS_ERRORS="${KGR_WARNINGS_AS_ERRORS:-OFF}")

scripts/deps.sh
jobs=$(nproc)
cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 "${tests[@]}"
