#!/usr/bin/env bash
# The one place the project's packages are named. Safe to run again: apt only adds what is missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  qt6-base-dev qt6-translations-l10n breeze-icon-theme libqt6svg6
  libsqlcipher-dev sqlcipher libpq-dev postgresql libssl-dev
  libopencc-dev opencc libicu-dev
  libxlsxwriter-dev zlib1g-dev libfreexl-dev libminizip-dev
  libsane-dev sane-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-hanazono fontconfig poppler-utils unzip python3-xlwt python3-openpyxl
  xvfb xauth xdotool imagemagick
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
