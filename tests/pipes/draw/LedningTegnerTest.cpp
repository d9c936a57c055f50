// The pipe drawers on the recording DC: labels, the pipe in the longitudinal profile
// with its breaks, the cut circle and the manhole in a cross-section, the drawer
// per category with its rules, and the persistent forms with their older versions.

#include "pipes/draw/LedningerTegner.h"
#include "tests/pipes/support/PipesTestSupport.h"

#include "platform/RecordingDC.h"

using namespace pipetest;
using Kind = platform::RecordedCall::Kind;
using Shapes = std::vector<std::vector<platform::Point>>;

namespace {

struct World {
    platform::RecordingDC rec;
    TWorldDC dc{rec};
    Shapes Of(Kind kind) const {
        Shapes out;
        for (const auto& c : rec.callsOf(kind)) out.push_back(c.points);
        return out;
    }
};

const WorldBox kAlt{-1000, -1000, 1000, 1000};

Ledningsknekk Hoeyder(double s, double inn, double ut, double a = 0.0) {
    Ledningsknekk k = Knekk(s, a);
    k.SettRoerhoeydeForegaaende(inn);
    k.SettRoerhoeydePaafoelgende(ut);
    return k;
}

}  // namespace

TEST(LedningTegner, ManholeLabels) {
    Ledningsknekk k = Kum(Knekk(125.5), "K1", 1000, 10, 8);
    EXPECT_EQ(LedningTegner::LagKumtekst(k, true, true), "K1 (1000 mm), P=125.5");
    EXPECT_EQ(LedningTegner::LagKumtekst(k, false, false), "K1");
    EXPECT_EQ(LedningTegner::LagKumtekst(k, true, false), "K1 (1000 mm)");
    k.SettDiameter(0);
    EXPECT_EQ(LedningTegner::LagKumtekst(k, true, true), "K1, P=125.5");
}

TEST(LedningTegner, ProfileBreaksWhereTheHeightChangesInAManhole) {
    Ledninger d;
    Ledning& l = NyLedning(d, "A", "Vannledning",
                           {Roer(0, 100.0), Hoeyder(10, 99.75, 99.5), Hoeyder(20, 99.25, 99.25)});
    LedningTegner t(&l);
    World w;
    t.Tegn(w.dc, kAlt, 1, 0);
    EXPECT_EQ(w.Of(Kind::Polyline), (Shapes{{{0, 10000}, {1000, 9975}}, {{1000, 9950}, {2000, 9925}}}))
        << w.rec.describeAll();
    EXPECT_EQ(w.rec.callsOf(Kind::Polyline)[0].pen.style & platform::PS_STYLE_MASK, platform::PS_DASH);
}

TEST(LedningTegner, CrossSectionCircleStandsOnAGravityPipeAndHangsUnderAPressurePipe) {
    auto h = RettOgBue();
    Ledninger d;
    d.SettHorisontalkurvatur(h.get());
    Ledningsknekk start = Roer(0, 100.0, 2);
    start.SettDimensjon(500);
    Ledningsknekk slutt = Hoeyder(100, 99.0, 99.0, 2);
    Ledning& l = NyLedning(d, "A", "Vannledning", {start, slutt});
    LedningTegner t(&l);
    for (bool trykk : {false, true}) {
        SCOPED_TRACE(trykk ? "pressure" : "gravity");
        l.SettTrykkledning(trykk);
        World w;
        t.Tegn(w.dc, kAlt, 2, 50);
        const Shapes expected = trykk ? Shapes{{{175, 9950}, {225, 9900}}} : Shapes{{{175, 10000}, {225, 9950}}};
        EXPECT_EQ(w.Of(Kind::Ellipse), expected) << w.rec.describeAll();
        EXPECT_TRUE(w.Of(Kind::Rectangle).empty());
    }
}

TEST(LedningTegner, ManholeAtTheSectionIsDrawnWhateverBitZero) {
    auto h = RettOgBue();
    Ledninger d;
    d.SettHorisontalkurvatur(h.get());
    Ledning& l = NyLedning(d, "A", "Vannledning", {Roer(0, 100.0, 2), Kum(Hoeyder(50, 99.5, 99.5, 2), "K7", 1000, 101, 99)});
    LedningTegner t(&l);
    t.SettAlternativ(0, false);
    World w;
    t.Tegn(w.dc, kAlt, 2, 50);
    // Width 1 m at offset 2: 150..250, from the top 101 to the bottom 99.
    EXPECT_EQ(w.Of(Kind::Rectangle), (Shapes{{{150, 10100}, {250, 9900}}})) << w.rec.describeAll();
    const auto tekster = w.rec.callsOf(Kind::TextOut);
    ASSERT_EQ(tekster.size(), 1u);
    EXPECT_EQ(tekster[0].text, "K7");
    EXPECT_EQ(tekster[0].font.escapement, -900);
}

TEST(LedningTegner, UnknownViewDrawsNothingAndRaisesNothing) {
    Ledninger d;
    Ledning& l = NyLedning(d, "A", "Vannledning", {Roer(0, 100.0), Knekk(10)});
    LedningTegner t(&l);
    World w;
    EXPECT_NO_THROW(t.Tegn(w.dc, kAlt, 3, 0));
    EXPECT_TRUE(w.rec.drawingCalls().empty());
}

TEST(LedningerTegner, DrawerPerCategory) {
    LedningerTegner t;
    ASSERT_NE(t.GiTegner("Overvannsledning"), nullptr);
    EXPECT_EQ(t.GiTegner("Overvannsledning")->Ledningspenn, Penn(platform::PS_DASH, platform::RGB(0, 0, 0), 6));
    EXPECT_EQ(t.GiTegner("Annet"), &t.Standardtegner);
    EXPECT_EQ(t.Standardtegner.Ledningspenn, Penn(platform::PS_DOT, platform::RGB(0, 0, 0), 6));
    t.SettAlternativ(0, false);
    EXPECT_EQ(t.GiTegner("Annet"), nullptr);
    t.SettAktiv("Vannledning", false);
    EXPECT_EQ(t.GiTegner("Vannledning"), nullptr);
    t.SettAlternativ(1, false);
    EXPECT_EQ(t.GiTegner("Pumpeledning"), &t.Standardtegner);
}

TEST(LedningerTegner, DrawsFromTheLastPipeToTheFirstAndNothingWithoutAlignment) {
    auto h = RettOgBue();
    Ledninger d;
    NyLedning(d, "A", "Vannledning", {Roer(0, 100.0), Hoeyder(10, 100.0, 100.0)});
    NyLedning(d, "B", "Annet", {Roer(0, 50.0), Hoeyder(10, 50.0, 50.0)});
    NyLedning(d, "C", "", {Roer(0, 20.0), Hoeyder(10, 20.0, 20.0)});
    LedningerTegner t(&d);
    World uten;
    t.Tegn(uten.dc, kAlt, 1, 0);
    EXPECT_TRUE(uten.rec.drawingCalls().empty());

    d.SettHorisontalkurvatur(h.get());
    World w;
    t.Tegn(w.dc, kAlt, 1, 0);
    // C has no category; B (dotted default) before A (solid water pipe).
    const auto linjer = w.rec.callsOf(Kind::Polyline);
    ASSERT_EQ(linjer.size(), 2u) << w.rec.describeAll();
    EXPECT_EQ(linjer[0].points.front().y, 5000);
    EXPECT_EQ(linjer[0].pen.style & platform::PS_STYLE_MASK, platform::PS_DOT);
    EXPECT_EQ(linjer[1].points.front().y, 10000);
    EXPECT_EQ(linjer[1].pen.style & platform::PS_STYLE_MASK, platform::PS_SOLID);
}

TEST(PipeDrawerStreams, RoundTrips) {
    LedningerTegner t;
    t.SettAktiv("Pumpeledning", false);
    LedningTegner egen;
    egen.PaaskriftVinkel = 90;
    egen.PaaskriftAvstand = 2.5;
    egen.Kumfyll = Fyll(platform::RGB(1, 2, 3));
    t.SettTegner("K9", egen);
    const std::string tekst = Psl(t);
    LedningerTegner les;
    les.Tegnere.clear();
    ReadPsl(les, tekst);
    EXPECT_EQ(Psl(les), tekst);
    ASSERT_EQ(les.Tegnere.count("K9"), 1u);
    EXPECT_EQ(les.Tegnere.at("K9").tegner.PaaskriftVinkel, 90);
    EXPECT_FALSE(les.Tegnere.at("Pumpeledning").Aktiv);
}

TEST(PipeDrawerStreams, OlderPipeDrawers) {
    // Version 3: no fill, the label height as an int.
    const std::string penn = Psl(Penn(platform::RGB(0, 0, 0), 0));
    const std::string v3 = "LETG 3\nTGNR 2\n3\n" + penn + penn + "40\n5.5\n45\n" + penn;
    LedningTegner t;
    t.Kumfyll = Fyll(platform::RGB(9, 9, 9));
    ReadPsl(t, v3);
    EXPECT_EQ(t.Kumfyll, Fyll(platform::RGB(255, 255, 255)));
    EXPECT_EQ(t.Paaskrift.GiNavn(), "Arial");
    EXPECT_EQ(t.Paaskrift.GiHoeyde(), 40);
    EXPECT_EQ(t.PaaskriftAvstand, 5.5);
    EXPECT_EQ(t.PaaskriftVinkel, 45);

    // Version 1: neither distance, angle nor leader pen.
    const std::string v1 = "LETG 1\nTGNR 2\n1\n" + penn + penn + "30\n";
    LedningTegner e;
    e.PaaskriftVinkel = 7;
    e.Ledestrekpenn = Penn(platform::RGB(5, 5, 5), 3);
    ReadPsl(e, v1);
    EXPECT_EQ(e.PaaskriftAvstand, 10.0);
    EXPECT_EQ(e.PaaskriftVinkel, 0);
    EXPECT_EQ(e.Ledestrekpenn, Penn(platform::RGB(0, 0, 0), 0));
}

TEST(PipeDrawerStreams, CategoryDrawersOfVersionOne) {
    // Option bits 0101: the first and the third standard category active; K4 past them.
    std::string v1 = "LGTG 1\nTGNR 2\n5\n5\n";
    for (int i = 0; i < 5; ++i) v1 += Psl(LedningTegner());
    LedningerTegner t;
    ReadPsl(t, v1);
    ASSERT_EQ(t.Tegnere.size(), 5u);
    EXPECT_TRUE(t.Tegnere.at("Vannledning").Aktiv);
    EXPECT_FALSE(t.Tegnere.at("Spillvannsledning").Aktiv);
    EXPECT_TRUE(t.Tegnere.at("Overvannsledning").Aktiv);
    EXPECT_FALSE(t.Tegnere.at("Pumpeledning").Aktiv);
    EXPECT_TRUE(t.Tegnere.at("K4").Aktiv);
    EXPECT_EQ(t.alternativer, 3u);
    EXPECT_EQ(t.Standardtegner.Ledningspenn, LedningTegner().Ledningspenn);
}
