// Random pipes along the straight-and-arc alignment, checked against the geometry
// worked out here by hand: plan positions, stretches, gradients, lengths, heights
// and offsets of the cross-section cut, angles and polylines.

#include "tests/pipes/support/PipesTestSupport.h"

#include <algorithm>
#include <optional>
#include <random>
#include <set>

using namespace pipetest;

namespace {

// One point of a random pipe, kept beside the Ledningsknekk built from it so that expected values
// never come from the class under test. An unset height borrows from the others and ends at 0:
// with only ut = 95 both sides read 95, with only bunn = 92 both read 92, and with ut = 95 and
// bunn = 92 the bottom is ignored.
struct Tilfeldig {
    double s;
    double a;
    std::optional<double> inn;
    std::optional<double> ut;
    std::optional<double> bunn;  // a manhole when given
    bool fortsetter;

    // The effective heights, as the rules read.
    double Inn() const { return inn ? *inn : ut ? *ut : bunn ? *bunn : 0.0; }
    double Ut() const { return ut ? *ut : inn ? *inn : bunn ? *bunn : 0.0; }
};

// The set yields stations that are distinct and ascending, so index i here is also the index
// expected in the pipe and no stretch has zero station length. Each optional height is drawn
// separately, which lets every fallback in Inn and Ut occur.
std::vector<Tilfeldig> LagPunkter(std::mt19937& rng) {
    std::uniform_int_distribution<int> antall(2, 8);
    std::uniform_real_distribution<double> stasjon(0.0, 250.0);
    std::uniform_real_distribution<double> avstand(-20.0, 20.0);
    std::uniform_real_distribution<double> hoeyde(90.0, 110.0);
    std::uniform_int_distribution<int> terning(0, 5);
    std::set<double> stasjoner;
    const int n = antall(rng);
    while (static_cast<int>(stasjoner.size()) < n) stasjoner.insert(stasjon(rng));
    std::vector<Tilfeldig> punkter;
    for (double s : stasjoner) {
        // Braced initialisers are evaluated left to right, so the offset is drawn before the flag.
        // Reordering any draw changes all the pipes that follow.
        Tilfeldig t{s, avstand(rng), std::nullopt, std::nullopt, std::nullopt, terning(rng) != 0};
        if (terning(rng) < 4) t.ut = hoeyde(rng);
        if (terning(rng) < 2) t.inn = hoeyde(rng);
        if (terning(rng) < 2) t.bunn = hoeyde(rng);
        punkter.push_back(t);
    }
    return punkter;
}

// Passes on only the heights that were drawn; filling in the rest here would bypass the pipe's own
// fallback rules.
Ledningsknekk SomKnekk(const Tilfeldig& t) {
    Ledningsknekk k = Knekk(t.s, t.a);
    if (t.inn) k.SettRoerhoeydeForegaaende(*t.inn);
    if (t.ut) k.SettRoerhoeydePaafoelgende(*t.ut);
    if (t.bunn) k.SettHoeydeBunn(*t.bunn);
    k.SettPaafoelgendeLedning(t.fortsetter);
    return k;
}

// Rounding can push the cosine of collinear legs just past 1, where acos returns NaN.
double Vinkel(double c) { return std::acos(std::clamp(c, -1.0, 1.0)); }

TEST(TilfeldigeLedninger, GeometryAgreesWithTheHandWorkedAlignment) {
    std::mt19937 rng(20240611);
    Ledninger d;
    auto h = RettOgBue();
    ASSERT_TRUE(h->Beregn());
    d.SettHorisontalkurvatur(h.get());
    constexpr double kTol = 1e-8;
    int strekninger = 0;
    int vinkler = 0;
    for (int runde = 0; runde < 200; ++runde) {
        const std::vector<Tilfeldig> p = LagPunkter(rng);
        Ledning& l = NyLedning(d, "L" + std::to_string(runde));
        for (const Tilfeldig& t : p) ASSERT_TRUE(ProevLegg(l, SomKnekk(t)));
        ASSERT_TRUE(l.KurvaturBrukbar());
        const std::size_t n = p.size();
        std::vector<Point> plan;
        for (std::size_t i = 0; i < n; ++i) {
            plan.push_back(HaandPunkt(p[i].s, p[i].a));
            const Point g = l.Element(static_cast<unsigned>(i)).GiPunkt();
            ASSERT_NEAR(g.x, plan[i].x, kTol);
            ASSERT_NEAR(g.y, plan[i].y, kTol);
            ASSERT_EQ(l.FinnKnekk(p[i].s), &l.Element(static_cast<unsigned>(i)));
        }

        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double x = (p[i].s + p[i + 1].s) / 2;
            // The flag belongs to the stretch after the point, so the last point's flag is never
            // consulted here.
            if (!p[i].fortsetter) {
                EXPECT_FALSE(l.HarLedning(x));
                continue;
            }
            ++strekninger;
            SCOPED_TRACE("pipe " + std::to_string(runde) + " stretch " + std::to_string(i));
            ASSERT_EQ(l.FinnStrekning(x), i);
            const double dx = plan[i + 1].x - plan[i].x;
            const double dy = plan[i + 1].y - plan[i].y;
            const double dh = p[i + 1].Inn() - p[i].Ut();
            EXPECT_NEAR(l.GiFall(x), std::fabs(dh) / std::hypot(dx, dy), kTol);
            EXPECT_NEAR(l.GiRoerlengde(x), std::sqrt(dx * dx + dy * dy + dh * dh), kTol);
            EXPECT_NEAR(l.FallForStrekning(static_cast<unsigned>(i)), l.GiFall(x), 1e-15);

            // The cross-section at x: C + u n meets P + t d.
            for (double xs : {x, p[i].s + 0.25 * (p[i + 1].s - p[i].s)}) {
                // With r = C - P, Cramer's rule on t d - u n = r gives both unknowns. For n = (1,
                // 0), P = (3, 0), d = (0, 50) and C = (0, 25): det = 50, t = 25 / 50 = 0.5 and u =
                // 150 / 50 = 3.
                const Point c = HaandPunkt(xs, 0.0);
                const auto nv = HaandNormal(xs);
                const double det = nv.x * dy - dx * nv.y;
                const double rx = c.x - plan[i].x;
                const double ry = c.y - plan[i].y;
                const double t = (rx * -nv.y + nv.x * ry) / det;
                const double u = (dx * ry - dy * rx) / det;
                const Snittpunkt snitt = l.GiSnittSkjaering(xs);
                EXPECT_NEAR(snitt.avstand, u, 1e-6);
                // Height is linear in t, the fraction along the chord, which on an arc need not
                // equal the fraction of the station range.
                EXPECT_NEAR(snitt.hoeyde, p[i].Ut() + t * dh, 1e-6);
                EXPECT_NEAR(l.GiHoeyde(xs), snitt.hoeyde, 1e-12);
            }
        }

        for (std::size_t i = 1; i + 1 < n; ++i) {
            if (!p[i - 1].fortsetter || !p[i].fortsetter) {
                EXPECT_THROW(l.GiVinkel(static_cast<unsigned>(i)), std::runtime_error);
                continue;
            }
            ++vinkler;
            const double ux = plan[i].x - plan[i - 1].x, uy = plan[i].y - plan[i - 1].y;
            const double wx = plan[i + 1].x - plan[i].x, wy = plan[i + 1].y - plan[i].y;
            // Each leg runs from an outgoing to an incoming height, so a drop inside the point
            // itself does not enter the angle.
            const double uh = p[i].Inn() - p[i - 1].Ut();
            const double wh = p[i + 1].Inn() - p[i].Ut();
            const double c2 = (ux * wx + uy * wy) / (std::hypot(ux, uy) * std::hypot(wx, wy));
            const double c3 = (ux * wx + uy * wy + uh * wh) /
                              (std::sqrt(ux * ux + uy * uy + uh * uh) * std::sqrt(wx * wx + wy * wy + wh * wh));
            // acos is steep near 1: a cosine error of 1e-16 already becomes about 1.4e-8 radians,
            // hence a tolerance wider than kTol.
            EXPECT_NEAR(l.GiRetningsendring(static_cast<unsigned>(i)), Vinkel(c2), 1e-6);
            EXPECT_NEAR(l.GiVinkel(static_cast<unsigned>(i)), Vinkel(c3), 1e-6);
        }

        // Polylines: every run of connected stretches from its first point's outgoing
        // position through the inner points to its last point's incoming position.
        std::vector<Polylinje> forventet;
        // No increment in the header, since a run moves i to its end point. With five points where
        // only point 2 stops, the first run covers 0 to 2, i = 2 is skipped, and the second covers
        // 3 to 4.
        for (std::size_t i = 0; i + 1 < n;) {
            if (!p[i].fortsetter) {
                ++i;
                continue;
            }
            Polylinje linje{Point3(plan[i].x, plan[i].y, p[i].Ut())};
            std::size_t j = i + 1;
            for (; j + 1 < n && p[j].fortsetter; ++j) {
                // A height step of at least a millimetre gives two vertices at the same plan
                // position, incoming first; a smaller one leaves just the outgoing height.
                if (std::fabs(p[j].Inn() - p[j].Ut()) >= 0.001) linje.emplace_back(plan[j].x, plan[j].y, p[j].Inn());
                linje.emplace_back(plan[j].x, plan[j].y, p[j].Ut());
            }
            linje.emplace_back(plan[j].x, plan[j].y, p[j].Inn());
            forventet.push_back(linje);
            i = j;
        }
        const std::vector<Polylinje> linjer = l.GiPolylinjer();
        ASSERT_EQ(linjer.size(), forventet.size()) << "pipe " << runde;
        for (std::size_t k = 0; k < linjer.size(); ++k) {
            ASSERT_EQ(linjer[k].size(), forventet[k].size()) << "pipe " << runde << " polyline " << k;
            for (std::size_t v = 0; v < linjer[k].size(); ++v) {
                EXPECT_NEAR(linjer[k][v].x, forventet[k][v].x, kTol);
                EXPECT_NEAR(linjer[k][v].y, forventet[k][v].y, kTol);
                // Compared exactly, because vertex heights are the given ones passed through, not
                // computed.
                EXPECT_EQ(linjer[k][v].z, forventet[k][v].z);
            }
        }
    }
    // The random pipes must have exercised the queries.
    EXPECT_GT(strekninger, 300);
    // On average a pipe has 5 points, so about 200 * 3 * 25 / 36 = 417 angles are expected, well
    // above the limit.
    EXPECT_GT(vinkler, 150);
    // h is declared after d and so destroyed first; detaching keeps d from holding a dangling
    // pointer.
    d.SettHorisontalkurvatur(nullptr);
}

}  // namespace
