// Repaints of a 1920 x 1080 graphic cross-section window (grid, rulers, scroll bars)
// showing a registered cross-section with a 10,000-point terrain over 200 m, the
// bottom of a mass replacement and a rock top, its road profile (carriageway,
// median with kerbs, ditches) and a pipe. Each iteration is one full repaint on
// the offscreen platform; "fps" is repaints per second.
//
//   QT_QPA_PLATFORM=offscreen cross_section_window_bench [benchmark flags]
//
// Cases: the whole section in view (zoom all) and zoomed in to 1:50 around the
// centre line.

#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "pipes/model/Ledningsknekk.h"
#include "pipes/registration/PipesRegistration.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/support/ProjectFixture.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"
#include "ui/window/VisningsValg.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Punkt = tavo::test::Punkt;

// Times full repaints of one prepared cross-section window. Snitt builds the model from the
// alignment up, joins road profile, pipe and surfaces in one EnkeltTverrprofil and shows it in a
// TverrprofilView. snitt() makes it at the first call and both benchmarks share it, so repaint
// sets its own view before the clock runs. main has to create the QApplication, install the number
// formats and register the classes first, because the first benchmark to run builds the whole
// model.
struct Snitt {
    tavo::test::ProjectFixture p;
    Ledninger ledninger;
    std::unique_ptr<EnkeltTverrprofil> t;
    std::unique_ptr<TverrprofilView> v;

    Snitt() {
        // Both height points are at 100, so the road is level; like the straight from 0 to 1000,
        // they reach well past station 100, where the section is taken.
        p.SettVertikal({Punkt(-1000, 100), Punkt(2000, 100)});
        p.SettRettlinje(0, 1000);
        const std::pair<int, double> parametre[] = {{0, 1.0},  {7, 0.15},  {8, 0.25},  {9, 0.15},  {10, 0.03},
                                                    {16, 3.5}, {17, 3.0},  {18, 0.04}, {19, 0.12}, {21, 0.4},
                                                    {63, 1.0}, {64, 0.5},  {65, 0.5},  {66, 0.5},  {67, 1.0},
                                                    {68, 0.5}, {70, 0.5},  {71, 10.0}, {72, 0.5},  {73, 0.5},
                                                    {74, 10.0}, {75, -25.0}, {77, 1000.0}};
        for (const auto& [id, verdi] : parametre) p.Sett(id, verdi);
        p.LeggTilProfil(100, tavo::test::Flat(99.0));

        ledninger.SettHorisontalkurvatur(&p.horisontal);
        auto ledning = std::make_unique<Ledning>(&ledninger, "V1", "Vannledning", false);
        // One knot on each side of station 100, with the same offset, height and dimension, so the
        // pipe passes through the section instead of ending at it.
        for (double s : {50.0, 150.0}) {
            auto k = std::make_unique<Ledningsknekk>();
            k->SettProfilnummer(s);
            k->SettAvstand(5);
            k->SettRoerhoeydeForegaaende(97.0);
            k->SettRoerhoeydePaafoelgende(97.0);
            k->SettDimensjon(600);
            unsigned at = 0;
            ledning->Tilfoey(k, at);
        }
        unsigned at = 0;
        ledninger.Tilfoey(ledning, at);

        auto vp = std::make_unique<Vegprofil>(&p.normalprofil, &p.vertikal, nullptr, &ledninger);
        // Kept because vp is moved into the cross-section below; the road profile can be told of
        // its cross-section only once that exists.
        Vegprofil* vegprofil = vp.get();
        t = std::make_unique<EnkeltTverrprofil>(nullptr, 100.0, std::move(vp), nullptr, nullptr);
        vegprofil->SettTverrprofil(t.get());
        auto terreng = std::make_unique<KartLagskille>(0, 0.0, nullptr);
        for (int i = 0; i < 10000; ++i) {
            // Dividing by 9999 puts the first point at -100 and the last at 100, about 0.02 apart.
            // The height falls from about 101.5 to 97.5 across the section, with waves of 0.3 on
            // top.
            const double x = -100.0 + 200.0 * i / 9999.0;
            auto punkt = std::make_unique<KartLagskillePunkt>(x, 99.5 - 0.02 * x + 0.3 * std::sin(x * 1.7));
            unsigned j = 0;
            terreng->GiTabell()->Tilfoey(punkt, j);
        }
        t->SettLagskille(0, terreng.release());
        // This line lies below the terrain, and the next one below this, over the whole width, so
        // the three never cross: at 30 they are near 99, 96.5 and 96.
        t->SettLagskille(1, cstest::KartLinje({{-100, 99.5}, {-12, 98.8}, {-4, 98.0}, {30, 96.5}, {100, 95.5}}).release());
        t->SettLagskille(2, cstest::KartLinje({{-100, 92}, {-30, 94.5}, {5, 96.0}, {30, 96.0}, {100, 95.0}}).release());

        if (std::getenv("TAVO_BENCH_DEBUG"))
            std::fprintf(stderr, "section %d road %d: %s / %s\n", t->Beregn() ? 1 : 0, vegprofil->Beregn() ? 1 : 0,
                         t->GiFeilmelding().c_str(), vegprofil->GiFeilmelding().c_str());
        v = std::make_unique<TverrprofilView>(*t);
        if (VegprofilTegner* veg = v->GiVegprofilTegner()) veg->SettAlternativ(3, true);
        v->resize(1920, 1080);
        v->show();
        // Handles the events from show and resize now, so that they do not fall into the first
        // measurement.
        QApplication::processEvents();
    }
};

Snitt& snitt() {
    static GrafiskVindu::FasteVisningsValg valg = [] {
        GrafiskVindu::FasteVisningsValg v;
        v.animasjon = false;
        return v;
    }();
    static Snitt* s = [] {
        // The options go in before Snitt makes its window. Snitt is never deleted: as a static
        // object it would be destroyed after the QApplication in main, which a widget must not
        // outlive.
        GrafiskVindu::InstallerValg(&valg);
        return new Snitt;
    }();
    return *s;
}

void repaint(benchmark::State& state, bool helt) {
    TverrprofilView& w = *snitt().v;
    if (helt) {
        w.ZoomHeltUt();
    } else {
        // 0.02 is 1/50, the same in both directions.
        w.SettMaalestokk(XYMaalestokk(0.02, 0.02), false);
        w.SettSenter(w.GiReferansepunkt(), true, false);
    }
    QApplication::processEvents();
    // repaint() paints before it returns, whereas update() would only queue a paint and could
    // merge several into one.
    for (auto _ : state) w.viewport()->repaint();
    // kIsRate divides the count by the elapsed time: 300 repaints in 2 s give 150.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Reported beside the times, so that a run with visteFeil set can be told from the others.
    state.counters["error_text"] = w.visteFeil ? 1 : 0;
    if (std::getenv("TAVO_BENCH_DEBUG")) std::fprintf(stderr, "drawing: %s\n", w.sisteUnntak.c_str());
    const WorldBox V = w.GiVerdensutsnitt();
    state.SetLabel(std::to_string(static_cast<int>(V.Width())) + " m x " + std::to_string(static_cast<int>(V.Height())) +
                   " m in view");
}

void BM_CrossSectionRepaintFullView(benchmark::State& state) { repaint(state, true); }
void BM_CrossSectionRepaintZoomedIn(benchmark::State& state) { repaint(state, false); }

BENCHMARK(BM_CrossSectionRepaintFullView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CrossSectionRepaintZoomedIn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The number formats of a fresh settings file (the station tolerance asks them).
    static NumberFormatSettings formats(std::filesystem::temp_directory_path() / "tavo-bench-tavowin.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterCrossSectionUiClasses});
    // Comes after the QApplication, which has by then taken the Qt options out of argc and argv;
    // Initialize takes out its own.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
