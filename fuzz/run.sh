#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30),
# starting from a copy of its seed corpus. Exit status 1 when a target finds
# a crash (its input is kept under the build folder), 2 for bad usage.
#
#   fuzz/run.sh [SECONDS]        build folder: $BUILD_DIR or build-fuzz
set -euo pipefail

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -lt 1 ]]; then
  echo "usage: fuzz/run.sh [SECONDS]" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BUILD_DIR:-$root/build-fuzz}
targets=(pack_reader dib_decoder bmp_file mask_file animation_file script_calls)

for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz/run.sh: $tool is needed" >&2; exit 1; }
done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DKGR_FUZZ=ON -DKGR_BUILD_TESTS=OFF -DKGR_BUILD_BENCH=OFF \
  -DKGR_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

# Memory that libraries outside the project keep for the life of the process.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
status=0
for t in "${targets[@]}"; do
  corpus="$work/corpus-$t"
  mkdir -p "$corpus" "$work/tmp-$t"
  cp "$here/corpus/$t/"* "$corpus/" 2>/dev/null || true
  log="$work/$t.log"
  echo "fuzz/run.sh: fuzz_$t for ${seconds}s" >&2
  # -timeout: an input that runs for that long hangs.
  if TMPDIR="$work/tmp-$t" "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$t-" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" >&2 || true
  else
    status=1
    echo "fuzz/run.sh: fuzz_$t FAILED; inputs in $artifacts" >&2
    tail -n 60 "$log" >&2
  fi
done
exit $status
