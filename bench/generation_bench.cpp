// The generation of cross-sections from the map benchmark's million-vertex map along
// its 10 km alignment: a cross-section every 10 m (1001 of them) into an empty station
// table, terrain taken 30 m to each side; once plain, once also with the stations
// where map lines cross the centre line and the interpolated centre height (which
// adds the longitudinal line along the whole alignment and some 1000 more
// cross-sections). The map's spatial index is built in the first run and kept.

#include "bench/BenchSupport.h"
#include "bench/MapBenchScene.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/generation/TverrprofilGenerering.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KartLagskille.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace mapbench;

namespace {

// Registered cross-sections without a construction profile.
class Skaper : public ElementSkaperT<Tverrprofil> {
public:
    std::unique_ptr<Tverrprofil> Les(Persistent::TIStream&) override { return nullptr; }
    std::unique_ptr<Tverrprofil> Kopier(const Tverrprofil& t) override { return Lag(t.GiProfilnummer()); }
    std::unique_ptr<Tverrprofil> Ny() override { return Lag(0.0); }
    bool Tilordne(Tverrprofil& holdt, const Tverrprofil& gitt) override {
        holdt.SettProfilnummer(gitt.GiProfilnummer());
        return true;
    }
    void Skriv(Persistent::TOStream&, const Tverrprofil&) override {}

private:
    static std::unique_ptr<Tverrprofil> Lag(double s) {
        return std::make_unique<EnkeltTverrprofil>(nullptr, s, nullptr, nullptr, nullptr);
    }
};

struct Scene {
    std::unique_ptr<Kart> kart = BigMap();
    std::unique_ptr<Horisontalkurvatur> kurvatur = LongAlignment();
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_GenererTverrprofiler(benchmark::State& state) {
    benchsupport::SilentObserver observer;
    Scene& scene = TheScene();
    const unsigned flagg = state.range(0) != 0 ? CrossSectionGeneration::kFixedDistance |
                                                      CrossSectionGeneration::kCentreLineCrossings |
                                                      CrossSectionGeneration::kInterpolateCentreHeight
                                                : CrossSectionGeneration::kFixedDistance;
    Skaper skaper;
    unsigned antall = 0;
    std::size_t punkter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto tabell = std::make_unique<Profilinndeling>(nullptr, &skaper);
        state.ResumeTiming();
        GenererTverrprofiler(*scene.kart, *scene.kurvatur, *tabell, skaper, {{0, 0xffffffffu}}, {}, {}, 30, 30, flagg,
                             10);
        antall = tabell->GiAntall();
        punkter = 0;
        for (unsigned i = 0; i < antall; ++i) {
            const auto& t = static_cast<const EnkeltTverrprofil&>(tabell->Element(i));
            if (const auto* b = dynamic_cast<const KartLagskille*>(t.GiLagskille(kTerreng)))
                punkter += b->GiTabell()->GiAntall();
        }
        state.PauseTiming();
        tabell.reset();
        MeldingskanalImp::Instans().ResetForTests();
        state.ResumeTiming();
    }
    state.counters["cross_sections"] = antall;
    state.counters["points"] = static_cast<double>(punkter);
}
BENCHMARK(BM_GenererTverrprofiler)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("crossings_and_centre_height")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks(argc, argv); }
