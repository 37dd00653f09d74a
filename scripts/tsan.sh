#!/usr/bin/env bash
# Builds the ThreadSanitizer configuration and runs the whole suite in it, or only the tests that match a
# GoogleTest filter: scripts/tsan.sh 'SessionThreads*:MainThreadQueue*'
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
scripts/build.sh tsan
if [ $# -gt 0 ]; then
  build/tsan/unit_tests --gtest_filter="$1" --gtest_brief=1
else
  cd build/tsan && ctest --output-on-failure -j "${BUILD_JOBS:-$(nproc)}" --timeout 300
fi
