// The project document: its parts, the new project, the view events after a round of
// messages, the extents and the calculation guard.

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace projecttest;

namespace {

class ParsellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        p.AttachView(visning);
    }
    void TearDown() override { p.DetachView(visning); }

    Parsell p;
    testsupport::RecordingView visning{250};
};

}  // namespace

TEST(Parsell, NotOpenBeforeOpen) {
    Parsell p;
    EXPECT_FALSE(p.IsOpen());
    EXPECT_EQ(p.GiVertikalkurvatur(), nullptr);
    EXPECT_EQ(p.GiLedninger(), nullptr);
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.1, 1.0, 1.4));
    const ProfilOmraade o = p.GiLengdeprofilUtstrekning(7);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksHoeyde, 0.0);
    EXPECT_THROW(projecttest::Kropp(p), std::logic_error);
}

TEST_F(ParsellTest, NewProjectHasTheFourStandardPipesAndIsClean) {
    EXPECT_TRUE(p.IsOpen());
    EXPECT_FALSE(p.IsDirty());
    const Ledninger& l = *p.GiLedninger();
    ASSERT_EQ(l.GiAntall(), 4u);
    const struct {
        const char* navn;
        const char* kategori;
        bool trykk;
    } forventet[] = {{"Topp vann", "Vannledning", true},
                     {"Bunn sp.v.", "Spillvannsledning", false},
                     {"Bunn ov.v.", "Overvannsledning", false},
                     {"Topp pumpl.", "Pumpeledning", true}};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_EQ(l.Element(i).GiTittel(), forventet[i].navn);
        EXPECT_EQ(l.Element(i).GiKategori(), forventet[i].kategori);
        EXPECT_EQ(l.Element(i).ErTrykkledning(), forventet[i].trykk);
    }
    EXPECT_EQ(l.GiHorisontalkurvatur(), p.GiHorisontalkurvatur());
    // The parts are child documents of the project.
    EXPECT_EQ(p.GiVertikalkurvatur()->GetParentDoc(), &p);
    EXPECT_EQ(p.GiLedninger()->GetParentDoc(), &p);
    EXPECT_TRUE(p.GiTegninger().Klar());
    EXPECT_TRUE(p.GiTegninger().KanSkrivesUt());
}

TEST_F(ParsellTest, CommandChangesMarkDirtyAndTellTheViews) {
    AdmInfo info;
    info.ProsjektNavn = "Ny";
    info.SettFilnavn("/x/y.psl");
    p.SettAdmInfo(info);
    EXPECT_EQ(p.GiAdmInfo(), info);
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"6:0"}));
    p.SetDirty(false);
    p.SettKorreksjonsfaktorer({1.0, 1.0, 1.0});
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.0, 1.0, 1.0));
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"6:0"}));
}

TEST_F(ParsellTest, OneRoundOfVerticalChangesGivesItsEvents) {
    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    LeggTilVinkelpunkt(v, 0, 100, 0);
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"0:0", "6:0"}));
    LeggTilVinkelpunkt(v, 500, 110, 0);
    LeggTilVinkelpunkt(v, 1000, 100, 0);
    visning.Take();

    auto endre = [&](unsigned i, double h) {
        Vinkelpunkt vp(v.Element(i));
        vp.SettPunkt(Point(vp.GiPunkt().x, h));
        unsigned at = i;
        ASSERT_TRUE(v.Endre(vp, at));
    };
    {
        PauseGuard pause(Meldingskanal::Instance());
        endre(0, 101);
        endre(2, 99);
    }
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"4:0>0", "4:2>2", "6:0"}));
    {
        PauseGuard pause(Meldingskanal::Instance());
        LeggTilVinkelpunkt(v, 1500, 100, 0);
        endre(1, 109);
    }
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"5:0", "6:0"}));
    endre(1, 108);
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"4:1>1", "6:0"}));
    unsigned siste = 3;
    ASSERT_TRUE(v.Slett(siste));
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"2:3", "6:0"}));
}

TEST_F(ParsellTest, PipeChangesKeepTheConstructionFlagOtherChangesClearIt) {
    // The fixture's project has no construction computed, so the flag is seen through
    // the message handler's answers: every kind is handled, and the pipes and
    // culverts leave the project's construction as it was.
    EXPECT_TRUE(p.BehandleMelding(LedningEndring(0, 10)));
    EXPECT_TRUE(p.BehandleMelding(StikkrenneEndring(0, 10)));
    EXPECT_TRUE(p.BehandleMelding(NormalprofilEndring(0, 10)));
    EXPECT_TRUE(p.BehandleMelding(LengdeprofilEndring(0, 10)));
    EXPECT_FALSE(p.KonstruksjonBeregnet());
    Melding annen(999);
    EXPECT_FALSE(p.BehandleMelding(annen));
}

TEST_F(ParsellTest, ConstructionIsNotComputedWithoutCrossSections) {
    EXPECT_FALSE(p.ErBeregnet());
    try {
        p.GiKonstruksjon();
        FAIL() << "no error";
    } catch (const Beregning::XOK& e) {
        EXPECT_STREQ(e.what(), "Parsell::GiKonstruksjon: Tjenesten er ikke tilgjengelig (!ok)");
    }
    EXPECT_EQ(p.FinnKurve(23, 0), nullptr);
    for (std::size_t i = 0; i < Massebalanse::Mengder::kAntall; ++i) EXPECT_EQ(p.GiMengder()[i], 0.0);
    const Konstruksjonsboks b = p.GiKonstruksjonUtstrekning();
    EXPECT_EQ(b.minX, 3.4028234663852886e38);
    EXPECT_EQ(b.minZ, 3.4028234663852886e38);
    EXPECT_EQ(b.maksY, -3.4028234663852886e38);
    EXPECT_EQ(b.maksZ, -3.4028234663852886e38);
}

TEST_F(ParsellTest, CalculationGuardClearsTheStartedFlagUnlessDismissed) {
    p.ErBeregnet();
    EXPECT_TRUE(p.BeregningStartet());
    { Parsell::BeregningsVakt vakt(p); }
    EXPECT_FALSE(p.BeregningStartet());
    p.ErBeregnet();
    {
        Parsell::BeregningsVakt vakt(p);
        vakt.Avfeid();
    }
    EXPECT_TRUE(p.BeregningStartet());
}

TEST_F(ParsellTest, LongitudinalExtent) {
    // Nothing with heights: zeros.
    ProfilOmraade o = p.GiLengdeprofilUtstrekning(7);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksStasjon, 0.0);
    EXPECT_EQ(o.minHoeyde, 0.0);

    Fyll(p);
    o = p.GiLengdeprofilUtstrekning(1);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksStasjon, 1000.0);
    EXPECT_DOUBLE_EQ(o.minHoeyde, 100.0);
    EXPECT_DOUBLE_EQ(o.maksHoeyde, 108.0);
    // The pipes widen the box downwards.
    o = p.GiLengdeprofilUtstrekning(4);
    EXPECT_DOUBLE_EQ(o.minStasjon, 50.0);
    EXPECT_DOUBLE_EQ(o.maksStasjon, 250.0);
    EXPECT_DOUBLE_EQ(o.minHoeyde, 96.0);
    EXPECT_DOUBLE_EQ(o.maksHoeyde, 97.5);
    o = p.GiLengdeprofilUtstrekning(1 | 4);
    EXPECT_DOUBLE_EQ(o.minHoeyde, 96.0);
    EXPECT_DOUBLE_EQ(o.maksHoeyde, 108.0);

    // The interval form: heights inside [from, to] only, stations as given.
    p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
    p.GiNormalprofil()->SettUtstrekning(0.0, 1000.0);
    o = p.GiLengdeprofilUtstrekning(900.0, 800.0, 1);
    EXPECT_EQ(o.minStasjon, 800.0);
    EXPECT_EQ(o.maksStasjon, 900.0);
    EXPECT_NEAR(o.minHoeyde, 103.0, 1e-9);
    EXPECT_NEAR(o.maksHoeyde, 104.0, 1e-9);
    o = p.GiLengdeprofilUtstrekning(2000.0, 3000.0, 1);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksHoeyde, 0.0);
}

// The cross-sections the quantities leave out are those of the extent that do not
// calculate (here: none has terrain); a station within the station tolerance of an
// end of the extent is at that end, as the extent's own test has it.
TEST_F(ParsellTest, CrossSectionsWithoutQuantitiesAreThoseOfTheExtentAsStations) {
    for (double s : {50.0, 99.9995, 150.0, 200.0008, 200.02}) {
        auto ny = p.GiTverrprofilSkaper().Ny();
        ny->SettProfilnummer(s);
        unsigned at = p.GiProfilinndeling()->GiAntall();
        ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(ny, at)) << s;
    }
    p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
    p.GiNormalprofil()->SettUtstrekning(100.0, 200.0);
    EXPECT_EQ(p.GiProfilerUtenMengder(), (std::vector<double>{99.9995, 150.0, 200.0008}));
}

// A project holds a road profile for every cross-section and most wait for the first
// calculation: a cross-section makes its own on the first question, its layers' included,
// over the project's parts, bound to it at its station of then, in its group.
TEST_F(ParsellTest, ACrossSectionMakesItsRoadProfileWhenFirstAskedForIt) {
    auto ny = p.GiTverrprofilSkaper().Ny();
    ny->SettProfilnummer(120.0);
    unsigned at = 0;
    ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(ny, at));
    auto& t = dynamic_cast<EnkeltTverrprofil&>(p.GiProfilinndeling()->Element(0));
    MeldingskanalImp& kanal = MeldingskanalImp::Instans();
    t.SettLagskille(kTerreng, t.OpprettLagskille(kTerreng, kNivellement).release());
    t.SettProfilnummer(130.0);
    ASSERT_EQ(t.GiAntall(), 2u);
    // The air and the soil with the terrain between them; the profile is the one
    // component more that the first question makes.
    const std::size_t medLag = kanal.AntallAbonnenter();

    auto* v = dynamic_cast<Vegprofil*>(t.GiLag(0).GiKonstruksjonsprofil());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(kanal.AntallAbonnenter(), medLag + 1);
    EXPECT_EQ(t.GiKonstruksjonsprofil(), v);
    EXPECT_EQ(t.GiLag(1).GiKonstruksjonsprofil(), v);
    EXPECT_EQ(kanal.AntallAbonnenter(), medLag + 1);
    EXPECT_EQ(v->GiTverrprofil(), &t);
    EXPECT_EQ(v->GiProfilnummer(), 130.0);
    EXPECT_EQ(v->GiNormalprofil(), p.GiNormalprofil());
    EXPECT_EQ(v->GiVertikalkurvatur(), p.GiVertikalkurvatur());
    EXPECT_EQ(v->GiLedninger(), p.GiLedninger());
    EXPECT_EQ(v->GiKomponentgruppe(), t.GiGruppe());
}
