#!/usr/bin/env bash
# Configures and builds one configuration into build/<name>/: release (default; optimised, with the
# benchmarks), asan (AddressSanitizer and UndefinedBehaviorSanitizer) or tsan (ThreadSanitizer).
# Compiler warnings fail the build.
set -euo pipefail
cd "$(dirname "$0")/.."
config="${1:-release}"
case "$config" in
  release) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DRPG_SANITIZE=ON -DRPG_BENCH=OFF) ;;
  tsan) flags=(-DCMAKE_BUILD_TYPE=Debug -DRPG_TSAN=ON -DRPG_BENCH=OFF) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac
cmake -S . -B "build/$config" -G Ninja -DRPG_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "build/$config" -j "${BUILD_JOBS:-$(nproc)}"
