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
# A data folder that a restore has set aside (".config.old-<time>" with no "config", or a restore
# under way) gets nothing: the program puts the set-aside copy back, and a new empty database laid
# in its place would stand in the way of the office's own data.
aparte() {
    local top="${1#./}"
    top="${top%%/*}"
    case "$top" in config|Imm|Doc|Pdf) compgen -G "$DEST/.$top.old-*" > /dev/null ;; *) return 1 ;; esac
}
(cd "$SRC" && find . -type d) | while read -r d; do
    aparte "$d" || [ -d "$DEST/$d" ] || mkdir -p "$DEST/$d"
done
(cd "$SRC" && find . -type f) | while read -r f; do
    case "$f" in
        ./config/*|./Imm/*|./Doc/*|./Pdf/*) aparte "$f" || [ -e "$DEST/$f" ] || cp -p "$SRC/$f" "$DEST/$f" ;;
        *) cmp -s "$SRC/$f" "$DEST/$f" || cp -p "$SRC/$f" "$DEST/$f" ;;
    esac
done
