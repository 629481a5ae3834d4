#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test; then
# runs the core and command-line tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# the core's under ThreadSanitizer, and fuzzes each libFuzzer target for a short while on its seed
# corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
jobs=$(nproc)

cmake -S . -B build-pruebas -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUXEN_WERROR=ON
cmake --build build-pruebas -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-pruebas --output-on-failure -j"$jobs"

# Any sanitizer report ends the test that caused it (no recovery), so it fails here.
cmake -S . -B build-asan-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUXEN_SANITIZE=ON \
    -DFLUXEN_BUILD_GUI=OFF -DFLUXEN_BUILD_BENCH=OFF -DFLUXEN_WERROR=ON
cmake --build build-asan-ci -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan-ci --output-on-failure -j"$jobs"

# The core's threads (a basin's wells, the bands' realizations, the outputs' writer) under
# ThreadSanitizer; a report fails the test program (halt_on_error).
cmake -S . -B build-tsan-ci -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUXEN_BUILD_GUI=OFF \
    -DFLUXEN_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=thread \
    -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
cmake --build build-tsan-ci -j"$jobs" --target fluxen_core_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan-ci/tests/fluxen_core_tests --gtest_brief=1

FLUXEN_JOBS=$jobs bash scripts/fuzz.sh 20
