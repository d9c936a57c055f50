// Elevations along a vertical alignment: a 20 km profile of 200 VPIs with parabolic
// curves asked for the elevation at 10^6 stations, and the same per-station cost for
// 50 to 12 800 VPIs, which shows that finding the VPI of a station does not grow
// linearly with their count.

#include "alignment/vertical/model/Vertikalkurvatur.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// `count` VPIs over `length` metres, the gradient alternating between +2 % and -2 %,
// every inner VPI with a curve that takes 60 % of the shorter neighbouring tangent.
std::unique_ptr<Vertikalkurvatur> MakeProfile(int count, double length) {
    auto k = std::make_unique<Vertikalkurvatur>(nullptr, false, static_cast<unsigned>(count));
    const double step = length / (count - 1);
    const double radius = 0.6 * step / 0.04;  // T = R * 0.04 / 2 = 0.3 step
    double h = 100.0;
    for (int i = 0; i < count; ++i) {
        auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(i * step, h),
                                                (i == 0 || i == count - 1) ? 0.0 : radius);
        unsigned at = static_cast<unsigned>(i);
        if (!k->Tilfoey(vp, at)) throw std::logic_error("profile refused");
        h += (i % 2 == 0 ? 0.02 : -0.02) * step;
    }
    return k;
}

std::vector<double> Stations(double length, std::size_t n) {
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> station(-50.0, length + 50.0);
    std::vector<double> s(n);
    for (double& x : s) x = station(random);
    return s;
}

void BM_Elevation20km(benchmark::State& state) {
    const double length = 20000.0;
    auto k = MakeProfile(200, length);
    const std::vector<double> stations = Stations(length, 1000000);
    for (auto _ : state) {
        double sum = 0.0;
        for (double s : stations) sum += k->GiHoeyde(s);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stations.size()));
}
BENCHMARK(BM_Elevation20km)->Unit(benchmark::kMillisecond);

void BM_ElevationByCount(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const double length = 100.0 * count;
    auto k = MakeProfile(count, length);
    const std::vector<double> stations = Stations(length, 100000);
    for (auto _ : state) {
        double sum = 0.0;
        for (double s : stations) sum += k->GiHoeyde(s);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stations.size()));
}
BENCHMARK(BM_ElevationByCount)->RangeMultiplier(4)->Range(50, 12800)->Unit(benchmark::kMillisecond);

void BM_SlopeLength20km(benchmark::State& state) {
    auto k = MakeProfile(200, 20000.0);
    for (auto _ : state) benchmark::DoNotOptimize(k->GiSkraalengde(20000.0));
}
BENCHMARK(BM_SlopeLength20km)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
