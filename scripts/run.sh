#!/usr/bin/env bash
# Installs what is needed, builds, lays out the program folder and starts the program.
# The program folder (default ~/Zelmor, or the first argument) keeps its data between runs:
# an existing database, photo or document is never overwritten.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
DEST="${1:-$HOME/Zelmor}"
./scripts/layout.sh build "$DEST"
# An existing database is brought to this version's schema, in one transaction, before the
# program starts; a new one is already there.
./build/resources/zelmor_mkdb --upgrade "$DEST/config/ZelmorQuadrella.dat"
cd "$DEST"
exec ./zelmor
