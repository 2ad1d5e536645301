#!/usr/bin/env bash
# Installs what is needed, builds, lays out the program folder and starts the program.
# The program folder (default ~/Zelmor, or the first argument) keeps its data between runs:
# an existing database, photo or document is never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
DEST="${1:-$HOME/Zelmor}"
exec ./scripts/start.sh build "$DEST"
