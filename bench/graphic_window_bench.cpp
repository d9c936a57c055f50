// Repaints of a 1920 x 1080 graphic window (grid, rulers, scroll bars) whose
// content is 10^6 line segments: 1000 wavy polylines of 1000 segments each over a
// 20 km x 10 km map. Each iteration is one full repaint of the client area on the
// offscreen platform; the "fps" counter is repaints per second.
//
//   QT_QPA_PLATFORM=offscreen graphic_window_bench [benchmark flags]
//
// Cases: the whole drawing in view (zoom all), and zoomed in to 1:1000 (about
// 500 m x 270 m of the map), where the drawer skips polylines whose box lies
// outside the view and PolylinjeBuffer clips the rest.

#include "ui/draw/ValgtPenn.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/window/VisningsValg.h"
#include "ui/world/PolylinjeBuffer.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using GrafiskVindu::Punkt;

constexpr int kLinjer = 1000;
constexpr int kSegmenter = 1000;

struct Linje {
    std::vector<Punkt> punkter;
    WorldBox boks;
};

class KartVindu : public GrafiskVindu::Vindu {
public:
    KartVindu() {
        linjer_.reserve(kLinjer);
        for (int i = 0; i < kLinjer; ++i) {
            Linje l;
            l.punkter.reserve(kSegmenter + 1);
            const double y0 = (i + 0.5) * 10000.0 / kLinjer;
            l.boks = WorldBox{1e300, 1e300, -1e300, -1e300};
            for (int j = 0; j <= kSegmenter; ++j) {
                const double x = 20000.0 * j / kSegmenter;
                const Punkt p{x, y0 + 30.0 * std::sin(x / 300.0 + i * 0.7)};
                l.punkter.push_back(p);
                l.boks.x0 = std::min(l.boks.x0, p.x);
                l.boks.y0 = std::min(l.boks.y0, p.y);
                l.boks.x1 = std::max(l.boks.x1, p.x);
                l.boks.y1 = std::max(l.boks.y1, p.y);
            }
            linjer_.push_back(std::move(l));
        }
    }

    WorldBox GiInnholdsomfang() const override { return WorldBox{0, 0, 20000, 10000}; }

    void TegnInnhold(TWorldDC& dc, bool slett, const QRect& r) override {
        Vindu::TegnInnhold(dc, slett, r);
        const WorldBox V = GiVerdensutsnitt();
        ValgtPenn penn(dc, Penn(platform::RGB(0, 0, 160), 0));
        for (const Linje& l : linjer_) {
            if (l.boks.x1 < V.x0 || l.boks.x0 > V.x1 || l.boks.y1 < V.y0 || l.boks.y0 > V.y1) continue;
            PolylinjeBuffer b(dc, V, l.punkter.front());
            for (std::size_t k = 1; k < l.punkter.size(); ++k) b.LeggTil(l.punkter[k]);
        }
    }

private:
    std::vector<Linje> linjer_;
};

KartVindu& vindu() {
    static GrafiskVindu::FasteVisningsValg valg = [] {
        GrafiskVindu::FasteVisningsValg v;
        v.animasjon = false;
        return v;
    }();
    static KartVindu* w = [] {
        GrafiskVindu::InstallerValg(&valg);
        auto* k = new KartVindu;
        k->resize(1920, 1080);
        k->show();
        QApplication::processEvents();
        return k;
    }();
    return *w;
}

void repaint(benchmark::State& state, bool helt) {
    KartVindu& w = vindu();
    if (helt) {
        w.ZoomHeltUt();
    } else {
        w.SettMaalestokk(XYMaalestokk(0.001, 0.001), false);
        w.SettSenter(Punkt{10000, 5000}, true, false);
    }
    QApplication::processEvents();
    for (auto _ : state) w.viewport()->repaint();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const WorldBox V = w.GiVerdensutsnitt();
    state.SetLabel(std::to_string(static_cast<int>(V.Width())) + " m x " + std::to_string(static_cast<int>(V.Height())) +
                   " m in view");
}

void BM_RepaintFullView(benchmark::State& state) { repaint(state, true); }
void BM_RepaintZoomedIn(benchmark::State& state) { repaint(state, false); }

BENCHMARK(BM_RepaintFullView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintZoomedIn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
