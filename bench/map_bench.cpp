// Terrain from a big background map: a million vertices of contour-like lines over
// 10 km by 10 km, crossed by 1000 cross-section lines (the spatial index built anew in
// every run, or built once and kept, each beside a plain uniform grid over the same
// segments) and followed along a 10 km alignment of 400 straights and arcs; the
// time to read such a map from a DXF file; and the map's stored text written and read
// (as a project's save and open and the recovery journal's starting point after a map
// import do), with its points in whole centimetres or as plain values.
//
//   map_bench [benchmark flags]      generates the DXF file in the temp folder (or uses
//                                    $TAVO_MAP_BENCH_FILE) for the reading benchmark
//   map_bench --write PATH           only writes the DXF file
//   map_bench --import-dxf PATH      imports a DXF file once as File/Import/Map does
//   map_bench --import-sosi PATH     (every code, deviation 0.1) and prints what it
//                                    read (for map_import_compare.sh)
//   map_bench --hash-dxf PATH [DEV]  imports a file the same way (deviation DEV, 0.1
//   map_bench --hash-sosi PATH [DEV] unless given) and prints a hash of every curve's
//                                    kind, code, box, height flag and point bits, or
//                                    the error text: two builds that print the same
//                                    lines read the file to the same map

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "bench/BenchSupport.h"
#include "bench/MapBenchScene.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/Master.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "ground/map/Kart.h"
#include "ground/registration/GroundRegistration.h"
#include "toolkit/busy/Busy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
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

// The least of the repetitions: on a busy machine the run least disturbed. Compare
// the index with its yardstick in one run, interleaved, with the flags
//   --benchmark_filter=Tverrprofil --benchmark_repetitions=3
//   --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void BM_TverrprofilThousandSections(benchmark::State& state) {
    benchsupport::SilentObserver observer;
    Scene& scene = TheScene();
    const Horisontalkurvatur& h = *scene.kurvatur;
    const double s0 = h.GiStartProfilnummer();
    const double step = (h.GiSluttProfilnummer() - s0) / 1000;
    const bool build = state.range(0) != 0;
    if (!build) {  // the index built before the clock runs, whatever ran before
        PointProfile first;
        scene.kart->BeregnTverrprofil(first, {{0, 0xffffffffu}}, h.GiKoordinat(s0), h.GiNormal(s0), -30, 30);
    }
    std::size_t points = 0;
    for (auto _ : state) {
        if (build) DropIndex(*scene.kart);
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
BENCHMARK(BM_TverrprofilThousandSections)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("index_built_each_run")
    ->ComputeStatistics("min", Min)
    ->Unit(benchmark::kMillisecond);

// The yardstick of the cross-sections: a plain uniform grid over the same segments,
// its cells as wide as the map's mean segment length, built once. Each section line
// walks the cells it passes through across the whole map and takes the crossings of
// their segments (each segment once) the way the map does: every one strictly between
// the limits and the nearest beyond each. Only plan crossings and heights of contours,
// no progress, no care for the order of equal crossings.
class UniformGrid {
public:
    explicit UniformGrid(const Kart& kart) : kart_(kart) {
        const Kart::Omraade box = kart.GiUtstrekning();
        double length = 0;
        std::size_t count = 0;
        for (std::size_t c = 0; c < kart.GiAntall(); ++c) {
            const Kart::Kurve& k = kart.GiKurve(c);
            for (std::size_t i = 1; i < k.GiAntallPunkter(); ++i, ++count) {
                const auto a = k.GiPunkt(i - 1);
                const auto b = k.GiPunkt(i);
                length += std::hypot(b.x - a.x, b.y - a.y);
            }
        }
        cell_ = length / static_cast<double>(count);
        x0_ = box.minX;
        y0_ = box.minY;
        nx_ = static_cast<int>((box.maxX - box.minX) / cell_) + 1;
        ny_ = static_cast<int>((box.maxY - box.minY) / cell_) + 1;
        std::vector<std::uint32_t> counts(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
        auto each = [&](auto visit) {
            for (std::size_t c = 0; c < kart.GiAntall(); ++c) {
                const Kart::Kurve& k = kart.GiKurve(c);
                for (std::size_t i = 1; i < k.GiAntallPunkter(); ++i) {
                    const auto a = k.GiPunkt(i - 1);
                    const auto b = k.GiPunkt(i);
                    const int ix0 = Cx(std::min(a.x, b.x)), ix1 = Cx(std::max(a.x, b.x));
                    const int iy0 = Cy(std::min(a.y, b.y)), iy1 = Cy(std::max(a.y, b.y));
                    for (int iy = iy0; iy <= iy1; ++iy)
                        for (int ix = ix0; ix <= ix1; ++ix) visit(static_cast<std::size_t>(iy) * nx_ + ix, c, i);
                }
            }
        };
        each([&](std::size_t cell, std::size_t, std::size_t) { ++counts[cell + 1]; });
        for (std::size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
        start_ = counts;
        items_.resize(counts.back());
        each([&](std::size_t cell, std::size_t c, std::size_t i) {
            items_[counts[cell]++] = {static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(i)};
        });
        segmentIds_.resize(items_.size());
        // One id per segment, so that a segment in several cells is taken once.
        std::vector<std::size_t> firstOfCurve(kart.GiAntall() + 1, 0);
        for (std::size_t c = 0; c < kart.GiAntall(); ++c)
            firstOfCurve[c + 1] = firstOfCurve[c] + kart.GiKurve(c).GiAntallPunkter();
        for (std::size_t j = 0; j < items_.size(); ++j) segmentIds_[j] = firstOfCurve[items_[j].curve] + items_[j].end;
        stamps_.assign(firstOfCurve.back() + 1, 0);
    }

    // The number of points of the cross-section at p along the unit vector d.
    std::size_t Section(const Point& p, const Vector& d, double lower, double upper) {
        ++stamp_;
        result_.clear();
        double lowBeyond = -1e300, highBeyond = 1e300;
        bool haveLow = false, haveHigh = false;
        auto take = [&](std::size_t j) {
            if (stamps_[segmentIds_[j]] == stamp_) return;
            stamps_[segmentIds_[j]] = stamp_;
            const Kart::Kurve& k = kart_.GiKurve(items_[j].curve);
            const auto a = k.GiPunkt(items_[j].end - 1);
            const auto b = k.GiPunkt(items_[j].end);
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double m = d.x * ey - d.y * ex;
            const double ca = d.x * (a.y - p.y) - d.y * (a.x - p.x);
            const double cb = d.x * (b.y - p.y) - d.y * (b.x - p.x);
            if (m == 0.0 || std::signbit(ca) == std::signbit(cb)) return;
            const double u = -ca / m;
            const double cx = a.x + ex * u - p.x, cy = a.y + ey * u - p.y;
            const double o = cx * d.x + cy * d.y;
            if (lower < o && o < upper) {
                result_.push_back(o + a.z);
            } else if (o <= lower) {
                if (!haveLow || o > lowBeyond) lowBeyond = o, haveLow = true;
            } else if (!haveHigh || o < highBeyond) {
                highBeyond = o, haveHigh = true;
            }
        };
        // Walk the cells along the line from one side of the map to the other.
        const double tx0 = d.x != 0 ? (x0_ - p.x) / d.x : -1e300, tx1 = d.x != 0 ? (x0_ + nx_ * cell_ - p.x) / d.x : 1e300;
        const double ty0 = d.y != 0 ? (y0_ - p.y) / d.y : -1e300, ty1 = d.y != 0 ? (y0_ + ny_ * cell_ - p.y) / d.y : 1e300;
        const double t0 = std::max(std::min(tx0, tx1), std::min(ty0, ty1));
        const double t1 = std::min(std::max(tx0, tx1), std::max(ty0, ty1));
        if (t0 <= t1) {
            const double sx = p.x + t0 * d.x, sy = p.y + t0 * d.y;
            int ix = std::clamp(Cx(sx), 0, nx_ - 1), iy = std::clamp(Cy(sy), 0, ny_ - 1);
            const int stepX = d.x > 0 ? 1 : -1, stepY = d.y > 0 ? 1 : -1;
            const double dtx = d.x != 0 ? cell_ / std::fabs(d.x) : 1e300;
            const double dty = d.y != 0 ? cell_ / std::fabs(d.y) : 1e300;
            double nextX = d.x != 0 ? (x0_ + (ix + (stepX > 0)) * cell_ - p.x) / d.x : 1e300;
            double nextY = d.y != 0 ? (y0_ + (iy + (stepY > 0)) * cell_ - p.y) / d.y : 1e300;
            while (ix >= 0 && ix < nx_ && iy >= 0 && iy < ny_) {
                const std::size_t cell = static_cast<std::size_t>(iy) * nx_ + ix;
                for (std::uint32_t j = start_[cell]; j < start_[cell + 1]; ++j) take(j);
                if (nextX < nextY) {
                    ix += stepX;
                    nextX += dtx;
                } else {
                    iy += stepY;
                    nextY += dty;
                }
            }
        }
        return result_.size() + haveLow + haveHigh;
    }

private:
    struct Item {
        std::uint32_t curve, end;
    };
    int Cx(double x) const { return static_cast<int>((x - x0_) / cell_); }
    int Cy(double y) const { return static_cast<int>((y - y0_) / cell_); }

    const Kart& kart_;
    double cell_ = 1, x0_ = 0, y0_ = 0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::uint32_t> start_;
    std::vector<Item> items_;
    std::vector<std::size_t> segmentIds_;
    std::vector<std::uint32_t> stamps_;
    std::uint32_t stamp_ = 0;
    std::vector<double> result_;
};

void BM_TverrprofilThousandSectionsUniformGrid(benchmark::State& state) {
    Scene& scene = TheScene();
    const Horisontalkurvatur& h = *scene.kurvatur;
    const double s0 = h.GiStartProfilnummer();
    const double step = (h.GiSluttProfilnummer() - s0) / 1000;
    const bool build = state.range(0) != 0;
    static UniformGrid kept(*scene.kart);
    std::size_t points = 0;
    for (auto _ : state) {
        std::optional<UniformGrid> built;
        if (build) built.emplace(*scene.kart);
        UniformGrid& grid = build ? *built : kept;
        points = 0;
        for (int i = 0; i < 1000; ++i) {
            const double s = s0 + (i + 0.5) * step;
            points += grid.Section(h.GiKoordinat(s), h.GiNormal(s), -30, 30);
        }
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TverrprofilThousandSectionsUniformGrid)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("index_built_each_run")
    ->ComputeStatistics("min", Min)
    ->Unit(benchmark::kMillisecond);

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

// The big map with its points rounded to whole centimetres, as a survey map's mostly
// are: stored in the compact form.
std::unique_ptr<Kart> BigMapInCentimetres() {
    std::vector<std::unique_ptr<Kart::Kurve>> rounded;
    for (const auto& curve : BigMapCurves()) {
        const auto& contour = static_cast<const Kart::Hoeydekurve&>(*curve);
        std::vector<Point> points;
        points.reserve(contour.GiAntallPunkter());
        for (std::size_t i = 0; i < contour.GiAntallPunkter(); ++i) {
            const tkl::linear_algebra::Point3 p = contour.GiPunkt(i);
            points.emplace_back(std::round(p.x * 100) / 100, std::round(p.y * 100) / 100);
        }
        rounded.push_back(
            std::make_unique<Kart::Hoeydekurve>(contour.GiTemakode(), contour.GiHoeyde(), std::move(points)));
    }
    auto kart = std::make_unique<Kart>();
    kart->TilfoeyKurver(std::move(rounded), false);
    return kart;
}

// The big map in centimetres, or as it is (its points stored as plain values).
const Kart& StoredMap(bool centimetres) {
    static const std::unique_ptr<Kart> inCentimetres = BigMapInCentimetres();
    static const std::unique_ptr<Kart> asItIs = BigMap();
    return centimetres ? *inCentimetres : *asItIs;
}

void BM_KartPslSkriv(benchmark::State& state) {
    const Kart& kart = StoredMap(state.range(0) != 0);
    benchsupport::SilentObserver observer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        tkl::busy::Section operation(100, 100);
        benchsupport::CountingBuffer buffer;
        std::ostream out(&buffer);
        PSL::TOStream_PSL psl(out);
        kart.Write(psl);
        bytes = buffer.count;
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_KartPslSkriv)->ArgName("centimetres")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KartPslLes(benchmark::State& state) {
    // The map's curves are read by their tags: registered once, before the first run.
    [[maybe_unused]] static const bool registered = [] {
        Persistent::StartUp({RegisterCoreClasses, RegisterGroundClasses});
        return true;
    }();
    std::ostringstream text;
    {
        PSL::TOStream_PSL psl(text);
        StoredMap(state.range(0) != 0).Write(psl);
    }
    const std::string stored = text.str();
    benchsupport::SilentObserver observer;
    std::size_t curves = 0;
    for (auto _ : state) {
        tkl::busy::Section operation(100, 100);
        std::istringstream in(stored);
        PSL::TIStream_PSL psl(in);
        auto kart = std::make_unique<Kart>();
        kart->Read(psl);
        curves = kart->GiAntall();
        state.PauseTiming();
        kart.reset();
        state.ResumeTiming();
    }
    state.counters["curves"] = static_cast<double>(curves);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}
BENCHMARK(BM_KartPslLes)->ArgName("centimetres")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A map file of a sound head followed by 1 GiB of NUL bytes (a file whose tail was
// never written, as a crash or a full disk leaves it), read as File/Import/Map reads
// it (the 2 GB limit of drawings lets it through): the time until it is refused, and
// the process's peak memory while it is read. /0 is a DXF file, /1 a SOSI file. The
// file is written once (sparse where the file system allows) and kept for the run.
//   peak_MB   the highest resident memory of the process during the read
//   added_MB  that peak less what was resident before the read
constexpr std::uint64_t kNulBytes = 1ull << 30;

const char* NulPaddedMapName(bool sosi) { return sosi ? "tavo-bench-nul-map.sos" : "tavo-bench-nul-map.dxf"; }

fs::path NulPaddedMap(bool sosi) {
    const fs::path file = fs::temp_directory_path() / NulPaddedMapName(sosi);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (sosi)
            out << ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 0 0\n...ENHET 0.01\n"
                   "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n.KURVE 1:\n..OBJTYPE Hoydekurve\n..HOYDE 100\n..N\xD8\n";
        else
            out << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n2001\n10\n";
    }
    fs::resize_file(file, fs::file_size(file) + kNulBytes);
    return file;
}

// The process's resident memory in kB: now (VmRSS) or its peak (VmHWM).
long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::strtol(line.c_str() + n + 1, nullptr, 10);
    return 0;
}

// Starts the peak over at what is resident now (Linux: 5 to clear_refs).
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_RefuseNulPaddedMap(benchmark::State& state) {
    const bool sosi = state.range(0) != 0;
    static fs::path files[2];
    fs::path& file = files[sosi ? 1 : 0];
    if (file.empty()) file = NulPaddedMap(sosi);
    double peak = 0, added = 0;
    bool refused = true;
    benchsupport::SilentObserver observer;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        const long before = StatusKb("VmRSS:");
        state.ResumeTiming();
        Kart kart;
        try {
            tkl::busy::Section operation(100, 100);
            if (sosi) {
                std::ifstream in(file, std::ios::binary);
                Kart::LesSosi(kart, in, {{0, 0xffffffffu}}, TAVO_SOSI_REGISTER_DIR, 0.1, false);
            } else {
                Kart::LesDxf(kart, file, {{0, 0xffffffffu}}, 0.1, false);
            }
            refused = false;
        } catch (const std::exception&) {
        }
        state.PauseTiming();
        const long high = StatusKb("VmHWM:");
        peak = std::max(peak, high / 1024.0);
        added = std::max(added, (high - before) / 1024.0);
        state.ResumeTiming();
    }
    if (!refused) state.SkipWithError("the NUL-padded map was read as a map");
    state.counters["peak_MB"] = peak;
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_RefuseNulPaddedMap)
    ->ArgName("sosi")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Imports a map file once, the way the project's map import reads it, and prints what
// it holds: its curves on one line, its points on the next.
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
    // The map is built: map_import_compare.sh times the import to this line as well, apart
    // from counting the points after it (a walk over every curve of the map) and from the
    // system taking the map's memory down when the process ends.
    std::printf("%zu curves\n", kart.GiAntall());
    std::fflush(stdout);
    std::size_t points = 0;
    // The curves lie far apart in the pool: each is asked for some curves ahead, so
    // that the walk waits on the memory once for many, not once for each.
    const std::size_t curves = kart.GiAntall();
    for (std::size_t i = 0; i < curves; ++i) {
        if (i + 16 < curves) __builtin_prefetch(&kart.GiKurve(i + 16));
        points += kart.GiKurve(i).GiAntallPunkter();
    }
    std::printf("%zu points\n", points);
    return 0;
}

// FNV-1a over the bytes of values.
class Hash {
public:
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001b3ULL;
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

int HashOnce(bool sosi, const char* path, double deviation) {
    benchsupport::SilentObserver observer;
    tkl::busy::Section operation(100, 100);
    Kart kart;
    try {
        if (sosi) {
            std::ifstream in(path, std::ios::binary);
            Kart::LesSosi(kart, in, {{0, 0xffffffffu}}, TAVO_SOSI_REGISTER_DIR, deviation, false);
        } else {
            Kart::LesDxf(kart, fs::path(path), {{0, 0xffffffffu}}, deviation, false);
        }
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        return 0;
    }
    Hash all;
    std::size_t points = 0;
    for (std::size_t i = 0; i < kart.GiAntall(); ++i) {
        const Kart::Kurve& kurve = kart.GiKurve(i);
        Hash h;
        h.Add(dynamic_cast<const Kart::Hoeydekurve*>(&kurve) != nullptr);
        h.Add(kurve.GiTemakode());
        h.Add(kurve.GiOmraade());
        h.Add(kurve.HarHoeyder());
        h.Add(kurve.GiAntallPunkter());
        for (std::size_t k = 0; k < kurve.GiAntallPunkter(); ++k) h.Add(kurve.GiPunkt(k));
        points += kurve.GiAntallPunkter();
        all.Add(h.Value());
    }
    std::printf("%zu curves, %zu points, hash %016llx\n", kart.GiAntall(), points,
                static_cast<unsigned long long>(all.Value()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--import-dxf") == 0) return ImportOnce(false, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--import-sosi") == 0) return ImportOnce(true, argv[2]);
    if ((argc == 3 || argc == 4) && (std::strcmp(argv[1], "--hash-dxf") == 0 || std::strcmp(argv[1], "--hash-sosi") == 0))
        return HashOnce(argv[1][7] == 's', argv[2], argc == 4 ? std::atof(argv[3]) : 0.1);
    const int rc = benchsupport::MainWithWrite(argc, argv, WriteDxf, 0);
    std::error_code ec;
    for (bool sosi : {false, true}) fs::remove(fs::temp_directory_path() / NulPaddedMapName(sosi), ec);
    return rc;
}
