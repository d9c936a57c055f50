// The whole project report, all eleven sections, of the sample road with 1,000
// cross-sections (one every metre, each with its measured terrain), written into
// memory as HTML, RTF and plain text. The first iteration also computes the
// project; the report itself should stay well under 2 s in each format. Beside them,
// the HTML report of a project of 1,000 and 10,000 cross-sections and as many VPIs.

#include "app/StartUp.h"
#include "bench/ProjectScene.h"
#include "core/numformat/TallFormat.h"
#include "platform/Paths.h"
#include "project/document/Parsell.h"
#include "reports/project_report/ProsjektRapport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

struct Veg {
    Veg() : tmp(platform::createTempFolder("tavo-rapport-bench-", platform::tempFolder())),
            formater(tmp / "tavowin.ini"), start(formater) {
        if (!parsell.Open(fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl"))
            throw std::runtime_error(parsell.GiFeilmelding());
        std::ostringstream prv;
        for (int i = 0; i < 1000; ++i) {
            const double s = i * 1000.0 / 999.0;
            const double h = 100.0 + 0.006 * s;
            prv << s << " 2 2 " << h << "\n-20 " << h + 0.8 << "\n-10 " << h + 0.4 << "\n10 " << h - 0.3
                << "\n20 " << h - 0.7 << "\n";
        }
        std::istringstream inn(prv.str());
        parsell.ImporterLagskiller(inn, 0);
        if (parsell.GiProfilinndeling()->GiAntall() < 1000) throw std::runtime_error("too few cross-sections");
    }
    ~Veg() {
        std::error_code ec;
        fs::remove_all(tmp, ec);
    }
    // As the program starts, before any project is made: a project takes its
    // drawings from the printing subsystem's job types, which read the sample's.
    struct Start {
        explicit Start(NumberFormatSettings& formater) {
            TallFormatForvalter::Install(&formater);
            tavo::StartUp();
        }
    };
    fs::path tmp;
    NumberFormatSettings formater;
    Start start;
    Parsell parsell;
};

Veg& Felles() {
    static Veg v;
    return v;
}

void Rapport(benchmark::State& state, int format) {
    Veg& v = Felles();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream ut;
        GenererRapport(ut, v.parsell, "Tavo Oxa 4.12.0", Rapport::kAlleDeler, format, {});
        bytes = ut.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RapportHTML(benchmark::State& state) { Rapport(state, Rapport::Html); }
void BM_RapportRTF(benchmark::State& state) { Rapport(state, Rapport::Rtf); }
void BM_RapportTekst(benchmark::State& state) { Rapport(state, Rapport::Text); }
// The same report, HTML, of the project of the project benchmark: N cross-sections
// 100 m apart with N VPIs, culverts and pipe points. Each station's length along the
// profile is one of its columns: the time should grow with N, not with its square.
void BM_RapportStortProsjekt(benchmark::State& state) {
    Felles();  // the settings and start-up the report needs
    Parsell p;
    p.Open();
    benchsupport::FillProject(p, static_cast<unsigned>(state.range(0)));
    if (!p.Beregn()) {
        state.SkipWithError("the project does not calculate");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream ut;
        GenererRapport(ut, p, "Tavo Oxa 4.12.0", Rapport::kAlleDeler, Rapport::Html, {});
        bytes = ut.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_RapportHTML)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapportStortProsjekt)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RapportRTF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapportTekst)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
