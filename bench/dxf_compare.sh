#!/bin/sh
# Times our DXF reader, ezdxf and GDAL's ogrinfo on the same generated 100 MB text DXF
# of LWPOLYLINEs, and prints the three speeds side by side.
#
#   bench/dxf_compare.sh [BUILD_DIR]     (default: build; dxf_bench must be built there)
#
# The file is written by dxf_bench --write to $TAVO_DXF_BENCH_FILE (default: the temp
# folder) and kept for the next run. ezdxf is timed inside Python (reading the file and
# walking every polyline's vertices, without the interpreter's start-up); ogrinfo
# reads every feature to count them and find the extent.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BENCH="$BUILD/bench/dxf_bench"
FILE=${TAVO_DXF_BENCH_FILE:-${TMPDIR:-/tmp}/tavo-dxf-bench-100mb.dxf}
PYTHON=/usr/bin/python3

[ -x "$BENCH" ] || { echo "build dxf_bench first: ninja -C $BUILD dxf_bench" >&2; exit 1; }
[ -f "$FILE" ] || "$BENCH" --write "$FILE" 100
BYTES=$(stat -c %s "$FILE")

now() { date +%s.%N; }
speed() { "$PYTHON" -c "import sys; b,s=float(sys.argv[1]),float(sys.argv[2]); print('%-28s %8.2f s %9.1f MB/s' % (sys.argv[3], s, b/s/1e6))" "$BYTES" "$1" "$2"; }

echo "File: $FILE ($BYTES bytes)"

# Ours: Google Benchmark's own figure (best of three runs).
OURS=$(TAVO_DXF_BENCH_FILE="$FILE" "$BENCH" --benchmark_filter=BM_DxfTextWithProgress \
    --benchmark_repetitions=3 --benchmark_format=csv 2>/dev/null |
    "$PYTHON" -c "
import csv, sys
rows = [r for r in csv.reader(sys.stdin) if r and r[0] == 'BM_DxfTextWithProgress/real_time']
print(min(float(r[2]) for r in rows) / 1000.0)  # real_time is in ms")
speed "$OURS" "tavo (tkl::dxf::BusyParser)"

if "$PYTHON" -c "import ezdxf" 2>/dev/null; then
    EZ=$("$PYTHON" - "$FILE" <<'PY'
import sys, time
import ezdxf
start = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
n = 0
for e in doc.modelspace().query("LWPOLYLINE"):
    n += len(e.get_points("xy"))
print(time.perf_counter() - start)
PY
)
    speed "$EZ" "ezdxf $("$PYTHON" -c 'import ezdxf; print(ezdxf.__version__)')"
else
    echo "ezdxf: not installed (python3-ezdxf)"
fi

if command -v ogrinfo >/dev/null 2>&1; then
    START=$(now)
    ogrinfo -so -al "$FILE" >/dev/null  # -q would skip the feature count and extent
    END=$(now)
    speed "$("$PYTHON" -c "print($END - $START)")" "GDAL $(ogrinfo --version | cut -d, -f1 | cut -d' ' -f2) ogrinfo"
else
    echo "ogrinfo: not installed (gdal-bin)"
fi
