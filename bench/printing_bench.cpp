// One page of a drawing as the print preview draws it: an A1 sheet (841 x 594 mm,
// landscape, 600 dpi printer) with frame, title block with ten revisions and page
// stamp, and 100,000 line segments of content, drawn into a 1000 x 700 image
// through the printer's page set-up. The goal is under 50 ms a page: a page that
// fast is zoomed with animation in the preview.
//
//   QT_QPA_PLATFORM=offscreen printing_bench [benchmark flags]

#include "bench/BenchSupport.h"
#include "core/registration/CoreRegistration.h"
#include "platform/RecordingPrinter.h"
#include "printing/gui/Sidebilde.h"
#include "printing/job/Utskrift.h"
#include "printing/registration/PrintingRegistration.h"
#include "project/document/Parsell.h"
#include "project/registration/ProjectRegistration.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/registration/UiRegistration.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <QApplication>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The base page and a polyline of 100,000 segments across the drawing area.
class MangeStreker : public UtskriftTegner {
public:
    explicit MangeStreker(int antall) : antall_(antall) {
        SettAlternativ(1, true);
        SettAlternativ(2, true);
    }
    void TegnSide(platform::DC& dc, double start, double slutt) override {
        const platform::Rect f = GiTegneflate();
        if (punkter_.empty()) {
            punkter_.reserve(static_cast<std::size_t>(antall_) + 1);
            for (int i = 0; i <= antall_; ++i) {
                const double t = static_cast<double>(i) / antall_;
                const int x = f.left + static_cast<int>((f.right - f.left) * t);
                const int y = (f.top + f.bottom) / 2 + static_cast<int>((f.top - f.bottom) * 0.45 * std::sin(t * 400.0));
                punkter_.push_back({x, y});
            }
        }
        ValgtPenn penn(dc, Penn(platform::RGB(0, 0, 0), 3));
        dc.Polyline(punkter_);
        UtskriftTegner::TegnSide(dc, start, slutt);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<MangeStreker>(*this); }

private:
    int antall_;
    std::vector<platform::Point> punkter_;
};

struct Side {
    Parsell parsell;
    std::unique_ptr<Utskrift> jobb;
    Skriver* skriver = nullptr;
    Side() {
        // A1: 841 x 594 mm, landscape at 600 dpi.
        auto eie = std::make_unique<Skriver>(std::make_unique<platform::RecordingPrinter>(platform::Size{5940, 8410}, 600));
        eie->Data().orientation = platform::DMORIENT_LANDSCAPE;
        skriver = eie.get();
        jobb = std::make_unique<Utskrift>("Lengdeprofil", &parsell);
        jobb->ErstattSkriver(std::move(eie));
        jobb->SettTegner(MangeStreker(100000));
        jobb->GiInfo().SettTegningsnummer("L-101");
        for (int i = 0; i < 10; ++i) {
            Revisjon r;
            r.tekst[Revisjon::kRev] = std::string(1, static_cast<char>('A' + i));
            r.tekst[Revisjon::kEndring] = "Endring nummer " + std::to_string(i + 1);
            jobb->GiInfo().SettInnRevisjon(static_cast<std::size_t>(i), r);
        }
    }
};

void BM_A1PageIntoPreviewImage(benchmark::State& state) {
    static Side side;
    // TAVO_BENCH_IMAGE=<file.png> saves the page drawn, to look at.
    if (const char* fil = std::getenv("TAVO_BENCH_IMAGE")) TegnSidebilde(*side.jobb, 1, QSize(1000, 700)).save(fil);
    for (auto _ : state) {
        QImage bilde = TegnSidebilde(*side.jobb, 1, QSize(1000, 700));
        benchmark::DoNotOptimize(bilde.constBits());
    }
}

}  // namespace

BENCHMARK(BM_A1PageIntoPreviewImage)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    Persistent::StartUp({RegisterCoreClasses, RegisterUiClasses, RegisterProjectClasses, RegisterPrintingClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    return benchsupport::RunBenchmarks(argc, argv);
}
