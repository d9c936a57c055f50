#!/bin/sh
# Sets opening and saving a project beside their yardsticks, each the minimum of
# three interleaved runs in the same process run:
#   open (gzip)   against gzip -dc of the same file, and zlib inflating it in-process
#   save (gzip)   against gzip -6 of the same text, and zlib deflating it in-process
#   the program's save of 10,000 sections against the project document's own
#
#   bench/project_compare.sh [BUILD_DIR]   (default: build; project_bench and
#                                          save_bench must be built there)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
PYTHON=/usr/bin/python3
for b in project_bench save_bench; do
    [ -x "$BUILD/bench/$b" ] || { echo "build $b first: cmake --build $BUILD --target $b" >&2; exit 1; }
done
run() {
    bench=$1
    shift
    "$BUILD/bench/$bench" "$@" --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=false --benchmark_format=csv 2>/dev/null
}
{ run project_bench --benchmark_filter='Gzip|Inflate|Deflate'; run save_bench; } | "$PYTHON" -c '
import csv, sys
best = {}
for r in csv.reader(sys.stdin):
    if not r or not r[0].startswith("BM_") or r[0].endswith(("_mean", "_median", "_stddev", "_cv")):
        continue
    name = r[0].replace("/real_time", "").split("/min_time")[0]
    ms = float(r[2]) if r[4] == "ms" else float(r[2]) / 1e6 if r[4] == "ns" else float(r[2]) / 1e3
    best[name] = min(best.get(name, ms), ms)
for name in sorted(best):
    print("%-34s %10.3f ms" % (name, best[name]))
missing = []
def ratio(a, b):
    if a in best and b in best:
        print("%-34s %8.2fx  %s" % (a + " / " + b.split("/")[0][3:], best[a] / best[b], ""))
    else:
        missing.extend(x for x in (a, b) if x not in best and x not in missing)
print()
for n in ("1000", "10000"):
    ratio("BM_ProjectOpenGzip/" + n, "BM_GzipDc/" + n)
    ratio("BM_ProjectOpenGzip/" + n, "BM_Inflate/" + n)
    ratio("BM_ProjectSaveGzip/" + n, "BM_Gzip6/" + n)
    ratio("BM_ProjectSaveGzip/" + n, "BM_Deflate6/" + n)
ratio("BM_ProgramSave", "BM_LibrarySave")
# A benchmark that failed or ended its process leaves its rows out: say so, rather than
# end well with a table that lacks them.
if missing:
    sys.exit("no result for " + ", ".join(missing) + ": run its benchmark alone to see why")
'
