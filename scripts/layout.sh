#!/usr/bin/env bash
# Lays out a program folder from a build tree: usage layout.sh BUILD_DIR DEST.
# Program files (executable, archiver, pictures, help) are refreshed; the data folders
# (config, Imm, Doc, Pdf) only receive what is missing, so an existing database, photo or
# document is never overwritten. A file already equal to the build's is not written again, so a
# read-only folder that is already current lays out without a change.
set -euo pipefail
SRC="$(cd "$1" && pwd)/program"
DEST="$2"
mkdir -p "$DEST"
DEST="$(cd "$DEST" && pwd)"
(cd "$SRC" && find . -type d) | while read -r d; do [ -d "$DEST/$d" ] || mkdir -p "$DEST/$d"; done
(cd "$SRC" && find . -type f) | while read -r f; do
    case "$f" in
        ./config/*|./Imm/*|./Doc/*|./Pdf/*) [ -e "$DEST/$f" ] || cp -p "$SRC/$f" "$DEST/$f" ;;
        *) cmp -s "$SRC/$f" "$DEST/$f" || cp -p "$SRC/$f" "$DEST/$f" ;;
    esac
done
