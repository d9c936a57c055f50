// Writing and reading a PSL object stream of 10^6 values to and from a file, plain and
// gzip-compressed, as the project document saves and opens its file. Speeds are in
// bytes of PSL text per second, whichever form is on disk.
//
//   psl_bench [benchmark flags]
//   psl_bench --write DIR      only writes DIR/psl-bench.psl and DIR/psl-bench.psl.gz
//                              (for bench/psl_compare.sh)
//
// The stream: a "TAVO" header, a count, then 200000 records of a compact "PKT3" point
// (three coordinates on one line), a station (double), a code (int) and every tenth
// record a short text: 10^6 numbers and 20000 texts.

#include "bench/BenchSupport.h"
#include "core/compress/ProjectFileInput.h"
#include "core/compress/TCompressor.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 200000;

void WriteStream(Persistent::TOStream& out) {
    std::uint64_t seed = 12345;
    auto random = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / static_cast<double>(1ULL << 53);
    };
    const Persistent::Header header{"TAVO", 14};
    out.BeginObject(header);
    out << static_cast<std::uint64_t>(kRecords);
    double station = 0;
    for (int i = 0; i < kRecords; ++i) {
        const Persistent::Header point{"PKT3", 1};
        out.BeginObject(point);
        out << 590000.0 + random() * 20000.0 << 6640000.0 + random() * 20000.0 << 100.0 + random() * 50.0;
        out.EndObject(point);
        station += 0.5 + random() * 20.0;
        out << station << static_cast<int>(random() * 9000);
        if (i % 10 == 0) out << std::string("Punkt ") + std::to_string(i) + "\tkode\xE6";
    }
    out.EndObject(header);
}

// Reads what WriteStream wrote; returns a checksum so nothing is optimised away.
double ReadStream(Persistent::TIStream& in) {
    const Persistent::Header header{"TAVO", 14};
    in.ReadHeader(header);
    const std::uint64_t count = in.ReadCount();
    double sum = 0;
    std::string text;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Persistent::Header point{"PKT3", 1};
        in.ReadHeader(point);
        double x = 0, y = 0, z = 0, station = 0;
        int code = 0;
        in >> x >> y >> z;
        in.EndObject(point);
        in >> station >> code;
        if (i % 10 == 0) in >> text;
        sum += x + y + z + station + code;
    }
    in.EndObject(header);
    return sum;
}

fs::path Folder() {
    const char* env = std::getenv("TAVO_PSL_BENCH_DIR");
    fs::path dir = env && *env ? fs::path(env) : fs::temp_directory_path() / ("tavo-psl-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

void WritePlain(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    {
        PSL::TOStream_PSL psl(out);
        WriteStream(psl);
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteGzip(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    {
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> psl(out);
        WriteStream(psl);
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

double ReadFile(const fs::path& file) {
    PSL::ProjectFileInput input(file);
    PSL::TIStream_PSL psl(input.Stream());
    return ReadStream(psl);
}

struct Files {
    fs::path dir = Folder();
    fs::path plain = dir / "psl-bench.psl";
    fs::path packed = dir / "psl-bench.psl.gz";
    std::uint64_t textBytes = 0;
    Files() {
        WritePlain(plain);
        WriteGzip(packed);
        textBytes = fs::file_size(plain);
    }
    ~Files() {
        if (!std::getenv("TAVO_PSL_BENCH_DIR")) {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    }
};

Files& SampleFiles() {
    static Files files;
    return files;
}

void BM_PslWritePlain(benchmark::State& state) {
    Files& files = SampleFiles();
    const fs::path file = files.dir / "write.psl";
    for (auto _ : state) WritePlain(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.textBytes));
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_PslWriteGzip(benchmark::State& state) {
    Files& files = SampleFiles();
    const fs::path file = files.dir / "write.psl.gz";
    for (auto _ : state) WriteGzip(file);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.textBytes));
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_PslReadPlain(benchmark::State& state) {
    Files& files = SampleFiles();
    for (auto _ : state) benchmark::DoNotOptimize(ReadFile(files.plain));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.textBytes));
}

// The whole open of a compressed file: unpacking into the temporary file, checking
// the trailer, and reading the text from there.
void BM_PslReadGzip(benchmark::State& state) {
    Files& files = SampleFiles();
    for (auto _ : state) benchmark::DoNotOptimize(ReadFile(files.packed));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.textBytes));
}

// Unpacking alone, to set beside zcat.
void BM_GzipUnpackOnly(benchmark::State& state) {
    Files& files = SampleFiles();
    for (auto _ : state) {
        std::ifstream in(files.packed, std::ios::binary);
        std::ofstream sink("/dev/null", std::ios::binary);
        PSL::UnpackGzip(in, sink);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.textBytes));
}

BENCHMARK(BM_PslWritePlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PslWriteGzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PslReadPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PslReadGzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GzipUnpackOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        const fs::path dir = argv[2];
        fs::create_directories(dir);
        WritePlain(dir / "psl-bench.psl");
        WriteGzip(dir / "psl-bench.psl.gz");
        std::cout << (dir / "psl-bench.psl").string() << ' ' << fs::file_size(dir / "psl-bench.psl") << '\n';
        return 0;
    }
    return benchsupport::RunBenchmarks(argc, argv);
}
