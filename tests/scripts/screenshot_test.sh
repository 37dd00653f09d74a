#!/usr/bin/env bash
# The screenshot script runs the client on a temporary data folder, never the player's, and removes it
# afterwards. The script runs in a scratch tree where the client, the installer, the virtual display and
# the screen grab are stand-ins that record what the client was given.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/build/release" "$tree/bin" "$tree/home"
cp "$root/scripts/screenshot.sh" "$tree/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/install-deps.sh"
printf '#!/bin/sh\necho "$RPG_DATA_DIR" >"%s/seen"\n[ -d "$RPG_DATA_DIR" ] && echo exists >>"%s/seen"\nsleep 5\n' \
  "$tree" "$tree" >"$tree/build/release/rpgclient"
# xvfb-run -a -s ARGS command...: runs the command.
printf '#!/bin/sh\nshift 3\nexec "$@"\n' >"$tree/bin/xvfb-run"
printf '#!/bin/sh\nfor a; do out="$a"; done\n: >"$out"\n' >"$tree/bin/import"
chmod +x "$tree"/scripts/*.sh "$tree/build/release/rpgclient" "$tree"/bin/*

out="$(env -u RPG_DATA_DIR HOME="$tree/home" XDG_DATA_HOME="$tree/home/.local/share" PATH="$tree/bin:$PATH" \
  bash "$tree/scripts/screenshot.sh" "$tree/shot.png" 1 2>&1)" || { echo "FAIL: the script failed: $out"; exit 1; }
data="$(head -1 "$tree/seen" 2>/dev/null)"
failures=0
[ -n "$data" ] || { echo "FAIL: the client got no data folder"; failures=1; }
[ "$(sed -n 2p "$tree/seen")" = exists ] || { echo "FAIL: the data folder $data did not exist"; failures=1; }
case "$data" in "$tree/home"*) echo "FAIL: the client ran on the home's data folder"; failures=1 ;; esac
[ -z "$data" ] || [ ! -e "$data" ] || { echo "FAIL: the data folder $data stayed"; failures=1; }
[ -z "$(ls -A "$tree/home")" ] || { echo "FAIL: the home folder was written"; failures=1; }
[ "$failures" -eq 0 ] && echo "screenshot: runs on a temporary data folder"
exit "$failures"
