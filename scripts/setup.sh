#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and builds into build/: every
# target, or only those named in SW_TARGETS (space-separated).
# Usage: [SW_TARGETS="target …"] scripts/setup.sh [extra cmake arguments]
set -euo pipefail
cd "$(dirname "$0")/.."

# dbus, at-spi2-core, python3-gi and gir1.2-atspi-2.0: the process test that reads the program as a
# screen reader does, over the accessibility bus.
packages=(build-essential cmake qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n ca-certificates fonts-wine libxkbcommon-dev xvfb xauth x11-utils clang-format-14
          dbus at-spi2-core python3-gi gir1.2-atspi-2.0
          qt6-wayland weston appstream desktop-file-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
for t in ${SW_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
