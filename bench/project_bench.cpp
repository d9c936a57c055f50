// Opening and saving a large project, plain and gzip: 1,000 cross-sections with their
// measured terrain, 1,000 VPIs, 1,000 culverts and a pipe of 1,000 points on a 100 km
// alignment.
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "bench/BenchSupport.h"
#include "core/registration/CoreRegistration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/culverts/Stikkrenne.h"
#include "pipes/registration/PipesRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

struct Oppsett {
    Oppsett() {
        Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses,
                             RegisterHorizontalClasses, RegisterVerticalClasses, RegisterTypicalSectionClasses,
                             RegisterPipesClasses, RegisterGroundClasses, RegisterCrossSectionClasses,
                             RegisterProjectClasses});
    }
};

struct Innstillinger : ParsellInnstillinger {
    bool komprimering = true;
    bool Sikkerhetskopi() const override { return false; }
    bool Komprimering() const override { return komprimering; }
};

void Fyll(Parsell& p, unsigned n = 1000) {
    using tkl::linear_algebra::Point;
    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    for (unsigned i = 0; i < n; ++i) {
        auto vp = std::make_unique<Vinkelpunkt>(Point(i * 100.0, 100.0 + (i % 2) * 3.0), i % 10 == 0 ? 0.0 : 500.0);
        unsigned at = i;
        if (!v.Tilfoey(vp, at)) throw std::runtime_error("VPI");
    }
    Ledning& ledning = p.GiLedninger()->Element(1);
    for (unsigned i = 0; i < n; ++i) {
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(i * 100.0 + 5.0);
        k->SettRoerhoeydePaafoelgende(95.0 + (i % 7) * 0.1);
        unsigned at = i;
        if (!ledning.Tilfoey(k, at)) throw std::runtime_error("pipe point");
    }
    for (unsigned i = 0; i < n; ++i) {
        auto s = std::make_unique<Stikkrenne>(i * 100.0 + 50.0, 99.0, 12.0, 600, 0.01);
        unsigned at = i;
        if (!p.GiStikkrenner()->Tilfoey(s, at)) throw std::runtime_error("culvert");
    }
    std::istringstream prvInn(benchsupport::TerrainPrv(n, 100.0));
    p.ImporterLagskiller(prvInn, 0);
    p.GiHorisontalkurvatur()->LeggTil(
        std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, n * 100.0), 0.0, n * 100.0));
}

// The sample project saved once in both forms.
struct Filer {
    fs::path plain = fs::temp_directory_path() / "tavo-project-bench.psl";
    fs::path gzip = fs::temp_directory_path() / "tavo-project-bench-gzip.psl";
    Filer() {
        static Oppsett oppsett;
        for (bool komprimert : {false, true}) {
            Parsell p;
            if (!p.Open()) throw std::runtime_error("new project");
            Fyll(p);
            Innstillinger inn;
            inn.komprimering = komprimert;
            p.SettInnstillinger(&inn);
            p.SetDocPath(komprimert ? gzip : plain);
            if (!p.Commit(true)) throw std::runtime_error(p.GiFeilmelding());
        }
    }
};

Filer& Eksempel() {
    static Filer filer;
    return filer;
}

// Opening alone: closing the project is left out of the time (every component that
// goes tells all the others, which grows with the square of their number).
void Aapne(benchmark::State& state, const fs::path& fil) {
    for (auto _ : state) {
        auto p = std::make_unique<Parsell>();
        if (!p->Open(fil)) state.SkipWithError(p->GiFeilmelding().c_str());
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(fil)));
}

void Lagre(benchmark::State& state, bool komprimert) {
    Parsell p;
    if (!p.Open(Eksempel().plain)) state.SkipWithError(p.GiFeilmelding().c_str());
    Innstillinger inn;
    inn.komprimering = komprimert;
    p.SettInnstillinger(&inn);
    p.SetDocPath(fs::temp_directory_path() / "tavo-project-bench-save.psl");
    for (auto _ : state) {
        if (!p.Commit(true)) state.SkipWithError(p.GiFeilmelding().c_str());
    }
}

void BM_ProjectOpenPlain(benchmark::State& state) { Aapne(state, Eksempel().plain); }
void BM_ProjectOpenGzip(benchmark::State& state) { Aapne(state, Eksempel().gzip); }
void BM_ProjectSavePlain(benchmark::State& state) { Lagre(state, false); }
void BM_ProjectSaveGzip(benchmark::State& state) { Lagre(state, true); }
// Opening and closing together.
void BM_ProjectOpenAndClose(benchmark::State& state) {
    for (auto _ : state) {
        Parsell p;
        if (!p.Open(Eksempel().plain)) state.SkipWithError(p.GiFeilmelding().c_str());
    }
}

// The same project at 100, 1,000 and 10,000 cross-sections (as many VPIs, culverts and
// pipe points, the alignment as long), saved plain once per size.
const fs::path& Storrelse(unsigned n) {
    static std::map<unsigned, fs::path> filer;
    auto [it, ny] = filer.try_emplace(n, fs::temp_directory_path() / ("tavo-project-bench-" + std::to_string(n) + ".psl"));
    if (ny) {
        static Oppsett oppsett;
        Parsell p;
        if (!p.Open()) throw std::runtime_error("new project");
        Fyll(p, n);
        Innstillinger inn;
        inn.komprimering = false;
        p.SettInnstillinger(&inn);
        p.SetDocPath(it->second);
        if (!p.Commit(true)) throw std::runtime_error(p.GiFeilmelding());
    }
    return it->second;
}

std::unique_ptr<Parsell> AapneStorrelse(benchmark::State& state) {
    auto p = std::make_unique<Parsell>();
    if (!p->Open(Storrelse(static_cast<unsigned>(state.range(0))))) state.SkipWithError(p->GiFeilmelding().c_str());
    return p;
}

void PerTverrprofil(benchmark::State& state) {
    state.counters["per_section"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// Opening alone, per size.
void BM_ProjectOpen(benchmark::State& state) {
    Storrelse(static_cast<unsigned>(state.range(0)));
    for (auto _ : state) {
        auto p = AapneStorrelse(state);
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    PerTverrprofil(state);
}

// The first calculation after opening: every cross-section's road profile, the
// quantities and the construction.
void BM_ProjectFirstCalculation(benchmark::State& state) {
    bool beregnet = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = AapneStorrelse(state);
        state.ResumeTiming();
        beregnet = p->ErBeregnet();
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
    }
    state.counters["calculated"] = beregnet ? 1 : 0;
    PerTverrprofil(state);
}

// The calculation again after one VPI in the middle was raised or lowered by 0.5 m
// (which changes the grade of the two tangents beside it).
void BM_ProjectRecalculation(benchmark::State& state) {
    auto p = AapneStorrelse(state);
    bool beregnet = p->ErBeregnet();
    Vertikalkurvatur& v = *p->GiVertikalkurvatur();
    unsigned midt = v.GiAntall() / 2 + 1;
    int runde = 0;
    for (auto _ : state) {
        Vinkelpunkt vp = v.Element(midt);
        vp.SettPunkt(tkl::linear_algebra::Point(vp.GiPunkt().x, vp.GiPunkt().y + (runde++ % 2 == 0 ? 0.5 : -0.5)));
        if (!v.Endre(vp, midt)) state.SkipWithError("VPI");
        beregnet = p->ErBeregnet() && beregnet;
    }
    state.counters["calculated"] = beregnet ? 1 : 0;
}

// Closing alone: the document destroyed.
void BM_ProjectClose(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto p = AapneStorrelse(state);
        state.ResumeTiming();
        p.reset();
    }
    PerTverrprofil(state);
}

BENCHMARK(BM_ProjectOpen)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectFirstCalculation)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectRecalculation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectClose)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_ProjectOpenPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectOpenGzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectSavePlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectSaveGzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProjectOpenAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunBenchmarks(argc, argv); }
