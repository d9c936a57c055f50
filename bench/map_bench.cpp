// Terrain from a big background map: a million vertices of contour-like lines over
// 10 km by 10 km, crossed by 1000 cross-section lines (the spatial index built anew in
// every run) and followed along a 10 km alignment of 400 straights and arcs; and the
// time to read such a map from a DXF file.
//
//   map_bench [benchmark flags]      generates the DXF file in the temp folder (or uses
//                                    $TAVO_MAP_BENCH_FILE) for the reading benchmark
//   map_bench --write PATH           only writes the DXF file
//   map_bench --import-dxf PATH      imports a DXF file once as File/Import/Map does
//   map_bench --import-sosi PATH     (every code, deviation 0.1) and prints what it
//                                    read (for map_import_compare.sh)

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "bench/BenchSupport.h"
#include "bench/MapBenchScene.h"
#include "core/calc/Meldingskanal.h"
#include "ground/map/Kart.h"
#include "toolkit/busy/Busy.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

using namespace mapbench;

namespace {

struct Scene {
    std::unique_ptr<Kart> kart = BigMap();
    std::unique_ptr<Horisontalkurvatur> kurvatur = LongAlignment();
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Drops the map's index, so that the next terrain query builds it again.
void DropIndex(Kart& kart) { kart.TilfoeyKurver({}, true); }

void BM_TverrprofilThousandSections(benchmark::State& state) {
    benchsupport::SilentObserver observer;
    Scene& scene = TheScene();
    const Horisontalkurvatur& h = *scene.kurvatur;
    const double s0 = h.GiStartProfilnummer();
    const double step = (h.GiSluttProfilnummer() - s0) / 1000;
    std::size_t points = 0;
    for (auto _ : state) {
        DropIndex(*scene.kart);
        points = 0;
        for (int i = 0; i < 1000; ++i) {
            const double s = s0 + (i + 0.5) * step;
            PointProfile result;
            scene.kart->BeregnTverrprofil(result, {{0, 0xffffffffu}}, h.GiKoordinat(s), h.GiNormal(s), -30, 30);
            points += result.Count();
        }
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TverrprofilThousandSections)->Unit(benchmark::kMillisecond);

void BM_LengdeprofilTenKilometres(benchmark::State& state) {
    benchsupport::SilentObserver observer;
    Scene& scene = TheScene();
    const bool build = state.range(0) != 0;
    std::size_t points = 0;
    for (auto _ : state) {
        if (build) DropIndex(*scene.kart);
        PointProfile result;
        scene.kart->BeregnLengdeprofil(result, {{0, 0xffffffffu}}, *scene.kurvatur);
        points = result.Count();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_LengdeprofilTenKilometres)->Arg(1)->Arg(0)->ArgName("index_built_each_run")->Unit(benchmark::kMillisecond);

void Number(std::string& out, double v) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
    out.append(buffer, r.ptr);
}

// The big map as LWPOLYLINEs, one layer per hundred contours.
void WriteDxf(const fs::path& path, std::uint64_t) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "0\nSECTION\n2\nENTITIES\n";
    std::string chunk;
    for (int k = 0; k < kCurves; ++k) {
        chunk.clear();
        chunk += "0\nLWPOLYLINE\n8\nKOTE_" + std::to_string(5000 + k / 100) + "\n90\n" + std::to_string(kVertices) +
                 "\n70\n0\n38\n";
        Number(chunk, 100.0 + k);
        chunk += "\n";
        for (int i = 0; i < kVertices; ++i) {
            const double x = kSize * i / (kVertices - 1);
            chunk += "10\n";
            Number(chunk, x);
            chunk += "\n20\n";
            Number(chunk, ContourY(k, x));
            chunk += "\n";
        }
        out << chunk;
    }
    out << "0\nENDSEC\n0\nEOF\n";
}

void BM_LesDxfMillionVertices(benchmark::State& state) {
    static const fs::path file = benchsupport::GeneratedFile("TAVO_MAP_BENCH_FILE", "tavo_map_bench.dxf", 0, WriteDxf);
    benchsupport::SilentObserver observer;
    std::size_t curves = 0;
    for (auto _ : state) {
        Kart kart;
        Kart::LesDxf(kart, file, {{0, 0xffffffffu}}, 0.1, false);
        curves = kart.GiAntall();
        benchmark::DoNotOptimize(curves);
    }
    state.counters["curves"] = static_cast<double>(curves);
    state.counters["MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}
BENCHMARK(BM_LesDxfMillionVertices)->Unit(benchmark::kMillisecond);

// Imports a map file once, the way the project's map import reads it, and prints what
// it holds.
int ImportOnce(bool sosi, const char* path) {
    benchsupport::SilentObserver observer;
    tkl::busy::Section operation(100, 100);
    // The import ends with the map built; taking it down again is no part of what the
    // user waits for, so the process leaves it to the system.
    Kart& kart = *new Kart;
    if (sosi) {
        std::ifstream in(path, std::ios::binary);
        Kart::LesSosi(kart, in, {{0, 0xffffffffu}}, TAVO_SOSI_REGISTER_DIR, 0.1, false);
    } else {
        Kart::LesDxf(kart, fs::path(path), {{0, 0xffffffffu}}, 0.1, false);
    }
    std::size_t points = 0;
    for (std::size_t i = 0; i < kart.GiAntall(); ++i) points += kart.GiKurve(i).GiAntallPunkter();
    std::printf("%zu curves, %zu points\n", kart.GiAntall(), points);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--import-dxf") == 0) return ImportOnce(false, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--import-sosi") == 0) return ImportOnce(true, argv[2]);
    return benchsupport::MainWithWrite(argc, argv, WriteDxf, 0);
}
