#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer configurations and runs the whole suite in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs="$(nproc)"
for config in release asan; do
  scripts/build.sh "$config"
  echo "== tests: $config"
  (cd "build/$config" && ctest --output-on-failure -j "$jobs" --timeout 300)
done
