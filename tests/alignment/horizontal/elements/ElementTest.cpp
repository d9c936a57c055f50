// Geometry of the alignment elements: the reference cases, then every geometry
// query of the arc checked against a circle computation of the test's own on
// random arcs (both turning directions, small and large, small and large radii).

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/elements/Element.h"
#include "core/persistent/CloneAs.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace testsupport::tolerance;

using hkurv::Box;
using hkurv::Klotoide;
using hkurv::Point;
using hkurv::Rettlinje;
using hkurv::Sirkelbue;
using hkurv::Vector;
using tkl::geometry::Line;

namespace {

constexpr double kPiTest = 3.14159265358979323846;

// The crossings of the segment line.point .. line.point + line.direction with a centre
// line of the element alone, appended to `out`: how the program crosses a line with
// the element, its two ends taken to go on straight. True when any.
bool Skjaeringer(const hkurv::Element& element, std::vector<Point>& out, const Line& line)
{
    Horisontalkurvatur alene;
    alene.LeggTil(Persistent::CloneAs(element));
    return alene.FinnSkjaeringer(out, line);
}

::testing::AssertionResult Near(const Point& a, const Point& b, double tol)
{
    double d = std::hypot(a.x - b.x, a.y - b.y);
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                                         << "), distance " << d << " > " << tol;
}

::testing::AssertionResult Near(const Box& a, const Box& b, double tol)
{
    double d = std::max({std::fabs(a.minX - b.minX), std::fabs(a.minY - b.minY), std::fabs(a.maxX - b.maxX),
                         std::fabs(a.maxY - b.maxY)});
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "box (" << a.minX << ", " << a.minY << ", " << a.maxX << ", "
                                         << a.maxY << ") vs (" << b.minX << ", " << b.minY << ", " << b.maxX
                                         << ", " << b.maxY << ")";
}

}  // namespace

// ---------------------------------------------------------------------------
// Reference cases

TEST(Rettlinje, ReferenceStraight)
{
    Rettlinje l(Point(0, 0), Point(10, 0), 100, 110);
    EXPECT_TRUE(Near(l.GiPunkt(105), Point(5, 0), kExact));
    EXPECT_TRUE(Near(l.GiPunkt(120), Point(20, 0), kExact));  // extends past its end
    EXPECT_TRUE(Near(l.GiPunkt(90), Point(-10, 0), kExact));
    Vector n = l.GiNormal(105);
    EXPECT_DOUBLE_EQ(n.x, 0.0);
    EXPECT_DOUBLE_EQ(n.y, -1.0);
    EXPECT_EQ(l.GiKrumning(105), 0.0);
    EXPECT_TRUE(Near(l.GiKoordinat(105, 2.0), Point(5, -2), kExact));  // positive is right
    EXPECT_TRUE(Near(l.GiKoordinat(105, -3.0), Point(5, 3), kExact));
    EXPECT_EQ(l.GiKoordinat(105, 0.0), l.GiPunkt(105));

    double station = 0;
    EXPECT_TRUE(l.FinnProfilnummer(station, Point(5, 0.00005)));  // cross product 0.0005
    EXPECT_DOUBLE_EQ(station, 105.0);
    EXPECT_FALSE(l.FinnProfilnummer(station, Point(5, 0.0002)));  // cross product 0.002
    EXPECT_TRUE(l.FinnProfilnummer(station, Point(0, 0)));        // both ends belong to it
    EXPECT_DOUBLE_EQ(station, 100.0);
    EXPECT_TRUE(l.FinnProfilnummer(station, Point(10, 0)));
    EXPECT_DOUBLE_EQ(station, 110.0);
    EXPECT_FALSE(l.FinnProfilnummer(station, Point(10.01, 0)));
    EXPECT_FALSE(l.FinnProfilnummer(station, Point(-0.01, 0)));

    EXPECT_EQ(l.GiUtstrekning(), (Box{0, 0, 10, 0}));
    EXPECT_EQ(l.GiOmraade(102, 108), (Box{2, 0, 8, 0}));
    EXPECT_EQ(l.GiOmraade(0, 1000), (Box{0, 0, 10, 0}));
    EXPECT_TRUE(l.GiOmraade(111, 120).isZero());
    EXPECT_TRUE(l.GiOmraade(0, 99).isZero());
    EXPECT_TRUE(l.KontrollerLengde(0.007));
    EXPECT_FALSE(l.ErDegenerert());
}

TEST(Rettlinje, IntersectionsWithSegments)
{
    Rettlinje l(Point(0, 0), Point(10, 0), 0, 10);
    struct Case {
        const char* what;
        Point p;
        Vector u;
        bool hit;
        Point expected;
    };
    const Case cases[] = {
        {"crossing", Point(5, -1), Vector(0, 2), true, Point(5, 0)},
        {"slanted crossing", Point(1, -1), Vector(2, 2), true, Point(2, 0)},
        {"short of the line", Point(5, -1), Vector(0, 0.5), false, {}},
        {"past the element's end", Point(11, -1), Vector(0, 2), false, {}},
        {"parallel", Point(0, 1), Vector(10, 0), false, {}},
        {"collinear", Point(-5, 0), Vector(20, 0), false, {}},
        // A segment alone is a map line of its own: one that begins or ends on the
        // element meets it there, whichever way it was drawn.
        {"starts on the line", Point(5, 0), Vector(0, 2), true, Point(5, 0)},
        {"starts on the line, drawn down", Point(5, 0), Vector(0, -2), true, Point(5, 0)},
        {"ends on the line", Point(5, -2), Vector(0, 2), true, Point(5, 0)},
        {"ends on the line, drawn down", Point(5, 2), Vector(0, -2), true, Point(5, 0)},
        {"within the point tolerance of the line", Point(5, 0.0004), Vector(0, 2), true, Point(5, 0)},
        // The element's ends are crossed as the straight going on would be.
        {"through the element's start", Point(0, -1), Vector(0, 2), true, Point(0, 0)},
        {"through the element's start, drawn down", Point(0, 1), Vector(0, -2), true, Point(0, 0)},
        {"through the element's end", Point(10, 1), Vector(0, -2), true, Point(10, 0)},
        {"starting at the element's end, along it", Point(10, 0), Vector(5, 0), false, {}},
    };
    for (const Case& c : cases) {
        std::vector<Point> out;
        bool hit = Skjaeringer(l, out, Line(c.p, c.u));
        EXPECT_EQ(hit, c.hit) << c.what;
        ASSERT_EQ(out.size(), c.hit ? 1u : 0u) << c.what;
        if (c.hit) {
            EXPECT_TRUE(Near(out[0], c.expected, kExact)) << c.what;
        }
    }
    // Points are appended to what the vector already holds.
    std::vector<Point> out{Point(99, 99)};
    EXPECT_TRUE(Skjaeringer(l, out, Line(Point(3, 1), Vector(0, -2))));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(Near(out[1], Point(3, 0), kExact));
}

TEST(Rettlinje, LengthTestAndDegenerate)
{
    struct Case {
        double to;
        bool ok;
    };
    // A chord of 100.000: 0.006 off passes, 0.008 off fails.
    for (Case c : {Case{100.006, true}, Case{100.008, false}, Case{99.994, true}, Case{99.992, false}}) {
        Rettlinje l(Point(0, 0), Point(0, 100), 0, c.to);
        EXPECT_EQ(l.KontrollerLengde(0.007), c.ok) << c.to;
    }
    Rettlinje tiny(Point(0, 0), Point(0.0005, 0), 0, 0.0005);
    EXPECT_TRUE(tiny.ErDegenerert());
    EXPECT_FALSE(tiny.KontrollerLengde(1.0));
}

TEST(Sirkelbue, ReferenceQuarterCircle)
{
    Sirkelbue b(Point(0, 0), Point(10, 10), 0, 15.707963, -10);
    EXPECT_TRUE(Near(b.centre(), Point(0, 10), kExact));
    EXPECT_TRUE(Near(b.GiPunkt(7.853982), Point(7.0711, 2.9289), 1e-4));
    Vector n = b.GiNormal(0);
    EXPECT_NEAR(n.x, 0.0, kExact);
    EXPECT_NEAR(n.y, -1.0, kExact);
    EXPECT_DOUBLE_EQ(b.GiKrumning(3), -0.1);
    EXPECT_TRUE(Near(b.GiUtstrekning(), Box{0, 0, 10, 10}, kExact));
    EXPECT_TRUE(b.KontrollerLengde(0.007));
    EXPECT_FALSE(b.isLarge());

    // The same end points with a station length beyond 10*pi: the large arc.
    Sirkelbue large(Point(0, 0), Point(10, 10), 0, 47.12, -10);
    EXPECT_TRUE(large.isLarge());
    EXPECT_TRUE(Near(large.centre(), Point(10, 0), kExact));
    EXPECT_TRUE(large.KontrollerLengde(0.007));  // 1.5 * pi * 10 = 47.1239
    EXPECT_TRUE(Near(large.GiUtstrekning(), Box{0, -10, 20, 10}, kExact));
}

TEST(Sirkelbue, DegenerateAndLengthTest)
{
    // Chord 20 on a radius of 5: degenerate, no exception, fails the length test.
    Sirkelbue b(Point(0, 0), Point(20, 0), 0, 30, 5);
    EXPECT_TRUE(b.ErDegenerert());
    EXPECT_FALSE(b.KontrollerLengde(0.007));
    EXPECT_TRUE(b.GiUtstrekning().isZero());

    // Either arc length between the same end points passes: a half circle of
    // radius 10 has both 10*pi; a quarter has 5*pi and 15*pi.
    Sirkelbue shortArc(Point(0, 0), Point(10, 10), 0, 5 * kPiTest, 10);
    Sirkelbue longArc(Point(0, 0), Point(10, 10), 0, 15 * kPiTest, 10);
    Sirkelbue neither(Point(0, 0), Point(10, 10), 0, 10 * kPiTest, 10);
    EXPECT_TRUE(shortArc.KontrollerLengde(0.007));
    EXPECT_TRUE(longArc.KontrollerLengde(0.007));
    EXPECT_FALSE(neither.KontrollerLengde(0.007));
}

TEST(Sirkelbue, TangentsAndPointsOnTheCircle)
{
    // Centre (0, 10), radius 10, turning left from (0, 0) to (10, 10).
    Sirkelbue b(Point(0, 0), Point(10, 10), 0, 5 * kPiTest, -10);
    std::vector<Point> out;
    // The vertical line x = 10 touches the circle at (10, 10), the arc's end, and goes
    // on as the arc's tangent there: a touch, no crossing.
    EXPECT_FALSE(Skjaeringer(b, out, Line(Point(10, 0), Vector(0, 20))));
    EXPECT_TRUE(out.empty());
    // Inside the arc a tangent segment gives the touching point twice, once from each
    // side.
    Sirkelbue halv(Point(-10, 10), Point(10, 10), 0, 10 * kPiTest, -10);
    EXPECT_TRUE(Skjaeringer(halv, out, Line(Point(-5, 0), Vector(10, 0))));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(Near(out[0], Point(0, 0), kExact));
    EXPECT_TRUE(Near(out[1], Point(0, 0), kExact));

    // A segment without length lies on the circle or off it all along: no crossing.
    out.clear();
    EXPECT_FALSE(Skjaeringer(halv, out, Line(Point(0, 0), Vector(0, 0))));
    EXPECT_FALSE(Skjaeringer(halv, out, Line(Point(0, 0.1), Vector(0, 0))));
    EXPECT_TRUE(out.empty());

    // A segment that ends on the arc meets it at its end, drawn either way; one that
    // ends on the circle beyond the arc does not.
    for (const Line& l : {Line(Point(0, -5), Vector(0, 5)), Line(Point(0, 0), Vector(0, -5))}) {
        out.clear();
        EXPECT_TRUE(Skjaeringer(halv, out, l));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_TRUE(Near(out[0], Point(0, 0), kExact));
    }
    out.clear();
    EXPECT_FALSE(Skjaeringer(b, out, Line(Point(0, 25), Vector(0, -5))));
}

TEST(Element, ReversalAndRangeBoxes)
{
    Sirkelbue b(Point(1, 2), Point(3, 4), 10, 20, 25);
    b.Snu();
    EXPECT_EQ(b.radius(), -25);
    EXPECT_EQ(b.startPoint(), Point(3, 4));
    EXPECT_EQ(b.endPoint(), Point(1, 2));
    EXPECT_EQ(b.fromStation(), 20);
    EXPECT_EQ(b.toStation(), 10);

    Sirkelbue zero(Point(0, 0), Point(1, 0), 0, 1, 0.0);
    zero.Snu();
    EXPECT_TRUE(std::signbit(zero.radius()));  // a zero radius becomes negative zero

    Klotoide k(Point(0, 0), Point(100, 0), 0, 100, 0, 300, 150);
    k.Snu();
    EXPECT_EQ(k.startRadius(), -300);
    EXPECT_EQ(k.endRadius(), 0);
    EXPECT_EQ(k.parameter(), 150);

    Rettlinje l(Point(0, 0), Point(10, 0), 100, 110);
    l.Snu();
    EXPECT_EQ(l.startPoint(), Point(10, 0));
    EXPECT_EQ(l.fromStation(), 110);

    Sirkelbue q(Point(0, 0), Point(10, 10), 0, 15.707963, -10);
    EXPECT_TRUE(q.GiOmraade(16, 20).isZero());
    EXPECT_TRUE(q.GiOmraade(-5, -1).isZero());
}

TEST(Element, JointAndDirectionTests)
{
    Rettlinje a(Point(0, 0), Point(100, 0), 0, 100);
    Rettlinje straightOn(Point(100, 0), Point(200, 0), 100, 200);
    Rettlinje rightAngle(Point(100, 0), Point(100, 100), 100, 200);
    Rettlinje gapStation(Point(100, 0), Point(200, 0), 100.002, 200);
    Rettlinje gapPosition(Point(100, 0.0011), Point(200, 0), 100, 200);
    Rettlinje nearlyTouching(Point(100, 0.0009), Point(200, 0), 100.0009, 200);

    EXPECT_TRUE(a.ErSammenhengende(straightOn, 0.001));
    EXPECT_TRUE(a.ErSammenhengende(rightAngle, 0.001));
    EXPECT_FALSE(a.ErSammenhengende(gapStation, 0.001));
    EXPECT_FALSE(a.ErSammenhengende(gapPosition, 0.001));
    EXPECT_TRUE(a.ErSammenhengende(nearlyTouching, 0.001));

    const double tol = kPiTest / 3000;
    EXPECT_TRUE(a.HarSammeRetning(straightOn, tol));
    EXPECT_FALSE(a.HarSammeRetning(rightAngle, tol));
    Rettlinje degenerate(Point(100, 0), Point(100, 0), 100, 100);
    EXPECT_FALSE(a.HarSammeRetning(degenerate, tol));

    // A straight into a tangent arc: (0,0)-(50,0), then a left arc of radius 50
    // with centre (50, 50).
    Sirkelbue arc(Point(50, 0), Point(100, 50), 50, 50 + 25 * kPiTest, -50);
    Rettlinje lead(Point(0, 0), Point(50, 0), 0, 50);
    EXPECT_TRUE(lead.HarSammeRetning(arc, tol));

    Klotoide k(Point(100, 0), Point(200, 0), 100, 200, 0, 300, 150);
    EXPECT_THROW(a.HarSammeRetning(k, tol), hkurv::XKlotoide);
}

TEST(Klotoide, HasCurvatureButNoGeometry)
{
    Klotoide k(Point(5, 7), Point(100, 3), 0, 100, 0, 300, 150);
    EXPECT_DOUBLE_EQ(k.GiKrumning(0), 0.0);
    EXPECT_DOUBLE_EQ(k.GiKrumning(50), 0.5 / 300);
    EXPECT_DOUBLE_EQ(k.GiKrumning(100), 1.0 / 300);
    Klotoide k2(Point(5, 7), Point(100, 3), 0, 100, -200, -400, 150);
    EXPECT_DOUBLE_EQ(k2.GiKrumning(100), -1.0 / 400);

    double s = 0;
    std::vector<Point> out;
    EXPECT_THROW(k.GiPunkt(10), hkurv::XKlotoide);
    EXPECT_THROW(k.GiNormal(10), hkurv::XKlotoide);
    EXPECT_THROW(k.GiKoordinat(10, 0.0), hkurv::XKlotoide);
    EXPECT_THROW(k.GiKoordinat(10, 3.0), hkurv::XKlotoide);
    EXPECT_THROW(k.FinnProfilnummer(s, Point(5, 7)), hkurv::XKlotoide);
    EXPECT_THROW(Skjaeringer(k, out, Line(Point(0, 0), Vector(1, 1))), hkurv::XKlotoide);
    EXPECT_THROW(k.GiOmraade(10, 20), hkurv::XKlotoide);  // interior stations need points
    EXPECT_EQ(k.GiOmraade(-10, 200), (Box{5, 3, 100, 7}));
    EXPECT_EQ(k.GiUtstrekning(), (Box{5, 3, 100, 7}));
    EXPECT_TRUE(k.KontrollerLengde(0.007));  // the length is not compared

    try {
        k.GiPunkt(10);
        FAIL();
    } catch (const hkurv::XKlotoide& e) {
        EXPECT_STREQ(e.what(), "Klotoide støttes ikke");
        EXPECT_EQ(e.startPoint(), Point(5, 7));
        // North first, with the three decimals of the default coordinate format.
        EXPECT_EQ(e.GiMelding(), "Feil: Klotoide støttes ikke.\nElement: (7.000, 5.000)");
    }
}

TEST(Element, ErrorTexts)
{
    Rettlinje l(Point(1.5, 2.25), Point(10, 0), 0, 10);
    EXPECT_STREQ(hkurv::XLengde(l).what(), "Lengde stemmer ikke");
    EXPECT_STREQ(hkurv::XSammenheng(l).what(), "Ukontinuerlig element");
    EXPECT_STREQ(hkurv::XRetning(l).what(), "Retningsknekk");
    EXPECT_STREQ(hkurv::XDuplikat(l).what(), "Element med samme start er allerede registrert");
    EXPECT_STREQ(hkurv::XRadius(l).what(), "Radius er for liten");
    EXPECT_EQ(hkurv::XLengde(l).GiMelding(), "Feil: Lengde stemmer ikke.\nElement: (2.250, 1.500)");
    // A direction break is named by its corner, the element's end, north first.
    EXPECT_EQ(hkurv::XRetning(l).GiMelding(), "Feil: Retningsknekk.\nKnekkpunkt: (0.000, 10.000)");
}

TEST(Element, VisitorsReachTheOwnKind)
{
    struct Recorder : hkurv::Visitor, hkurv::ConstVisitor {
        std::string seen;
        void VisitRettlinje(Rettlinje&) override { seen += "R"; }
        void VisitSirkelbue(Sirkelbue&) override { seen += "S"; }
        void VisitKlotoide(Klotoide&) override { seen += "K"; }
        void VisitRettlinje(const Rettlinje&) override { seen += "r"; }
        void VisitSirkelbue(const Sirkelbue&) override { seen += "s"; }
        void VisitKlotoide(const Klotoide&) override { seen += "k"; }
    } rec;
    Rettlinje l;
    Sirkelbue b;
    Klotoide k;
    std::vector<hkurv::Element*> all{&l, &b, &k};
    for (hkurv::Element* e : all) e->Aksepter(static_cast<hkurv::Visitor&>(rec));
    for (const hkurv::Element* e : all) e->Aksepter(static_cast<hkurv::ConstVisitor&>(rec));
    EXPECT_EQ(rec.seen, "RSKrsk");
}

TEST(Element, CloneKeepsKindAndValues)
{
    Klotoide k(Point(1, 2), Point(3, 4), 5, 6, 7, 8, 9);
    std::unique_ptr<hkurv::Element> c = Persistent::CloneAs<hkurv::Element>(k);
    auto* kc = dynamic_cast<Klotoide*>(c.get());
    ASSERT_NE(kc, nullptr);
    EXPECT_EQ(kc->startPoint(), Point(1, 2));
    EXPECT_EQ(kc->endPoint(), Point(3, 4));
    EXPECT_EQ(kc->fromStation(), 5);
    EXPECT_EQ(kc->toStation(), 6);
    EXPECT_EQ(kc->startRadius(), 7);
    EXPECT_EQ(kc->endRadius(), 8);
    EXPECT_EQ(kc->parameter(), 9);
    Sirkelbue b(Point(1, 2), Point(3, 4), 5, 6, -7);
    EXPECT_EQ(dynamic_cast<Sirkelbue&>(*b.Clone()).radius(), -7);
}

// ---------------------------------------------------------------------------
// Random arcs against a circle computed from scratch.
//
// The test arc is described by its centre, radius, start angle, sweep and
// turning sense; its points are centre + r(cos a, sin a) with the angle
// a(s) = a0 + s/r turning left or a0 - s/r turning right.

namespace {

struct TestArc {
    Point centre;
    double r;
    double a0;
    double sweep;  // radians, in (0, 2 pi)
    bool left;
    double from;

    double angleAt(double s) const { return left ? a0 + s / r : a0 - s / r; }
    Point at(double s) const
    {
        double a = angleAt(s);
        return Point(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    }
    double length() const { return sweep * r; }
    Point start() const { return at(0); }
    Point end() const { return at(length()); }
    // The right-hand normal of the direction of travel at arc length s.
    Vector normal(double s) const
    {
        double a = angleAt(s);
        Vector tangent = left ? Vector(-std::sin(a), std::cos(a)) : Vector(std::sin(a), -std::cos(a));
        return Vector(tangent.y, -tangent.x);
    }
    // Arc length from the start to the circle point at angle a, when it lies on
    // the arc (within `slack` radians of its ends counts as on it).
    bool arcLengthOf(double a, double& s) const
    {
        double turned = left ? a - a0 : a0 - a;
        turned = std::fmod(turned, 2 * kPiTest);
        if (turned < 0) turned += 2 * kPiTest;
        if (turned > sweep) return false;
        s = turned * r;
        return true;
    }
    Sirkelbue element() const
    {
        return Sirkelbue(start(), end(), from, from + length(), left ? -r : r);
    }
    // The box of the part between arc lengths s1 and s2: their points and the
    // circle's extreme points whose angles are passed on the way.
    Box box(double s1, double s2) const
    {
        Point p1 = at(s1);
        Point p2 = at(s2);
        Box b{std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y)};
        for (int k = 0; k < 4; ++k) {
            double a = k * kPiTest / 2;
            double s;
            if (arcLengthOf(a, s) && s >= s1 && s <= s2) {
                Point x = Point(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
                b.minX = std::min(b.minX, x.x);
                b.minY = std::min(b.minY, x.y);
                b.maxX = std::max(b.maxX, x.x);
                b.maxY = std::max(b.maxY, x.y);
            }
        }
        return b;
    }
};

class RandomArcs : public ::testing::TestWithParam<int> {
protected:
    // Arcs of every sort: radius small (0.5-20 m) or large (200-5000 m), centre
    // near the origin or at realistic national-grid coordinates, sweep below or
    // above half a circle, both turning senses.
    std::vector<TestArc> make(int count)
    {
        std::mt19937 rng(20240611u + GetParam());
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<TestArc> arcs;
        for (int i = 0; i < count; ++i) {
            TestArc a;
            bool bigRadius = i % 2 == 0;
            bool farAway = i % 3 == 0;
            bool large = i % 4 >= 2;
            a.left = i % 8 >= 4;
            a.r = bigRadius ? 200 + unit(rng) * 4800 : 0.5 + unit(rng) * 19.5;
            a.centre = farAway ? Point(500000 + unit(rng) * 1e5, 7000000 + unit(rng) * 1e5)
                               : Point(unit(rng) * 200 - 100, unit(rng) * 200 - 100);
            a.a0 = unit(rng) * 2 * kPiTest - kPiTest;
            a.sweep = large ? kPiTest * (1.02 + 0.96 * unit(rng)) : kPiTest * (0.02 + 0.96 * unit(rng));
            a.from = unit(rng) * 2000 - 500;
            arcs.push_back(a);
        }
        return arcs;
    }
    // Coordinates far from the origin keep about 1e-9 relative precision.
    static double tol(const TestArc& a)
    {
        return kTight * std::max({a.r, std::fabs(a.centre.x), std::fabs(a.centre.y), 1.0});
    }
};

}  // namespace

TEST_P(RandomArcs, PointsNormalsCurvatureAndSize)
{
    for (const TestArc& a : make(40)) {
        Sirkelbue e = a.element();
        SCOPED_TRACE(testing::Message() << "r " << a.r << " sweep " << a.sweep << " left " << a.left);
        EXPECT_EQ(e.isLarge(), a.sweep > kPiTest);
        EXPECT_FALSE(e.ErDegenerert());
        EXPECT_TRUE(Near(e.centre(), a.centre, tol(a) * 10));
        EXPECT_DOUBLE_EQ(e.GiKrumning(a.from), a.left ? -1 / a.r : 1 / a.r);
        for (double f : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0, 1.2, -0.1}) {
            double s = f * a.length();
            EXPECT_TRUE(Near(e.GiPunkt(a.from + s), a.at(s), tol(a) * 10)) << f;
            Vector n = e.GiNormal(a.from + s);
            Vector m = a.normal(s);
            EXPECT_NEAR(n.x, m.x, kTight) << f;
            EXPECT_NEAR(n.y, m.y, kTight) << f;
            // The point at an offset: the same bits as the point and the normal asked
            // apart, and on the parallel circle.
            EXPECT_EQ(e.GiKoordinat(a.from + s, 0.0), e.GiPunkt(a.from + s)) << f;
            for (double d : {2.5, -7.25}) {
                EXPECT_EQ(e.GiKoordinat(a.from + s, d), tkl::geometry::PointAlong(e.GiPunkt(a.from + s), n, d))
                    << f << " " << d;
                EXPECT_TRUE(Near(e.GiKoordinat(a.from + s, d), Point(a.at(s).x + m.x * d, a.at(s).y + m.y * d),
                                 tol(a) * 10))
                    << f << " " << d;
            }
        }
        EXPECT_TRUE(e.KontrollerLengde(0.007));
        Sirkelbue off = e;
        off.setToStation(e.toStation() + 0.01);
        EXPECT_FALSE(off.KontrollerLengde(0.007));
    }
}

TEST_P(RandomArcs, StationOfAPoint)
{
    std::mt19937 rng(7u + GetParam());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const TestArc& a : make(40)) {
        Sirkelbue e = a.element();
        SCOPED_TRACE(testing::Message() << "r " << a.r << " sweep " << a.sweep << " left " << a.left);
        for (int k = 0; k < 10; ++k) {
            double s = (0.001 + 0.998 * unit(rng)) * a.length();
            double station = 0;
            ASSERT_TRUE(e.FinnProfilnummer(station, a.at(s)));
            EXPECT_NEAR(station, a.from + s, kMicro * a.r + kFine);
            // 0.01 m off the circle: not on the arc.
            double ang = a.angleAt(s);
            Point outside(a.at(s).x + 0.01 * std::cos(ang), a.at(s).y + 0.01 * std::sin(ang));
            EXPECT_FALSE(e.FinnProfilnummer(station, outside));
        }
        // On the circle but outside the arc (large arcs leave less than pi).
        double gap = 2 * kPiTest - a.sweep;
        double mid = a.left ? a.a0 + a.sweep + gap / 2 : a.a0 - a.sweep - gap / 2;
        Point missing(a.centre.x + a.r * std::cos(mid), a.centre.y + a.r * std::sin(mid));
        double station = 0;
        EXPECT_FALSE(e.FinnProfilnummer(station, missing));
    }
}

TEST_P(RandomArcs, IntersectionsWithSegments)
{
    std::mt19937 rng(99u + GetParam());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int hits = 0;
    for (const TestArc& a : make(40)) {
        Sirkelbue e = a.element();
        for (int k = 0; k < 25; ++k) {
            // Segments around the circle, some crossing it twice, some once, some not.
            Point p(a.centre.x + (unit(rng) * 3 - 1.5) * a.r, a.centre.y + (unit(rng) * 3 - 1.5) * a.r);
            Vector u((unit(rng) * 3 - 1.5) * a.r, (unit(rng) * 3 - 1.5) * a.r);
            // Solve |p + t u - c|^2 = r^2 for t in [0, 1].
            Vector w = p - a.centre;
            double A = u.x * u.x + u.y * u.y;
            double B = 2 * (w.x * u.x + w.y * u.y);
            double C = w.x * w.x + w.y * w.y - a.r * a.r;
            double disc = B * B - 4 * A * C;
            std::vector<Point> expected;
            bool borderline = std::fabs(disc) < 1e-6 * A * a.r * a.r;
            if (disc > 0) {
                for (double t : {(-B + std::sqrt(disc)) / (2 * A), (-B - std::sqrt(disc)) / (2 * A)}) {
                    if (std::fabs(t) < 1e-6 || std::fabs(t - 1) < 1e-6) borderline = true;
                    if (t < 0 || t > 1) continue;
                    Point x = p + u * t;
                    double s;
                    double ang = std::atan2(x.y - a.centre.y, x.x - a.centre.x);
                    if (a.arcLengthOf(ang, s)) {
                        if (s < 1e-6 * a.r || s > a.length() - 1e-6 * a.r) borderline = true;
                        expected.push_back(x);
                    } else {
                        double s2;
                        // Near the arc's ends the decision is rounding; skip those.
                        if (a.arcLengthOf(ang + 1e-6, s2) || a.arcLengthOf(ang - 1e-6, s2)) borderline = true;
                    }
                }
            }
            if (borderline) continue;
            std::vector<Point> found;
            bool any = Skjaeringer(e, found, Line(p, u));
            EXPECT_EQ(any, !expected.empty());
            ASSERT_EQ(found.size(), expected.size());
            auto byX = [](const Point& l, const Point& r) { return l.x < r.x || (l.x == r.x && l.y < r.y); };
            std::sort(found.begin(), found.end(), byX);
            std::sort(expected.begin(), expected.end(), byX);
            for (size_t i = 0; i < found.size(); ++i) EXPECT_TRUE(Near(found[i], expected[i], tol(a) * 100));
            hits += static_cast<int>(found.size());
        }
    }
    EXPECT_GT(hits, 50);  // the segments do cross the arcs
}

TEST_P(RandomArcs, Boxes)
{
    std::mt19937 rng(5u + GetParam());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const TestArc& a : make(40)) {
        Sirkelbue e = a.element();
        SCOPED_TRACE(testing::Message() << "r " << a.r << " sweep " << a.sweep << " left " << a.left);
        EXPECT_TRUE(Near(e.GiUtstrekning(), a.box(0, a.length()), tol(a) * 10));
        EXPECT_TRUE(Near(e.GiOmraade(-1e30, 1e30), a.box(0, a.length()), tol(a) * 10));
        for (int k = 0; k < 5; ++k) {
            double s1 = unit(rng) * a.length();
            double s2 = s1 + unit(rng) * (a.length() - s1);
            EXPECT_TRUE(Near(e.GiOmraade(a.from + s1, a.from + s2), a.box(s1, s2), tol(a) * 10));
            // A range running past one end is cut at that end.
            EXPECT_TRUE(Near(e.GiOmraade(a.from - 100, a.from + s2), a.box(0, s2), tol(a) * 10));
        }
        EXPECT_TRUE(e.GiOmraade(a.from + a.length() + 1, a.from + a.length() + 2).isZero());
    }
}

TEST_P(RandomArcs, ReversedArcRunsBackwards)
{
    for (const TestArc& a : make(20)) {
        Sirkelbue e = a.element();
        e.Snu();
        // Re-stationed forward again, the reversed arc runs from the old end.
        e.setStations(a.from, a.from + a.length());
        EXPECT_EQ(e.radius(), a.left ? a.r : -a.r);
        for (double f : {0.0, 0.3, 0.9, 1.0}) {
            double s = f * a.length();
            EXPECT_TRUE(Near(e.GiPunkt(a.from + s), a.at(a.length() - s), tol(a) * 10));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomArcs, ::testing::Values(1, 2, 3));
