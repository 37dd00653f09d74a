#!/usr/bin/env bash
# Builds the fuzz targets with clang (warnings fail the build) and runs each for a bounded number of inputs.
# Usage: scripts/fuzz.sh [runs per target, default 200000]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200000}"
scripts/install-deps.sh clang
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRPG_FUZZ=ON -DRPG_WERROR=ON -DRPG_BENCH=OFF >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
# Only the fuzz targets: the other programs are not linked with the fuzzer's instrumentation.
cmake --build build/fuzz -j "${BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for name in "${targets[@]}"; do
  echo "== $name"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  # Checked-in seeds (fuzz/seeds/<target>/) are read besides the growing corpus.
  seeds=()
  if [ -d "fuzz/seeds/$name" ]; then seeds=("fuzz/seeds/$name"); fi
  "build/fuzz/$name" -runs="$runs" -max_len=4096 -artifact_prefix=build/fuzz/ "$corpus" "${seeds[@]}"
done
