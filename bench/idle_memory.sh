#!/usr/bin/env bash
# Resident memory of the idle window client under a virtual X display whose only OpenGL is the
# software rasteriser (the screenshot script's set-up). Prints the peak and the settled figure.
# Usage: bench/idle_memory.sh [seconds]   (extra environment, e.g. RPG_RENDERER=gl, passes through)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-6}"
exe=build/release/rpgclient
scripts/install-deps.sh
[ -x "$exe" ] || scripts/build.sh release
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 RPG_DATA_DIR="$data"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  sleep "$2"
  if ! kill -0 "$pid" 2>/dev/null; then echo "the client ended early" >&2; exit 1; fi
  rss=$(awk "/^VmRSS/ {print \$2}" /proc/$pid/status)
  peak=$(awk "/^VmHWM/ {print \$2}" /proc/$pid/status)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v r="$rss" -v p="$peak" "BEGIN { printf \"idle client resident memory: %.1f MB (peak %.1f MB)\\n\", r / 1024, p / 1024 }"
' _ "$exe" "$seconds"
