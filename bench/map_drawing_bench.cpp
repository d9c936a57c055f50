// The map drawer on the big map of the map benchmark (a million vertices of
// contour-like lines over 10 km by 10 km), drawn on a 1920 x 1080 picture as the
// plan window paints: the whole map in view (every curve thinned to the drawing's
// resolution) and zoomed in to a 200 m wide window (most curves dropped by their
// boxes, the rest clipped). Each iteration is one drawing; run it on one core:
//
//   taskset -c 0 map_drawing_bench

#include "bench/MapBenchScene.h"
#include "ground/map/KartTegner.h"
#include "platform/gui/QtDC.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const Kart& kart() {
    static const std::unique_ptr<Kart> k = mapbench::BigMap();
    return *k;
}

// Draws the map with the world box centred at (cx, cy) and `bredde` metres wide.
void tegn(benchmark::State& state, double cx, double cy, double bredde) {
    QImage bilde(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    KartTegner tegner(&kart());
    tegner.SettPost(5001, KartTegner::Post{Penn(platform::PS_SOLID, platform::RGB(160, 82, 45), 0), true});
    // Paper metres per pixel at 96 dpi, and the scale that puts `bredde` across.
    const double papir = 0.0254 / 96.0;
    const double maalestokk = 1920 * papir / bredde;
    const double hoeyde = bredde * 1080.0 / 1920.0;
    const WorldBox R{cx - bredde / 2, cy - hoeyde / 2, cx + bredde / 2, cy + hoeyde / 2};
    std::size_t linjer = 0;
    for (auto _ : state) {
        bilde.fill(Qt::white);
        platform::QtDC dc(bilde);
        dc.SetMapMode(platform::MM_LOMETRIC);
        dc.SetViewportOrg(platform::Point{960, 540});
        TWorldDC w(dc);
        w.SettMaalestokk(XYMaalestokk(maalestokk, maalestokk));
        w.origo = {cx, cy};
        tegner.Tegn(w, R);
        ++linjer;
    }
    state.SetLabel("1:" + std::to_string(static_cast<long>(1.0 / maalestokk)) + ", " +
                   std::to_string(static_cast<int>(bredde)) + " m across");
}

void BM_MapFullView(benchmark::State& state) { tegn(state, 5000, 5000, 18000); }
void BM_MapZoomedIn(benchmark::State& state) { tegn(state, 5000, 5000, 200); }

BENCHMARK(BM_MapFullView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapZoomedIn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    kart();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
