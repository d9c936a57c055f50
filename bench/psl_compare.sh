#!/bin/sh
# Sets our PSL benchmark beside gzip -6 and zcat on the same bytes: the stream of 10^6
# values written by psl_bench --write, compressed with gzip -6 and unpacked with zcat.
#
#   bench/psl_compare.sh [BUILD_DIR]     (default: build; psl_bench must be built there,
#                                        best in a Release build)
#
# All speeds are bytes of uncompressed PSL text per second.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BENCH="$BUILD/bench/psl_bench"
DIR=$(mktemp -d "${TMPDIR:-/tmp}/tavo-psl-compare.XXXXXX")
trap 'rm -rf "$DIR"' EXIT
PYTHON=/usr/bin/python3

[ -x "$BENCH" ] || { echo "build psl_bench first: ninja -C $BUILD psl_bench" >&2; exit 1; }
"$BENCH" --write "$DIR" >/dev/null
PLAIN="$DIR/psl-bench.psl"
BYTES=$(stat -c %s "$PLAIN")

now() { date +%s.%N; }
best() {  # best wall time of three runs of a shell command
    b=""
    for _ in 1 2 3; do
        s=$(now); sh -c "$1"; e=$(now)
        b=$("$PYTHON" -c "import sys; t=float(sys.argv[2])-float(sys.argv[1]); p=sys.argv[3]; print(t if p=='' else min(t, float(p)))" "$s" "$e" "$b")
    done
    echo "$b"
}
speed() { "$PYTHON" -c "import sys; b,s=float(sys.argv[1]),float(sys.argv[2]); print('%-34s %8.3f s %9.1f MB/s' % (sys.argv[3], s, b/s/1e6))" "$BYTES" "$1" "$2"; }

echo "PSL text: $BYTES bytes; ours gzip: $(stat -c %s "$DIR/psl-bench.psl.gz") bytes"
TAVO_PSL_BENCH_DIR="$DIR/ours" "$BENCH" --benchmark_format=csv 2>/dev/null | "$PYTHON" -c "
import csv, sys
bytes_ = float(sys.argv[1])
for r in csv.reader(sys.stdin):
    if r and r[0].startswith('BM_'):
        seconds = float(r[2]) / 1000.0  # real_time in ms
        print('%-34s %8.3f s %9.1f MB/s' % ('tavo ' + r[0][3:].split('/')[0], seconds, bytes_ / seconds / 1e6))
" "$BYTES"

speed "$(best "gzip -6 -c '$PLAIN' > '$DIR/gz6.gz'")" "gzip -6 ($(stat -c %s "$DIR/gz6.gz") bytes)"
speed "$(best "zcat '$DIR/gz6.gz' > /dev/null")" "zcat"
speed "$(best "cat '$PLAIN' > /dev/null")" "cat (reading the text alone)"
