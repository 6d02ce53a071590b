#!/usr/bin/env bash
# Installs what is needed, builds, and runs every benchmark program (build/bench/bench_*).
# Extra arguments go to each program (e.g. --benchmark_filter=Lookup).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
failed=()
for b in build/bench/bench_*; do
  # Only the programs: helper folders of the build match the pattern too.
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  # One failing program does not keep the others from running.
  "$b" "$@" || failed+=("$(basename "$b")")
done
# A whole direct print run to PDF, and the peer program on the same records when it is installed.
if [ -d ../shared/bench/peer ]; then
  echo "== print run"
  bench/print_bench.sh 1000 || failed+=("print run")
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
