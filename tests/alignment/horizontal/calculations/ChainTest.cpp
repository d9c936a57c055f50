// The ordering of re-stationing against the plain algorithm it replaces, which scans
// every free element for each element it adds: the same order, the same orientation
// of every element, on every tie, for random, tie-heavy and degenerate inputs.

#include "alignment/horizontal/calculations/Chain.h"
#include "core/persistent/CloneAs.h"
#include "alignment/horizontal/calculations/NearestEndSearch.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using hkurv::Point;
using ElementList = std::vector<std::unique_ptr<hkurv::Element>>;

// --- the plain algorithm, kept as the reference ---------------------------------------

struct PlainNearest {
    std::size_t index = 0;
    bool end = false;
    double distance = std::numeric_limits<double>::max();
};

PlainNearest PlainFindNearest(const ElementList& elements, std::size_t first, const Point& p) {
    PlainNearest best;
    for (std::size_t i = first; i < elements.size(); ++i) {
        const double ds = tkl::linear_algebra::Length(elements[i]->startPoint() - p);
        if (ds < best.distance) best = {i, false, ds};
        const double de = tkl::linear_algebra::Length(elements[i]->endPoint() - p);
        if (de < best.distance) best = {i, true, de};
    }
    return best;
}

void PlainMove(ElementList& elements, std::size_t from, std::size_t to) {
    auto element = std::move(elements[from]);
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(from));
    elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(to), std::move(element));
}

void PlainOrderChain(ElementList& elements, const Point& p0) {
    const std::size_t n = elements.size();
    if (n == 0) return;
    const PlainNearest first = PlainFindNearest(elements, 0, p0);
    if (first.distance < Horisontalkurvatur::kStartpunktToleranse) {
        if (first.end) elements[first.index]->Snu();
        std::swap(elements[0], elements[first.index]);
    }
    for (std::size_t k = 1; k < n; ++k) {
        const PlainNearest e1 = PlainFindNearest(elements, k, elements[0]->startPoint());
        const PlainNearest e2 = PlainFindNearest(elements, k, elements[k - 1]->endPoint());
        if (e2.distance > e1.distance) {
            if (!e1.end) elements[e1.index]->Snu();
            PlainMove(elements, e1.index, 0);
        } else {
            if (e2.end) elements[e2.index]->Snu();
            PlainMove(elements, e2.index, k);
        }
    }
}

// --- inputs ---------------------------------------------------------------------------

// Element i carries its number in its stations (i to i + 0.5), so that order and
// orientation both show in the result; every third element is an arc, whose radius
// changes sign when it is turned.
void Add(ElementList& elements, const Point& a, const Point& b) {
    const double i = static_cast<double>(elements.size());
    if (elements.size() % 3 == 2)
        elements.push_back(std::make_unique<hkurv::Sirkelbue>(a, b, i, i + 0.5, 1000.0 + i));
    else
        elements.push_back(std::make_unique<hkurv::Rettlinje>(a, b, i, i + 0.5));
}

enum class Kind {
    SmallGrid,      // integer coordinates 0..3: shared ends, equal distances, zero lengths
    WideGrid,       // integer coordinates -10..10: many equal distances above zero
    Continuous,     // no ties to speak of
    ShuffledChain,  // a real centre line in any order and orientation
    NoisyChain,     // the same with joints that miss by up to a millimetre
    Tiny,           // coordinates so near zero that different points are a distance 0 apart
    NotFinite,      // a grid with NaN, infinite and overflowing coordinates here and there
    AllNaN,         // no end has a distance at all
};

const char* Name(Kind kind) {
    switch (kind) {
    case Kind::SmallGrid: return "small grid";
    case Kind::WideGrid: return "wide grid";
    case Kind::Continuous: return "continuous";
    case Kind::ShuffledChain: return "shuffled chain";
    case Kind::NoisyChain: return "noisy chain";
    case Kind::Tiny: return "tiny";
    case Kind::NotFinite: return "not finite";
    case Kind::AllNaN: return "all NaN";
    }
    return "?";
}

ElementList Make(Kind kind, std::size_t n, std::mt19937& rng) {
    ElementList elements;
    auto grid = [&rng](int lo, int hi) {
        return Point(std::uniform_int_distribution<int>(lo, hi)(rng), std::uniform_int_distribution<int>(lo, hi)(rng));
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    switch (kind) {
    case Kind::SmallGrid:
        for (std::size_t i = 0; i < n; ++i) Add(elements, grid(0, 3), grid(0, 3));
        break;
    case Kind::WideGrid:
        for (std::size_t i = 0; i < n; ++i) Add(elements, grid(-10, 10), grid(-10, 10));
        break;
    case Kind::Continuous: {
        std::uniform_real_distribution<double> u(-500.0, 500.0);
        for (std::size_t i = 0; i < n; ++i) Add(elements, Point(u(rng), u(rng)), Point(u(rng), u(rng)));
        break;
    }
    case Kind::ShuffledChain:
    case Kind::NoisyChain: {
        std::vector<Point> vertices{Point(0, 0)};
        std::uniform_real_distribution<double> turn(-0.6, 0.6);
        double heading = 0;
        for (std::size_t i = 0; i < n; ++i) {
            heading += turn(rng);
            // Now and then a vertex repeats (a zero-length element).
            const double step = rng() % 17 == 0 ? 0.0 : 20.0;
            const Point& last = vertices.back();
            vertices.emplace_back(last.x + step * std::cos(heading), last.y + step * std::sin(heading));
        }
        std::vector<std::size_t> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        std::uniform_real_distribution<double> miss(-0.001, 0.001);
        auto near = [&](const Point& p) {
            return kind == Kind::NoisyChain ? Point(p.x + miss(rng), p.y + miss(rng)) : p;
        };
        for (std::size_t i : order) {
            if (rng() % 2)
                Add(elements, near(vertices[i + 1]), near(vertices[i]));
            else
                Add(elements, near(vertices[i]), near(vertices[i + 1]));
        }
        break;
    }
    case Kind::Tiny: {
        const double values[] = {0.0, -0.0, 1e-170, -1e-170, 3e-200, 5e-324, 1.0};
        auto pick = [&] { return values[rng() % 7]; };
        for (std::size_t i = 0; i < n; ++i) Add(elements, Point(pick(), pick()), Point(pick(), pick()));
        break;
    }
    case Kind::NotFinite: {
        const double odd[] = {nan, inf, -inf, 1e200, -1e200, 1e154};
        for (std::size_t i = 0; i < n; ++i) {
            Point a = grid(0, 5);
            Point b = grid(0, 5);
            if (rng() % 6 == 0) a.x = odd[rng() % 6];
            if (rng() % 6 == 0) b.y = odd[rng() % 6];
            Add(elements, a, b);
        }
        break;
    }
    case Kind::AllNaN:
        for (std::size_t i = 0; i < n; ++i) Add(elements, Point(nan, 0), Point(0, nan));
        break;
    }
    return elements;
}

ElementList Clone(const ElementList& elements) {
    ElementList copy;
    for (const auto& e : elements) copy.push_back(Persistent::CloneAs(*e));
    return copy;
}

std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

// Empty when the lists are the same element for element (bit for bit, so that NaN
// equals NaN), else the first difference.
std::string Difference(const ElementList& expected, const ElementList& actual) {
    if (expected.size() != actual.size()) return "sizes differ";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const hkurv::Element& x = *expected[i];
        const hkurv::Element& y = *actual[i];
        bool same = typeid(x) == typeid(y) && Bits(x.fromStation()) == Bits(y.fromStation()) &&
                    Bits(x.toStation()) == Bits(y.toStation()) && Bits(x.startPoint().x) == Bits(y.startPoint().x) &&
                    Bits(x.startPoint().y) == Bits(y.startPoint().y) && Bits(x.endPoint().x) == Bits(y.endPoint().x) &&
                    Bits(x.endPoint().y) == Bits(y.endPoint().y);
        if (same && typeid(x) == typeid(hkurv::Sirkelbue))
            same = Bits(static_cast<const hkurv::Sirkelbue&>(x).radius()) ==
                   Bits(static_cast<const hkurv::Sirkelbue&>(y).radius());
        if (!same) {
            std::ostringstream text;
            text << "position " << i << ": expected element " << x.fromStation() << "-" << x.toStation()
                 << ", got " << y.fromStation() << "-" << y.toStation();
            return text.str();
        }
    }
    return {};
}

// Start points: on an element's end, within the start tolerance of one, far from
// all, and not a number.
Point StartPoint(const ElementList& elements, int which, std::mt19937& rng) {
    if (elements.empty() || which == 2) return Point(1e6, -1e6);
    if (which == 3) return Point(std::numeric_limits<double>::quiet_NaN(), 0);
    const hkurv::Element& e = *elements[rng() % elements.size()];
    const Point& p = rng() % 2 ? e.endPoint() : e.startPoint();
    return which == 0 ? p : Point(p.x + 1.25, p.y - 0.5);
}

TEST(OrderChain, SameChainAsThePlainAlgorithm) {
    const Kind kinds[] = {Kind::SmallGrid,  Kind::WideGrid, Kind::Continuous, Kind::ShuffledChain,
                          Kind::NoisyChain, Kind::Tiny,     Kind::NotFinite,  Kind::AllNaN};
    const std::size_t sizes[] = {0, 1, 2, 3, 4, 7, 20, 100, 600};
    for (Kind kind : kinds) {
        for (std::size_t n : sizes) {
            for (unsigned seed = 1; seed <= 4; ++seed) {
                std::mt19937 rng(seed * 1000 + static_cast<unsigned>(n));
                const ElementList input = Make(kind, n, rng);
                for (int which = 0; which < 4; ++which) {
                    const Point start = StartPoint(input, which, rng);
                    ElementList expected = Clone(input);
                    PlainOrderChain(expected, start);
                    ElementList actual = Clone(input);
                    hkurv::OrderChain(actual, start);
                    ASSERT_EQ(Difference(expected, actual), "")
                        << Name(kind) << ", " << n << " elements, seed " << seed << ", start kind " << which;
                }
            }
        }
    }
}

// The search on its own: ties go to the earlier element and then to its start point;
// removed elements and ends without a distance are never the answer.
TEST(NearestEndSearch, TiesAndRemovals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<Point, Point>> ends{
        {Point(5, 0), Point(3, 4)},    // 0: both at distance 5
        {Point(0, 5), Point(4, 3)},    // 1: both at distance 5
        {Point(nan, 1), Point(9, 9)},  // 2: no distance at its start
        {Point(4, 3), Point(0, 5)},    // 3: both at distance 5
    };
    hkurv::NearestEndSearch search(ends);
    hkurv::NearestEndSearch::Result r;
    ASSERT_TRUE(search.Find(Point(0, 0), r));
    EXPECT_EQ(r.element, 0u);
    EXPECT_FALSE(r.end);
    EXPECT_EQ(r.distance, 5.0);
    search.Remove(0);
    ASSERT_TRUE(search.Find(Point(0, 0), r));
    EXPECT_EQ(r.element, 1u);
    EXPECT_FALSE(r.end);
    search.Remove(1);
    ASSERT_TRUE(search.Find(Point(0, 0), r));
    EXPECT_EQ(r.element, 3u);
    EXPECT_FALSE(r.end);
    search.Remove(3);
    ASSERT_TRUE(search.Find(Point(0, 0), r));
    EXPECT_EQ(r.element, 2u);
    EXPECT_TRUE(r.end);
    EXPECT_FALSE(search.Find(Point(nan, 0), r));
    search.Remove(2);
    EXPECT_FALSE(search.Find(Point(0, 0), r));
}

}  // namespace
