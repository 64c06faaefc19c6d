#!/usr/bin/env bash
# Builds and runs every benchmark program; each prints its figures and ratios. A program that fails or
# aborts does not stop the others: the failures are listed at the end and make the exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
bash scripts/build.sh -DSUITE_BUILD_BENCH=ON
export QT_QPA_PLATFORM=offscreen
failed=()
for b in build/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $b"
  status=0
  "$b" "$@" | tee "$b.out" || status=$?
  # A benchmark that marks its run failed still exits 0; its error line says so.
  if [ "$status" -ne 0 ]; then
    failed+=("$b (exit status $status)")
  elif grep -q "ERROR OCCURRED" "$b.out"; then
    failed+=("$b ($(grep -c "ERROR OCCURRED" "$b.out") benchmark(s) marked failed)")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "== failed:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "== all benchmarks ran"
