#!/usr/bin/env bash
# Installs the Debian packages that Fluxen needs to build, test and run, when they are missing.
set -euo pipefail

paquetes=(
    g++ cmake make pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev libcerf-dev
    qt6-base-dev qt6-charts-dev libqt6charts6 libqt6opengl6-dev qt6-qpa-plugins libgl-dev
    qt6-translations-l10n
    qt6-svg-dev libqt6svg6
    fonts-dejavu-core fonts-dejavu-extra
    clang libclang-rt-14-dev
    xvfb xauth
)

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
