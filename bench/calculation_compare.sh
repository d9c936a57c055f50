#!/bin/sh
# The first calculation after opening at 100, 1,000 and 10,000 cross-sections: the
# minimum over the repetitions of each run, the page faults and allocations per
# cross-section, and the ratio per tenfold, for several runs of the benchmark one
# after the other. The repetitions of the three sizes are interleaved in random
# order, so that a change in the machine's load during a run falls on all sizes
# alike rather than on the size that happened to run then; a repetition calculates
# 10,000 cross-sections at every size (one project of 10,000, a hundred of 100) and
# gives the mean of one calculation. Beside the time on the clock, the calculating
# thread's own CPU time (its page faults included), which leaves out the time the
# thread was set aside for other programs.
#
#   bench/calculation_compare.sh [BUILD_DIR] [RUNS] [REPETITIONS]
#   (default: build, 3 runs, 7 repetitions; project_bench must be built there)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
RUNS=${2:-3}
REPETITIONS=${3:-7}
PYTHON=/usr/bin/python3
[ -x "$BUILD/bench/project_bench" ] || {
    echo "build project_bench first: cmake --build $BUILD --target project_bench" >&2
    exit 1
}
run=1
while [ "$run" -le "$RUNS" ]; do
    echo "run $run"
    "$BUILD/bench/project_bench" --benchmark_filter='BM_ProjectFirstCalculation/' \
        --benchmark_repetitions="$REPETITIONS" --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null | "$PYTHON" -c '
import csv, sys
rows = [r for r in csv.reader(sys.stdin) if r]
head = next(r for r in rows if r[0] == "name")
col = {name: i for i, name in enumerate(head)}
best = {}
for r in rows:
    if not r[0].startswith("BM_ProjectFirstCalculation/") or not r[0].endswith("_min"):
        continue
    n = int(r[0].split("/")[1])
    best[n] = (float(r[col["real_time"]]), float(r[col["cpu_ms"]]), float(r[col["page_faults"]]),
               float(r[col["allocations"]]))
for n in sorted(best):
    ms, cpu, faults, allocations = best[n]
    print("  %6d sections %10.2f ms (CPU %8.2f ms)  %6.2f page faults  %7.1f allocations per section"
          % (n, ms, cpu, faults, allocations))
sizes = sorted(best)
for a, b in zip(sizes, sizes[1:]):
    print("  %6d -> %-6d %8.2fx (CPU %6.2fx)" % (a, b, best[b][0] / best[a][0], best[b][1] / best[a][1]))
'
    run=$((run + 1))
done
