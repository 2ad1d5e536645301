#!/usr/bin/env bash
# Lays out a program folder from a build tree: usage layout.sh BUILD_DIR DEST.
# Program files are refreshed; data (database, photos, documents) is never overwritten.
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
DEST="$2"
mkdir -p "$DEST"
DEST="$(cd "$DEST" && pwd)"
SRC="$BUILD/program"
# Program files: always refreshed.
install -m 755 "$BUILD/main/zelmor" "$DEST/zelmor"
# Everything else the build laid out: copied only where missing.
if [ -d "$SRC" ]; then
    (cd "$SRC" && find . -type d) | while read -r d; do mkdir -p "$DEST/$d"; done
    (cd "$SRC" && find . -type f) | while read -r f; do
        [ -e "$DEST/$f" ] || cp -p "$SRC/$f" "$DEST/$f"
    done
fi
