#!/usr/bin/env bash
# Prints every include under a source tree that points to a higher layer, with file and line, and fails
# when one is not in the allow-list beside this script. A folder may include its own layer and lower ones.
# Usage: scripts/check-layers.sh [source-dir [allow-list]]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="${1:-$here/../src}"
allow="${2:-$here/layers-allowed.txt}"

layer_of() {
  case "$1" in
    platform) echo 1 ;;
    foundation) echo 2 ;;
    net) echo 3 ;;
    app) echo 4 ;;
    login | world | actors | play) echo 5 ;;
    panel | assistant) echo 6 ;;
    dispatch) echo 7 ;;
    *) echo 0 ;;
  esac
}

# The allow-list: "file included-header reason…", one per line; # starts a comment.
declare -A allowed=()
if [ -f "$allow" ]; then
  while read -r file header _; do
    [ -z "$file" ] || [ "${file:0:1}" = "#" ] && continue
    allowed["$file $header"]=1
  done <"$allow"
fi

failed=0
declare -A used=()
cd "$src"
while IFS=: read -r file line text; do
  from="${file%%/*}"
  header="$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")"
  to="${header%%/*}"
  [ "$to" = "$header" ] && continue
  from_layer="$(layer_of "$from")"
  to_layer="$(layer_of "$to")"
  [ "$from_layer" -eq 0 ] || [ "$to_layer" -eq 0 ] && continue
  [ "$to_layer" -le "$from_layer" ] && continue
  if [ -n "${allowed["$file $header"]:-}" ]; then
    used["$file $header"]=1
    continue
  fi
  echo "$file:$line: includes $header (layer $to_layer above $from's layer $from_layer)"
  failed=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' . | sed 's#^\./##' | sort -t: -k1,1 -k2,2n)

# An entry whose include is gone is dropped from the list, so that it only shrinks.
for entry in "${!allowed[@]}"; do
  if [ -z "${used["$entry"]:-}" ]; then
    echo "${entry% *}: the allow-list names ${entry#* }, which it no longer includes upward"
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "upward includes or stale allow-list entries found; see src/README.md for the layers" >&2
  exit 1
fi
