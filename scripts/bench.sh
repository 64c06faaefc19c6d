#!/usr/bin/env bash
# Builds and runs every benchmark program; each prints its figures and ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/build.sh -DSUITE_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
for b in build/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" "$@"
done
