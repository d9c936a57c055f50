// Reading a big SOSI map of contour lines (KURVE with NØH coordinate lists), as the
// background map import does: element by element, each object's body read into a
// point set, with progress reported from the input section.
//
//   sosi_bench [benchmark flags]      generates a 50 MB file in the temp folder (or
//                                     uses $TAVO_SOSI_BENCH_FILE) and reads it
//   sosi_bench --write PATH [MB]      only writes the file
//   sosi_bench --read PATH            reads a file once as the benchmark does and prints
//                                     what it found and the time the reading took (for
//                                     map_import_compare.sh)

#include "bench/BenchSupport.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/sosi/GraphicElement.h"
#include "toolkit/sosi/IStream.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

void Append(std::string& out, long value) {
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

// Contour-like curves of 60 points in centimetre units around a UTM origin, a few
// objects written with OBJTYPE only (their code comes from the register).
void WriteFile(const fs::path& path, std::uint64_t megabytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ".HODE\n..TEGNSETT ISO8859-1\n..TRANSPAR\n...KOORDSYS 22\n...ORIGO-N\xD8 6600000 500000\n"
           "...ENHET 0.01\n..OMR\xC5" "DE\n...MIN-N\xD8 6600000 500000\n...MAX-N\xD8 6620000 520000\n"
           "..SOSI-VERSJON 4.0\n..SOSI-NIV\xC5 2\n";
    const std::uint64_t target = megabytes * 1000 * 1000;
    std::uint64_t written = 0;
    std::uint64_t seed = 12345;
    auto random = [&seed](long range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long>((seed >> 33) % static_cast<std::uint64_t>(range));
    };
    std::string chunk;
    for (long serial = 1; written < target; ++serial) {
        chunk.clear();
        chunk += ".KURVE ";
        Append(chunk, serial);
        chunk += ":\n..OBJTYPE H\xF8ydekurve\n";
        if (serial % 4 != 0) chunk += "..LTEMA 7001\n";
        chunk += "..N\xD8H\n";
        long north = random(2000000);
        long east = random(2000000);
        const long height = 10000 + random(50) * 500;
        for (int i = 0; i < 60; ++i) {
            north += random(400) - 200;
            east += random(400) - 200;
            Append(chunk, north);
            chunk += ' ';
            Append(chunk, east);
            chunk += ' ';
            Append(chunk, height);
            chunk += '\n';
        }
        out << chunk;
        written += chunk.size();
    }
    out << ".SLUTT\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

const fs::path& BenchFile() {
    static const fs::path path =
        benchsupport::GeneratedFile("TAVO_SOSI_BENCH_FILE", "tavo-sosi-bench-50mb.sos", 50, WriteFile);
    return path;
}

struct ReadResult {
    std::uint64_t points = 0;
    double sum = 0;
};

// Reads every object of the file as a point set.
ReadResult ReadOnce(const fs::path& file) {
    ReadResult result;
    tkl::busy::Section operation(100, 100);
    std::ifstream in(file, std::ios::binary);
    tkl::busy::InputSection progress(in);
    tkl::sosi::IStream sosi(in, TAVO_SOSI_REGISTER_DIR);
    tkl::sosi::Element element;
    for (element.Read(sosi); element.Name() != std::string_view("SLUTT"); element.Read(sosi)) {
        if (element.Level() != 1) continue;
        tkl::sosi::PointSet curve(element.Name(), 1);
        curve.ReadBody(sosi);
        result.points += curve.points.size();
        // Enough of every object to keep the reading from being optimised away; a sum
        // over every point would add a tenth to what is timed.
        if (!curve.points.empty()) result.sum += curve.points.front().x + curve.points.back().y;
        result.sum += curve.featureCode;
    }
    return result;
}

void BM_SosiRead(benchmark::State& state) {
    const fs::path& file = BenchFile();
    const auto size = static_cast<std::int64_t>(fs::file_size(file));
    benchsupport::SilentObserver observer;
    for (auto _ : state) {
        const ReadResult result = ReadOnce(file);
        benchmark::DoNotOptimize(result.sum);
        state.counters["points"] = static_cast<double>(result.points);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

}  // namespace

BENCHMARK(BM_SosiRead)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        benchsupport::SilentObserver observer;
        // The reading's own time, without the process's start and end, beside the
        // whole process's that map_import_compare.sh takes.
        const auto start = std::chrono::steady_clock::now();
        const ReadResult result = ReadOnce(argv[2]);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%llu points, read in %.3f s\n", static_cast<unsigned long long>(result.points), took.count());
        // Now, not at the exit: map_import_compare.sh times the run to this line as well.
        std::fflush(stdout);
        return 0;
    }
    return benchsupport::MainWithWrite(argc, argv, WriteFile, 50);
}
