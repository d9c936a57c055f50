// Drawing a horizontal alignment: 100 to 6 400 elements (straights and arcs of
// 800 m in turn, 50 m each) drawn with markers, main-point and station labels on a
// DC that only counts (the recording DC's own copies would be measured otherwise):
// over the whole line at 1:50 000, the centre line alone over the whole line, and
// over a window of 500 m at 1:1 000, where the elements outside cost one point each.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"
#include "platform/RecordingDC.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

// The recording DC's mapping and state without the record: drawing calls are counted.
class CountingDC : public platform::RecordingDC {
public:
    platform::Pen SelectPen(const platform::Pen& p) override { return DCBase::SelectPen(p); }
    platform::Brush SelectBrush(const platform::Brush& b) override { return DCBase::SelectBrush(b); }
    platform::Font SelectFont(const platform::Font& f) override { return DCBase::SelectFont(f); }
    platform::Colour SetTextColor(platform::Colour c) override { return DCBase::SetTextColor(c); }
    platform::Colour SetBkColor(platform::Colour c) override { return DCBase::SetBkColor(c); }
    int SetBkMode(int m) override { return DCBase::SetBkMode(m); }
    unsigned SetTextAlign(unsigned f) override { return DCBase::SetTextAlign(f); }
    bool Polyline(std::span<const platform::Point> p) override { return count(p.size()); }
    bool Ellipse(const platform::Rect&) override { return count(2); }
    bool TextOut(platform::Point, std::string_view t) override { return count(t.size()); }
    bool TextOutW(platform::Point, std::u16string_view t) override { return count(t.size()); }
    std::size_t counted = 0;

private:
    bool count(std::size_t n) {
        counted += n;
        return true;
    }
};

std::unique_ptr<Horisontalkurvatur> MakeAlignment(int count) {
    auto h = std::make_unique<Horisontalkurvatur>();
    for (int i = 0; i < count; ++i) {
        const double from = i * 50.0;
        if (i % 2 == 0)
            h->LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), from, from + 50));
        else
            h->LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 0), hkurv::Point(0, 0), from, from + 50,
                                                          (i % 4 == 1) ? 800.0 : -800.0));
    }
    h->BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    return h;
}

void Draw(benchmark::State& state, double scale, bool whole, std::uint32_t options = 0b111) {
    const int count = static_cast<int>(state.range(0));
    auto h = MakeAlignment(count);
    const hkurv::Box b = h->GiOmraade(-1e30, 1e30);
    const WorldBox all{b.minX, b.minY, b.maxX, b.maxY};
    const hkurv::Point mid = h->GiKoordinat(count * 25.0, 0);
    const WorldBox window{mid.x - 250, mid.y - 250, mid.x + 250, mid.y + 250};
    HorisontalkurvaturTegner t(h.get(), 0, count * 50.0);
    t.alternativer = options;
    for (auto _ : state) {
        CountingDC kilde;
        kilde.SetMapMode(platform::MM_LOMETRIC);
        TWorldDC dc(kilde);
        dc.SettMaalestokk(XYMaalestokk(scale, scale));
        t.Tegn(dc, whole ? all : window);
        benchmark::DoNotOptimize(kilde.counted);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_WholeLine(benchmark::State& state) { Draw(state, 1.0 / 50000, true); }
void BM_WholeLineOnlyCentre(benchmark::State& state) { Draw(state, 1.0 / 50000, true, 0); }
void BM_Window(benchmark::State& state) { Draw(state, 1.0 / 1000, false); }

}  // namespace

BENCHMARK(BM_WholeLine)->RangeMultiplier(4)->Range(100, 6400);
BENCHMARK(BM_WholeLineOnlyCentre)->RangeMultiplier(4)->Range(100, 6400);
BENCHMARK(BM_Window)->RangeMultiplier(4)->Range(100, 6400);
BENCHMARK_MAIN();
