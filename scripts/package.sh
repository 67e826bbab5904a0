#!/usr/bin/env bash
# Builds the program and its Debian package: build/erreichbarkeitsanalyse_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DEA_BUILD_TESTS=OFF -DEA_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
(cd build && cpack -G DEB)
ls build/*.deb
