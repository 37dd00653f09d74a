#!/usr/bin/env bash
# Installs what is missing, checks that no source folder includes a higher layer, builds the release and
# the sanitizer configurations and runs the whole suite in both, with HOME at an empty folder that must
# stay empty: no test may touch the player's data.
# The release configuration also runs the suite once in one process in a shuffled order; TEST_SEED repeats
# an order.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
echo "== layers"
scripts/check-layers.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs="${BUILD_JOBS:-$(nproc)}"
seed="${TEST_SEED:-$((RANDOM % 10000 + 1))}"

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# Runs a command as a player whose home is the empty folder.
as_empty_home() {
  env -u RPG_DATA_DIR -u RPG_RES_DIR HOME="$home" XDG_DATA_HOME="$home/.local/share" "$@"
}
check_home_empty() {
  if [ -n "$(ls -A "$home")" ]; then
    echo "tests wrote into the home folder:" >&2
    find "$home" -mindepth 1 >&2
    exit 1
  fi
}

for config in release asan; do
  scripts/build.sh "$config"
  echo "== tests: $config"
  (cd "build/$config" && as_empty_home ctest --output-on-failure -j "$jobs" --timeout 300)
  check_home_empty
  if [ "$config" = release ]; then
    echo "== tests: $config, one process, shuffled with seed $seed (TEST_SEED=$seed repeats it)"
    if ! as_empty_home "build/$config/unit_tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1; then
      echo "== the shuffled run failed: TEST_SEED=$seed repeats its order" >&2
      exit 1
    fi
    check_home_empty
  fi
done
