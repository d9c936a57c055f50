// The cross-section drawing of a long road: 1,000 cross-sections with terrain on
// A3 sheets (landscape). Paginating them should take under 50 ms; printing every
// page to PDF through the Qt printer under 10 s. Beside it the pagination of ten times
// as many, whose time should grow with their number, not with its square.
//
//   QT_QPA_PLATFORM=offscreen cross_section_print_bench [benchmark flags]

#include "bench/BenchSupport.h"
#include "core/registration/CoreRegistration.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/registration/GroundRegistration.h"
#include "platform/RecordingPrinter.h"
#include "platform/gui/QtPrinter.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "tests/printing/support/FakePrintServices.h"
#include "ui/registration/UiRegistration.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <QApplication>
#include <QDir>

#include <cmath>
#include <memory>

namespace {

// Measures how long a road's cross-sections take to lay out on pages and to print. Vei builds the
// whole case in its constructor: a Parsell filled with cross-sections and a TverrprofilUtskrift
// job that prints through the given printer. Paginer times only the page layout and reports the
// page count, while the PDF benchmark runs a full SkrivUt to a temporary file. main must create
// the QApplication and register the classes before the benchmarks run, since each of them builds
// its own Vei.
struct Vei {
    Parsell parsell;
    // Declared after parsell, whose address it is given, so that it is destroyed first.
    std::unique_ptr<TverrprofilUtskrift> jobb;

    explicit Vei(std::unique_ptr<platform::Printer> printer, int antall = 1000) {
        parsell.Open();
        Profilinndeling& tabell = *parsell.GiProfilinndeling();
        for (int i = 0; i < antall; ++i) {
            auto t = parsell.GiTverrprofilSkaper().Ny();
            t->SettProfilnummer(i * 10.0);
            // The current count is the index after the last element, so each cross-section is
            // appended and then fetched back through at.
            unsigned at = tabell.GiAntall();
            tabell.Tilfoey(t, at);
            auto& e = dynamic_cast<EnkeltTverrprofil&>(tabell.Element(at));
            auto b = std::make_unique<KartLagskille>(0, e.GiProfilnummer(), &e);
            // Nine points from -32 to 32, 8 apart, with heights between 97 and 103. The term i *
            // 0.1 shifts the wave a little from one cross-section to the next, so neighbours
            // differ.
            for (int k = -4; k <= 4; ++k) {
                auto p = std::make_unique<KartLagskillePunkt>(k * 8.0, 100 + 3 * std::sin(i * 0.1 + k));
                unsigned pos = 0;
                b->GiTabell()->Tilfoey(p, pos);
            }
            e.SettLagskille(0, b.release());
        }
        jobb = std::make_unique<TverrprofilUtskrift>("Tverrprofil", &parsell);
        jobb->GiTverrprofilTegner().antallSpalter = 3;
        auto skriver = std::make_unique<Skriver>(std::move(printer));
        skriver->Data().orientation = platform::DMORIENT_LANDSCAPE;
        skriver->Data().orientationSet = true;
        jobb->ErstattSkriver(std::move(skriver));
    }
};

void Paginer(benchmark::State& state, int antall) {
    Vei vei(std::make_unique<platform::RecordingPrinter>(platform::Size{2970, 4200}, 300), antall);
    platform::RecordingPrinter printer(platform::Size{2970, 4200}, 300);
    printer.Data().orientation = platform::DMORIENT_LANDSCAPE;
    // Read after the orientation is set, so that the description is asked of a printer already in
    // landscape.
    const platform::DeviceInfo enhet = printer.Device();
    platform::RecordingDC maaler(enhet);
    int sider = 0;
    // With 1,000 cross-sections the stretch ends by turns at 9991 and 9990. The last one stands at
    // 9990, so both stretches reach it and the work stays the same.
    int runde = 0;
    vei.jobb->SettUtskriftsparametre(&maaler, {enhet.widthPixels, enhet.heightPixels});
    for (auto _ : state) {
        // Another stretch every time, so the pages are worked out again.
        vei.jobb->SettOmfang(1, 0, (antall - 1) * 10.0 + (++runde % 2));
        sider = vei.jobb->Paginer();
        benchmark::DoNotOptimize(sider);
    }
    state.counters["sider"] = sider;
}

void BM_Paginate1000CrossSectionsOnA3(benchmark::State& state) { Paginer(state, 1000); }
void BM_Paginate10000CrossSectionsOnA3(benchmark::State& state) { Paginer(state, 10000); }

void BM_Print1000CrossSectionsToPdf(benchmark::State& state) {
    Vei vei(platform::QtPrinter::Pdf());
    const QString fil = QDir::temp().filePath(QStringLiteral("tavo-bench-tverrprofiler.pdf"));
    // The name goes into the Skriver that the constructor gave the job, and has to be there before
    // SkrivUt runs.
    vei.jobb->GiSkriver()->Data().outputFile = fil.toStdString();
    for (auto _ : state) benchmark::DoNotOptimize(vei.jobb->SkrivUt(nullptr, true));
    QFile::remove(fil);
}

}  // namespace

BENCHMARK(BM_Paginate1000CrossSectionsOnA3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paginate10000CrossSectionsOnA3)->Unit(benchmark::kMillisecond);
// A single iteration, so the file is written once, and wall-clock time, so that waiting for the
// disk counts too.
BENCHMARK(BM_Print1000CrossSectionsToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the QApplication is made, so the variable must be set
    // before that; a value given by the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Persistent::StartUp({RegisterCoreClasses, RegisterUiClasses, RegisterGroundClasses, RegisterCrossSectionClasses,
                         RegisterCrossSectionUiClasses, RegisterProjectClasses, RegisterPrintingClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    // Prints without windows: no dialog, no progress.
    tavo::test::FakePrintServices utskriftstjenester;
    return benchsupport::RunBenchmarks(argc, argv);
}
