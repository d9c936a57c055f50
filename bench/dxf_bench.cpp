// Reading big DXF maps, as the map import does. Two generated drawings of about 100 MB
// each, both written the way AutoCAD 2000 writes them (handles, owners, subclass markers):
//   contour   contour lines: LWPOLYLINEs, and one line in six a 3-D POLYLINE with its
//             VERTEX and SEQEND entities (about half of the bytes);
//   mixed     LINEs, ARCs and short LWPOLYLINEs (with bulges and widths) on twenty
//             layers, and a few TEXTs that the reader skips.
// The contour map is also read in the binary encoding.
//
//   dxf_bench [benchmark flags]           generates the files in the temp folder (or
//                                         uses $TAVO_DXF_BENCH_FILE, $TAVO_DXF_BENCH_MIXED_FILE,
//                                         $TAVO_DXF_BENCH_BINARY_FILE) and reads them
//   dxf_bench --write PATH [MB]           writes the contour map only
//   dxf_bench --write-mixed PATH [MB]     writes the mixed drawing only
//   dxf_bench --write-binary PATH [MB]    writes the contour map in binary only
//   dxf_bench --read PATH                 reads a file once with the map reader's parser
//                                         and prints what it found (for dxf_compare.sh)
//
// The files are the same bytes on every machine: the numbers come from a fixed
// pseudo-random sequence.

#include "bench/BenchSupport.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/BusyParser.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// --- writing ---

// Writes groups in the text or the binary encoding.
class GroupWriter {
public:
    explicit GroupWriter(bool binary) : binary_(binary) {
        if (binary_) out.assign(tkl::dxf::kBinarySentinel, tkl::dxf::kBinarySentinelSize);
    }

    void Text(int code, std::string_view value) {
        Code(code);
        out += value;
        out += binary_ ? '\0' : '\n';
    }
    void Hex(int code, unsigned value) {
        char buffer[16];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
        for (char* c = buffer; c != r.ptr; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        Text(code, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
    }
    // Integers as AutoCAD writes them in text: right-aligned in six places.
    void Int(int code, int value, int bytes) {
        Code(code);
        if (binary_) {
            for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
            return;
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%6d\n", value);
        out += buffer;
    }
    // Numbers with `decimals` places, trailing zeros dropped (at least one place kept).
    void Real(int code, double value, int decimals) {
        Code(code);
        if (binary_) {
            char raw[8];
            std::memcpy(raw, &value, 8);  // the benchmark machines are little-endian like the format
            out.append(raw, 8);
            return;
        }
        char buffer[40];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        char* end = r.ptr;
        while (end[-1] == '0' && end[-2] != '.') --end;
        out.append(buffer, end);
        out += '\n';
    }

    std::string out;

private:
    void Code(int code) {
        if (binary_) {
            out += static_cast<char>(code & 0xFF);
            out += static_cast<char>((code >> 8) & 0xFF);
            return;
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%3d\n", code);
        out += buffer;
    }

    bool binary_;
};

class Random {
public:
    double Next() {
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed_ >> 11) / static_cast<double>(1ULL << 53);
    }
    int Below(int n) { return static_cast<int>(Next() * n); }

private:
    std::uint64_t seed_ = 12345;
};

// The drawing around the entities: header, then ENTITIES up to the target size.
template <class Entity>
void WriteDrawing(const fs::path& path, std::uint64_t megabytes, bool binary, Entity&& entity) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    GroupWriter w(binary);
    w.Text(0, "SECTION");
    w.Text(2, "HEADER");
    w.Text(9, "$ACADVER");
    w.Text(1, "AC1015");
    w.Text(9, "$HANDSEED");
    w.Text(5, "FFFFFFF");
    w.Text(0, "ENDSEC");
    w.Text(0, "SECTION");
    w.Text(2, "ENTITIES");
    const std::uint64_t target = megabytes * 1000 * 1000;
    std::uint64_t written = 0;
    Random random;
    for (unsigned handle = 0x100; written < target;) {
        entity(w, random, handle);
        file << w.out;
        written += w.out.size();
        w.out.clear();
    }
    w.Text(0, "ENDSEC");
    w.Text(0, "EOF");
    file << w.out;
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

void EntityHead(GroupWriter& w, const char* type, unsigned& handle, const std::string& layer, const char* subclass) {
    w.Text(0, type);
    w.Hex(5, handle++);
    w.Text(330, "1F");
    w.Text(100, "AcDbEntity");
    w.Text(8, layer);
    if (subclass != nullptr) w.Text(100, subclass);
}

// Contour lines of 20 to 200 vertices in UTM-sized coordinates (millimetres), on ten
// layers; one in six a 3-D POLYLINE (about half of the bytes).
void WriteContourMap(GroupWriter& w, Random& random, unsigned& handle) {
    const double height = 100.0 + random.Below(50) * 1.0;
    const std::string layer = "Kote_" + std::to_string(static_cast<int>(height) % 10);
    const int count = 20 + random.Below(181);
    double x = 590000.0 + random.Next() * 20000.0;
    double y = 6640000.0 + random.Next() * 20000.0;
    const bool threeD = random.Below(6) == 0;
    if (!threeD) {
        EntityHead(w, "LWPOLYLINE", handle, layer, "AcDbPolyline");
        w.Int(90, count, 4);
        w.Int(70, 0, 2);
        w.Real(38, height, 3);
        for (int i = 0; i < count; ++i) {
            x += random.Next() * 4.0 - 2.0;
            y += random.Next() * 4.0 - 2.0;
            w.Real(10, x, 3);
            w.Real(20, y, 3);
        }
        return;
    }
    const unsigned owner = handle;
    EntityHead(w, "POLYLINE", handle, layer, "AcDb3dPolyline");
    w.Int(66, 1, 2);
    w.Real(10, 0.0, 1);
    w.Real(20, 0.0, 1);
    w.Real(30, 0.0, 1);
    w.Int(70, 8, 2);
    for (int i = 0; i < count; ++i) {
        x += random.Next() * 4.0 - 2.0;
        y += random.Next() * 4.0 - 2.0;
        w.Text(0, "VERTEX");
        w.Hex(5, handle++);
        w.Hex(330, owner);
        w.Text(100, "AcDbEntity");
        w.Text(8, layer);
        w.Text(100, "AcDbVertex");
        w.Text(100, "AcDb3dPolylineVertex");
        w.Real(10, x, 3);
        w.Real(20, y, 3);
        w.Real(30, height + random.Next() * 0.01, 3);
        w.Int(70, 32, 2);
    }
    w.Text(0, "SEQEND");
    w.Hex(5, handle++);
    w.Hex(330, owner);
    w.Text(100, "AcDbEntity");
    w.Text(8, layer);
}

const char* const kMixedLayers[] = {
    "Veg_senterlinje", "Veg_kant", "Kantstein_topp_og_bunn", "Fortau", "Gangvei", "Sykkelvei",
    "VA_vannledning", "VA_spillvann", "VA_overvann_hovedledning", "Kum", "Bygning", "Gjerde",
    "Eiendomsgrense", "Terrenglinje", "Skraaningstopp", "Skraaningsfot", "Groeft", "Mur", "Rekkverk", "0",
};

// LINEs, ARCs and LWPOLYLINEs in about equal numbers, one TEXT in twenty entities.
void WriteMixed(GroupWriter& w, Random& random, unsigned& handle) {
    const std::string layer = kMixedLayers[random.Below(20)];
    const double x = 590000.0 + random.Next() * 20000.0;
    const double y = 6640000.0 + random.Next() * 20000.0;
    const int kind = random.Below(20);
    if (kind == 0) {
        EntityHead(w, "TEXT", handle, layer, "AcDbText");
        w.Real(10, x, 3);
        w.Real(20, y, 3);
        w.Real(30, 0.0, 1);
        w.Real(40, 2.5, 1);
        w.Text(1, "P" + std::to_string(handle));
        w.Real(50, random.Next() * 360.0, 12);
        w.Text(100, "AcDbText");
    } else if (kind < 7) {
        EntityHead(w, "LINE", handle, layer, "AcDbLine");
        w.Real(10, x, 3);
        w.Real(20, y, 3);
        w.Real(30, 0.0, 1);
        w.Real(11, x + random.Next() * 50.0 - 25.0, 3);
        w.Real(21, y + random.Next() * 50.0 - 25.0, 3);
        w.Real(31, 0.0, 1);
    } else if (kind < 14) {
        EntityHead(w, "ARC", handle, layer, "AcDbCircle");
        w.Real(10, x, 4);
        w.Real(20, y, 4);
        w.Real(30, 0.0, 1);
        w.Real(40, 5.0 + random.Next() * 500.0, 6);
        if (kind == 13) {  // now and then a mirrored arc
            w.Real(210, 0.0, 1);
            w.Real(220, 0.0, 1);
            w.Real(230, -1.0, 1);
        }
        w.Text(100, "AcDbArc");
        w.Real(50, random.Next() * 360.0, 12);
        w.Real(51, random.Next() * 360.0, 12);
    } else {
        const int count = 2 + random.Below(9);
        EntityHead(w, "LWPOLYLINE", handle, layer, "AcDbPolyline");
        w.Int(90, count, 4);
        w.Int(70, kind == 19 ? 1 : 0, 2);
        if (kind == 18) w.Real(43, 0.25, 2);
        double px = x, py = y;
        for (int i = 0; i < count; ++i) {
            px += random.Next() * 20.0 - 10.0;
            py += random.Next() * 20.0 - 10.0;
            w.Real(10, px, 3);
            w.Real(20, py, 3);
            if (i % 3 == 1) w.Real(42, random.Next() - 0.5, 9);
        }
    }
}

void WriteContourText(const fs::path& path, std::uint64_t megabytes) {
    WriteDrawing(path, megabytes, false, WriteContourMap);
}
void WriteContourBinary(const fs::path& path, std::uint64_t megabytes) {
    WriteDrawing(path, megabytes, true, WriteContourMap);
}
void WriteMixedText(const fs::path& path, std::uint64_t megabytes) { WriteDrawing(path, megabytes, false, WriteMixed); }

// --- reading ---

// Takes what the map reader takes: every vertex and every line and arc.
template <class Base>
class Counter : public Base {
public:
    std::uint64_t entities = 0;
    std::uint64_t vertices = 0;
    double sum = 0;
    bool OnLine(const tkl::dxf::LineEntity& l) override {
        ++entities;
        sum += l.startX + l.endY;
        return true;
    }
    bool OnArc(const tkl::dxf::ArcEntity& a) override {
        ++entities;
        sum += a.centerX + a.radius + a.startAngle;
        return true;
    }
    bool OnLwPolyline(const tkl::dxf::LwPolylineEntity& p) override {
        ++entities;
        vertices += p.vertices.size();
        for (const auto& v : p.vertices) sum += v.x + v.bulge;
        return true;
    }
    bool OnPolyline(const tkl::dxf::PolylineEntity& p) override {
        ++entities;
        vertices += p.vertices.size();
        for (const auto& v : p.vertices) sum += v.x + v.z;
        return true;
    }
};

const fs::path& ContourFile() {
    static const fs::path path =
        benchsupport::GeneratedFile("TAVO_DXF_BENCH_FILE", "tavo-dxf-bench-contour.dxf", 100, WriteContourText);
    return path;
}
const fs::path& MixedFile() {
    static const fs::path path =
        benchsupport::GeneratedFile("TAVO_DXF_BENCH_MIXED_FILE", "tavo-dxf-bench-mixed.dxf", 100, WriteMixedText);
    return path;
}
const fs::path& BinaryFile() {
    static const fs::path path = benchsupport::GeneratedFile("TAVO_DXF_BENCH_BINARY_FILE",
                                                             "tavo-dxf-bench-contour-binary.dxf", 100, WriteContourBinary);
    return path;
}

template <class Base>
void ReadFile(benchmark::State& state, const fs::path& file) {
    const auto size = static_cast<std::int64_t>(fs::file_size(file));
    benchsupport::SilentObserver observer;
    for (auto _ : state) {
        tkl::busy::Section operation(100, 100);
        Counter<Base> counter;
        counter.Parse(file);
        benchmark::DoNotOptimize(counter.sum);
        state.counters["entities"] = static_cast<double>(counter.entities);
        state.counters["vertices"] = static_cast<double>(counter.vertices);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The map reader's way: with progress checks.
void BM_DxfContourWithProgress(benchmark::State& state) { ReadFile<tkl::dxf::BusyParser>(state, ContourFile()); }
// Without: the difference is the cost of the progress checks.
void BM_DxfContourPlainParser(benchmark::State& state) { ReadFile<tkl::dxf::Parser>(state, ContourFile()); }
void BM_DxfMixedWithProgress(benchmark::State& state) { ReadFile<tkl::dxf::BusyParser>(state, MixedFile()); }
void BM_DxfContourBinaryWithProgress(benchmark::State& state) { ReadFile<tkl::dxf::BusyParser>(state, BinaryFile()); }

int ReadOnce(const char* path) {
    benchsupport::SilentObserver observer;
    tkl::busy::Section operation(100, 100);
    Counter<tkl::dxf::BusyParser> counter;
    counter.Parse(fs::path(path));
    std::printf("%llu entities, %llu vertices\n", static_cast<unsigned long long>(counter.entities),
                static_cast<unsigned long long>(counter.vertices));
    // Now, not at the exit: map_import_compare.sh times the run to this line as well.
    std::fflush(stdout);
    return 0;
}

}  // namespace

BENCHMARK(BM_DxfContourWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxfContourPlainParser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxfMixedWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxfContourBinaryWithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (argc >= 3) {
        const auto megabytes = [&] { return argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : 100; };
        if (std::strcmp(argv[1], "--write-mixed") == 0) {
            WriteMixedText(argv[2], megabytes());
            return 0;
        }
        if (std::strcmp(argv[1], "--write-binary") == 0) {
            WriteContourBinary(argv[2], megabytes());
            return 0;
        }
        if (std::strcmp(argv[1], "--read") == 0) return ReadOnce(argv[2]);
    }
    return benchsupport::MainWithWrite(argc, argv, WriteContourText, 100);
}
