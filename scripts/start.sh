#!/usr/bin/env bash
# Lays out the program folder from a build tree, brings its database to the program's schema and
# starts the program: usage start.sh BUILD_DIR DEST.
# Nothing here stops the start for the sake of the data: a database the tool cannot or must not
# upgrade (unreadable, not the program's, newer, read-only) is left as it is with one line saying
# why, and the program itself then says what is wrong and offers the restore of a backup. One
# another program holds is waited for by the tool for a while, then by the program.
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
DEST="$2"
"$(dirname "$0")/layout.sh" "$BUILD" "$DEST"
# An existing database is brought to this version's schema, in one transaction; an up-to-date one
# is only read, and a new one is already at the version.
"$BUILD/resources/zelmor_mkdb" --upgrade "$DEST/config/ZelmorQuadrella.dat" || true
cd "$DEST"
exec ./zelmor
