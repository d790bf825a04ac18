#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need, where missing.
set -euo pipefail
packages=(g++ clang cmake ninja-build qt6-base-dev libsdl2-dev googletest libgtest-dev libgmock-dev
          libbenchmark-dev fonts-liberation2 fonts-dejavu-core xvfb xauth desktop-file-utils
          qt6-translations-l10n python3 libx11-dev libxtst6)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
