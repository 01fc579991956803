#!/usr/bin/env bash
# Installs every build, test and benchmark dependency on Debian 12. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
    qt6-qpa-plugins
    libpugixml-dev zlib1g-dev
    libgif-dev libvpx-dev libwebm-dev
    libboost-dev
    libqt6sql6-sqlite
    libqt6sql6-psql
    postgresql
    libbenchmark-dev
    clang libclang-rt-14-dev llvm clang-format
    fonts-ipafont-gothic fonts-kiloji
    xvfb xauth
    poppler-utils
    chromium
    nginx curl
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
