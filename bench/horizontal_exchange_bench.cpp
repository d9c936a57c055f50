// Centre-line imports and exports of n elements (a zigzag of straights, every other
// joint an arc): reading a 10-tabell and a DXF drawing into an alignment, and writing
// both. A wrong layer choice can bring a whole map in as a centre line, so the import
// must stay near linear in the number of elements.

#include "alignment/horizontal/exchange/Utveksling.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void StartUp() {
    static const bool done = [] {
        Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses});
        return true;
    }();
    (void)done;
}

void Fill(Horisontalkurvatur& h, int n) {
    double s = 0;
    for (int i = 0; i < n; ++i) {
        const hkurv::Point a(i * 10.0, (i % 2) * 5.0);
        const hkurv::Point b((i + 1) * 10.0, ((i + 1) % 2) * 5.0);
        const double l = std::hypot(10.0, 5.0);
        if (i % 2)
            h.LeggTil(std::make_unique<hkurv::Sirkelbue>(a, b, s, s + l * 1.01, -200.0));
        else
            h.LeggTil(std::make_unique<hkurv::Rettlinje>(a, b, s, s + l));
        s += l * 1.01;
    }
}

void BM_Import10Tabell(benchmark::State& state) {
    StartUp();
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    std::ostringstream text;
    hkurv::Eksporter10Tabell(source, text);
    for (auto _ : state) {
        std::istringstream in(text.str());
        Horisontalkurvatur h;
        hkurv::Importer10Tabell(h, in);
        benchmark::DoNotOptimize(h.GiAntall());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Import10Tabell)->RangeMultiplier(8)->Range(512, 262144)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Les10Tabell(benchmark::State& state) {
    StartUp();
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    std::ostringstream text;
    hkurv::Eksporter10Tabell(source, text);
    for (auto _ : state) {
        std::istringstream in(text.str());
        benchmark::DoNotOptimize(hkurv::Les10Tabell(in).size());
    }
}
BENCHMARK(BM_Les10Tabell)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_ImportDXF(benchmark::State& state) {
    StartUp();
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tavo-bench-centre-line.dxf";
    {
        std::ofstream out(file, std::ios::binary);
        hkurv::EksporterDXF(source, out, "CL");
    }
    for (auto _ : state) {
        Horisontalkurvatur h;
        hkurv::ImporterDXF(h, file, "CL");
        benchmark::DoNotOptimize(h.GiAntall());
    }
    std::filesystem::remove(file);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ImportDXF)->RangeMultiplier(8)->Range(512, 262144)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ExportAll(benchmark::State& state) {
    StartUp();
    Horisontalkurvatur source;
    Fill(source, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream out;
        hkurv::Eksporter10Tabell(source, out);
        hkurv::EksporterDXF(source, out, "CL");
        hkurv::EksporterSOSI(source, out, "4.0", "Vegkant");
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_ExportAll)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
