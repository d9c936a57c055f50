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
# starting the process, as GDAL's does. For the SOSI parser the script also sets the
# reading alone (the time sosi_bench --read prints, without its process's start)
# beside `wc -l` less the start of a `wc -l` of an empty file, timed in the same rounds:
# the two loops over the bytes, compared without the start-up of either program. The
# parser and the import are also timed to their first line, printed once the file is
# read and the map built: the import's process then still counts the map's points (a
# walk over every curve) and hands the map's memory back to the system (some 20-30 ms
# for the mixed drawing), which no user waits for; the ratio of the two to that line is
# printed beside the one of the whole processes.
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

def run(command, output=None, line=None):
    # The time to the process's end; with `line`, the time to its first line of output
    # goes there as well.
    start = time.perf_counter()
    if line is None:
        done = subprocess.run(command, stdout=subprocess.PIPE if output is not None else subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, check=True, text=True)
        took = time.perf_counter() - start
        if output is not None:
            output.append(done.stdout)
        return took
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = process.stdout.readline()
    line.append(time.perf_counter() - start)
    rest = process.stdout.read()
    process.wait()
    took = time.perf_counter() - start
    if process.returncode != 0:
        raise subprocess.CalledProcessError(process.returncode, command)
    if output is not None:
        output.append(first + rest)
    return took

def reading_time(text):
    # "... read in 0.123 s" (sosi_bench --read)
    words = text.split()
    return float(words[words.index("in") + 1]) if "read" in words and "in" in words else float("inf")

empty = os.path.join(out, "empty")
open(empty, "w").close()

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
        found = ", ".join(subprocess.run(importer.split() + [path], capture_output=True, text=True).stdout.splitlines())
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
        sosi = name.endswith(".sos")
        if sosi:
            commands["wc -l of an empty file"] = ["wc", "-l", empty]
        best = {k: float("inf") for k in commands}
        to_line = {"parser alone": float("inf"), "import": float("inf")}
        reading = float("inf")
        for _ in range(rounds):
            for k, command in commands.items():
                output = [] if sosi and k == "parser alone" else None
                line = [] if k in to_line else None
                best[k] = min(best[k], run(command if command is not None else ogr(path), output, line))
                if output:
                    reading = min(reading, reading_time(output[0]))
                if line:
                    to_line[k] = min(to_line[k], line[0])
        for k, t in best.items():
            if k != "wc -l of an empty file":
                print(f"  {k:<28} {t:8.3f} s {size / t / 1e6:9.1f} MB/s")
        print(f"  {'import / parser alone':<28} {best['import'] / best['parser alone']:8.2f}"
              + ("   (goal <= 2)" if name.endswith(".dxf") else ""))
        print(f"  {'the two to their result line':<28} {to_line['import']:8.3f} s {to_line['parser alone']:8.3f} s"
              f"   import / parser alone {to_line['import'] / to_line['parser alone']:.2f}")
        print(f"  {'parser alone / wc -l':<28} {best['parser alone'] / best['wc -l']:8.2f}"
              + ("   (goal <= 3)" if sosi else ""))
        if sosi:
            loop = best["wc -l"] - best["wc -l of an empty file"]
            print(f"  {'reading alone (in process)':<28} {reading:8.3f} s {size / reading / 1e6:9.1f} MB/s")
            print(f"  {'wc -l less its start':<28} {loop:8.3f} s {size / loop / 1e6:9.1f} MB/s")
            print(f"  {'reading alone / wc -l loop':<28} {reading / loop:8.2f}")
        if gdal:
            print(f"  {'ogr2ogr / import':<28} {best['ogr2ogr -f CSV'] / best['import']:8.2f}   (goal >= 5)")
finally:
    shutil.rmtree(out, ignore_errors=True)
PY
