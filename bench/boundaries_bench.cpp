// Heights on a boundary polyline: 10^6 offsets asked of lines of 50 and 5,000 points
// (and of 500 and 50,000, to see the trend), with a vertical step in every ten points.
// The segment of an offset is found by binary search, so the time per lookup grows
// with the logarithm of the point count, not with the count. Also the height range
// over an interval and the inverse-distance estimate, which search the same way.

#include "ground/boundaries/Skillelinje.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// `count` points over 100 m, a terrain-like zigzag, with a vertical step (two points
// at one offset) in every ten; the end segments slope, so heights beyond the ends
// extend them.
Skillelinje MakeLine(int count) {
    Skillelinje line(true);
    const double step = 100.0 / count;
    std::vector<Skillelinje::Punkt> points;
    for (int i = 0; i < count; ++i) {
        const int at = i % 10 == 5 ? i - 1 : i;
        points.emplace_back(-50.0 + at * step, 100.0 + (i % 7) * 0.3 - (i % 3) * 0.5);
    }
    // From the last: a point goes before those at its offset, so steps keep their order.
    for (auto it = points.rbegin(); it != points.rend(); ++it) line.TilfoeyPunkt(*it);
    return line;
}

std::vector<double> Offsets(std::size_t n) {
    std::mt19937_64 random(4711);
    // Off the grid of the points, so that every lookup interpolates.
    std::uniform_real_distribution<double> offset(-60.0, 60.0);
    std::vector<double> x(n);
    for (double& v : x) v = offset(random) + 1e-7;
    return x;
}

void BM_Height(benchmark::State& state) {
    const Skillelinje line = MakeLine(static_cast<int>(state.range(0)));
    const std::vector<double> offsets = Offsets(1000000);
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : offsets) sum += line.GiHoeyde(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(offsets.size()));
}
BENCHMARK(BM_Height)->Arg(50)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_HeightRange(benchmark::State& state) {
    const Skillelinje line = MakeLine(static_cast<int>(state.range(0)));
    const std::vector<double> offsets = Offsets(100000);
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : offsets) sum += line.GiUtstrekningY(x, x + 0.05).first;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(offsets.size()));
}
BENCHMARK(BM_HeightRange)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_WeightedHeight(benchmark::State& state) {
    const Skillelinje line = MakeLine(static_cast<int>(state.range(0)));
    const std::vector<double> offsets = Offsets(1000000);
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : offsets) sum += line.GiVektetHoeyde(x).Value();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(offsets.size()));
}
BENCHMARK(BM_WeightedHeight)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
