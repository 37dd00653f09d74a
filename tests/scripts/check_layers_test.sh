#!/usr/bin/env bash
# The layer check on small trees: an upward include fails and is named with its file and line; the same
# include passes once the allow-list names it; includes of the same or a lower layer always pass; an
# allow-list entry whose include is gone fails.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$tree/src/foundation" "$tree/src/net" "$tree/src/app" "$tree/src/play" "$tree/src/panel"
printf '#include <string>\n\n#include "app/Shell.h"\n#include "platform/File.h"\n' >"$tree/src/foundation/Low.cpp"
printf '#include "foundation/Low.h"\n#include "net/Other.h"\n' >"$tree/src/net/Mid.cpp"
printf '#include "panel/Side.h"\n#include "world/Map.h"\n' >"$tree/src/play/Game.cpp"
printf '#include "play/Game.h"\n' >"$tree/src/panel/Side.cpp"
: >"$tree/allowed.txt"

out="$("$check" "$tree/src" "$tree/allowed.txt" 2>&1)"
status=$?
[ "$status" -ne 0 ] || fail "upward includes passed"
grep -q '^foundation/Low.cpp:3: includes app/Shell.h' <<<"$out" || fail "foundation's upward include not named: $out"
grep -q '^play/Game.cpp:1: includes panel/Side.h' <<<"$out" || fail "the game's include of the panel not named: $out"
[ "$(grep -c ': includes ' <<<"$out")" -eq 2 ] || fail "same-layer or lower includes reported: $out"

printf '# comment\nfoundation/Low.cpp app/Shell.h the test says why\nplay/Game.cpp panel/Side.h and here\n' \
  >"$tree/allowed.txt"
out="$("$check" "$tree/src" "$tree/allowed.txt" 2>&1)" || fail "allow-listed includes still fail: $out"

printf 'foundation/Low.cpp app/Shell.h only one of them\n' >"$tree/allowed.txt"
out="$("$check" "$tree/src" "$tree/allowed.txt" 2>&1)" && fail "an include outside the allow-list passed"
grep -q '^play/Game.cpp:1:' <<<"$out" || fail "the include outside the allow-list not named: $out"
grep -q '^foundation/Low.cpp' <<<"$out" && fail "an allow-listed include reported: $out"

printf 'foundation/Low.cpp app/Shell.h why\nplay/Game.cpp panel/Side.h why\nnet/Mid.cpp app/Gone.h gone\n' \
  >"$tree/allowed.txt"
out="$("$check" "$tree/src" "$tree/allowed.txt" 2>&1)" && fail "a stale allow-list entry passed"
grep -q '^net/Mid.cpp: the allow-list names app/Gone.h' <<<"$out" || fail "the stale entry not named: $out"

# The dispatcher stands above the panel and the assistant, whose kinds and lists its handlers fill;
# neither of them, nor the game below, includes it.
rm -rf "${tree:?}/src"
mkdir -p "$tree/src/dispatch" "$tree/src/panel" "$tree/src/assistant" "$tree/src/play"
printf '#include "panel/Side.h"\n#include "assistant/Helper.h"\n#include "play/Game.h"\n' >"$tree/src/dispatch/Handler.cpp"
printf '#include "dispatch/Handler.h"\n' >"$tree/src/assistant/Helper.cpp"
printf '#include "dispatch/Handler.h"\n' >"$tree/src/play/Game.cpp"
: >"$tree/allowed.txt"
out="$("$check" "$tree/src" "$tree/allowed.txt" 2>&1)" && fail "includes of the dispatcher passed"
grep -q '^dispatch/' <<<"$out" && fail "the dispatcher's includes of the panel and the assistant reported: $out"
grep -q '^assistant/Helper.cpp:1: includes dispatch/Handler.h' <<<"$out" || fail "the assistant's include not named: $out"
grep -q '^play/Game.cpp:1: includes dispatch/Handler.h' <<<"$out" || fail "the game's include not named: $out"

[ "$failures" -eq 0 ] && echo "check-layers: all cases pass"
exit "$failures"
