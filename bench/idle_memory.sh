#!/usr/bin/env bash
# Resident memory and CPU of the idle window client under a virtual X display whose only OpenGL is the
# software rasteriser (the screenshot script's set-up). With no server to answer, the client settles
# on its still dialog over the splash. Prints the peak and the settled memory, then the CPU time of
# the client's own threads over a measured window as a share of one core, and the busiest thread's
# wake-ups a second (context switches).
# Usage: bench/idle_memory.sh [settle seconds] [measured seconds]   (extra environment, e.g.
# RPG_RENDERER=gl, passes through)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-6}"
window="${2:-20}"
exe=build/release/rpgclient
scripts/install-deps.sh
[ -x "$exe" ] || scripts/build.sh release
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 RPG_DATA_DIR="$data"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  # Per thread of the process: id, name, CPU ticks (user + system) and context switches.
  threads() {
    for t in /proc/$1/task/*; do
      [ -r "$t/stat" ] || continue
      name=$(cat "$t/comm" 2>/dev/null || echo "?")
      ticks=$(sed "s/^.*) //" "$t/stat" | awk "{print \$12 + \$13}")
      switches=$(awk "/ctxt_switches/ {s += \$2} END {print s}" "$t/status")
      echo "${t##*/} ${name// /_} $ticks $switches"
    done
  }
  "$1" & pid=$!
  sleep "$2"
  if ! kill -0 "$pid" 2>/dev/null; then echo "the client ended early" >&2; exit 1; fi
  rss=$(awk "/^VmRSS/ {print \$2}" /proc/$pid/status)
  peak=$(awk "/^VmHWM/ {print \$2}" /proc/$pid/status)
  before=$(threads "$pid")
  sleep "$3"
  after=$(threads "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v r="$rss" -v p="$peak" "BEGIN { printf \"idle client resident memory: %.1f MB (peak %.1f MB)\\n\", r / 1024, p / 1024 }"
  hz=$(getconf CLK_TCK)
  printf "%s\n--\n%s\n" "$before" "$after" | awk -v hz="$hz" -v s="$3" "
    /^--/ { later = 1; next }
    !later { ticks[\$1] = \$3; switches[\$1] = \$4; next }
    {
      used += \$3 - ticks[\$1]
      rate = (\$4 - switches[\$1]) / s
      if (rate > top) { top = rate; busiest = \$2 }
    }
    END {
      printf \"idle client CPU: %.2f %% of a core over %d s (its own threads)\\n\", 100 * used / hz / s, s
      printf \"busiest thread: %s, %.1f wake-ups a second\\n\", busiest, top
    }"
' _ "$exe" "$seconds" "$window"
