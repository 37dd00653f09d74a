#!/usr/bin/env bash
# Builds the ThreadSanitizer configuration and runs the whole suite in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
scripts/build.sh tsan
cd build/tsan && ctest --output-on-failure -j "${BUILD_JOBS:-$(nproc)}" --timeout 300
