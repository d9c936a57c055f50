// The project calculation of a 10 km road of straights and arcs with median, median
// kerb, sidewalk with kerb, ditch, rock and mass replacement: after a typical-section
// change over the whole road every road profile is recomputed, the quantities summed
// and the 47 construction curves built. Run at 100, 1,000 and 10,000 cross-sections
// with terrain lines of 50 and 300 points; the time per cross-section (the
// "per_section" counter) stays flat when no height lookup walks a line from its start.

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/road_profile/ConstructionCalculation.h"
#include "tests/support/ProjectFixture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

namespace {

using tavo::test::Punkt;

// Random ground across [-60, 60] around a height.
std::vector<Punkt> Grunn(std::mt19937& rng, int n, double midt, double spenn) {
    std::uniform_real_distribution<double> u(-spenn, spenn);
    std::vector<Punkt> t;
    for (int i = 0; i < n; ++i) t.emplace_back(-60 + 120.0 * i / (n - 1), midt + u(rng));
    return t;
}

std::unique_ptr<tavo::test::ProjectFixture> Veg(int antall, int terrengpunkter) {
    auto p = std::make_unique<tavo::test::ProjectFixture>();
    const double lengde = 10000.0;
    for (int i = 0; i < 20; ++i) {
        const double fra = i * 500.0, til = fra + 500.0;
        if (i % 2 == 0)
            p->horisontal.LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), fra, til));
        else
            p->horisontal.LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 0), hkurv::Point(0, 0), fra, til,
                                                                     (i % 4 == 1) ? 800.0 : -800.0));
    }
    p->horisontal.BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    std::vector<Punkt> vpi;
    for (int i = 0; i <= 20; ++i) vpi.emplace_back(i * 500.0, 100.0 + (i % 2 == 0 ? 0.0 : 4.0));
    p->SettVertikal(vpi);
    p->Sett(0, 1.5);   // median with a kerb
    p->Sett(7, 0.1);
    p->Sett(47, 2.5);  // sidewalk with a kerb
    p->Sett(30, 0.13);
    p->Sett(25, 0.5);
    p->Sett(69, 1.0);  // the fill reaches the bottom of mass replacement
    p->Sett(73, 1.0);  // deep blasting
    std::mt19937 rng(1);
    for (int i = 0; i < antall; ++i) {
        const double s = lengde * i / (antall - 1);
        const double z = 100.0 + 4.0 * (std::fmod(s, 1000.0) < 500 ? std::fmod(s, 500.0) : 500 - std::fmod(s, 500.0)) / 500;
        auto& g = p->LeggTilProfil(s, Grunn(rng, terrengpunkter, z, 3.0));
        g.SettFlate(FlateFjell, Grunn(rng, terrengpunkter, z - 2.5, 1.0));
        g.SettFlate(FlateMasseutskiftning, Grunn(rng, terrengpunkter / 5 + 2, z - 4.5, 0.5));
    }
    // The layers of every cross-section, whose areas give the earthworks.
    p->LagLag();
    return p;
}

class Avsender : public Komponent {
public:
    Avsender() : Komponent(true, true) {}
};

void BM_ProjectCalculation(benchmark::State& state) {
    const int antall = static_cast<int>(state.range(0));
    const int punkter = static_cast<int>(state.range(1));
    auto p = Veg(antall, punkter);
    ConstructionCalculation k(*p, p->horisontal, p->normalprofil);
    Avsender avsender;
    int beregnet = 0;
    for (auto _ : state) {
        // A typical-section change over the whole road.
        NormalprofilEndring m(-kOpenRangeEnd, kOpenRangeEnd);
        avsender.Send(m);
        k.Ugyldiggjoer();
        benchmark::DoNotOptimize(k.Beregn());
        beregnet = 0;
        for (unsigned i = 0; i < p->GiAntall(); ++i) beregnet += p->Profil(i).IsCalculated() ? 1 : 0;
    }
    state.counters["calculated"] = beregnet;
    state.counters["construction"] = k.ErKonstruksjonFerdig() ? 1 : 0;
    state.counters["per_section"] =
        benchmark::Counter(antall, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProjectCalculation)
    ->Args({100, 50})
    ->Args({1000, 50})
    ->Args({1000, 300})
    ->Args({10000, 50})
    ->Unit(benchmark::kMillisecond);

// The road built and computed once, then taken down: the time of the taking down
// alone, and the going-away messages offered on the way ("offers"). Both grow with
// the number of cross-sections, not with its square.
void BM_RoadTeardown(benchmark::State& state) {
    const int antall = static_cast<int>(state.range(0));
    std::uint64_t tilbud = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = Veg(antall, 50);
        {
            ConstructionCalculation k(*p, p->horisontal, p->normalprofil);
            benchmark::DoNotOptimize(k.Beregn());
        }
        const std::uint64_t foer = MeldingskanalImp::Instans().AntallBortfallTilbud();
        state.ResumeTiming();
        p.reset();
        state.PauseTiming();
        tilbud = MeldingskanalImp::Instans().AntallBortfallTilbud() - foer;
        state.ResumeTiming();
    }
    state.counters["offers"] = static_cast<double>(tilbud);
    state.counters["per_section"] =
        benchmark::Counter(antall, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoadTeardown)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
