#!/usr/bin/env bash
# The built program's arguments and its start without a display: --help and --version answer and exit 0,
# an unknown argument is named with the --help hint and exits 2, and a run without a display says so in
# one line and fails instead of running unseen.
# Usage: command_line_test.sh path/to/rpgclient
set -uo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export RPG_DATA_DIR="$data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out="$("$exe" --help 2>&1)"
[ $? -eq 0 ] || fail "--help did not exit 0"
for word in RPG_RES_DIR RPG_DATA_DIR RPG_RENDERER SDL_VIDEODRIVER SDL_AUDIODRIVER records/ record.key \
  F1 F2 Return Escape "$data/records" superBossName planet1RaceName planet2RaceName specialOutfitWord; do
  grep -qF -- "$word" <<<"$out" || fail "--help does not name $word"
done

out="$("$exe" --version 2>&1)"
[ $? -eq 0 ] || fail "--version did not exit 0"
[ "$out" = "rpgclient 2.2.5" ] || fail "--version printed: $out"

out="$("$exe" --bogus 2>&1)"
[ $? -eq 2 ] || fail "an unknown argument did not exit 2"
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "an unknown argument printed more than one line: $out"
grep -qF -- "--bogus" <<<"$out" && grep -qF -- "--help" <<<"$out" || fail "unknown argument line: $out"

# An X11 driver with no display to talk to: the program must not start. Before that, the log names the
# resource folder and says that it is missing.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy RPG_RES_DIR="$data/none" \
  timeout 20 "$exe" 2>&1)"
status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "started without a display (status $status)"
grep -qF "no display: set DISPLAY, or SDL_VIDEODRIVER for a headless run" <<<"$out" || fail "no display line: $out"
grep -qF "resources from $data/none" <<<"$out" || fail "the resource folder is not named: $out"
grep -qF "the resource folder $data/none does not exist" <<<"$out" || fail "the missing folder is not named: $out"

[ "$failures" -eq 0 ] && echo "command line: all checks passed"
exit "$failures"
