// Coordinates along a horizontal alignment: a 20 km centre line of 400 elements
// (straights and arcs in turn) asked for the point at 10^6 stations with a lateral
// offset, and the same per-station cost for 100 to 25 600 elements, which shows that
// finding the governing element does not grow linearly with the element count.
// Re-stationing an imported centre line of 1 000 to 100 000 elements: the chain is
// rebuilt from the start point and every element gets new stations. The second
// argument says how the elements come:
//   0  along the line, about half of them reversed (a 10-tabell, or a drawing made
//      along the line)
//   1  the same with every end moved by up to a millimetre, so that no two ends
//      meet exactly and every step searches for the nearest end
//   2  shuffled as well: every step reaches somewhere else in memory
//   3  shuffled with ends that miss

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent/CloneAs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// `count` elements over `length` metres, laid out from (0, 0) heading north.
std::unique_ptr<Horisontalkurvatur> MakeAlignment(int count, double length) {
    auto h = std::make_unique<Horisontalkurvatur>();
    const double step = length / count;
    for (int i = 0; i < count; ++i) {
        const double from = i * step;
        const double to = from + step;
        if (i % 2 == 0)
            h->LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 0), from, to));
        else
            h->LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 0), hkurv::Point(0, 0), from, to,
                                                          (i % 4 == 1) ? 800.0 : -800.0));
    }
    h->BeregnKoordinater(hkurv::Point(0, 0), hkurv::Vector(0, 1));
    return h;
}

std::vector<double> Stations(int n, double length) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(0, length);
    std::vector<double> s(static_cast<std::size_t>(n));
    for (double& x : s) x = u(rng);
    return s;
}

// 10^6 stations on the 20 km, 400-element line.
void BM_Coordinates20km(benchmark::State& state) {
    const auto h = MakeAlignment(400, 20000.0);
    const std::vector<double> stations = Stations(1000000, 20000.0);
    for (auto _ : state) {
        double sum = 0;
        for (double s : stations) {
            const hkurv::Point p = h->GiKoordinat(s, 3.5);
            sum += p.x + p.y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stations.size()));
}
BENCHMARK(BM_Coordinates20km)->Unit(benchmark::kMillisecond);

// The cost of one station lookup as the element count grows (same 20 km).
void BM_LookupByElementCount(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto h = MakeAlignment(count, 20000.0);
    const std::vector<double> stations = Stations(100000, 20000.0);
    for (auto _ : state) {
        unsigned sum = 0;
        for (double s : stations) sum += h->FinnElementIndeks(s);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stations.size()));
}
BENCHMARK(BM_LookupByElementCount)->RangeMultiplier(4)->Range(100, 25600);

// The elements of a laid-out alignment of `count` elements, 50 m each, as an import
// gives them: about half of them reversed, with provisional stations in the order
// given; shuffled when asked, and with `miss`, every end moved by up to a millimetre.
std::vector<std::unique_ptr<hkurv::Element>> Imported(int count, bool shuffled, bool miss) {
    const auto h = MakeAlignment(count, 50.0 * count);
    std::vector<std::unique_ptr<hkurv::Element>> elements;
    for (unsigned i = 0; i < h->GiAntall(); ++i) elements.push_back(Persistent::CloneAs(h->Element(i)));
    std::mt19937 rng(7);
    if (shuffled) std::shuffle(elements.begin(), elements.end(), rng);
    std::uniform_real_distribution<double> mm(-0.001, 0.001);
    double s = 0;
    for (auto& e : elements) {
        const double length = std::fabs(e->toStation() - e->fromStation());
        if (miss) {
            e->setStartPoint(hkurv::Point(e->startPoint().x + mm(rng), e->startPoint().y + mm(rng)));
            e->setEndPoint(hkurv::Point(e->endPoint().x + mm(rng), e->endPoint().y + mm(rng)));
        }
        if (rng() % 2) e->Snu();
        e->setStations(s, s + length);
        s += length;
    }
    return elements;
}

void BM_Restationing(benchmark::State& state) {
    const std::vector<std::unique_ptr<hkurv::Element>> elements =
        Imported(static_cast<int>(state.range(0)), state.range(1) >= 2, state.range(1) % 2 == 1);
    std::unique_ptr<Horisontalkurvatur> h;
    for (auto _ : state) {
        // Filling the table and emptying it again are not part of the measurement.
        state.PauseTiming();
        h.reset();
        h = std::make_unique<Horisontalkurvatur>();
        for (const auto& e : elements) h->LeggTil(Persistent::CloneAs(*e));
        state.ResumeTiming();
        h->BeregnProfilnummer(0.0, hkurv::Point(0, 0));
        state.counters["end_station"] = h->GiSluttProfilnummer();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Restationing)->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
