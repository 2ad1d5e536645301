#!/usr/bin/env bash
# Configures and builds into build/ (tests included). Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
if [ ! -f build/.ninja_log ]; then
    echo "First build of Zelmor and its tests: about 5 minutes on 8 idle cores, 30-35 minutes on 2 cores or a busy machine ($(nproc) cores here)."
else
    echo "Building Zelmor: only what changed since the last build."
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
