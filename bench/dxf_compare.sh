#!/bin/sh
# Times our DXF reader beside GDAL on the same generated text DXF files of about 100 MB
# each, and prints how many times as fast as `ogr2ogr -f CSV` we read them:
#   contour   contour lines (LWPOLYLINEs and 3-D POLYLINEs with their VERTEXes)
#   mixed     LINEs, ARCs and LWPOLYLINEs on twenty layers, with a few TEXTs
# For scale it also times `wc -l` and `cat` on each file (reading the bytes alone).
#
#   bench/dxf_compare.sh [BUILD_DIR]     (default: build; dxf_bench must be built there,
#                                        best in a Release or RelWithDebInfo build)
#
# The files are written by dxf_bench into $TAVO_DXF_BENCH_DIR (default: a folder in the
# temp folder) and kept for the next run. Every time is the best wall-clock time of five
# runs of the whole program (three for GDAL's), so ours includes starting the process
# like GDAL's; on a busy machine the best run is the one least disturbed.
# ogrinfo (counting every feature and the extent) is timed too; ezdxf only with
# TAVO_DXF_COMPARE_EZDXF=1, as it takes minutes on these files.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
BENCH="$BUILD/bench/dxf_bench"
DIR=${TAVO_DXF_BENCH_DIR:-${TMPDIR:-/tmp}/tavo-dxf-bench}
PYTHON=/usr/bin/python3

[ -x "$BENCH" ] || { echo "build dxf_bench first: ninja -C $BUILD dxf_bench" >&2; exit 1; }
BENCH=$(cd "$(dirname "$BENCH")" && pwd)/$(basename "$BENCH")
mkdir -p "$DIR"
OUT=$(mktemp -d "${TMPDIR:-/tmp}/tavo-dxf-compare.XXXXXX")
trap 'rm -rf "$OUT"' EXIT

[ -f "$DIR/contour.dxf" ] || "$BENCH" --write "$DIR/contour.dxf" 100
[ -f "$DIR/mixed.dxf" ] || "$BENCH" --write-mixed "$DIR/mixed.dxf" 100

now() { date +%s.%N; }
best() {  # best wall time of $2 (default 5) runs of a shell command
    b=""
    for _ in $(seq "${2:-5}"); do
        s=$(now); sh -c "$1" >/dev/null; e=$(now)
        b=$("$PYTHON" -c "import sys; t=float(sys.argv[2])-float(sys.argv[1]); p=sys.argv[3]; print(t if p=='' else min(t, float(p)))" "$s" "$e" "$b")
    done
    echo "$b"
}
speed() { "$PYTHON" -c "import sys; b,s=float(sys.argv[1]),float(sys.argv[2]); print('  %-30s %8.3f s %9.1f MB/s' % (sys.argv[3], s, b/s/1e6))" "$BYTES" "$1" "$2"; }
ratio() { "$PYTHON" -c "import sys; print('  %-30s %8.2f' % (sys.argv[3], float(sys.argv[1]) / float(sys.argv[2])))" "$1" "$2" "$3"; }

HAVE_GDAL=yes
command -v ogr2ogr >/dev/null 2>&1 || HAVE_GDAL=no
[ "$HAVE_GDAL" = yes ] && echo "GDAL $(ogr2ogr --version | cut -d, -f1 | cut -d' ' -f2)" || echo "ogr2ogr: not installed (gdal-bin)"

for NAME in contour mixed; do
    FILE="$DIR/$NAME.dxf"
    BYTES=$(stat -c %s "$FILE")
    echo "$NAME: $FILE ($BYTES bytes; $("$BENCH" --read "$FILE"))"
    cat "$FILE" >/dev/null  # into the page cache, so that no one pays for the disk
    OURS=$(best "'$BENCH' --read '$FILE'")
    speed "$OURS" "tavo (tkl::dxf::BusyParser)"
    WC=$(best "wc -l '$FILE'")
    speed "$WC" "wc -l"
    speed "$(best "cat '$FILE'")" "cat"
    if [ "$HAVE_GDAL" = yes ]; then
        OGR=$(best "rm -f '$OUT/$NAME.csv'; ogr2ogr -f CSV '$OUT/$NAME.csv' '$FILE'" 3)
        speed "$OGR" "ogr2ogr -f CSV"
        speed "$(best "ogrinfo -so -al '$FILE'" 3)" "ogrinfo -so -al"
        ratio "$OGR" "$OURS" "tavo / ogr2ogr -f CSV (times)"
    fi
    ratio "$WC" "$OURS" "tavo / wc -l (share of speed)"
    if [ "${TAVO_DXF_COMPARE_EZDXF:-0}" = 1 ] && "$PYTHON" -c "import ezdxf" 2>/dev/null; then
        EZ=$("$PYTHON" - "$FILE" <<'PY'
import sys, time
import ezdxf
start = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
n = 0
for e in doc.modelspace():
    if e.dxftype() == "LWPOLYLINE":
        n += len(e.get_points("xy"))
    elif e.dxftype() == "POLYLINE":
        n += len(list(e.points()))
print(time.perf_counter() - start)
PY
)
        speed "$EZ" "ezdxf $("$PYTHON" -c 'import ezdxf; print(ezdxf.__version__)') (in Python)"
    fi
done
