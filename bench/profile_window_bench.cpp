// Repaints of a 1920 x 1080 longitudinal-profile window (grid, rulers, scroll
// bars) over a 20 km project: 200 VPIs with curves, 1,000 cross-sections with
// terrain, mass replacement under every fifth and rock in runs of seven out of ten, 20
// pipes and 50 culverts. Each iteration is one full repaint on the offscreen
// platform at full view (zoom all); run it on one core:
//
//   taskset -c 0 profile_window_bench

#include "alignment/horizontal/elements/Element.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/culverts/Stikkrenne.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "pipes/model/Ledningsknekk.h"
#include "pipes/registration/PipesRegistration.h"
#include "project/document/Parsell.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "project/registration/ProjectRegistration.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "ui/registration/UiRegistration.h"
#include "ui/window/VisningsValg.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

using Punkt = tkl::linear_algebra::Point;

// Sets only the length of the straight and the spread of the VPIs. The cross-sections, pipes and
// culverts below have their own fixed spacings, chosen to end inside it (last ones at 19,980,
// 19,050 and 19,700 m), so a change here must be followed there.
constexpr double kLengde = 20000.0;

// Ground height at station s, between 82 and 118: a long wave of about 5,650 m with a short one of
// about 820 m on it. Road, layers, pipes and culverts all take their heights from it, so they keep
// their distance to the ground.
double terreng(double s) { return 100.0 + 15.0 * std::sin(s / 900.0) + 3.0 * std::sin(s / 130.0); }

struct Prosjekt {
    // Declared before the view, which is built on it, and so destroyed after it.
    Parsell p;
    std::unique_ptr<LengdeprofilView> v;

    Prosjekt() {
        p.Open();
        p.GiHorisontalkurvatur()->LeggTil(
            std::make_unique<hkurv::Rettlinje>(Punkt(0, 0), Punkt(0, kLengde), 0.0, kLengde));
        // 200 VPIs, 100 m apart, curves of radius 3000 inside.
        for (int i = 0; i < 200; ++i) {
            // Dividing by 199 and not 200 puts the first VPI at 0 and the last at 20,000 exactly,
            // with about 100.5 m between.
            const double s = i * kLengde / 199;
            // The two end points have a tangent on one side only, so they get radius 0, no curve.
            auto vp = std::make_unique<Vinkelpunkt>(Punkt(s, terreng(s) + 2.0), i == 0 || i == 199 ? 0.0 : 3000.0);
            unsigned at = static_cast<unsigned>(i);
            p.GiVertikalkurvatur()->Tilfoey(vp, at);
        }
        // 1,000 cross-sections, 20 m apart: terrain, mass replacement and rock.
        std::ostringstream t, m, f;
        for (int i = 0; i < 1000; ++i) {
            const double s = i * 20.0;
            // Station, points on the left, points on the right and centre height, then one line of
            // offset and height for each point. The ground falls 4 cm per metre from left to
            // right: 0.4 above the centre at -10, 0.4 below at 10.
            t << s << " 2 2 " << terreng(s) << "\n-10 " << terreng(s) + 0.4 << "\n-5 " << terreng(s) + 0.2 << "\n5 "
              << terreng(s) - 0.2 << "\n10 " << terreng(s) - 0.4 << "\n";
            // No side points, a centre height alone, here and for the rock.
            if (i % 5 == 0) m << s << " 0 0 " << terreng(s) - 1.5 << "\n";
            // Sections 0 to 6 of each ten have rock, 7 to 9 none: heights at 0 to 120 m, then the
            // next at 200 m. The depth swings between 3 and 5 m below the ground.
            if (i % 10 < 7) f << s << " 0 0 " << terreng(s) - 4.0 - std::sin(s / 300.0) << "\n";
        }
        for (auto [tekst, flate] : {std::pair{t.str(), 0}, std::pair{m.str(), 1}, std::pair{f.str(), 2}}) {
            std::istringstream in(tekst);
            p.ImporterLagskiller(in, flate);
        }
        // 20 pipes: the four standard ones and 16 more, each with 40 points.
        Ledninger& l = *p.GiLedninger();
        // Starts at 4 because the new project already holds the four standard pipes.
        for (int i = 4; i < 20; ++i) {
            auto ny = std::make_unique<Ledning>(&l, "L" + std::to_string(i), i % 2 ? "Overvannsledning" : "Vannledning",
                                                false);
            unsigned at = l.GiAntall();
            l.Tilfoey(ny, at);
        }
        // Runs over the whole list, so the standard pipes get their points too.
        for (unsigned i = 0; i < l.GiAntall(); ++i) {
            Ledning& ledning = l.Element(i);
            // Each pipe is 39 x 50 = 1,950 m long and starts 900 m after the one before, so
            // neighbours overlap: at 1,800 m pipes 0, 1 and 2 are all present.
            const double start = i * 900.0;
            for (int k = 0; k < 40; ++k) {
                const double s = start + k * 50.0;
                auto knekk = std::make_unique<Ledningsknekk>();
                knekk->SettProfilnummer(s);
                // The same height before and after the point, so the pipe has no step there.
                knekk->SettRoerhoeydeForegaaende(terreng(s) - 2.5);
                knekk->SettRoerhoeydePaafoelgende(terreng(s) - 2.5);
                unsigned at = ledning.GiAntall();
                ledning.Tilfoey(knekk, at);
            }
        }
        // 50 culverts, 400 m apart.
        for (int i = 0; i < 50; ++i) {
            const double s = 100.0 + i * 400.0;
            // The fourth value cycles through 600, 700, 800, 900 and 1000.
            auto c = std::make_unique<Stikkrenne>(s, terreng(s) - 1.0, 12.0, 600 + 100 * (i % 5), 0.01);
            unsigned at = 0;
            p.GiStikkrenner()->Tilfoey(c, at);
        }
        v = std::make_unique<LengdeprofilView>(p);
        v->resize(1920, 1080);
        v->show();
        QApplication::processEvents();
    }
};

// Builds the scene at the first call and hands out the same one afterwards. The options are
// installed by pointer before the window is made, and are static so that they outlive it. The
// project is never deleted, so no window is destroyed after the QApplication in main has gone.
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

void BM_ProfileRepaintFullView(benchmark::State& state) {
    LengdeprofilView& w = *prosjekt().v;
    // The window is shared by both benchmarks, so each sets its own view first and does not depend
    // on which ran before.
    w.ZoomHeltUt();
    QApplication::processEvents();
    // repaint() paints at once, where update() would only queue and merge requests, so one
    // iteration is one painting.
    for (auto _ : state) w.viewport()->repaint();
    // A rate: the iterations divided by the measured time, so 200 repaints in 4 s give 50.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (const char* mappe = std::getenv("TAVO_BENCH_PICTURE"))
        w.grab().save(QString::fromStdString((std::filesystem::path(mappe) / "profile-full.png").string()));
    const WorldBox V = w.GiVerdensutsnitt();
    state.SetLabel(std::to_string(static_cast<int>(V.Width())) + " m x " + std::to_string(static_cast<int>(V.Height())) +
                   " m in view");
}

void BM_ProfileRepaintAt1000(benchmark::State& state) {
    LengdeprofilView& w = *prosjekt().v;
    // 1:1000 along the road and 1:200 in height, so heights are drawn five times exaggerated.
    w.SettMaalestokk(XYMaalestokk(0.001, 0.005), false);
    // Centred on the ground at mid-project, about 88.1 high there, so that the road and the layers
    // near it are in view.
    w.SettSenter(Punkt(10000, terreng(10000)), true, false);
    QApplication::processEvents();
    for (auto _ : state) w.viewport()->repaint();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // TAVO_BENCH_PICTURE=<folder> keeps a picture of what was drawn, to look at.
    if (const char* mappe = std::getenv("TAVO_BENCH_PICTURE"))
        w.grab().save(QString::fromStdString((std::filesystem::path(mappe) / "profile-1000.png").string()));
}

// Real time also serves as the divisor of the fps counter.
BENCHMARK(BM_ProfileRepaintFullView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProfileRepaintAt1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when constructed; a platform set
    // by the user is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    static NumberFormatSettings formats(std::filesystem::temp_directory_path() / "tavo-bench-tavowin.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterProjectClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    // Needs the application, number formats, registered classes and drawings service above. Built
    // before the flags are read, so even a run that only lists the benchmarks pays for it.
    prosjekt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
