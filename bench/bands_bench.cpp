// The longitudinal-profile drawing of a 10 km road with something in every band
// (terrain every 20 m, VPIs every 400 m, crossfall and pavement changes, two pipes
// of 200 points, a culvert every 150 m) at 1:1000 on A3 landscape: paging and
// printing all its pages to a PDF file. The goal is under 5 s for the whole print.
//
//   QT_QPA_PLATFORM=offscreen bands_bench [benchmark flags]

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "bench/BenchSupport.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/CoreRegistration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/model/Ledninger.h"
#include "pipes/registration/PipesRegistration.h"
#include "platform/gui/QtPrinter.h"
#include "printing/bands/registration/BandsRegistration.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/VegParameter.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "tests/printing/support/FakePrintServices.h"
#include "ui/registration/UiRegistration.h"

#include <QApplication>
#include <QPageSize>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

constexpr double kLengde = 10000.0;

void FyllVeg(Parsell& p) {
    // The straight runs 500 m past the drawn length, so it also covers the last VPI, which lies at
    // 10,400 m.
    p.GiHorisontalkurvatur()->LeggTil(std::make_unique<hkurv::Rettlinje>(
        tkl::linear_algebra::Point(0, 0), tkl::linear_algebra::Point(0, kLengde + 500), 0.0, kLengde + 500));
    for (int i = 0; i * 400.0 <= kLengde + 400; ++i) {
        // Heights alternate between 100 and 106 over 400 m, so the grade swings between +1.5 % and
        // -1.5 %.
        auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(i * 400.0, 100.0 + (i % 2) * 6.0),
                                                i == 0 ? 0.0 : 3000.0);
        unsigned at = p.GiVertikalkurvatur()->GiAntall();
        p.GiVertikalkurvatur()->Tilfoey(vp, at);
    }
    std::ostringstream prv;
    // Each line gives a station, no points on either side and a centre height, here a wave between
    // 98 and 104.
    for (int s = 0; s <= kLengde; s += 20) prv << s << " 0 0 " << 101 + 3 * std::sin(s / 60.0) << "\n";
    std::istringstream in(prv.str());
    p.ImporterLagskiller(in, 0);
    Normalprofil* n = p.GiNormalprofil();
    n->SettUtstrekningsmodus(UtstrekningAvgrenset);
    // Stays 5 m inside both ends; the parameter stations below, 100 to 9900, all fall within it.
    n->SettUtstrekning(5, kLengde - 5);
    using namespace vegparameter;
    for (int s = 100; s < kLengde; s += 100) {
        // The values alternate so that every station is a real change: 3.0 on both sides at 100,
        // then -4.0 left and 4.0 right at 200.
        n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, s, (s / 100) % 2 ? 3.0 : -4.0);
        n->SettParameterVerdi(KjoerebaneTverrfall, VegSideHoeyre, s, (s / 100) % 2 ? 3.0 : 4.0);
    }
    for (int s = 250; s < kLengde; s += 250) {
        n->SettParameterVerdi(KjoerebaneDekkeTykkelse, VegSideVenstre, s, (s / 250) % 2 ? 0.04 : 0.08);
        n->SettParameterVerdi(Breddeutvidelse, VegSideHoeyre, s, (s / 250) % 2 ? 0.0 : 0.5);
    }
    Ledninger* l = p.GiLedninger();
    for (int k = 0; k < 2; ++k) {
        auto ledning = std::make_unique<Ledning>(l, "Ledning " + std::to_string(k + 1),
                                                 k == 0 ? "Vannledning" : "Spillvannsledning", false);
        // Points run from station 5 to 9955. The outgoing height is 0.02 below the incoming one,
        // so every point has a step: at i = 10, station 505, 97.90 in and 97.88 out.
        for (int i = 0; i < 200; ++i) {
            auto pk = std::make_unique<Ledningsknekk>();
            pk->SettProfilnummer(i * 50.0 + 5);
            pk->SettRoerhoeydeForegaaende(98 - i * 0.01);
            pk->SettRoerhoeydePaafoelgende(98 - i * 0.01 - 0.02);
            pk->SettDimensjon(200 + 50 * k);
            pk->SettMateriell("PE");
            unsigned at = ledning->GiAntall();
            ledning->Tilfoey(pk, at);
        }
        unsigned at = l->GiAntall();
        l->Tilfoey(ledning, at);
    }
    for (int s = 75; s < kLengde; s += 150) {
        auto k = std::make_unique<Stikkrenne>(s, 98.5, 12.0, 600, 0.02);
        unsigned at = p.GiStikkrenner()->GiAntall();
        p.GiStikkrenner()->Tilfoey(k, at);
    }
}

void BM_TenKmProfileToPdf(benchmark::State& state) {
    Parsell p;
    p.Open();
    FyllVeg(p);
    // The drawings must be an UtskriftBatch, since a failed reference cast throws std::bad_cast.
    auto* jobb = dynamic_cast<LengdeprofilUtskrift*>(dynamic_cast<UtskriftBatch&>(p.GiTegninger()).GiJobb(1));
    auto pdf = platform::QtPrinter::Pdf();
    // The page size is set while the printer is still held here; the next line moves it into the
    // Skriver, which in turn is moved into the job once its settings are complete.
    pdf->qprinter().setPageSize(QPageSize(QPageSize::A3));
    auto skriver = std::make_unique<Skriver>(std::move(pdf));
    skriver->Data().orientation = platform::DMORIENT_LANDSCAPE;
    skriver->Data().orientationSet = true;
    const auto fil = std::filesystem::temp_directory_path() / "tavo-lengdeprofil-bench.pdf";
    skriver->Data().outputFile = fil;
    jobb->ErstattSkriver(std::move(skriver));
    jobb->SettOmfang(1, 0, kLengde);
    int sider = 0;
    for (auto _ : state) {
        // The page count is taken after the print and inside the loop, so the reported time
        // includes both.
        jobb->SkrivUt(nullptr, true);
        sider = jobb->Paginer();
    }
    state.counters["sider"] = sider;
    // This file_size overload throws if the print left no file.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(fil));
}

}  // namespace

// One iteration means the result is a single wall-clock measurement, not an average.
BENCHMARK(BM_TenKmProfileToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform when constructed; a value already in
    // the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Static because Install receives its address, so the object outlives everything local to
    // main.
    static NumberFormatSettings formats(std::filesystem::temp_directory_path() / "tavo-bench-tavowin.ini");
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterCrossSectionUiClasses,
                         RegisterProjectClasses, RegisterPrintingClasses, RegisterBandClasses});
    InstallerUtskriftBatch();
    InstallerLengdeprofilUtskrift();
    // Prints without windows: no dialog, no progress.
    tavo::test::FakePrintServices utskriftstjenester;
    // The application object and the print services are locals of main, so they stay alive until
    // the benchmarks have finished.
    return benchsupport::RunBenchmarks(argc, argv);
}
