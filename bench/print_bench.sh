#!/usr/bin/env bash
# Times a direct print run and a document print-out of #10 envelopes to PDF (no printer
# installed) and, side by side, the peer's batch renderer on the same records (see the peer's
# README).
#   bench/print_bench.sh [N]      N envelopes, 1000 when not given
# Needs a build (scripts/build.sh); the peer needs glabels-3-batch (apt-get install -y glabels).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
N=${1:-1000}
PEER=${PEER:-$PWD/../shared/bench/peer}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$PEER"/. "$work/peer"
(cd "$work/peer" && python3 make_data.py "$N" >/dev/null && python3 make_data.py 10000 >/dev/null)
# The households are in the data file before the run, as they are for the user.
for n in "$N" 10000; do
  "$BUILD/tools/vl_sampledata" --empty "$BUILD/appdir/Data_Empty.mdb" --out "$work/data-$n" --households 0 \
    --peer-csv "$work/peer/addr-$n.csv"
done

echo "== throughput and memory, one process: $N envelopes, then 10000"
"$BUILD/bench/print_run" "$work/data-$N" "$work/data-10000"
echo "== the same with the records loaded from the CSV inside the process"
"$BUILD/bench/print_run" "$work/peer/addr-$N.csv" "$work/peer/addr-10000.csv"

echo "== whole process, start to exit: ours ($N envelopes from the data file)"
if command -v glabels-3-batch >/dev/null; then
  farm-bench -n 5 --timeout 600 \
    --vs "glabels-3-batch -i $work/peer/addr-$N.csv -o $work/peer-$N.pdf $work/peer/envelope10.glabels" \
    -- "$BUILD/bench/print_run" "$work/data-$N"
else
  farm-bench -n 5 -- "$BUILD/bench/print_run" "$work/data-$N"
  echo "glabels-3-batch is not installed; the peer's README gives 3.32 s (median) for 1000"
fi

echo "== the document print-out, one process: $N envelopes, then 10000"
"$BUILD/bench/print_run" --document "$work/data-$N" "$work/data-10000"
echo "== whole process, start to exit: the document print-out ($N envelopes from the data file)"
if command -v glabels-3-batch >/dev/null; then
  farm-bench -n 5 --timeout 600 \
    --vs "glabels-3-batch -i $work/peer/addr-$N.csv -o $work/peer-$N.pdf $work/peer/envelope10.glabels" \
    -- "$BUILD/bench/print_run" --document "$work/data-$N"
else
  farm-bench -n 5 -- "$BUILD/bench/print_run" --document "$work/data-$N"
fi
for n in "$N" 10000; do
  echo "== peak memory of the whole process, the document print-out of $n envelopes"
  farm-bench -n 3 --timeout 600 -- "$BUILD/bench/print_run" --document "$work/data-$n"
done
