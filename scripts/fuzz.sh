#!/usr/bin/env bash
# Builds the fuzz targets with clang (warnings fail the build) and runs each for a bounded number of inputs.
# Usage: scripts/fuzz.sh [runs per target, default 200000] [libFuzzer options, default the limits below]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200000}"
shift || true
# The limits a long run must stay within; options given on the command line replace them.
limits=(-rss_limit_mb=512 -timeout=10)
if [ $# -gt 0 ]; then limits=("$@"); fi
scripts/install-deps.sh clang
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRPG_FUZZ=ON -DRPG_WERROR=ON -DRPG_BENCH=OFF >/dev/null
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
# Only the fuzz targets: the other programs are not linked with the fuzzer's instrumentation.
cmake --build build/fuzz -j "${BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
# A smaller quarantine than the sanitizer's 256 MB, so that a long run stays within the memory limit.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A private network namespace with only loopback, so that no input can reach another machine; the targets
# also refuse every connect themselves.
isolate=()
if unshare -rn true 2>/dev/null; then
  isolate=(unshare -rn sh -c 'ip link set lo up 2>/dev/null; exec "$@"' isolated)
  echo "fuzz targets run without a network (loopback only)"
else
  echo "unshare -n is not allowed here: the targets run on the host's network, refusing connects themselves" >&2
fi
for name in "${targets[@]}"; do
  echo "== $name"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  # Checked-in seeds (fuzz/seeds/<target>/) are read besides the growing corpus.
  seeds=()
  maxLen=4096
  if [ -d "fuzz/seeds/$name" ]; then
    seeds=("fuzz/seeds/$name")
    # Long seeds (texts of 32 KB) stay whole.
    largest=$(find "fuzz/seeds/$name" -type f -printf '%s\n' | sort -n | tail -1)
    if [ -n "$largest" ] && [ "$largest" -gt "$maxLen" ]; then maxLen=$largest; fi
  fi
  "${isolate[@]}" "build/fuzz/$name" -runs="$runs" -max_len="$maxLen" "${limits[@]}" -artifact_prefix=build/fuzz/ \
    "$corpus" "${seeds[@]}"
done
