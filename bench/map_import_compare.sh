#!/bin/sh
# Times the map import (File/Import/Map: read, split arcs, build the map) beside its
# yardsticks on generated files of about 100 MB each, in one run:
#   contour.dxf  contour lines (dxf_bench --write)
#   mixed.dxf    LINEs, ARCs and LWPOLYLINEs with bulges (dxf_bench --write-mixed)
#   map.sos      SOSI contour curves (sosi_bench --write)
# For each file: `wc -l`, our parser alone (dxf_bench --read, sosi_bench --read), the
# whole import (map_bench --import-dxf, --import-sosi) and `ogr2ogr -f CSV`. The
# commands take turns, round after round, and each gets the best wall-clock time of
# its rounds (three unless TAVO_MAP_COMPARE_ROUNDS says otherwise), so that a busy
# moment of the machine does not fall on one command alone. Every time includes
# starting the process, as GDAL's does.
#
#   bench/map_import_compare.sh [BUILD_DIR]   (default: build; dxf_bench, sosi_bench and
#                                              map_bench built there, best in a Release
#                                              or RelWithDebInfo build)
#
# The files are written into $TAVO_MAP_COMPARE_DIR (default: a folder in the temp
# folder) and kept for the next run. The goals printed beside the ratios: the import
# at least 5 times as fast as ogr2ogr on each file, the DXF import at most twice its
# parser, the SOSI parser at most 3 times `wc -l`.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
DIR=${TAVO_MAP_COMPARE_DIR:-${TMPDIR:-/tmp}/tavo-map-compare}
ROUNDS=${TAVO_MAP_COMPARE_ROUNDS:-3}
PYTHON=/usr/bin/python3

for b in dxf_bench sosi_bench map_bench; do
    [ -x "$BUILD/bench/$b" ] || { echo "build $b first: cmake --build $BUILD --target $b" >&2; exit 1; }
done
BENCH=$(cd "$BUILD/bench" && pwd)
mkdir -p "$DIR"
[ -f "$DIR/contour.dxf" ] || "$BENCH/dxf_bench" --write "$DIR/contour.dxf" 100
[ -f "$DIR/mixed.dxf" ] || "$BENCH/dxf_bench" --write-mixed "$DIR/mixed.dxf" 100
[ -f "$DIR/map.sos" ] || "$BENCH/sosi_bench" --write "$DIR/map.sos" 100

exec "$PYTHON" - "$BENCH" "$DIR" "$ROUNDS" <<'PY'
import os, shutil, subprocess, sys, tempfile, time

bench, folder, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
gdal = shutil.which("ogr2ogr") is not None
if gdal:
    version = subprocess.run(["ogr2ogr", "--version"], capture_output=True, text=True).stdout.strip()
    print(version.split(",")[0])
else:
    print("ogr2ogr: not installed (gdal-bin); its column is left out")
out = tempfile.mkdtemp(prefix="tavo-map-compare.")

def run(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start

def ogr(path):
    csv = os.path.join(out, "out.csv")
    shutil.rmtree(csv, ignore_errors=True)
    if os.path.exists(csv):
        os.remove(csv)
    return ["ogr2ogr", "-f", "CSV", csv, path]

files = [
    ("contour.dxf", f"{bench}/dxf_bench --read", f"{bench}/map_bench --import-dxf"),
    ("mixed.dxf", f"{bench}/dxf_bench --read", f"{bench}/map_bench --import-dxf"),
    ("map.sos", f"{bench}/sosi_bench --read", f"{bench}/map_bench --import-sosi"),
]
try:
    for name, parser, importer in files:
        path = os.path.join(folder, name)
        size = os.path.getsize(path)
        found = subprocess.run(importer.split() + [path], capture_output=True, text=True).stdout.strip()
        print(f"{name}: {size} bytes; {found}")
        with open(path, "rb") as f:  # into the page cache, so that no one pays for the disk
            while f.read(1 << 24):
                pass
        commands = {
            "wc -l": ["wc", "-l", path],
            "parser alone": parser.split() + [path],
            "import": importer.split() + [path],
        }
        if gdal:
            commands["ogr2ogr -f CSV"] = None
        best = {k: float("inf") for k in commands}
        for _ in range(rounds):
            for k, command in commands.items():
                best[k] = min(best[k], run(command if command is not None else ogr(path)))
        for k, t in best.items():
            print(f"  {k:<28} {t:8.3f} s {size / t / 1e6:9.1f} MB/s")
        print(f"  {'import / parser alone':<28} {best['import'] / best['parser alone']:8.2f}"
              + ("   (goal <= 2)" if name.endswith(".dxf") else ""))
        print(f"  {'parser alone / wc -l':<28} {best['parser alone'] / best['wc -l']:8.2f}"
              + ("   (goal <= 3)" if name.endswith(".sos") else ""))
        if gdal:
            print(f"  {'ogr2ogr / import':<28} {best['ogr2ogr -f CSV'] / best['import']:8.2f}   (goal >= 5)")
finally:
    shutil.rmtree(out, ignore_errors=True)
PY
