#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Dornvale
# need. Does nothing (and needs no network) when all of them are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins libgl-dev
  qt6-tools-dev qt6-l10n-tools
  libgif-dev libimagequant-dev libturbojpeg0-dev libqrencode-dev libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth dbus-daemon imagemagick
  poppler-utils
  qt6-svg-dev
  zbar-tools # decodes the QR codes the tests draw
)
if [[ "${DORNVALE_FUZZ_DEPS:-0}" == 1 ]]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
