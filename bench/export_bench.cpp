// The construction exports of a 10 km road of straights and arcs with 1,000
// cross-sections: the DXF with every option on (lines, surfaces, slope ticks and
// labels every 50 m), the KOF file and the LandXML document, each written into a
// stream that only counts its bytes once the project is computed. The DXF also of a
// 100 km road with 10,000 cross-sections, as far apart: its time should grow tenfold,
// not a hundredfold. Beside them, the DXF of the 10,000 written to a file as
// File/Export/Konstruksjon writes it (CR LF line ends, a temporary file flushed to the
// disk and renamed over the target): the bytes as they are made cost little beside
// what makes them.

#include "bench/BenchSupport.h"
#include "cross_section/model/road_profile/ConstructionCalculation.h"
#include "project/export/EksportFil.h"
#include "project/export/KonstruksjonEksport.h"
#include "tests/support/ProjectFixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdlib.h>

namespace {

using tavo::test::Flat;
using tavo::test::Punkt;

struct Veg {
    tavo::test::ProjectFixture p;
    std::unique_ptr<ConstructionCalculation> k;
    konstruksjon::Grunnlag G() { return {k.get(), &p, &p.horisontal, &p.normalprofil}; }
};

std::unique_ptr<Veg> LagVeg(int antall) {
    auto v = std::make_unique<Veg>();
    auto& p = v->p;
    // A cross-section about every 10 m, the road in 20 elements.
    const double element = antall / 2.0;
    for (int i = 0; i < 20; ++i) {
        const double fra = i * element, til = fra + element;
        if (i % 2 == 0)
            p.horisontal.LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), fra, til));
        else
            p.horisontal.LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 0), hkurv::Point(0, 0), fra, til,
                                                                    (i % 4 == 1) ? 800.0 : -800.0));
    }
    p.horisontal.BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    std::vector<Punkt> vpi;
    for (int i = 0; i <= 20; ++i) vpi.emplace_back(i * element, 100.0 + (i % 2 == 0 ? 0.0 : 4.0));
    p.SettVertikal(vpi);
    p.Sett(16, 3.5);
    p.Sett(0, 1.5);
    p.Sett(47, 2.5);
    for (int i = 0; i < antall; ++i) p.LeggTilProfil(20 * element * i / (antall - 1), Flat(101));
    v->k = std::make_unique<ConstructionCalculation>(p, p.horisontal, p.normalprofil);
    if (!v->k->ErBeregnet()) throw std::runtime_error("the road does not calculate");
    return v;
}

Veg& Felles() {
    static std::unique_ptr<Veg> v = LagVeg(1000);
    return *v;
}

Veg& Lang() {
    static std::unique_ptr<Veg> v = LagVeg(10000);
    return *v;
}

void BM_KonstruksjonDXF(benchmark::State& state) {
    Veg& v = state.range(0) == 10000 ? Lang() : Felles();
    const auto lag = Lagdefinisjoner::Standarder();
    std::size_t bytes = 0;
    for (auto _ : state) {
        benchsupport::CountingBuffer buffer;
        std::ostream o(&buffer);
        konstruksjon::SkrivDXF(o, v.G(), lag, konstruksjon::DXFValg{});
        bytes = buffer.count;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KonstruksjonDXF)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_KonstruksjonDXFTilFil(benchmark::State& state) {
    Veg& v = Lang();
    const auto lag = Lagdefinisjoner::Standarder();
    std::string mal = (std::filesystem::temp_directory_path() / "tavo-export-bench-XXXXXX").string();
    if (!mkdtemp(mal.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path fil = std::filesystem::path(mal) / "konstruksjon.dxf";
    for (auto _ : state)
        eksport::SkrivFil(fil, [&](std::ostream& o) { konstruksjon::SkrivDXF(o, v.G(), lag, konstruksjon::DXFValg{}); });
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(fil));
    std::filesystem::remove_all(mal);
}
BENCHMARK(BM_KonstruksjonDXFTilFil)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KonstruksjonKOF(benchmark::State& state) {
    Veg& v = Felles();
    const auto lag = Lagdefinisjoner::Standarder();
    for (auto _ : state) {
        benchsupport::CountingBuffer buffer;
        std::ostream o(&buffer);
        konstruksjon::SkrivKOF(o, v.G(), lag, 2);
        benchmark::DoNotOptimize(buffer.count);
    }
}
BENCHMARK(BM_KonstruksjonKOF)->Unit(benchmark::kMillisecond);

void BM_KonstruksjonLandXML(benchmark::State& state) {
    Veg& v = Felles();
    for (auto _ : state) {
        benchsupport::CountingBuffer buffer;
        std::ostream o(&buffer);
        konstruksjon::SkrivLandXML(o, v.G(), konstruksjon::LandXMLInfo{});
        benchmark::DoNotOptimize(buffer.count);
    }
}
BENCHMARK(BM_KonstruksjonLandXML)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
