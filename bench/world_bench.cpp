// A polyline of 10^6 points drawn through TWorldDC and PolylinjeBuffer into a
// 1920 x 1080 image, as a plan window draws a big map zoomed in: most of the
// points lie outside the window, and the clipping must leave them out cheaply.
//
//   world_bench [benchmark flags]
//
// Cases: the polyline clipped against the visible world box (most points
// outside); the same polyline handed to the device unclipped, for comparison;
// and a polyline that lies wholly inside the window. The DC draws on the image with
// the image's rectangle as its clip, as on every image, printer and PDF page:
// BM_StrokeIntoImage/0 and /1 show what that is worth to Qt's raster engine, the
// same polyline stroked straight through a QPainter without and with that clip.

#include "bench/BenchSupport.h"
#include "platform/gui/QtDC.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/PolylinjeBuffer.h"
#include "ui/world/TWorldDC.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Punkt = TWorldDC::Punkt;

constexpr int kPoints = 1000000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The window shows 500 m x 281 m of the map at 1:1000 around this centre.
const Punkt kCentre{598765.0, 6643210.0};
constexpr double kScale = 0.001;

// A wandering line, like a long contour: a slow spiral with noise, reaching
// `reach` metres from the centre.
std::vector<Punkt> wanderingLine(double reach) {
    std::vector<Punkt> pts;
    pts.reserve(kPoints);
    std::uint64_t seed = 42;
    auto noise = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5;
    };
    for (int i = 0; i < kPoints; ++i) {
        const double t = static_cast<double>(i) / kPoints;
        const double angle = t * 400.0;
        const double r = reach * (0.05 + 0.95 * std::fabs(std::sin(t * 37.0)));
        pts.push_back(Punkt{kCentre.x + r * std::cos(angle) + noise(), kCentre.y + r * std::sin(angle) + noise()});
    }
    return pts;
}

struct Picture {
    Picture() : image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied) {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
    }
    QImage image;
};

// Draws the line once; returns the share of points inside the visible box.
double draw(Picture& picture, const std::vector<Punkt>& pts, bool klipp) {
    picture.image.fill(Qt::white);
    platform::QtDC qdc(picture.image);
    qdc.SetMapMode(platform::MM_LOMETRIC);
    qdc.SetViewportOrg(platform::Point{kWidth / 2, kHeight / 2});
    TWorldDC dc(qdc);
    dc.origo = kCentre;
    dc.SettMaalestokk(XYMaalestokk(kScale, kScale));
    const WorldBox box = dc.RektangelTilVerden(qdc.GetClipBox());
    ValgtPenn penn(dc, Penn(platform::RGB(0, 90, 160), 0));
    PolylinjeBuffer buffer(dc, box, pts.front());
    std::size_t inside = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        buffer.LeggTil(pts[i], klipp);
        if (pts[i].x >= box.x0 && pts[i].x <= box.x1 && pts[i].y >= box.y0 && pts[i].y <= box.y1) ++inside;
    }
    buffer.Tegn();
    return static_cast<double>(inside) / static_cast<double>(pts.size());
}

void BM_ClippedMostlyOutside(benchmark::State& state) {
    static const std::vector<Punkt> pts = wanderingLine(2000.0);
    Picture picture;
    double share = 0;
    for (auto _ : state) share = draw(picture, pts, true);
    state.counters["inside_share"] = share;
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ClippedMostlyOutside)->Unit(benchmark::kMillisecond);

void BM_UnclippedMostlyOutside(benchmark::State& state) {
    static const std::vector<Punkt> pts = wanderingLine(2000.0);
    Picture picture;
    for (auto _ : state) draw(picture, pts, false);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_UnclippedMostlyOutside)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClippedAllInside(benchmark::State& state) {
    static const std::vector<Punkt> pts = wanderingLine(130.0);
    Picture picture;
    double share = 0;
    for (auto _ : state) share = draw(picture, pts, true);
    state.counters["inside_share"] = share;
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ClippedAllInside)->Unit(benchmark::kMillisecond);

void BM_StrokeIntoImage(benchmark::State& state) {
    static const std::vector<Punkt> pts = wanderingLine(130.0);
    // The points as the DC hands them to the painter: pixels about the centre.
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(pts.size()));
    const double pixelsPerMetre = kScale * 3780.0;
    for (const Punkt& p : pts)
        polygon.append(QPointF(kWidth / 2 + (p.x - kCentre.x) * pixelsPerMetre,
                               kHeight / 2 - (p.y - kCentre.y) * pixelsPerMetre));
    Picture picture;
    const bool clip = state.range(0) != 0;
    for (auto _ : state) {
        picture.image.fill(Qt::white);
        QPainter painter(&picture.image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (clip) painter.setClipRect(picture.image.rect());
        QPen pen(QColor(0, 90, 160));
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawPolyline(polygon);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StrokeIntoImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    return benchsupport::RunBenchmarks(argc, argv);
}
