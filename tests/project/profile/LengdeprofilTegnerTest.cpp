// The longitudinal-profile drawer on the recording DC: what it draws in which
// order, the ground-condition lines with their gaps and clipped pieces, the
// station interval given to the alignment drawer, the labels of a part drawn
// again, a project that is not open, and the stored forms with their older versions.

#include "project/profile/LengdeprofilTegner.h"
#include "project/profile/LengdeprofilVinduEgenskaper.h"
#include "tests/project/profile/ProfileTestSupport.h"
#include "tests/project/support/Eksempel.h"
#include "tests/support/LabelBoxes.h"
#include "tests/support/WindowParts.h"
#include "tests/support/PslText.h"

#include "pipes/model/LedningskategoriKatalog.h"

#include <algorithm>
#include <cfloat>
#include <set>
#include <span>
#include <stdexcept>

using namespace profiletest;
using Kind = platform::RecordedCall::Kind;
using Shape = std::vector<platform::Point>;
using Shapes = std::vector<Shape>;

namespace {

const platform::Colour kTerrengFarge = platform::RGB(0, 128, 0);
const platform::Colour kMasseFarge = platform::RGB(0, 255, 0);
const platform::Colour kFjellFarge = platform::RGB(128, 128, 128);

const WorldBox kAlt{-100, 0, 200, 200};

Shape Flat(std::initializer_list<double> stasjoner, double h) {
    Shape s;
    for (double st : stasjoner) s.push_back({static_cast<int>(st * 10), static_cast<int>(h * 100)});
    return s;
}

Shapes LinjerMed(const World& w, platform::Colour farge) {
    Shapes out;
    for (const auto& c : w.rec.callsOf(Kind::Polyline))
        if (c.pen.colour == farge) out.push_back(c.points);
    return out;
}

// Culverts drawn: their labels ("ø 600").
std::size_t AntallStikkrenner(const World& w) {
    std::size_t n = 0;
    for (const auto& c : w.rec.callsOf(Kind::TextOut)) n += c.text.rfind("\xF8 ", 0) == 0;
    return n;
}

}  // namespace

TEST(LengdeprofilTegner, Defaults) {
    LengdeprofilTegner t;
    EXPECT_EQ(t.alternativer, 0x1fu);
    EXPECT_EQ(t.GiTerrengTegner().penn, Penn(platform::PS_SOLID, kTerrengFarge, 1));
    EXPECT_EQ(t.GiTerrengTegner().alternativer & 1u, 0u);
    EXPECT_EQ(t.masseutskiftningPenn, Penn(platform::PS_DOT, kMasseFarge, 0));
    EXPECT_EQ(t.fjellPenn, Penn(platform::PS_DASH, kFjellFarge, 0));
    EXPECT_EQ(t.GiModell(), nullptr);
}

// Mass replacement under the terrain line, rock over it, then the alignment, the
// pipes and the culverts.
TEST(LengdeprofilTegner, DrawsThePartsInOrder) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllProsjekt(p);
    LengdeprofilTegner t(&p);
    World w;
    t.Tegn(w.dc, kAlt);
    std::vector<std::string> rekkefoelge;
    for (const auto& c : w.rec.calls()) {
        std::string del;
        if (c.kind == Kind::TextOut && c.text.rfind("\xF8 ", 0) == 0) del = "stikkrenne";
        else if (c.kind != Kind::Polyline && c.kind != Kind::LineTo) continue;
        else if (c.pen.colour == kMasseFarge) del = "masse";
        else if (c.pen.colour == kTerrengFarge) del = "terreng";
        else if (c.pen.colour == kFjellFarge && (c.pen.style & platform::PS_STYLE_MASK) == platform::PS_DASH) del = "fjell";
        else del = "annet";
        if (rekkefoelge.empty() || rekkefoelge.back() != del) rekkefoelge.push_back(del);
    }
    EXPECT_EQ(rekkefoelge, (std::vector<std::string>{"masse", "terreng", "fjell", "annet", "stikkrenne"}))
        << w.rec.describeAll();
    // Without mass replacement the line lies on the terrain.
    EXPECT_EQ(LinjerMed(w, kMasseFarge), (Shapes{Flat({0, 10, 20, 30, 40, 50, 60, 70, 80}, 100)}));
    EXPECT_EQ(AntallStikkrenner(w), 2u);
}

// The sample's profile with every label on, at the scales the profile window and
// sheet show it: no label covers another, and every VPI keeps its station and every
// VPI with a curve its radius; gradients and pipe labels give way where they would
// cover them.
TEST(LengdeprofilTegner, LabelsOfTheSampleKeepClearOfEachOther) {
    Parsell p;
    ASSERT_TRUE(p.Open(projecttest::EksempelUtenTegninger())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    const Vertikalkurvatur& vk = *p.GiVertikalkurvatur();
    const struct {
        double langs, opp;
    } skalaer[] = {{0.001, 0.005}, {0.0005, 0.0025}, {0.0002, 0.002}, {0.0001, 0.001}, {0.00005, 0.0005}, {0.00005, 0.001}};
    for (const auto& skala : skalaer) {
        SCOPED_TRACE(skala.langs);
        LengdeprofilTegner t(&p);
        t.GiVertikalkurvaturTegner().SettAlternativ(VertikalkurvaturTegner::kEkstrapolering, true);
        World w;
        w.dc.SettMaalestokk(XYMaalestokk(skala.langs, skala.opp));
        t.Tegn(w.dc, WorldBox{-100, 0, 1100, 200});
        EXPECT_EQ(testsupport::OverlappingLabels(testsupport::LabelBoxes(w.rec)), "");
        // The VPIs' stations and radii as the alignment drawer writes them alone.
        LengdeprofilTegner bare(t);
        bare.alternativer = 1u << LengdeprofilTegner::kVertikalkurvatur;
        bare.GiVertikalkurvaturTegner().SettAlternativ(VertikalkurvaturTegner::kPaaskriftStigning, false);
        World alene;
        alene.dc.SettMaalestokk(XYMaalestokk(skala.langs, skala.opp));
        bare.Tegn(alene.dc, WorldBox{-100, 0, 1100, 200});
        std::multiset<std::string> ventet, skrevet;
        for (const auto& c : alene.rec.callsOf(Kind::TextOut)) ventet.insert(c.text);
        ASSERT_EQ(ventet.size(), 2 * vk.GiAntall() - 2);
        for (const auto& c : w.rec.callsOf(Kind::TextOut))
            if (ventet.count(c.text)) skrevet.insert(c.text);
        EXPECT_EQ(skrevet, ventet);
    }
}

TEST(LengdeprofilTegner, APartDrawnAgainWritesTheLabelsOfTheWhole) {
    // The profile window drawn again in part gives the part and the whole window. The
    // labels of the alignment, the pipes and the culverts stand beside and above what
    // they belong to, so a part can hold a label and not its point; the surface clips
    // what is drawn to the part, so the part must write every label of the whole, in
    // its place, or the label is left half drawn.
    Parsell p;
    ASSERT_TRUE(p.Open(projecttest::EksempelUtenTegninger())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    const WorldBox helt{-100, 0, 1100, 200};
    LengdeprofilTegner t(&p);
    t.GiVertikalkurvaturTegner().SettAlternativ(VertikalkurvaturTegner::kEkstrapolering, true);
    const auto deler = testsupport::Strips(helt, 40, 8);
    testsupport::ExpectEachPartWritesTheWholes(helt, deler, 8, [&](const WorldBox& R, const WorldBox* hele) {
        World w;
        w.dc.SettMaalestokk(XYMaalestokk(0.0005, 0.0025));
        t.Tegn(w.dc, R, hele);
        return testsupport::LabelsWhere(w.rec);
    });
}

TEST(LengdeprofilTegner, RockWithGapsIsDrawnAsSeparateLines) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllProsjekt(p);
    LengdeprofilTegner t(&p);
    World w;
    t.Tegn(w.dc, kAlt);
    EXPECT_EQ(LinjerMed(w, kFjellFarge), (Shapes{Flat({10, 20, 30}, 95), Flat({60, 70, 80}, 95)})) << w.rec.describeAll();
}

// A box over part of the road: the lines enter it from the cross-section before it
// and leave it towards the one after, and break where the rock is missing, as they
// do when every cross-section of the road is drawn and clipped.
TEST(LengdeprofilTegner, GroundLinesInABoxOverPartOfTheRoad) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllProsjekt(p);
    LengdeprofilTegner t(&p);
    struct Tilfelle {
        double fra, til;
        Shapes fjell;
    };
    const Tilfelle tilfeller[] = {
        {25, 65, {{{250, 9500}, {300, 9500}}, {{600, 9500}, {650, 9500}}}},
        {0, 15, {{{100, 9500}, {150, 9500}}}},
        {35, 55, {}},  // in the rock's gap
        {75, 150, {{{750, 9500}, {800, 9500}}}},
        {85, 150, {}},
        {-50, 5, {}},
    };
    for (const auto& c : tilfeller) {
        World w;
        t.TegnGrunnforhold(w.dc, WorldBox{c.fra, 0, c.til, 200}, kJord, FLT_MAX, t.fjellPenn);
        EXPECT_EQ(LinjerMed(w, kFjellFarge), c.fjell) << c.fra << ".." << c.til << "\n" << w.rec.describeAll();
        // The mass replacement lies on the terrain from the first cross-section to the last.
        World m;
        t.TegnGrunnforhold(m.dc, WorldBox{c.fra, 0, c.til, 200}, kMasseutskiftning, 0.0, t.masseutskiftningPenn);
        const double a = std::max(c.fra, 0.0);
        const double b = std::min(c.til, 80.0);
        const Shapes ventet = a < b ? Shapes{{{static_cast<int>(a * 10), 10000}, {static_cast<int>(b * 10), 10000}}}
                                    : Shapes{};
        const Shapes fikk = LinjerMed(m, kMasseFarge);
        ASSERT_EQ(fikk.size(), ventet.size()) << c.fra << ".." << c.til << "\n" << m.rec.describeAll();
        if (!fikk.empty()) {
            EXPECT_EQ(fikk[0].front(), ventet[0].front()) << c.fra << ".." << c.til;
            EXPECT_EQ(fikk[0].back(), ventet[0].back()) << c.fra << ".." << c.til;
        }
    }
}

TEST(LengdeprofilTegner, MassReplacementWhereRegisteredElseTheTerrain) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllProsjekt(p, false);
    Importer(p, Prv({20, 30}, 98), 1);
    LengdeprofilTegner t(&p);
    World w;
    t.TegnGrunnforhold(w.dc, kAlt, kMasseutskiftning, 0.0, t.masseutskiftningPenn);
    EXPECT_EQ(w.rec.callsOf(Kind::Polyline).size(), 1u);
    EXPECT_EQ(LinjerMed(w, kMasseFarge), (Shapes{{{0, 10000}, {100, 10000}, {200, 9800}, {300, 9800}, {400, 10000},
                                             {500, 10000}, {600, 10000}, {700, 10000}, {800, 10000}}}));
    // A depth moves the terrain points down; FLT_MAX leaves them out.
    World d;
    t.TegnGrunnforhold(d.dc, kAlt, kMasseutskiftning, 1.5, t.masseutskiftningPenn);
    ASSERT_EQ(d.rec.callsOf(Kind::Polyline).size(), 1u);
    EXPECT_EQ(d.rec.callsOf(Kind::Polyline)[0].points[0], (platform::Point{0, 9850}));
    World f;
    t.TegnGrunnforhold(f.dc, kAlt, kMasseutskiftning, FLT_MAX, t.masseutskiftningPenn);
    EXPECT_EQ(LinjerMed(f, kMasseFarge), (Shapes{Flat({20, 30}, 98)}));
}

TEST(LengdeprofilTegner, AGroundLineLeavingTheBoxAndComingBackIsDrawnInClippedPieces) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    Importer(p, Prv({0, 10, 20, 30, 40}, 100), 0);
    Importer(p, Prv({0, 40}, 95), 2);
    Importer(p, Prv({10, 20, 30}, 90), 2);
    LengdeprofilTegner t(&p);
    World w;
    // Rock at 95, down to 90 below the box, back at 95.
    t.TegnGrunnforhold(w.dc, WorldBox{-10, 92, 100, 120}, kJord, FLT_MAX, t.fjellPenn);
    EXPECT_EQ(LinjerMed(w, kFjellFarge), (Shapes{{{0, 9500}, {60, 9200}}, {{340, 9200}, {400, 9500}}}))
        << w.rec.describeAll();
}

TEST(LengdeprofilTegner, AlignmentIntervalIsTheConstructionExtentOrMinusTenThousand) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllProsjekt(p);
    LengdeprofilTegner t(&p);
    World w;
    t.Tegn(w.dc, kAlt);
    // Automatic: the first and the last cross-section.
    EXPECT_EQ(t.GiVertikalkurvaturTegner().intervallFra, 0.0);
    EXPECT_EQ(t.GiVertikalkurvaturTegner().intervallTil, 80.0);
    EXPECT_EQ(t.GiVertikalkurvaturTegner().GiModell(), p.GiVertikalkurvatur());
    p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
    p.GiNormalprofil()->SettUtstrekning(15, 45);
    t.Tegn(w.dc, kAlt);
    EXPECT_EQ(t.GiVertikalkurvaturTegner().intervallFra, 15.0);
    EXPECT_EQ(t.GiVertikalkurvaturTegner().intervallTil, 45.0);
    p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningIngen);
    t.Tegn(w.dc, kAlt);
    EXPECT_EQ(t.GiVertikalkurvaturTegner().intervallFra, -10000.0);
    EXPECT_EQ(t.GiVertikalkurvaturTegner().intervallTil, -10000.0);
}

TEST(LengdeprofilTegner, OptionBitsSwitchTheParts) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllProsjekt(p);
    struct Case {
        std::uint32_t bits;
        bool masse, fjell, stikkrenner;
    };
    for (const Case& c : {Case{0, false, false, false}, Case{8, true, true, false}, Case{4, false, false, true}}) {
        LengdeprofilTegner t(&p);
        t.alternativer = c.bits;
        World w;
        t.Tegn(w.dc, kAlt);
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(!LinjerMed(w, kTerrengFarge).empty(), true);
        EXPECT_EQ(!LinjerMed(w, kMasseFarge).empty(), c.masse);
        EXPECT_EQ(!LinjerMed(w, kFjellFarge).empty(), c.fjell);
        EXPECT_EQ(AntallStikkrenner(w) != 0, c.stikkrenner);
    }
}

TEST(LengdeprofilTegner, WithoutCrossSectionsTheOtherPartsAreStillDrawn) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    LeggTilVinkelpunkt(p, 0, 101);
    LeggTilVinkelpunkt(p, 80, 103);
    LeggTilStikkrenne(p, 25, 98, 600);
    LengdeprofilTegner t(&p);
    // Without an extent the alignment shows only by extrapolation.
    t.GiVertikalkurvaturTegner().SettAlternativ(VertikalkurvaturTegner::kEkstrapolering, true);
    World w;
    t.Tegn(w.dc, kAlt);
    EXPECT_TRUE(LinjerMed(w, kTerrengFarge).empty());
    EXPECT_TRUE(LinjerMed(w, kMasseFarge).empty());
    EXPECT_FALSE(w.rec.callsOf(Kind::Polyline).empty()) << w.rec.describeAll();
    EXPECT_EQ(AntallStikkrenner(w), 1u);
}

TEST(LengdeprofilTegner, AProjectThatIsNotOpenDrawsNothing) {
    Parsell p;
    LengdeprofilTegner t(&p);
    World w;
    const std::size_t foer = w.rec.calls().size();
    t.Tegn(w.dc, kAlt);
    t.TegnGrunnforhold(w.dc, kAlt, kJord, FLT_MAX, t.fjellPenn);
    LengdeprofilTegner uten;
    uten.Tegn(w.dc, kAlt);
    EXPECT_EQ(w.rec.calls().size(), foer);
}

// A device that fails on the terrain line's polyline, as a drawer that throws.
class FeilendeDC : public platform::RecordingDC {
public:
    bool Polyline(std::span<const platform::Point> p) override {
        if (GetPen().colour == kTerrengFarge) throw std::runtime_error("terrain");
        return platform::RecordingDC::Polyline(p);
    }
};

TEST(LengdeprofilTegner, APartThatFailsEndsItselfAndTheOthersAreDrawn) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllProsjekt(p);
    LengdeprofilTegner t(&p);
    FeilendeDC rec;
    rec.SetMapMode(platform::MM_LOMETRIC);
    TWorldDC dc(rec);
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.01));
    const platform::Pen foer = rec.GetPen();
    EXPECT_NO_THROW(t.Tegn(dc, kAlt));
    std::size_t masse = 0, fjell = 0, annet = 0;
    for (const auto& c : rec.callsOf(Kind::Polyline)) {
        if (c.pen.colour == kMasseFarge) ++masse;
        else if (c.pen.colour == kFjellFarge && (c.pen.style & platform::PS_STYLE_MASK) == platform::PS_DASH) ++fjell;
        else ++annet;
    }
    EXPECT_EQ(masse, 1u);
    EXPECT_EQ(fjell, 2u);
    EXPECT_GE(annet, 1u);  // the alignment
    EXPECT_EQ(std::count_if(rec.calls().begin(), rec.calls().end(),
                            [](const auto& c) { return c.kind == Kind::TextOut && c.text.rfind("\xF8 ", 0) == 0; }),
              2);
    EXPECT_EQ(rec.GetPen(), foer);
}

TEST(LengdeprofilTegner, CopiesShareTheProjectAndCopyTheRest) {
    Parsell p;
    LengdeprofilTegner t(&p);
    t.alternativer = 5;
    t.fjellPenn = Penn(platform::PS_DOT, platform::RGB(1, 1, 1), 3);
    t.GiStikkrenneTegner().penn = Penn(platform::PS_DASH, platform::RGB(2, 2, 2), 2);
    LengdeprofilTegner kopi(t);
    EXPECT_EQ(kopi.GiModell(), &p);
    EXPECT_EQ(testsupport::PslOf(kopi), testsupport::PslOf(t));
    LengdeprofilTegner tildelt;
    tildelt = t;
    EXPECT_EQ(tildelt.GiModell(), &p);
    EXPECT_EQ(testsupport::PslOf(tildelt), testsupport::PslOf(t));
    auto klon = t.Klon();
    EXPECT_EQ(testsupport::PslOf(*klon), testsupport::PslOf(t));
}

// ------------------------------------------------------------------ stored forms

namespace {

std::string Psl(const Persistent::Class& c) { return testsupport::PslOf(c); }

}  // namespace

TEST(LengdeprofilTegnerStream, RoundTripAndLayout) {
    LengdeprofilTegner t;
    t.alternativer = 6;
    t.masseutskiftningPenn = Penn(platform::PS_SOLID, platform::RGB(3, 4, 5), 2);
    t.GiVertikalkurvaturTegner().SettAlternativ(0, true);
    t.GiStikkrenneTegner().SettAlternativ(0, false);
    const std::string tekst = Psl(t);
    EXPECT_EQ(tekst, "LPTG 4\n" + Psl(Tegner(6)) + Psl(t.GiTerrengTegner()) + Psl(t.masseutskiftningPenn) +
                         Psl(t.fjellPenn) + Psl(t.GiVertikalkurvaturTegner()) + Psl(t.GiLedningerTegner()) +
                         Psl(t.GiStikkrenneTegner()));
    LengdeprofilTegner les;
    testsupport::ReadPslInto(les, tekst);
    EXPECT_EQ(Psl(les), tekst);
}

TEST(LengdeprofilTegnerStream, OlderVersions) {
    LengdeprofilTegner std_;
    SkillelinjeTegner terreng;
    terreng.penn = Penn(platform::PS_SOLID, platform::RGB(9, 9, 9), 4);
    std::string fire;
    const auto& kategorier = LedningskategoriKatalog::Standardkategorier();
    ASSERT_GE(kategorier.size(), 4u);
    std::vector<LedningTegner> tegnere(4);
    for (int i = 0; i < 4; ++i) {
        tegnere[static_cast<std::size_t>(i)].Ledningspenn = Penn(platform::PS_SOLID, platform::RGB(i + 10, 0, 0), i);
        fire += Psl(tegnere[static_cast<std::size_t>(i)]);
    }
    const Penn penn(platform::PS_DASHDOT, platform::RGB(7, 7, 7), 5);
    StikkrenneTegner stikk;
    stikk.penn = penn;
    const std::string v3 = "LPTG 3\n" + Psl(Tegner(3)) + Psl(terreng) + Psl(penn) + Psl(penn) +
                           Psl(std_.GiVertikalkurvaturTegner()) + fire + Psl(stikk);
    LengdeprofilTegner t;
    testsupport::ReadPslInto(t, v3);
    EXPECT_EQ(t.alternativer, 3u);
    EXPECT_EQ(t.GiTerrengTegner().penn, terreng.penn);
    EXPECT_EQ(t.fjellPenn, penn);
    for (int i = 0; i < 4; ++i) {
        const auto& navn = kategorier[static_cast<std::size_t>(i)];
        ASSERT_EQ(t.GiLedningerTegner().Tegnere.count(navn), 1u) << navn;
        EXPECT_EQ(t.GiLedningerTegner().Tegnere.at(navn).tegner.Ledningspenn,
                  tegnere[static_cast<std::size_t>(i)].Ledningspenn);
    }
    EXPECT_EQ(t.GiStikkrenneTegner().penn, penn);

    // Version 2: no pens, but the culverts drawer.
    const std::string v2 = "LPTG 2\n" + Psl(Tegner(3)) + Psl(terreng) + Psl(std_.GiVertikalkurvaturTegner()) + fire +
                           Psl(stikk);
    LengdeprofilTegner to;
    testsupport::ReadPslInto(to, v2);
    EXPECT_EQ(to.fjellPenn, std_.fjellPenn);
    EXPECT_EQ(to.GiStikkrenneTegner().penn, penn);
    EXPECT_EQ(to.GiLedningerTegner().Tegnere.at(kategorier[2]).tegner.Ledningspenn, tegnere[2].Ledningspenn);

    // Version 1: no pens, no culverts drawer: the defaults stay.
    const std::string v1 =
        "LPTG 1\n" + Psl(Tegner(1)) + Psl(terreng) + Psl(std_.GiVertikalkurvaturTegner()) + fire;
    LengdeprofilTegner en;
    testsupport::ReadPslInto(en, v1);
    EXPECT_EQ(en.masseutskiftningPenn, std_.masseutskiftningPenn);
    EXPECT_EQ(en.fjellPenn, std_.fjellPenn);
    EXPECT_EQ(Psl(en.GiStikkrenneTegner()), Psl(std_.GiStikkrenneTegner()));
    EXPECT_EQ(en.GiTerrengTegner().penn, terreng.penn);
}

TEST(LengdeprofilTegnerStream, DamagedInputChangesNothing) {
    LengdeprofilTegner t;
    t.alternativer = 2;
    const std::string foer = Psl(t);
    for (const std::string& d : {std::string("LPTG 5\n"), foer.substr(0, foer.size() - 20),
                                 foer.substr(0, foer.size() / 2), "LPTG 4\n" + Psl(Tegner(1)) + "SLTG 9\n"}) {
        EXPECT_ANY_THROW(testsupport::ReadPslInto(t, d));
        EXPECT_EQ(Psl(t), foer);
    }
}

TEST(LengdeprofilVinduEgenskaperStream, RoundTripKeepsTheDrawerAndTheProject) {
    Parsell p;
    LengdeprofilVinduEgenskaper e;
    e.tegner.SettModell(&p);
    e.tegner.alternativer = 9;
    e.rutenettPaa = true;
    const std::string tekst = Psl(e);
    EXPECT_EQ(tekst.rfind("LPES 1\nGVES 3\n", 0), 0u) << tekst;
    LengdeprofilVinduEgenskaper les;
    les.tegner.SettModell(&p);
    testsupport::ReadPslInto(les, tekst);
    EXPECT_EQ(Psl(les), tekst);
    EXPECT_EQ(les.tegner.GiModell(), &p);
    EXPECT_EQ(les.tegner.alternativer, 9u);
    // A newer version and a cut text change nothing.
    const std::string foer = Psl(les);
    EXPECT_ANY_THROW(testsupport::ReadPslInto(les, "LPES 2\n"));
    EXPECT_ANY_THROW(testsupport::ReadPslInto(les, tekst.substr(0, tekst.size() - 10)));
    EXPECT_EQ(Psl(les), foer);
}
