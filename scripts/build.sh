#!/usr/bin/env bash
# Configures and builds into build/ (tests included). Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the checkout are hashed relative to it, so a second clone (CI's, a colleague's)
# reuses the objects the first one compiled instead of compiling everything again.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
if [ ! -f build/.ninja_log ]; then
    echo "First build of Zelmor and its tests: about 5 minutes on 8 idle cores, about 18 minutes on 2 cores ($(nproc) cores here)."
else
    echo "Building Zelmor: only what changed since the last build."
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
