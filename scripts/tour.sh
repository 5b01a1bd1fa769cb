#!/usr/bin/env bash
# The demo tour: installs what is missing, builds kgr and the module in build/
# (Release) when needed, and runs examples/tour.lua headless. Screenshots go
# to out/tour/ (or the folder given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-out/tour}
scripts/deps.sh
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKGR_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j "$(nproc)" --target kgr KroGr12 >/dev/null
mkdir -p "$out"
build/bin/kgr run examples/tour.lua "$out"
echo "tour: screenshots are in $(cd "$out" && pwd)/"
