// The geometry queries of a pipe on the worked examples: stretch lookup, heights,
// gradients, lengths, angles, FinnKnekk, polylines with gaps and the profile boxes.

#include "tests/pipes/support/PipesTestSupport.h"

#include "core/numformat/TallFormat.h"
#include "toolkit/geometry/Geometry.h"

using namespace pipetest;

namespace {

class GeometriTest : public ::testing::Test {
protected:
    Ledninger d;
};

TEST_F(GeometriTest, StretchLookup) {
    // Point 0 does not continue, point 1 does.
    Ledning& l = NyLedning(d, "A", "V", {Slutt(Knekk(0)), Knekk(10), Knekk(20)});
    // All three continue (the last one has nothing to continue to).
    Ledning& m = NyLedning(d, "B", "V", {Knekk(0), Knekk(10), Knekk(20)});
    // A gap after point 1.
    Ledning& g = NyLedning(d, "C", "V", {Knekk(0), Slutt(Knekk(10)), Knekk(20), Knekk(30)});
    Ledning& en = NyLedning(d, "D", "V", {Knekk(5)});
    Ledning& tom = NyLedning(d, "E");
    struct Case {
        const Ledning* ledning;
        double x;
        unsigned strekning;
    };
    const std::vector<Case> cases{
        {&l, -1, 3}, {&l, 0, 3},  {&l, 5, 3},  {&l, 10, 1}, {&l, 15, 1}, {&l, 20, 1}, {&l, 20.001, 3},
        {&m, 0, 0},  {&m, 10, 0}, {&m, 10.0000001, 1}, {&m, 20, 1},
        {&g, 5, 0},  {&g, 10, 0}, {&g, 15, 4}, {&g, 20, 2}, {&g, 30, 2},
        {&en, 5, 1}, {&en, 0, 1}, {&tom, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ledning->FinnStrekning(c.x), c.strekning) << c.ledning->GiNavn() << " at " << c.x;
        EXPECT_EQ(c.ledning->HarLedning(c.x), c.strekning < c.ledning->GiAntall());
    }
}

TEST_F(GeometriTest, QueriesWithoutAStretchRaiseTheirMessages) {
    Ledning& en = NyLedning(d, "A", "V", {Roer(5, 1)});
    EXPECT_EQ(Feil([&] { en.GiVerdi(5); }), "GiVerdi: Ingen ledning i gitt profilnummer");
    EXPECT_EQ(Feil([&] { en.GiFall(5); }), "Ledning::GiFall: Ingen ledning i gitt profilnummer");
    EXPECT_EQ(Feil([&] { en.GiRoerlengde(5); }), "Ledning::GiRoerlengde: Ingen ledning i gitt profilnummer");
    EXPECT_EQ(Feil([&] { en.GiHoeyde(5); }), "Ledning::GiHoeyde: Ingen ledning i gitt profilnummer");
    EXPECT_EQ(Feil([&] { en.GiSnittSkjaering(5); }),
              "Ledning::GiSnittSkjaering: Ingen ledning i gitt profilnummer");
}

TEST_F(GeometriTest, GradientLengthAndHeightOfTheWorkedExample) {
    Ledningsknekk slutt = Knekk(100);
    slutt.SettRoerhoeydeForegaaende(99.0);
    Ledningsknekk start = Roer(0, 100.0);
    start.SettDimensjon(250);
    Ledning& l = NyLedning(d, "A", "V", {start, slutt});
    EXPECT_DOUBLE_EQ(l.GiFall(50), 0.01);
    EXPECT_DOUBLE_EQ(l.GiRoerlengde(50), std::sqrt(10001.0));
    EXPECT_DOUBLE_EQ(l.GiHoeyde(25), 99.75);
    EXPECT_EQ(l.GiVerdi(50), 250);
    EXPECT_DOUBLE_EQ(l.FallForStrekning(0), 0.01);
    EXPECT_THROW(l.FallForStrekning(1), std::out_of_range);

    // Rising by the same amount gives the same gradient.
    Ledningsknekk opp = Knekk(100);
    opp.SettRoerhoeydeForegaaende(101.0);
    Ledning& r = NyLedning(d, "B", "V", {Roer(0, 100.0), opp});
    EXPECT_DOUBLE_EQ(r.GiFall(50), 0.01);

    // Offsets enter the plane distance.
    Ledningsknekk skraa = Knekk(30, 40);
    skraa.SettRoerhoeydeForegaaende(95.0);
    Ledning& s = NyLedning(d, "C", "V", {Roer(0, 100.0), skraa});
    EXPECT_DOUBLE_EQ(s.GiFall(10), 5.0 / 50.0);
    EXPECT_DOUBLE_EQ(s.GiRoerlengde(10), std::sqrt(2500.0 + 25.0));
    // Heights without a usable alignment run linearly in the station.
    EXPECT_DOUBLE_EQ(s.GiHoeyde(15), 97.5);
}

TEST_F(GeometriTest, AnglesAndChangesOfDirection) {
    // Offsets 0, 0, 10 over stations 0, 10, 20: a 45 degree turn in the plan; the
    // heights fall 1 m on the first stretch and stay on the second.
    Ledning& l = NyLedning(d, "A", "V", {Roer(0, 10), Roer(10, 9), Roer(20, 9, 10)});
    EXPECT_NEAR(l.GiRetningsendring(1), kPi / 4, 1e-12);
    const double a[3] = {10, 0, -1};
    const double b[3] = {10, 10, 0};
    const double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) /
                     (std::sqrt(101.0) * std::sqrt(200.0));
    EXPECT_NEAR(l.GiVinkel(1), std::acos(c), 1e-12);

    for (unsigned i : {0u, 2u, 7u}) {
        EXPECT_EQ(Feil([&] { l.GiRetningsendring(i); }),
                  "Ledning::GiRetningsendring: Ingen retningsendring i endepunkt for ledning");
        EXPECT_EQ(Feil([&] { l.GiVinkel(i); }), "Ledning::GiVinkel: Ingen vinkel i endepunkt for ledning");
    }
    Ledning& g = NyLedning(d, "B", "V", {Knekk(0), Slutt(Knekk(10)), Knekk(20), Knekk(30)});
    for (unsigned i : {1u, 2u}) {
        EXPECT_EQ(Feil([&] { g.GiRetningsendring(i); }), "Ledning::GiRetningsendring: Sprang i ledning");
        EXPECT_EQ(Feil([&] { g.GiVinkel(i); }), "Ledning::GiVinkel: Sprang i ledning");
    }

    // Collinear points give 0, also where the cosine comes out just above 1.
    // (These values give 1.0000000000000002 in both.)
    Ledning& rett = NyLedning(d, "C", "V",
                              {Roer(0, 1.0, 0.0), Roer(0.2, 1.0 + 0.2, 3 * 0.2),
                               Roer(0.2 + 0.3, 1.0 + 0.2 + 0.3, 3 * (0.2 + 0.3))});
    EXPECT_EQ(rett.GiRetningsendring(1), 0.0);
    EXPECT_EQ(rett.GiVinkel(1), 0.0);
}

TEST_F(GeometriTest, APipeTurningBackGivesPiNotNaN) {
    // On the arc, a point at an offset equal to the radius lies at the arc's centre:
    // going out to it and back to the arc at almost the same station turns the pipe
    // back on itself, where rounding may put the cosine below -1.
    auto h = RettOgBue();
    d.SettHorisontalkurvatur(h.get());
    for (int k = 1; k <= 40; ++k) {
        const double ds = k * 1e-7;
        Ledning& l = NyLedning(d, "T" + std::to_string(k), "V",
                               {Knekk(150), Knekk(150 + ds, kRadius), Knekk(150 + 2 * ds)});
        const double r = l.GiRetningsendring(1);
        const double v = l.GiVinkel(1);
        EXPECT_FALSE(std::isnan(r)) << ds;
        EXPECT_FALSE(std::isnan(v)) << ds;
        EXPECT_NEAR(r, kPi, 1e-6) << ds;
        EXPECT_NEAR(v, kPi, 1e-6) << ds;
    }
    d.SettHorisontalkurvatur(nullptr);
}

TEST_F(GeometriTest, FinnKnekkFollowsTheStationFormatOnEveryCall) {
    Ledning& l = NyLedning(d, "A", "V", {Knekk(50), Knekk(100.0005), Knekk(100.002), Knekk(180)});
    TallFormatForvalter* formater = TallFormatForvalter::Installed();
    const TallFormat foer = *HentTallFormat(Profilnummer);
    formater->SettTallFormat(Profilnummer, TallFormat{9, 3});
    EXPECT_EQ(l.FinnKnekk(100.000), &l.Element(1));
    EXPECT_EQ(l.FinnKnekk(100.0025), &l.Element(2));
    EXPECT_EQ(l.FinnKnekk(100.0035), nullptr);
    EXPECT_EQ(l.FinnKnekk(49.9991), &l.Element(0));
    EXPECT_EQ(l.FinnKnekk(49.998), nullptr);
    // Fewer decimals widen the tolerance at once; -2 decimals give 100 m.
    formater->SettTallFormat(Profilnummer, TallFormat{9, 0});
    EXPECT_EQ(l.FinnKnekk(99.5), &l.Element(1));
    formater->SettTallFormat(Profilnummer, TallFormat{9, -2});
    EXPECT_EQ(l.FinnKnekk(0), &l.Element(0));
    EXPECT_EQ(l.FinnKnekk(279), &l.Element(3));
    EXPECT_EQ(l.FinnKnekk(281), nullptr);
    formater->SettTallFormat(Profilnummer, foer);
}

TEST_F(GeometriTest, PolylinesFollowTheRunsOfConnectedStretches) {
    // Five points where point 2 does not continue: points 0 to 2 and points 3 to 4.
    Ledningsknekk p1 = Roer(10, 9);
    p1.SettRoerhoeydeForegaaende(9.5);  // a drop in the manhole: both heights
    Ledningsknekk p2 = Knekk(20, 1);
    p2.SettRoerhoeydeForegaaende(8);
    p2.SettPaafoelgendeLedning(false);
    Ledningsknekk p4 = Knekk(40);
    p4.SettRoerhoeydeForegaaende(6.5);
    Ledning& l = NyLedning(d, "A", "V", {Roer(0, 10), p1, p2, Roer(30, 7, -2), p4});
    const std::vector<Polylinje> linjer = l.GiPolylinjer();
    ASSERT_EQ(linjer.size(), 2u);
    const std::vector<Point3> forste{{0, 0, 10}, {0, 10, 9.5}, {0, 10, 9}, {1, 20, 8}};
    const std::vector<Point3> andre{{-2, 30, 7}, {0, 40, 6.5}};
    EXPECT_EQ(linjer[0], forste);
    EXPECT_EQ(linjer[1], andre);

    // An inner point whose heights agree within a millimetre gives one vertex.
    Ledningsknekk naer = Roer(10, 9);
    naer.SettRoerhoeydeForegaaende(9.0009);
    Ledning& m = NyLedning(d, "B", "V", {Roer(0, 10), naer, Knekk(20)});
    ASSERT_EQ(m.GiPolylinjer().size(), 1u);
    EXPECT_EQ(m.GiPolylinjer()[0].size(), 3u);

    // The last point ends the line at its incoming height, whatever its flag says
    // (a pipe's last point continues by default).
    Ledningsknekk siste = Roer(20, 3);
    siste.SettRoerhoeydeForegaaende(8);
    Ledning& s = NyLedning(d, "E", "V", {Roer(0, 10), siste});
    ASSERT_EQ(s.GiPolylinjer().size(), 1u);
    EXPECT_EQ(s.GiPolylinjer()[0], (std::vector<Point3>{{0, 0, 10}, {0, 20, 8}}));

    // Isolated points contribute nothing, a lone point that continues included.
    EXPECT_TRUE(NyLedning(d, "F", "V", {Roer(5, 1)}).GiPolylinjer().empty());
    Ledning& los = NyLedning(d, "C", "V", {Slutt(Knekk(0)), Slutt(Knekk(10))});
    EXPECT_TRUE(los.GiPolylinjer().empty());
    EXPECT_TRUE(NyLedning(d, "D").GiPolylinjer().empty());
}

TEST_F(GeometriTest, ProfileBoxes) {
    Ledningsknekk kum = Kum(Roer(10, 99), "K", 1000, 103, 98.5);
    Ledning& l = NyLedning(d, "A", "V", {Roer(0, 100), kum, Knekk(20)});
    // Knekk(20) has no heights: incoming 0.
    ProfilOmraade b = l.GiLengdeprofilUtstrekning(5, 15);
    EXPECT_EQ(b.minStasjon, 5);
    EXPECT_EQ(b.maksStasjon, 15);
    EXPECT_DOUBLE_EQ(b.minHoeyde, 49.5);   // height at 15 on the way down to 0
    EXPECT_DOUBLE_EQ(b.maksHoeyde, 103.0);  // the manhole top
    b = l.GiLengdeprofilUtstrekning(0, 5);
    EXPECT_DOUBLE_EQ(b.minHoeyde, 99.5);
    EXPECT_DOUBLE_EQ(b.maksHoeyde, 100.0);

    // A pipe without points gives the zero box; so does a range with nothing in it.
    Ledning& tom = NyLedning(d, "B");
    const ProfilOmraade null{};
    const auto same = [](const ProfilOmraade& a, const ProfilOmraade& c) {
        return a.minStasjon == c.minStasjon && a.minHoeyde == c.minHoeyde && a.maksStasjon == c.maksStasjon &&
               a.maksHoeyde == c.maksHoeyde;
    };
    EXPECT_TRUE(same(tom.GiLengdeprofilUtstrekning(0, 10), null));
    EXPECT_TRUE(same(l.GiLengdeprofilUtstrekning(30, 40), null));

    // The document: each pipe over its own stations; a flat pipe does not count.
    NyLedning(d, "C", "V", {Knekk(-50), Knekk(500)});
    Ledning& hoey = NyLedning(d, "D", "V", {Roer(40, 120), Roer(60, 119)});
    b = d.GiLengdeprofilUtstrekning();
    EXPECT_EQ(b.minStasjon, 0);
    EXPECT_EQ(b.maksStasjon, 60);
    EXPECT_DOUBLE_EQ(b.minHoeyde, 0.0);
    EXPECT_DOUBLE_EQ(b.maksHoeyde, 120.0);
    b = d.GiLengdeprofilUtstrekning(30, 45);
    EXPECT_EQ(b.minStasjon, 30);
    EXPECT_EQ(b.maksStasjon, 45);
    EXPECT_DOUBLE_EQ(b.minHoeyde, 119.75);
    EXPECT_DOUBLE_EQ(b.maksHoeyde, 120.0);
    (void)hoey;

    // Only flat pipes: all zero.
    Ledninger flat;
    NyLedning(flat, "A", "V", {Knekk(0), Knekk(10)});
    EXPECT_TRUE(same(flat.GiLengdeprofilUtstrekning(), null));
    EXPECT_TRUE(same(flat.GiLengdeprofilUtstrekning(0, 10), null));
}

TEST_F(GeometriTest, WorkingCoordinatesComeFromTheAlignmentOnlyWhenItIsUsable) {
    Ledning& l = NyLedning(d, "A", "V", {Roer(0, 10, 3), Roer(50, 9, 3)});
    Horisontalkurvatur tom;
    d.SettHorisontalkurvatur(&tom);
    EXPECT_FALSE(l.KurvaturBrukbar());
    // No elements: plan positions fall back to (offset, station).
    EXPECT_EQ(l.Element(1).GiPunkt().x, 3);
    EXPECT_EQ(l.Element(1).GiPunkt().y, 50);

    auto h = RettOgBue();
    d.SettHorisontalkurvatur(h.get());
    EXPECT_TRUE(l.KurvaturBrukbar());
    EXPECT_DOUBLE_EQ(l.GiHoeyde(25), 9.5);
    const Snittpunkt s = l.GiSnittSkjaering(25);
    EXPECT_NEAR(s.avstand, 3.0, 1e-12);
    EXPECT_NEAR(s.hoeyde, 9.5, 1e-12);

    // An alignment with a clothoid is not usable; the plan position still asks it.
    Horisontalkurvatur klotoide;
    klotoide.LeggTil(std::make_unique<hkurv::Klotoide>(Point(0, 0), Point(0, 100), 0.0, 100.0, 0.0, 500.0, 200.0));
    d.SettHorisontalkurvatur(&klotoide);
    EXPECT_FALSE(l.KurvaturBrukbar());
    EXPECT_DOUBLE_EQ(l.GiHoeyde(25), 9.5);
    EXPECT_DOUBLE_EQ(l.GiFall(25), 1.0 / 50.0);
    EXPECT_THROW(l.Element(0).GiPunkt(), std::runtime_error);

    // Without an alignment the cut cannot be made.
    d.SettHorisontalkurvatur(nullptr);
    EXPECT_THROW(l.GiSnittSkjaering(25), Beregning::XOK);
}

}  // namespace
