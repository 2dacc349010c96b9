#!/usr/bin/env bash
# Installs what Zarvel needs to build, run and test on Debian 12. Runs apt only when a package
# is missing; uses sudo when not run as root.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-translations-l10n
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6opengl6-dev libqt6sql6-sqlite
    fonts-wine fonts-open-sans fonts-dejavu-core
    xvfb xauth xdotool x11-utils imagemagick
    dbus at-spi2-core python3-pyatspi
    orca locales
    libbenchmark-dev
    desktop-file-utils appstream dpkg-dev file lintian
    qt6-wayland weston
    clang libclang-rt-14-dev clang-format git
    python3-pandas python3-dask
    libsqlite3-dev libpq-dev postgresql
    doxygen qt6-documentation-tools
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
