#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/dependencias.sh
jobs=$(nproc)

cmake -S . -B build-pruebas -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUXEN_WERROR=ON
cmake --build build-pruebas -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-pruebas --output-on-failure -j"$jobs"
