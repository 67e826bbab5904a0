#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DEA_BUILD_TESTS=OFF -DEA_BUILD_BENCH=OFF >/dev/null
cmake --build build --target erreichbarkeitsanalyse -j"$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the window on: run it on a virtual X server with 'xvfb-run -s \"-screen 0 1024x768x24\" build/app/erreichbarkeitsanalyse', or over VNC with 'build/app/erreichbarkeitsanalyse -platform vnc'." >&2
    exit 1
fi
exec build/app/erreichbarkeitsanalyse "$@"
