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

TEST(LedningTegner, PlanLabelFollowsTheNormalTurnedByTheLabelAngle) {
    // The straight runs north, so the right-hand normal points east: angle 0 puts the
    // label east of the manhole, upright and left-aligned; 180 puts it west, turned
    // the other way round so it stays readable, and right-aligned.
    auto h = RettOgBue();
    Ledninger d;
    d.SettHorisontalkurvatur(h.get());
    Ledning& l = NyLedning(d, "A", "Vannledning", {Roer(0, 100.0), Kum(Hoeyder(50, 99.5, 99.5), "K3", 1000, 101, 99)});
    struct Case {
        int vinkel;
        bool oest;
        unsigned justering;
    };
    for (const Case c : {Case{0, true, platform::TA_LEFT}, Case{180, false, platform::TA_RIGHT}}) {
        SCOPED_TRACE(c.vinkel);
        LedningTegner t(&l);
        t.PaaskriftVinkel = c.vinkel;
        World w;
        t.Tegn(w.dc, kAlt, 0, 0);
        const auto kummer = w.rec.callsOf(Kind::Ellipse);
        ASSERT_EQ(kummer.size(), 1u) << w.rec.describeAll();
        const int midt = (kummer[0].points[0].x + kummer[0].points[1].x) / 2;
        const auto tekster = w.rec.callsOf(Kind::TextOut);
        ASSERT_EQ(tekster.size(), 1u) << w.rec.describeAll();
        EXPECT_EQ(tekster[0].text, "K3");
        EXPECT_EQ(tekster[0].font.escapement, 0);
        EXPECT_EQ(tekster[0].textAlign & (platform::TA_LEFT | platform::TA_RIGHT | platform::TA_CENTER), c.justering);
        EXPECT_EQ(c.oest, tekster[0].points[0].x > midt) << w.rec.describeAll();
        // The label stays at the manhole's station.
        EXPECT_NEAR(tekster[0].points[0].y, (kummer[0].points[0].y + kummer[0].points[1].y) / 2, 1);
        // The leader runs from the manhole's outline towards the label.
        const auto streker = w.rec.callsOf(Kind::Polyline);
        ASSERT_FALSE(streker.empty());
        const auto& leder = streker.back().points;
        ASSERT_EQ(leder.size(), 2u);
        EXPECT_EQ(c.oest, leder[1].x > leder[0].x);
    }
}

// A manhole label that gives way to one placed before it on the same surface takes
// its leader along, and in the profile and the cross-section the leader's circle:
// drawn twice on one surface, the second drawing's labels all give way, and nothing
// of the leader pen may come with them. The first drawing shows what they look like
// when the labels are written.
TEST(LedningTegner, ALabelThatGivesWayLeavesNoLeader) {
    auto h = RettOgBue();
    Ledninger d;
    d.SettHorisontalkurvatur(h.get());
    Ledning& l = NyLedning(d, "A", "Vannledning",
                           {Roer(0, 100.0, 2), Kum(Hoeyder(50, 99.5, 99.5, 2), "K3", 1000, 101, 99),
                            Kum(Hoeyder(90, 99.0, 99.0, 2), "K4", 1000, 100.5, 98.5)});
    const platform::Colour leder = platform::RGB(0, 0, 200);
    struct Case {
        const char* navn;
        int plan;
        double profilnummer;
        std::size_t etiketter;
    };
    for (const Case c : {Case{"plan", 0, 0, 2}, Case{"profile", 1, 0, 2}, Case{"cross-section", 2, 50, 1}}) {
        SCOPED_TRACE(c.navn);
        LedningTegner t(&l);
        t.Ledestrekpenn = Penn(leder, 0);
        World w;
        auto strek = [&](std::size_t fra) {
            std::size_t n = 0;
            const auto& kall = w.rec.calls();
            for (std::size_t i = fra; i < kall.size(); ++i)
                if (kall[i].isDrawing() && kall[i].kind != Kind::TextOut && kall[i].pen.colour == leder) ++n;
            return n;
        };
        t.Tegn(w.dc, kAlt, c.plan, c.profilnummer);
        ASSERT_EQ(w.rec.callsOf(Kind::TextOut).size(), c.etiketter) << w.rec.describeAll();
        // A leader (one line in plan; two lines and a circle in the profile and the
        // cross-section) for every label written.
        EXPECT_EQ(strek(0), c.etiketter * (c.plan == 0 ? 1 : 3)) << w.rec.describeAll();

        const std::size_t foer = w.rec.calls().size();
        t.Tegn(w.dc, kAlt, c.plan, c.profilnummer);
        EXPECT_EQ(w.rec.callsOf(Kind::TextOut).size(), c.etiketter) << w.rec.describeAll();
        EXPECT_EQ(strek(foer), 0u) << w.rec.describeAll();
    }
}

TEST(PipeDrawerStreams, PipeDrawersOfVersionsTwoAndFour) {
    const std::string penn = Psl(Penn(platform::RGB(0, 0, 0), 0));
    const std::string rod = Psl(Penn(platform::RGB(200, 0, 0), 4));
    // Version 2: a label height, distance and angle, but no leader pen and no fill.
    const std::string v2 = "LETG 2\nTGNR 2\n3\n" + penn + penn + "35\n7.5\n30\n";
    LedningTegner t;
    t.Ledestrekpenn = Penn(platform::RGB(200, 0, 0), 4);
    t.Kumfyll = Fyll(platform::RGB(9, 9, 9));
    ReadPsl(t, v2);
    EXPECT_EQ(t.Paaskrift.GiNavn(), "Arial");
    EXPECT_EQ(t.Paaskrift.GiHoeyde(), 35);
    EXPECT_EQ(t.PaaskriftAvstand, 7.5);
    EXPECT_EQ(t.PaaskriftVinkel, 30);
    EXPECT_EQ(t.Ledestrekpenn, Penn(platform::RGB(0, 0, 0), 0));
    EXPECT_EQ(t.Kumfyll, Fyll(platform::RGB(255, 255, 255)));

    // Version 4: a font object and the leader pen; still no fill.
    Skrift skrift;
    skrift.SettNavn("Courier New");
    skrift.SettHoeyde(18);
    const std::string v4 = "LETG 4\nTGNR 2\n3\n" + penn + penn + Psl(skrift) + "2.5\n-45\n" + rod;
    LedningTegner f;
    f.Kumfyll = Fyll(platform::RGB(9, 9, 9));
    ReadPsl(f, v4);
    EXPECT_EQ(f.Paaskrift.GiNavn(), "Courier New");
    EXPECT_EQ(f.Paaskrift.GiHoeyde(), 18);
    EXPECT_EQ(f.PaaskriftAvstand, 2.5);
    EXPECT_EQ(f.PaaskriftVinkel, -45);
    EXPECT_EQ(f.Ledestrekpenn, Penn(platform::RGB(200, 0, 0), 4));
    EXPECT_EQ(f.Kumfyll, Fyll(platform::RGB(255, 255, 255)));
}

TEST(PipeDrawerStreams, CategoryDrawersOfVersionsTwoToFour) {
    // Named entries with their own flags from version 2; up to 3 the four bits of
    // the old per-category flags are dropped, up to 4 no default drawer is stored
    // (a plain one is made) and, up to 4, bit 0 comes out inverted, so every older
    // file draws unlisted categories with the default drawer.
    LedningTegner egen;
    egen.PaaskriftVinkel = 15;
    const std::string oppfoering = "2\nKabel\n" + Psl(egen) + "0\nVannledning\n" + Psl(LedningTegner()) + "1\n";
    LedningTegner standard;
    standard.Ledningspenn = Penn(platform::RGB(0, 0, 255), 2);
    struct Case {
        std::string tekst;
        unsigned alternativer;
        bool egenStandard;
    };
    const std::vector<Case> cases = {
        // Bits 0-3 (old category flags) go; the higher bit 4 moves to bit 0 and the
        // gap of two opens: 1 -> bit 2; then bit 1 is set, bit 0 cleared and inverted.
        {"LGTG 2\nTGNR 2\n31\n" + oppfoering, 0b111u, false},
        // Version 3 keeps its bits: 1 -> opened to 0b100, bit 1 set, bit 0 cleared, inverted.
        {"LGTG 3\nTGNR 2\n1\n" + oppfoering, 0b111u, false},
        // Version 4 stores the default drawer; only bit 0 is inverted.
        {"LGTG 4\nTGNR 2\n2\n" + oppfoering + Psl(standard), 0b011u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst.substr(0, 6));
        LedningerTegner t;
        ReadPsl(t, c.tekst);
        ASSERT_EQ(t.Tegnere.size(), 2u);
        EXPECT_FALSE(t.Tegnere.at("Kabel").Aktiv);
        EXPECT_EQ(t.Tegnere.at("Kabel").tegner.PaaskriftVinkel, 15);
        EXPECT_TRUE(t.Tegnere.at("Vannledning").Aktiv);
        EXPECT_EQ(t.alternativer, c.alternativer);
        EXPECT_EQ(t.Standardtegner.Ledningspenn,
                  c.egenStandard ? standard.Ledningspenn : LedningTegner().Ledningspenn);
    }
}
