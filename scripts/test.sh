#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cd build
# Twice as many tests at once as there are cores: the real-X scenes spend most of their time waiting
# (on their X server, on keys typed at a clerk's pace), so two at a time per core keep the cores
# busy; a test never depends on the machine's speed, which the hard pass checks.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$((2 * $(nproc)))"
