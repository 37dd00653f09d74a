#!/usr/bin/env bash
# Runs the client under a virtual X display for a few seconds and saves a screenshot. The client runs on
# a temporary data folder, so the player's records are never read or written.
# Usage: scripts/screenshot.sh [output.png] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshot.png}"
seconds="${2:-3}"
exe=build/release/rpgclient
scripts/install-deps.sh imagemagick
[ -x "$exe" ] || scripts/build.sh release
mkdir -p "$(dirname "$out")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy RPG_DATA_DIR="$data"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  sleep "$2"
  import -window root "$3"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
' _ "$exe" "$seconds" "$out"
echo "saved $out"
