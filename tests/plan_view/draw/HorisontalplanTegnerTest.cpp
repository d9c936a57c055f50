// The plan drawer: its defaults, the layers in their order on the sample project, the
// cross-section lines and their point marks (inside, clipped, just outside, outside,
// one point, an alignment with a clothoid), the labels of a part drawn again, the labels
// query and switch, and the stored forms with the conversion of versions 3 to 5.

#include "plan_view/draw/HorisontalplanTegner.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "pipes/model/Ledninger.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/plan_view/draw/PlanTestSupport.h"
#include "tests/support/LabelBoxes.h"
#include "tests/support/WindowParts.h"
#include "tests/support/PslText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

using namespace plantest;
using Punkt = Skillelinje::Punkt;

namespace {

const platform::Colour kRoed = platform::RGB(255, 0, 0);
const platform::Colour kBlaa = platform::RGB(0, 0, 255);
const platform::Colour kLysegraa = platform::RGB(192, 192, 192);
const WorldBox kAlt{-1000, -1000, 2000, 2000};

TEST(HorisontalplanTegner, NewDrawerDefaults) {
    HorisontalplanTegner t;
    EXPECT_EQ(t.alternativer, 1u | 2u | 8u | 16u);
    EXPECT_EQ(t.GiTverrprofilpenn(), Penn(platform::PS_SOLID, kLysegraa, 0));
    EXPECT_EQ(testsupport::PslOf(t.GiKartTegner()), testsupport::PslOf(KartTegner()));
    EXPECT_EQ(testsupport::PslOf(t.GiSenterlinjeTegner()), testsupport::PslOf(HorisontalkurvaturTegner()));
    EXPECT_EQ(testsupport::PslOf(t.GiKonstruksjonTegner()), testsupport::PslOf(KonstruksjonTegner()));
    EXPECT_EQ(testsupport::PslOf(t.GiLedningerTegner()), testsupport::PslOf(LedningerTegner()));
    EXPECT_EQ(t.GiParsell(), nullptr);
}

TEST(HorisontalplanTegner, CopyAndCloneKeepEverySetting) {
    Parsell p;
    HorisontalplanTegner t(&p);
    t.alternativer = 0x25;
    t.GiTverrprofilpenn() = Penn(kRoed, 3);
    t.GiKonstruksjonTegner().SettIntervall(4.0);
    t.GiKartTegner().SettToleranse(0.7);
    HorisontalplanTegner kopi;
    kopi = t;
    EXPECT_EQ(kopi.GiParsell(), &p);
    EXPECT_EQ(testsupport::PslOf(kopi), testsupport::PslOf(t));
    EXPECT_EQ(testsupport::PslOf(*t.Clone()), testsupport::PslOf(t));
}

TEST(HorisontalplanTegner, NothingWithoutAnOpenProject) {
    Verden v;
    HorisontalplanTegner t;
    t.alternativer = 0x1F;
    t.Tegn(v.dc, kAlt);
    Parsell p;
    p.GiHorisontalkurvatur();
    t.SettParsell(&p);
    t.Tegn(v.dc, kAlt);
    for (const auto& c : v.rec.calls()) EXPECT_FALSE(c.isDrawing()) << v.rec.describeAll();
}

// The layers of the sample project in their order, each in its own pen: the map, the
// cross-sections, the construction, the centre line, the pipes.
TEST(HorisontalplanTegner, LayersInOrderOnTheSampleProject) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    HorisontalplanTegner t(&p);
    t.alternativer = 0x1F;
    const platform::Colour kart = platform::RGB(1, 0, 0), tverr = platform::RGB(2, 0, 0),
                           konstr = platform::RGB(3, 0, 0), senter = platform::RGB(4, 0, 0);
    t.GiKartTegner().SettAlternativ(KartTegner::kEgnePenner, false);
    t.GiKartTegner().GiStandardpenn() = Penn(kart, 0);
    t.GiTverrprofilpenn() = Penn(tverr, 0);
    t.GiKonstruksjonTegner().SettAlternativ(KonstruksjonTegner::kEgnePenner, false);
    t.GiKonstruksjonTegner().GiStandardpenn() = Penn(konstr, 0);
    t.GiKonstruksjonTegner().GiSymbolpenn() = Penn(konstr, 0);
    t.GiSenterlinjeTegner().senterlinjePenn = Penn(senter, 0);
    Verden v;
    t.Tegn(v.dc, kAlt);
    std::vector<platform::Colour> rekkefoelge;
    for (const auto& c : v.rec.calls()) {
        if (c.kind != Kind::Polyline && c.kind != Kind::Ellipse) continue;
        if (rekkefoelge.empty() || rekkefoelge.back() != c.pen.colour) rekkefoelge.push_back(c.pen.colour);
    }
    ASSERT_GE(rekkefoelge.size(), 5u) << v.rec.describeAll();
    EXPECT_EQ(std::vector<platform::Colour>(rekkefoelge.begin(), rekkefoelge.begin() + 4),
              (std::vector<platform::Colour>{kart, tverr, konstr, senter}));
    // The pipes come last, in none of the four pens.
    EXPECT_EQ(std::count(rekkefoelge.begin(), rekkefoelge.end(), senter), 1);
    EXPECT_EQ(std::find(rekkefoelge.begin() + 4, rekkefoelge.end(), kart), rekkefoelge.end());
    // A mark at every registered point of the eleven cross-sections.
    std::size_t punkter = 0;
    for (unsigned i = 0; i < p.GiProfilinndeling()->GiAntall(); ++i) {
        auto* e = dynamic_cast<EnkeltTverrprofil*>(&p.GiProfilinndeling()->Element(i));
        ASSERT_NE(e, nullptr);
        punkter += e->GiLagskille(0)->GiRegistrertePunkter()->size();
    }
    EXPECT_GE(punkter, 44u);
    std::size_t merker = 0;
    for (const auto& c : v.rec.callsOf(Kind::Ellipse)) merker += c.pen.colour == tverr;
    EXPECT_EQ(merker, punkter);

    // Each layer off by its bit.
    for (int bit : {0, 1, 2, 3, 4}) {
        HorisontalplanTegner uten = t;
        uten.SettAlternativ(bit, false);
        Verden w;
        uten.Tegn(w.dc, kAlt);
        const platform::Colour farger[] = {kart, senter, tverr, konstr};
        for (const auto& c : w.rec.calls()) {
            if (bit < 4 && (c.kind == Kind::Polyline || c.kind == Kind::Ellipse)) {
                EXPECT_NE(c.pen.colour, farger[bit]) << bit;
            }
        }
        if (bit == 4) {
            EXPECT_LT(w.rec.calls().size(), v.rec.calls().size());
        }
    }
}

// The sample's plan with every label on, at the scales a plan window and a plan
// sheet show it: no label covers another, not even the texts of one main point, and
// every main point keeps its station and its radii ("R = 300" and the straights'
// infinity), whatever station labels give way.
TEST(HorisontalplanTegner, LabelsOfTheSampleKeepClearOfEachOther) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    const Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    std::multiset<std::string> hovedpunkter;
    for (unsigned i = 0; i <= h.GiAntall(); ++i) {
        const double a = i < h.GiAntall() ? h.Element(i).fromStation() : h.Element(i - 1).toStation();
        char tekst[32];
        std::snprintf(tekst, sizeof tekst, "%.2f", a);
        hovedpunkter.insert(tekst);
    }
    // The station labels on the line, and beside it on the side where the curve's
    // main-point labels stand (to the left, outside the right-hand curve).
    for (double avstand : {0.0, -25.0})
    for (double skala : {0.001, 0.0005, 0.0002, 0.000125}) {
        SCOPED_TRACE(testing::Message() << "1:" << 1 / skala << ", " << avstand << " mm");
        HorisontalplanTegner t(&p);
        t.alternativer = 0x1F;
        HorisontalkurvaturTegner& senterlinje = t.GiSenterlinjeTegner();
        senterlinje.SettAlternativ(HorisontalkurvaturTegner::kProfilnummer, true);
        senterlinje.profilnummerAvstand = avstand;
        Verden v;
        v.dc.SettMaalestokk(XYMaalestokk(skala, skala));
        t.Tegn(v.dc, kAlt);
        // A main point's station and its radii included: the station stands beyond
        // the leader's end and the radii along it whichever way the road runs
        // (north at 0 and 400, east at 871.24 and 1000).
        EXPECT_EQ(testsupport::OverlappingLabels(testsupport::LabelBoxes(v.rec)), "");
        std::multiset<std::string> stasjoner;
        std::size_t radier = 0;
        for (const auto& c : v.rec.callsOf(Kind::TextOut))
            if (c.font.weight == 700) stasjoner.insert(c.text);
        for (const auto& c : v.rec.callsOf(Kind::TextOutW)) radier += c.wideText.rfind(u"R = ", 0) == 0;
        EXPECT_EQ(stasjoner, hovedpunkter);
        EXPECT_EQ(radier, 2 * h.GiAntall());
        // Station labels stand where there is room.
        EXPECT_GT(v.rec.callsOf(Kind::TextOut).size(), hovedpunkter.size() + 2);
    }
}

TEST(HorisontalplanTegner, APartDrawnAgainWritesTheLabelsOfTheWhole) {
    // A window drawn again in part (round a window in front, or a strip after a small
    // move) gives the part and the whole window. A main point's label stands at the end
    // of a leader from its point, so a part can hold the label and not the point; the
    // surface clips what is drawn to the part, so the part must write every label of
    // the whole, in its place, or the label is left half drawn.
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    HorisontalplanTegner t(&p);
    t.alternativer = 0x1F;
    t.GiSenterlinjeTegner().SettAlternativ(HorisontalkurvaturTegner::kProfilnummer, true);
    // Strips over the road and its labels.
    const auto deler = testsupport::Strips({-300, -100, 800, 900}, 40, 40);
    testsupport::ExpectEachPartWritesTheWholes(kAlt, deler, 10, [&](const WorldBox& R, const WorldBox* helt) {
        Verden v;
        v.dc.SettMaalestokk(XYMaalestokk(0.0005, 0.0005));
        t.Tegn(v.dc, R, helt);
        return testsupport::LabelsWhere(v.rec);
    });
}

// A straight north from (0, 0) to (0, 100) and measured cross-sections at 20 (three
// points), 50 (one point) and 80 (two points).
class Tverrprofillinjer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        H().LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point{0, 0}, hkurv::Point{0, 100}, 0, 100));
        Legg(20, {{-10, 100}, {0, 101}, {10, 100}});
        Legg(50, {{3, 100}});
        Legg(80, {{-10, 100}, {10, 101}});
        t.alternativer = 1u << HorisontalplanTegner::kTverrprofiler;
        t.GiTverrprofilpenn() = Penn(kRoed, 0);
    }
    Horisontalkurvatur& H() { return *p.GiHorisontalkurvatur(); }
    void Legg(double s, std::initializer_list<Punkt> terreng) {
        Profilinndeling& tabell = *p.GiProfilinndeling();
        std::unique_ptr<Tverrprofil> tp = tabell.GiSkaper()->Ny();
        tp->SettProfilnummer(s);
        auto* e = dynamic_cast<EnkeltTverrprofil*>(tp.get());
        ASSERT_NE(e, nullptr);
        e->SettLagskille(0, cstest::KartLinje(terreng).release());
        unsigned at = 0;
        ASSERT_TRUE(tabell.Tilfoey(tp, at));
    }
    // The logical point of (station, offset).
    platform::Point P(const Verden& v, double s, double sideavstand) {
        const auto k = H().GiKoordinat(s, sideavstand);
        return v.P(k.x, k.y);
    }

    Parsell p;
    HorisontalplanTegner t{&p};
};

TEST_F(Tverrprofillinjer, LinesAndMarksInsideClippedAndOutside) {
    // The offsets run along x, one way or the other: the boxes are symmetric in x
    // where it matters.
    const double fortegn = H().GiKoordinat(20, 10).x > 0 ? 1.0 : -1.0;
    struct Merke {
        double s, a;
    };
    struct Tilfelle {
        const char* navn;
        WorldBox R;
        std::vector<std::pair<Merke, Merke>> linjer;
        std::vector<Merke> merker;
    };
    const Tilfelle tilfeller[] = {
        {"all inside", {-100, -100, 100, 200}, {{{20, -10}, {20, 10}}, {{80, -10}, {80, 10}}},
         {{20, -10}, {20, 0}, {20, 10}, {50, 3}, {80, -10}, {80, 10}}},
        // Cut at x = 5 (offset 5 on the side of positive x).
        {"clipped", {-100, -100, 5, 200}, {{{20, -10 * fortegn}, {20, 5 * fortegn}}, {{80, -10 * fortegn}, {80, 5 * fortegn}}},
         {{20, -10 * fortegn}, {20, 0}, {50, 3}, {80, -10 * fortegn}}},
        // Cut 0.1 m short of the marks at x = 10: the lines end there, and the marks, a
        // few device units wide, still reach into the box (the surface clips them).
        {"marks just outside", {-100, -100, 9.9, 200},
         {{{20, -10 * fortegn}, {20, 9.9 * fortegn}}, {{80, -10 * fortegn}, {80, 9.9 * fortegn}}},
         {{20, -10}, {20, 0}, {20, 10}, {50, 3}, {80, -10}, {80, 10}}},
        // Both lines lie beyond x = 20: neither they nor their marks; nor the single point.
        {"outside", {20, -100, 100, 200}, {}, {}},
        // Between the lines in y: only the single point's mark.
        {"one point", {-100, 30, 100, 60}, {}, {{50, 3}}},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.navn);
        Verden v;
        t.Tegn(v.dc, c.R);
        const auto linjer = v.rec.callsOf(Kind::Polyline);
        ASSERT_EQ(linjer.size(), c.linjer.size()) << v.rec.describeAll();
        for (std::size_t i = 0; i < linjer.size(); ++i) {
            ASSERT_EQ(linjer[i].points.size(), 2u);
            auto a = linjer[i].points[0], b = linjer[i].points[1];
            auto ea = P(v, c.linjer[i].first.s, c.linjer[i].first.a), eb = P(v, c.linjer[i].second.s, c.linjer[i].second.a);
            if (a.x > b.x) std::swap(a, b);
            if (ea.x > eb.x) std::swap(ea, eb);
            EXPECT_NEAR(a.x, ea.x, 1);
            EXPECT_NEAR(a.y, ea.y, 1);
            EXPECT_NEAR(b.x, eb.x, 1);
            EXPECT_NEAR(b.y, eb.y, 1);
            EXPECT_EQ(linjer[i].pen.colour, kRoed);
        }
        const auto merker = v.rec.callsOf(Kind::Ellipse);
        ASSERT_EQ(merker.size(), c.merker.size()) << v.rec.describeAll();
        std::vector<platform::Point> sentre, ventet;
        for (const auto& m : merker) {
            ASSERT_EQ(m.points.size(), 2u);
            sentre.push_back({(m.points[0].x + m.points[1].x) / 2, (m.points[0].y + m.points[1].y) / 2});
            // 8 device units each way from the centre.
            std::array<platform::Point, 2> d{m.points[0], m.points[1]};
            v.rec.LPtoDP(d);
            EXPECT_EQ(std::abs(d[1].x - d[0].x), 16);
            EXPECT_EQ(std::abs(d[1].y - d[0].y), 16);
        }
        for (const Merke& m : c.merker) ventet.push_back(P(v, m.s, m.a));
        auto mindre = [](const platform::Point& a, const platform::Point& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        };
        std::sort(sentre.begin(), sentre.end(), mindre);
        std::sort(ventet.begin(), ventet.end(), mindre);
        for (std::size_t i = 0; i < sentre.size(); ++i) {
            EXPECT_NEAR(sentre[i].x, ventet[i].x, 1);
            EXPECT_NEAR(sentre[i].y, ventet[i].y, 1);
        }
    }
}

TEST_F(Tverrprofillinjer, NoneAlongAnAlignmentWithAClothoid) {
    H().LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point{0, 100}, hkurv::Point{1, 150}, 100, 150, 0, 500, 158.1));
    ASSERT_TRUE(H().HarKlotoide());
    t.SettAlternativ(HorisontalplanTegner::kSenterlinje, true);
    t.GiSenterlinjeTegner().senterlinjePenn = Penn(kBlaa, 0);
    Verden v;
    t.Tegn(v.dc, kAlt);
    // The centre line with its joint marks, nothing in the cross-section pen.
    for (const auto& c : v.rec.calls()) {
        if (c.isDrawing()) {
            EXPECT_NE(c.pen.colour, kRoed) << v.rec.describeAll();
        }
    }
    const auto linjer = v.rec.callsOf(Kind::Polyline);
    ASSERT_FALSE(linjer.empty());
    for (const auto& l : linjer) EXPECT_EQ(l.pen.colour, kBlaa);
}

TEST_F(Tverrprofillinjer, TheCentreLineRunsOverTheConstructionExtentWhenThereIsOne) {
    t.alternativer = 1u << HorisontalplanTegner::kSenterlinje;
    Verden v;
    // The automatic extent runs from the first to the last cross-section.
    t.Tegn(v.dc, kAlt);
    EXPECT_EQ(t.GiSenterlinjeTegner().intervallFra, 20.0);
    EXPECT_EQ(t.GiSenterlinjeTegner().intervallTil, 80.0);
    p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningIngen);
    ASSERT_FALSE(p.GiNormalprofil()->HarUtstrekning());
    t.Tegn(v.dc, kAlt);
    EXPECT_EQ(t.GiSenterlinjeTegner().intervallFra, 0.0);
    EXPECT_EQ(t.GiSenterlinjeTegner().intervallTil, 100.0);
    p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
    p.GiNormalprofil()->SettUtstrekning(30.0, 60.0);
    t.Tegn(v.dc, kAlt);
    EXPECT_EQ(t.GiSenterlinjeTegner().intervallFra, 30.0);
    EXPECT_EQ(t.GiSenterlinjeTegner().intervallTil, 60.0);
}

// --- labels ------------------------------------------------------------------------

class Paaskrift : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(p.Open()); }
    void GiLedningPunkt() {
        Ledning& l = p.GiLedninger()->Element(0);
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(10);
        unsigned at = 0;
        ASSERT_TRUE(l.Tilfoey(k, at));
        ASSERT_TRUE(p.GiLedninger()->HarPunkter());
    }
    void LedningsEtiketter(bool paa) {
        for (auto& [k, o] : t.GiLedningerTegner().Tegnere) o.tegner.SettAlternativ(1, paa);
    }
    bool LedningsEtikett() const {
        return std::any_of(t.GiLedningerTegner().Tegnere.begin(), t.GiLedningerTegner().Tegnere.end(),
                           [](const auto& e) { return (e.second.tegner.alternativer & 2u) != 0; });
    }
    Parsell p;
    HorisontalplanTegner t{&p};
};

TEST_F(Paaskrift, HarPaaskriftTable) {
    struct Tilfelle {
        bool senterlinje;
        unsigned senterlinjeBits;  // the centre-line drawer's bits 1 and 2
        bool ledninger, punkter, ledningsEtikett;
        bool ventet;
    };
    const Tilfelle tilfeller[] = {
        {true, 2, false, false, false, true},  {true, 4, false, false, false, true},
        {false, 6, false, false, false, false}, {true, 0, true, true, true, true},
        {true, 0, true, false, true, false},   {true, 0, false, true, true, false},
        {false, 0, true, true, false, false},  {false, 6, true, true, true, true},
    };
    for (const Tilfelle& c : tilfeller) {
        Parsell q;
        ASSERT_TRUE(q.Open());
        if (c.punkter) {
            auto k = std::make_unique<Ledningsknekk>();
            k->SettProfilnummer(10);
            unsigned at = 0;
            ASSERT_TRUE(q.GiLedninger()->Element(0).Tilfoey(k, at));
        }
        HorisontalplanTegner u(&q);
        u.SettAlternativ(HorisontalplanTegner::kSenterlinje, c.senterlinje);
        u.SettAlternativ(HorisontalplanTegner::kLedninger, c.ledninger);
        u.GiSenterlinjeTegner().alternativer = c.senterlinjeBits | 1u;
        for (auto& [k, o] : u.GiLedningerTegner().Tegnere) o.tegner.SettAlternativ(1, c.ledningsEtikett);
        EXPECT_EQ(u.HarPaaskrift(&q), c.ventet)
            << c.senterlinje << c.senterlinjeBits << c.ledninger << c.punkter << c.ledningsEtikett;
    }
}

TEST_F(Paaskrift, TheSwitchTurnsEveryLabelTheOtherWay) {
    GiLedningPunkt();
    ASSERT_FALSE(t.GiLedningerTegner().Tegnere.empty());
    // Centre-line labels on, pipe labels off: already labelled, so both go off.
    t.GiSenterlinjeTegner().alternativer = 1u | 2u;
    LedningsEtiketter(false);
    t.VekslePaaskrift(&p);
    EXPECT_EQ(t.GiSenterlinjeTegner().alternativer, 1u);
    EXPECT_FALSE(LedningsEtikett());
    EXPECT_FALSE(t.HarPaaskrift(&p));
    // Then on, all of them.
    t.VekslePaaskrift(&p);
    EXPECT_EQ(t.GiSenterlinjeTegner().alternativer, 7u);
    for (const auto& [k, o] : t.GiLedningerTegner().Tegnere) EXPECT_TRUE(o.tegner.alternativer & 2u) << k;
    // With the pipes hidden their labels stay as they are.
    t.SettAlternativ(HorisontalplanTegner::kLedninger, false);
    t.VekslePaaskrift(&p);
    EXPECT_EQ(t.GiSenterlinjeTegner().alternativer, 1u);
    EXPECT_TRUE(LedningsEtikett());
}

// --- stored forms ---------------------------------------------------------------

HorisontalplanTegner Eksempeltegner() {
    HorisontalplanTegner t;
    t.alternativer = 0x2D;
    t.GiTverrprofilpenn() = Penn(kRoed, 3);
    t.GiKonstruksjonTegner().SettPenn(4, Penn(kBlaa, 1), false);
    // One map entry: the map drawer writes its table in no fixed order.
    t.GiKartTegner().SettPost(2001, KartTegner::Post{Penn(kRoed, 1), false});
    t.GiSenterlinjeTegner().profilnummerIntervall = 25;
    t.GiLedningerTegner().alternativer = 1;
    return t;
}

TEST(HorisontalplanTegnerStream, RoundTripAndLayout) {
    const HorisontalplanTegner t = Eksempeltegner();
    const std::string tekst = testsupport::PslOf(t);
    using testsupport::PslOf;
    EXPECT_EQ(tekst, "HPTG 6\n" + PslOf(Tegner(0x2D)) + PslOf(t.GiKartTegner()) + PslOf(t.GiSenterlinjeTegner()) +
                         PslOf(t.GiKonstruksjonTegner()) + PslOf(t.GiTverrprofilpenn()) +
                         PslOf(t.GiLedningerTegner()));
    HorisontalplanTegner les;
    testsupport::ReadPslInto(les, tekst);
    EXPECT_EQ(testsupport::PslOf(les), tekst);
    std::istringstream inn(tekst);
    PSL::TIStream_PSL in(inn);
    auto objekt = Persistent::ReadObject(in);
    ASSERT_NE(dynamic_cast<HorisontalplanTegner*>(objekt.get()), nullptr);
    EXPECT_EQ(testsupport::PslOf(*objekt), tekst);
}

// Versions 3 and 4: the map pen of code 2001, the label font and interval, the ten
// construction pens, and the bits moved into the member drawers.
TEST(HorisontalplanTegnerStream, Versions3And4) {
    HorisontalkurvaturTegner senter;
    senter.senterlinjePenn = Penn(kBlaa, 2);
    LedningerTegner ledninger;
    ledninger.alternativer = 1;
    for (int v : {3, 4}) {
        SCOPED_TRACE(v);
        const std::string tekst = Psl("HPTG", v, [&](Persistent::TOStream& out) {
            Tegner(0x7F).Write(out);
            out << Penn(kRoed, 5) << senter << Penn(kBlaa, 6) << Penn(kBlaa, 7) << 30 << 50.0;
            if (v == 4) out << ledninger;
            for (int i = 0; i < 10; ++i) out << Penn(platform::RGB(i, 1, 1), i);
        });
        HorisontalplanTegner t = Eksempeltegner();
        testsupport::ReadPslInto(t, tekst);
        EXPECT_EQ(t.alternativer, 0x1Fu);
        const KartTegner::Post* kart = t.GiKartTegner().FinnPost(2001);
        ASSERT_NE(kart, nullptr);
        EXPECT_EQ(*kart, (KartTegner::Post{Penn(kRoed, 5), true}));
        EXPECT_EQ(t.GiKartTegner().GiTabell().size(), 1u);  // a new map drawer
        EXPECT_EQ(t.GiSenterlinjeTegner().senterlinjePenn, Penn(kBlaa, 2));
        EXPECT_EQ(t.GiSenterlinjeTegner().profilnummerSkrift,
                  Skrift("Arial", 30, platform::RGB(0, 0, 0), 400, false, false, false));
        EXPECT_EQ(t.GiSenterlinjeTegner().profilnummerIntervall, 50.0);
        EXPECT_TRUE(t.GiSenterlinjeTegner().alternativer & 2u);
        EXPECT_EQ(t.GiTverrprofilpenn(), Penn(kBlaa, 6));
        EXPECT_EQ(t.GiKonstruksjonTegner().GiSymbolpenn(), Penn(kBlaa, 7));
        EXPECT_EQ(t.GiKonstruksjonTegner().alternativer & 7u, 7u);
        const int punkter[] = {23, 4, 6, 16, 17, 18, 19, 20, 21, 22};
        for (int i = 0; i < 10; ++i) {
            const auto* post = t.GiKonstruksjonTegner().FinnPost(punkter[i]);
            ASSERT_NE(post, nullptr);
            EXPECT_EQ(*post, (KonstruksjonTegner::Post{Penn(platform::RGB(i, 1, 1), i), true}));
        }
        // Version 3 has no pipes drawer: it keeps what it had (here the sample's).
        EXPECT_EQ(t.GiLedningerTegner().alternativer, 1u);
    }
}

// The bits example: bit 5 stored goes to the construction's hatching and bit 2 to
// the centre line's station labels, both removed from the plan.
TEST(HorisontalplanTegnerStream, Version4Bits) {
    struct Tilfelle {
        std::uint32_t lagret, plan;
        bool symbolikk, profilnummer;
    };
    const Tilfelle tilfeller[] = {
        {0x7F, 0x1F, true, true}, {0x04, 0x00, false, true}, {0x20, 0x00, true, false},
        {0x40, 0x10, false, false}, {0x1B, 0x0F, false, false},
    };
    for (const Tilfelle& c : tilfeller) {
        HorisontalkurvaturTegner senter;
        senter.alternativer = 0;
        const std::string tekst = Psl("HPTG", 4, [&](Persistent::TOStream& out) {
            Tegner(c.lagret).Write(out);
            out << Penn() << senter << Penn() << Penn() << 30 << 50.0 << LedningerTegner();
            for (int i = 0; i < 10; ++i) out << Penn();
        });
        HorisontalplanTegner t;
        testsupport::ReadPslInto(t, tekst);
        SCOPED_TRACE(c.lagret);
        EXPECT_EQ(t.alternativer, c.plan);
        EXPECT_EQ((t.GiKonstruksjonTegner().alternativer & 1u) != 0, c.symbolikk);
        EXPECT_EQ((t.GiSenterlinjeTegner().alternativer & 2u) != 0, c.profilnummer);
    }
}

TEST(HorisontalplanTegnerStream, Version5) {
    const HorisontalplanTegner mal = Eksempeltegner();
    const std::string tekst = Psl("HPTG", 5, [&](Persistent::TOStream& out) {
        Tegner(0x2D).Write(out);
        out << mal.GiKartTegner() << mal.GiSenterlinjeTegner() << 28 << 75.0 << mal.GiKonstruksjonTegner()
            << Penn(kBlaa, 9) << mal.GiLedningerTegner();
    });
    HorisontalplanTegner t;
    testsupport::ReadPslInto(t, tekst);
    EXPECT_EQ(t.alternativer, 0x2Du);
    EXPECT_EQ(testsupport::PslOf(t.GiKartTegner()), testsupport::PslOf(mal.GiKartTegner()));
    EXPECT_EQ(testsupport::PslOf(t.GiKonstruksjonTegner()), testsupport::PslOf(mal.GiKonstruksjonTegner()));
    EXPECT_EQ(t.GiSenterlinjeTegner().profilnummerSkrift.GiHoeyde(), 28);
    EXPECT_EQ(t.GiSenterlinjeTegner().profilnummerSkrift.GiNavn(), "Arial");
    EXPECT_EQ(t.GiSenterlinjeTegner().profilnummerIntervall, 75.0);
    EXPECT_EQ(t.GiTverrprofilpenn(), Penn(kBlaa, 9));
}

TEST(HorisontalplanTegnerStream, Version2IsRefusedAndDamagedInputChangesNothing) {
    HorisontalplanTegner t = Eksempeltegner();
    const std::string foer = testsupport::PslOf(t);
    try {
        testsupport::ReadPslInto(t, "HPTG 2\n" + testsupport::PslOf(Tegner(3)));
        ADD_FAILURE() << "version 2 was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Prerelease-format");
    }
    EXPECT_EQ(testsupport::PslOf(t), foer);
    const std::string bits = testsupport::PslOf(Tegner(3));
    const std::string damaged[] = {
        "HPTG 7\n" + bits,                                            // newer version
        "HPTX 6\n" + bits,                                            // wrong tag
        foer.substr(0, foer.size() / 2),                              // cut in the middle
        foer.substr(0, foer.size() - 3),                              // cut in the pipes drawer
        "HPTG 4\n" + bits + testsupport::PslOf(Penn()) + "KATG 4\n",  // a map drawer where the centre line belongs
    };
    for (const std::string& d : damaged) {
        EXPECT_ANY_THROW(testsupport::ReadPslInto(t, d)) << d;
        EXPECT_EQ(testsupport::PslOf(t), foer) << d;
    }
}

}  // namespace
