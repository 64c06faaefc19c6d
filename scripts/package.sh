#!/usr/bin/env bash
# Builds the Debian packages corvel_VERSION_ARCH.deb and telmiro_VERSION_ARCH.deb into build/packages/
# with CPack's DEB generator, and checks them with lintian (installed here when missing).
# usage: scripts/package.sh [VERSION]      (default 1.0.0; a newer VERSION makes an upgrade)
set -euo pipefail
cd "$(dirname "$0")/.."
version=${1:-1.0.0}
bash scripts/bootstrap.sh
bash scripts/build.sh -DSUITE_PACKAGE_VERSION="$version"
rm -f build/packages/*.deb
cpack --config build/CPackConfig.cmake -B "$PWD/build/packages"
if ! command -v lintian >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends lintian
fi
# lintian reports errors as "E:" lines; the notes that stay are listed in the README with their reasons.
lintian --tag-display-limit 0 build/packages/corvel_"$version"_*.deb build/packages/telmiro_"$version"_*.deb |
  tee build/packages/lintian.txt
! grep -q '^E:' build/packages/lintian.txt
ls -l build/packages/*.deb
