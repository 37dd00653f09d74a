#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh release
exec build/release/rpgclient "$@"
