// Repaints of a 1920 x 1080 plan window (grid, rulers, scroll bars) over a project
// with a background map of a million vertices (1,000 contour-like lines over 10 km by
// 10 km, as the map benchmark's) and a 20 km centre line of 400 straights and 400 arcs
// across it. Each iteration is one full repaint on the offscreen platform, at full
// view and at 1:1000; at 1:1000 also over a map of 400,000 short lines instead, as an
// imported drawing has them. Beside them, the full view of a project of 1,000 and
// 10,000 cross-sections with its construction. Run it on one core:
//
//   taskset -c 0 plan_window_bench

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "bench/MapBenchScene.h"
#include "bench/ProjectScene.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "plan_view/registration/PlanViewRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"
#include "ui/window/VisningsValg.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Punkt = tkl::linear_algebra::Point;

struct Prosjekt {
    Parsell p;
    std::unique_ptr<HorisontalplanView> v;

    Prosjekt() {
        p.Open();
        p.GiKart()->TilfoeyKurver(mapbench::BigMapCurves(), false);
        // 400 straights of 25 m and 400 arcs of 25 m: 20 km.
        p.GiHorisontalkurvatur()->ErstattAlle(mapbench::AlignmentElements(400, Punkt(500, 500)));
        v = std::make_unique<HorisontalplanView>(p);
        v->resize(1920, 1080);
        v->show();
        QApplication::processEvents();
    }
};

// A map of many short lines, as an imported drawing of arcs and polylines has
// (400,000 lines of four points over the same 10 km), with the same centre line.
struct MangeKurver {
    Parsell p;
    std::unique_ptr<HorisontalplanView> v;

    MangeKurver() {
        p.Open();
        std::vector<std::unique_ptr<Kart::Kurve>> kurver;
        constexpr std::int64_t kAntall = 400000;
        kurver.reserve(kAntall);
        for (std::int64_t k = 0; k < kAntall; ++k) {
            // Spread over the map by two primes, in no order of place.
            const double x = 10000.0 * static_cast<double>(k * 7919 % kAntall) / kAntall;
            const double y = 10000.0 * static_cast<double>(k * 104729 % kAntall) / kAntall;
            std::vector<Punkt> punkter{Punkt(x, y), Punkt(x + 4, y + 1), Punkt(x + 7, y + 4), Punkt(x + 8, y + 8)};
            kurver.push_back(std::make_unique<Kart::Hoeydekurve>(5001, 100.0 + k % 50, std::move(punkter)));
        }
        p.GiKart()->TilfoeyKurver(std::move(kurver), false);
        p.GiHorisontalkurvatur()->ErstattAlle(mapbench::AlignmentElements(400, Punkt(500, 500)));
        v = std::make_unique<HorisontalplanView>(p);
        v->resize(1920, 1080);
        v->show();
        QApplication::processEvents();
    }
};

Prosjekt& prosjekt() {
    static GrafiskVindu::FasteVisningsValg valg = [] {
        GrafiskVindu::FasteVisningsValg v;
        v.animasjon = false;
        return v;
    }();
    static Prosjekt* pr = [] {
        GrafiskVindu::InstallerValg(&valg);
        return new Prosjekt;
    }();
    return *pr;
}

void Bilde(HorisontalplanView& w, const char* navn) {
    // TAVO_BENCH_PICTURE=<folder> keeps a picture of what was drawn, to look at.
    if (const char* mappe = std::getenv("TAVO_BENCH_PICTURE"))
        w.grab().save(QString::fromStdString((std::filesystem::path(mappe) / navn).string()));
}

void BM_PlanRepaintFullView(benchmark::State& state) {
    HorisontalplanView& w = *prosjekt().v;
    w.ZoomTil(w.GiInnholdsomfang());
    QApplication::processEvents();
    for (auto _ : state) w.viewport()->repaint();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Bilde(w, "plan-full.png");
}

// Repaints of the window at 1:1000 around (3000, 3000).
void RepaintAt1000(benchmark::State& state, HorisontalplanView& w, const char* bilde) {
    w.SettMaalestokk(XYMaalestokk(0.001, 0.001), false);
    w.SettSenter(Punkt(3000, 3000), true, false);
    QApplication::processEvents();
    for (auto _ : state) w.viewport()->repaint();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Bilde(w, bilde);
}

void BM_PlanRepaintAt1000(benchmark::State& state) { RepaintAt1000(state, *prosjekt().v, "plan-1000.png"); }

// At 1:1000 over the map of many short lines: most lines are dropped by their boxes,
// and what each repaint costs beside them shows.
void BM_PlanRepaintAt1000ManyCurves(benchmark::State& state) {
    static MangeKurver* mange = new MangeKurver;
    RepaintAt1000(state, *mange->v, "plan-1000-many.png");
}

// The same without the centre line's labels (the plan's "På&skrift" off).
void BM_PlanRepaintFullViewNoLabels(benchmark::State& state) {
    HorisontalplanView& w = *prosjekt().v;
    HorisontalkurvaturTegner& t = w.GiPlanTegner().GiSenterlinjeTegner();
    const std::uint32_t foer = t.alternativer;
    t.SettAlternativ(HorisontalkurvaturTegner::kProfilnummer, false);
    t.SettAlternativ(HorisontalkurvaturTegner::kKurvepunkt, false);
    w.ZoomTil(w.GiInnholdsomfang());
    QApplication::processEvents();
    for (auto _ : state) w.viewport()->repaint();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Bilde(w, "plan-full-no-labels.png");
    t.alternativer = foer;
}

// A full-view repaint of a project of N cross-sections 100 m apart on a straight of
// N x 100 m, with N VPIs (the project of the project benchmark), its construction
// drawn with its slope ticks: the time should grow with N, not with its square.
void BM_PlanRepaintLargeProject(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    Parsell p;
    p.Open();
    benchsupport::FillProject(p, n);
    if (!p.Beregn()) {
        state.SkipWithError("the project does not calculate");
        return;
    }
    HorisontalplanView w(p);
    w.resize(1920, 1080);
    w.show();
    w.ZoomTil(w.GiInnholdsomfang());
    QApplication::processEvents();
    for (auto _ : state) w.viewport()->repaint();
    Bilde(w, n == 10000 ? "plan-project-10000.png" : "plan-project.png");
}

BENCHMARK(BM_PlanRepaintFullView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanRepaintLargeProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanRepaintFullViewNoLabels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanRepaintAt1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanRepaintAt1000ManyCurves)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    static NumberFormatSettings formats(std::filesystem::temp_directory_path() / "tavo-plan-bench.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterProjectClasses,
                         RegisterPlanViewClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    prosjekt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
