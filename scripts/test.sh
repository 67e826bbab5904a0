#!/usr/bin/env bash
# Builds everything twice, plain and with AddressSanitizer + UndefinedBehaviorSanitizer,
# and runs every test in both builds on a virtual X server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
# Tests and benchmarks on by name: scripts/run.sh and scripts/package.sh switch them off in build.
# The plain build also builds and tests the MPI program.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEA_BUILD_TESTS=ON -DEA_BUILD_BENCH=ON -DEA_MPI=ON >/dev/null
cmake --build build -j"$jobs"
# Not the MPI program: OpenMPI, not built for the sanitizers, is noisy under them at start-up
# and in its transports; the searching and the table texts it runs are tested there by the
# other tests.
cmake -S . -B build-asan -DEA_SANITIZE=ON -DEA_BUILD_TESTS=ON -DEA_BUILD_BENCH=OFF -DEA_MPI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-asan -j"$jobs"

# One X server for all tests; its display number is free by construction.
xvfb_log=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$xvfb_log" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$xvfb_log"' EXIT
for _ in $(seq 100); do [ -s "$xvfb_log" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$xvfb_log")"
export QT_QPA_PLATFORM=xcb
export LANG=C.UTF-8

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
for dir in build build-asan; do
    echo "== tests in $dir"
    ctest --test-dir "$dir" --output-on-failure -j1 || status=1
done
exit $status
