#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Quiet and quick when they are all
# present: the package lists are refreshed only when something is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    libopencc-dev libicu-dev
    fonts-noto-cjk fonts-arphic-ukai
    libgtest-dev libbenchmark-dev libpugixml-dev
    clang libclang-rt-14-dev
    poppler-utils
    qt6-translations-l10n xdg-utils
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
