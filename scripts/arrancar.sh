#!/usr/bin/env bash
# Installs what is missing, builds the desktop program only (no tests, benchmarks, fuzzing or
# tools) and starts it; arguments go to the program (a project file to open, say).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh programa
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUXEN_BUILD_TESTS=OFF \
    -DFLUXEN_BUILD_BENCH=OFF -DFLUXEN_BUILD_FUZZ=OFF
cmake --build build -j"$(nproc)" --target fluxen
exec ./build/fluxen "$@"
