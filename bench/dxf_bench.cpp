// Reading a big text DXF map of LWPOLYLINEs (contour lines), as the map import does.
//
//   dxf_bench [benchmark flags]      generates a 100 MB file in the temp folder (or uses
//                                    $TAVO_DXF_BENCH_FILE) and reads it
//   dxf_bench --write PATH [MB]      only writes the file (for bench/dxf_compare.sh)

#include "bench/BenchSupport.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/BusyParser.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

void Append(std::string& out, double value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    out.append(buffer, r.ptr);
}

// Contour-like polylines of 50 vertices in UTM-sized coordinates, on ten layers.
void WriteFile(const fs::path& path, std::uint64_t megabytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\nFFFFFFF\n"
           "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    const std::uint64_t target = megabytes * 1000 * 1000;
    std::uint64_t written = 0;
    std::uint64_t seed = 12345;
    auto random = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53);
    };
    std::string chunk;
    for (unsigned handle = 0x100; written < target; ++handle) {
        chunk.clear();
        char hex[16];
        const auto h = std::to_chars(hex, hex + sizeof hex, handle, 16);
        chunk += "  0\nLWPOLYLINE\n  5\n";
        chunk.append(hex, h.ptr);
        chunk += "\n100\nAcDbEntity\n  8\nKote_";
        chunk += static_cast<char>('0' + handle % 10);
        chunk += "\n100\nAcDbPolyline\n 90\n50\n 70\n0\n 38\n";
        Append(chunk, 100.0 + (handle % 50) * 5.0);
        chunk += '\n';
        double x = 590000.0 + random() * 20000.0;
        double y = 6640000.0 + random() * 20000.0;
        for (int i = 0; i < 50; ++i) {
            x += random() * 4.0 - 2.0;
            y += random() * 4.0 - 2.0;
            chunk += " 10\n";
            Append(chunk, x);
            chunk += "\n 20\n";
            Append(chunk, y);
            chunk += '\n';
        }
        out << chunk;
        written += chunk.size();
    }
    out << "  0\nENDSEC\n  0\nEOF\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

const fs::path& BenchFile() {
    static const fs::path path =
        benchsupport::GeneratedFile("TAVO_DXF_BENCH_FILE", "tavo-dxf-bench-100mb.dxf", 100, WriteFile);
    return path;
}

template <class Base>
class Counter : public Base {
public:
    std::uint64_t vertices = 0;
    double sum = 0;
    bool OnLwPolyline(const tkl::dxf::LwPolylineEntity& p) override {
        vertices += p.vertices.size();
        for (const auto& v : p.vertices) sum += v.x;
        return true;
    }
};

template <class Base>
void ReadFile(benchmark::State& state) {
    const fs::path& file = BenchFile();
    const auto size = static_cast<std::int64_t>(fs::file_size(file));
    benchsupport::SilentObserver observer;
    for (auto _ : state) {
        tkl::busy::Section operation(100, 100);
        Counter<Base> counter;
        counter.Parse(file);
        benchmark::DoNotOptimize(counter.sum);
        state.counters["vertices"] = static_cast<double>(counter.vertices);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The map reader's way: with progress checks.
void BM_DxfTextWithProgress(benchmark::State& state) { ReadFile<tkl::dxf::BusyParser>(state); }
// Without: the difference is the cost of the progress checks.
void BM_DxfTextPlainParser(benchmark::State& state) { ReadFile<tkl::dxf::Parser>(state); }

}  // namespace

BENCHMARK(BM_DxfTextWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxfTextPlainParser)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return benchsupport::MainWithWrite(argc, argv, WriteFile, 100); }
