#!/usr/bin/env bash
# Installs what is needed, builds, and runs every benchmark program (build/bench/bench_*).
# Extra arguments go to each program (e.g. --benchmark_filter=Lookup).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
