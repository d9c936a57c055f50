// One VPI among its neighbours: the curve, elevations, curvature, slope length,
// the radius helpers, validity and the stored form.

#include "alignment/vertical/model/Vinkelpunkt.h"
#include "tests/alignment/vertical/support/VerticalTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace testsupport::tolerance;

using namespace verttest;

namespace {

// A chain of VPIs linked the way the document links them.
struct Chain {
    explicit Chain(std::initializer_list<Vp> vps) {
        for (const Vp& v : vps) {
            p.push_back(std::make_unique<Vinkelpunkt>(Point(v.s, v.h), v.r));
            if (p.size() > 1) p.back()->KobleEtter(p[p.size() - 2].get());
        }
    }
    Vinkelpunkt& operator[](std::size_t i) { return *p[i]; }
    std::vector<std::unique_ptr<Vinkelpunkt>> p;
};

// Crest: gin 0.02, gout -0.01, radius 2000.
Chain Crest() { return Chain{{0, 0, 0}, {100, 2, 2000}, {200, 1, 0}}; }

TEST(Vinkelpunkt, CrestCurveOfTheReferenceCase) {
    Chain c = Crest();
    Vinkelpunkt& v = c[1];
    EXPECT_NEAR(v.GiParabel().a, -0.00025, kLastBits);
    EXPECT_NEAR(v.GiParabel().b, 0.02, kLastBits);
    EXPECT_EQ(v.GiParabel().c, 0.0);
    EXPECT_NEAR(v.GiKurvestart().x, 70.0, kTight);
    EXPECT_NEAR(v.GiKurveslutt().x, 130.0, kTight);
    EXPECT_NEAR(v.GiKurvestart().y, 1.4, kExact);
    EXPECT_NEAR(v.GiKurveslutt().y, 1.7, kExact);
    // 2000 * 0.03^2 / 8 below the VPI.
    EXPECT_NEAR(v.GiHoeyde(100), 2.0 - 0.225, kExact);
    EXPECT_NEAR(v.GiHoeyde(50), 1.0, kExact);    // incoming tangent
    EXPECT_NEAR(v.GiHoeyde(170), 1.3, kExact);   // outgoing tangent
    // The curve joins both tangents without a step.
    EXPECT_NEAR(v.GiHoeyde(70 + 1e-9), 1.4, kTight);
    EXPECT_NEAR(v.GiHoeyde(130 - 1e-9), 1.7, kTight);
    EXPECT_LT(v.GiKrumning(100), 0.0);
    EXPECT_NEAR(v.GiKrumning(70), 2 * -0.00025 / std::pow(1 + 0.02 * 0.02, 1.5), kLastBits);
    EXPECT_EQ(v.GiKrumning(130), 0.0);
    EXPECT_EQ(v.GiKrumning(69.9), 0.0);
    EXPECT_FALSE(v.ErLavbrekk());
    EXPECT_NEAR(v.GiStigning(), -0.01, kLastBits);
    EXPECT_TRUE(v.ErGyldig());
}

TEST(Vinkelpunkt, NoCurveBelowTheMinimumRadiusOrGradientChange) {
    struct Case {
        const char* what;
        Vp mid;
        double hIn;     // elevation of the previous VPI, 100 before the middle one
        double hOut;    // elevation of the next VPI, 100 after it
        double change;  // the gradient change at the middle VPI
    };
    // The last case climbs 0.0195 in and 0.0200 out: a change of 0.0005, half the
    // smallest change that gets a curve (0.001), well clear of it.
    for (const Case& k : {Case{"radius 0", {100, 2, 0}, 0, 3, 0.01}, Case{"radius 0.009", {100, 2, 0.009}, 0, 3, 0.01},
                          Case{"gradient change 0.0005", {100, 2.0, 5000}, 0.05, 4.0, 0.0005}}) {
        Chain c{{0, k.hIn, 0}, k.mid, {200, k.hOut, 0}};
        Vinkelpunkt& v = c[1];
        const double in = (c[1].y - c[0].y) / (c[1].x - c[0].x);
        const double out = (c[2].y - c[1].y) / (c[2].x - c[1].x);
        EXPECT_NEAR(std::fabs(out - in), k.change, 1e-12) << k.what;
        EXPECT_EQ(v.GiKurvestart().x, 100.0) << k.what;
        EXPECT_EQ(v.GiKurveslutt().x, 100.0) << k.what;
        EXPECT_EQ(v.GiKrumning(100), 0.0) << k.what;
        // A sharp corner: up to the station the incoming tangent, after it the outgoing.
        EXPECT_NEAR(v.GiHoeyde(100), k.mid.h, kExact) << k.what;
    }
}

TEST(Vinkelpunkt, EndsAndLoneVpisHaveNoCurve) {
    Chain c{{0, 10, 5000}, {100, 12, 5000}, {200, 10, 5000}};
    EXPECT_EQ(c[0].GiKurvestart().x, 0.0);
    EXPECT_EQ(c[2].GiKurveslutt().x, 200.0);
    // The first VPI extends its tangent backwards, the last forwards.
    EXPECT_NEAR(c[0].GiHoeyde(-50), 9.0, kExact);
    EXPECT_NEAR(c[2].GiHoeyde(300), 8.0, kExact);
    EXPECT_NEAR(c[2].GiStigning(), -0.02, kLastBits);

    Vinkelpunkt alone(Point(5, 7), 100);
    EXPECT_EQ(alone.GiHoeyde(-1000), 7.0);
    EXPECT_EQ(alone.GiHoeyde(1000), 7.0);
    EXPECT_EQ(alone.GiStigning(), 0.0);
    EXPECT_FALSE(alone.ErLavbrekk());
    EXPECT_TRUE(alone.ErGyldig());
}

TEST(Vinkelpunkt, RadiusFromACurvePointAndFromTheOffset) {
    // gin 0.02, gout -0.02: a gradient change of 0.04.
    Chain c{{0, 0, 0}, {100, 2, 0}, {200, 0, 0}};
    EXPECT_NEAR(c[1].RadiusFraKurvepunkt(80), 1000.0, kTight);
    EXPECT_NEAR(c[1].RadiusFraKurvepunkt(120), 1000.0, kTight);
    EXPECT_NEAR(c[1].RadiusFraPilhoeyde(0.2), 1000.0, kTight);
    // The radius found gives back the curve point and the offset.
    c[1].SettRadius(1000);
    EXPECT_NEAR(c[1].GiKurvestart().x, 80.0, kTight);
    EXPECT_NEAR(2.0 - c[1].GiHoeyde(100), 0.2, kExact);
    EXPECT_THROW(c[0].RadiusFraKurvepunkt(10), Beregning::XError);
    Chain straight{{0, 0, 0}, {100, 2, 0}, {200, 4, 0}};
    EXPECT_THROW(straight[1].RadiusFraPilhoeyde(0.1), Beregning::XError);
}

TEST(Vinkelpunkt, SlopeLengthAgreesWithANumericIntegral) {
    Chain c{{0, 0, 0}, {100, 3, 1500}, {220, -1.8, 0}};
    Vinkelpunkt& v = c[1];
    // Simpson's rule over sqrt(1 + y'^2), y' by central differences of the elevation.
    auto integral = [&v](double a, double b) {
        const int n = 20000;
        const double h = (b - a) / n;
        auto f = [&v](double x) {
            const double d = 1e-5;
            const double slope = (v.GiHoeyde(x + d) - v.GiHoeyde(x - d)) / (2 * d);
            return std::sqrt(1 + slope * slope);
        };
        double sum = f(a) + f(b);
        for (int i = 1; i < n; ++i) sum += f(a + i * h) * (i % 2 ? 4 : 2);
        return sum * h / 3;
    };
    struct Range {
        double fra;
        double til;
    };
    // The curve stretch is a polygon of 10 chords: shorter than the arc by at most
    // L * dg^2 / 2400 (each chord of L/10 turning through dg/10 loses L dg^2/24000).
    const double curve = v.GiKurveslutt().x - v.GiKurvestart().x;
    const double dg = 0.03 - (-0.04);
    const double bound = curve * dg * dg / 2400 * 1.05 + kFine;
    for (const Range r : {Range{0, 220}, Range{10, 60}, Range{60, 120}, Range{90, 200}, Range{150, 210}}) {
        const double exact = integral(r.fra, r.til);
        const double polygon = v.GiSkraalengde(r.fra, r.til);
        EXPECT_LE(polygon, exact + kFine) << r.fra << ".." << r.til;
        EXPECT_GE(polygon, exact - bound) << r.fra << ".." << r.til;
    }
    // Off the curve the length is exact.
    EXPECT_NEAR(v.GiSkraalengde(5, 40), integral(5, 40), kFine);
    // On a tangent the length is exact.
    EXPECT_DOUBLE_EQ(v.GiSkraalengde(0, 30), 30 * std::sqrt(1 + 0.03 * 0.03));
}

TEST(Vinkelpunkt, ValidityBetweenNeighbouringCurves) {
    // T = 0.02 R on both inner VPIs; at R = 2500 the curves touch at station 150.
    auto chain = [](double r) { return Chain{{0, 0, 0}, {100, 2, r}, {200, 0, r}, {300, 2, 0}}; };
    Chain touching = chain(2500);
    EXPECT_FALSE(touching[1].ErGyldig());
    EXPECT_FALSE(touching[2].ErGyldig());
    EXPECT_FALSE(touching[0].ErGyldig());  // two after
    Chain gap = chain(2499.9);
    EXPECT_TRUE(gap[0].ErGyldig());
    EXPECT_TRUE(gap[1].ErGyldig());
    EXPECT_TRUE(gap[3].ErGyldig());

    Chain negative{{0, 0, 0}, {100, 2, -1}, {200, 0, 0}};
    EXPECT_FALSE(negative[1].ErGyldig());

    // A tangent of exactly 100 is allowed, a steeper one is not.
    Chain steep{{0, 0, 0}, {1, 100, 0}};
    EXPECT_TRUE(steep[0].ErGyldig());
    Chain tooSteep{{0, 0, 0}, {1, 100.001, 0}};
    EXPECT_FALSE(tooSteep[1].ErGyldig());
}

TEST(Vinkelpunkt, ReplacementCheckLeavesTheChainAsItWas) {
    Chain c{{0, 0, 0}, {100, 2, 1000}, {200, 0, 1000}, {300, 2, 0}};
    EXPECT_TRUE(c[1].ErGyldigErstatning(Vinkelpunkt(Point(100, 2), 2000)));
    EXPECT_FALSE(c[1].ErGyldigErstatning(Vinkelpunkt(Point(100, 2), 4100)));
    EXPECT_FALSE(c[1].ErGyldigErstatning(Vinkelpunkt(Point(210, 2), 0)));  // past its neighbour
    EXPECT_FALSE(c[1].ErGyldigErstatning(Vinkelpunkt(Point(100, 2), -5)));
    EXPECT_EQ(c[1].GiForrige(), &c[0]);
    EXPECT_EQ(c[1].GiNeste(), &c[2]);
    EXPECT_EQ(c[2].GiForrige(), &c[1]);
    EXPECT_EQ(c[0].GiNeste(), &c[1]);
    EXPECT_NEAR(c[1].GiKurvestart().x, 80.0, kTight);
}

TEST(Vinkelpunkt, ElevationOfACurveThatCannotBeComputedIsAnError) {
    // Two VPIs at one station: the curve of the middle one fails.
    Chain c{{0, 0, 0}, {0, 1, 100}, {10, 0, 0}};
    EXPECT_EQ(c[1].GiKurvestart().x, 0.0);
    EXPECT_THROW(c[1].GiHoeyde(5), Beregning::XOK);
    EXPECT_THROW(c[0].GiStigning(), tkl::geometry::Line::XVertical);
}

TEST(Vinkelpunkt, CopiesTakeValuesButNotLinks) {
    Chain c = Crest();
    Vinkelpunkt copy(c[1]);
    EXPECT_EQ(copy.GiForrige(), nullptr);
    EXPECT_EQ(copy.GiRadius(), 2000.0);
    Vinkelpunkt other(Point(100, 3), 500);
    c[1] = other;
    EXPECT_EQ(c[1].GiForrige(), &c[0]);
    EXPECT_NEAR(c[1].GiHoeyde(100), c[1].GiParabel().a * std::pow(c[1].GiKurveslutt().x - c[1].GiKurvestart().x, 2) / 4 +
                                        c[1].GiParabel().b * (100 - c[1].GiKurvestart().x) + c[1].GiKurvestart().y,
                kExact);
    // Deleting a VPI joins its neighbours.
    c.p[1].reset();
    EXPECT_EQ(c[0].GiNeste(), &c[2]);
    EXPECT_EQ(c[2].GiForrige(), &c[0]);
}

TEST(Vinkelpunkt, StoredForm) {
    Vinkelpunkt v(Point(1234.5, 56.75), 3000);
    const std::string text = Psl(v);
    EXPECT_EQ(text, "VVPT 1\n1234.5 56.75\n3000\n");
    Vinkelpunkt back;
    ReadPsl(back, text);
    EXPECT_EQ(back, v);
    EXPECT_EQ(Psl(back), text);
}

}  // namespace
