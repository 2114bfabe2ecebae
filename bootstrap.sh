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
    dpkg-dev file lintian desktop-file-utils appstream help2man librsvg2-bin
    qt6-translations-l10n xdg-utils
    nlohmann-json3-dev libsimdjson-dev
    locales
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A locale with a decimal comma, so that the tests which prove numbers never follow the user's
# locale run everywhere instead of skipping.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
    echo "Generating the de_DE.UTF-8 locale"
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
