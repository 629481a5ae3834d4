#!/usr/bin/env bash
# Installs the Debian packages that Fluxen needs, when they are missing: with "programa", only
# what building and running the desktop program needs (the start command); otherwise also what
# the tests, benchmarks and fuzzing need, and GDAL for the GIS library (src/gis), which the
# desktop program does not link.
set -euo pipefail

programa=(
    g++ cmake make pkg-config libcerf-dev libboost-dev
    qt6-base-dev qt6-charts-dev libqt6charts6 libqt6opengl6-dev qt6-qpa-plugins libgl-dev
    qt6-translations-l10n
    qt6-svg-dev libqt6svg6
    fonts-dejavu-core fonts-dejavu-extra
)
pruebas=(
    libgdal-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth
)
paquetes=("${programa[@]}")
[ "${1:-}" = programa ] || paquetes+=("${pruebas[@]}")

faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Installing: ${faltan[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
