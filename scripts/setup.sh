#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
    build-essential cmake g++ pkg-config
    # Qt Charts' CMake files ask for Qt OpenGL's, which Debian 12 ships in libqt6opengl6-dev.
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-wine fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth xdotool x11-utils imagemagick
    dbus dbus-x11 at-spi2-core python3 python3-pyatspi locales
    python3-networkx
    libgraphviz-dev graphviz qt6-charts-dev
    qt6-translations-l10n librsvg2-bin
    desktop-file-utils appstream shared-mime-info man-db lintian dpkg-dev file
    # The MPI build of the command line, and its test across network namespaces.
    libopenmpi-dev openmpi-bin iproute2 nftables
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "Missing packages (${missing[*]}) and neither root nor sudo to install them." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
