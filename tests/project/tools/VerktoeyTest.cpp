// The generation of "Opprett vertikalkurvatur": the stations of each kind, the
// heights from the terrain, and the whole run on a project as one step of the
// history that one undo takes back; a distance that is too small or a terrain that
// cannot give a height changes nothing.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/action/History.h"
#include "ground/boundaries/Skillelinje.h"
#include "project/references/ParsellReferanser.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "project/tools/Verktoey.h"
#include "tests/project/support/Eksempel.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "ui/profile/InnstillingsProfil.h"

#include <gtest/gtest.h>

using namespace projecttest;
using namespace OpprettVertikalkurvatur;

namespace {

// The constructor passes the list straight to SettPunkter, so a test can build a terrain in one
// expression. An empty list gives a line that exists but has no points, a separate case from a
// null pointer.
struct Terrenglinje : Skillelinje {
    explicit Terrenglinje(std::vector<Point> p) { SettPunkter(std::move(p)); }
};

}  // namespace

TEST(OpprettVertikalkurvatur, StationsOfEachKind) {
    Horisontalkurvatur h;
    // Two straights that join at station 110, so the alignment has three curve points, 10, 110 and
    // 260, and the shared one must come out once.
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 100), 10.0, 110.0));
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 100), Point(0, 250), 110.0, 260.0));
    struct Tilfelle {
        int inndeling;
        double avstand;
        std::vector<double> tverrprofiler;
        std::vector<double> forventet;
    };
    // With a fixed distance the stations run from the first cross-section in steps of avstand, and
    // the last cross-section closes the row. From 0 to 120 by 50 this gives 0, 50, 100 and then
    // 120; the cross-section at 30 plays no part. When a step lands on the end, as 100 does, it is
    // not doubled, and 0.01 up to 0.03 checks the same where the steps are not exact in binary. A
    // single cross-section, or none, spans no distance and gives an empty list.
    const Tilfelle tilfeller[] = {
        {kKurvepunkter, 50.0, {0.0, 40.0}, {10.0, 110.0, 260.0}},
        {kTverrprofiler, 50.0, {0.0, 40.0, 75.5}, {0.0, 40.0, 75.5}},
        {kFastAvstand, 50.0, {0.0, 30.0, 120.0}, {0.0, 50.0, 100.0, 120.0}},
        {kFastAvstand, 50.0, {0.0, 100.0}, {0.0, 50.0, 100.0}},
        {kFastAvstand, 50.0, {20.0}, {}},
        {kFastAvstand, 0.01, {0.0, 0.03}, {0.0, 0.01, 0.02, 0.03}},
        {kFastAvstand, 50.0, {}, {}},
    };
    for (const Tilfelle& t : tilfeller) {
        Valg v;
        v.inndeling = t.inndeling;
        v.avstand = t.avstand;
        const std::vector<double> s = Profilnummer(v, &h, t.tverrprofiler);
        // The sizes must agree before the loop, which indexes forventet by the positions of s.
        ASSERT_EQ(s.size(), t.forventet.size()) << t.inndeling << " " << t.avstand;
        for (std::size_t i = 0; i < s.size(); ++i) EXPECT_NEAR(s[i], t.forventet[i], 1e-9) << i;
    }
    // No alignment: no points at its curve points.
    Valg v;
    EXPECT_TRUE(Profilnummer(v, nullptr, {0.0}).empty());
}

TEST(OpprettVertikalkurvatur, RefusedKindsAndDistances) {
    Valg v;
    v.inndeling = kFastAvstand;
    // Half of the 0.01 that the table above accepts, so the smallest allowed distance lies between
    // the two. The null alignment does no harm here, since a fixed distance is measured from the
    // cross-sections.
    v.avstand = 0.005;
    try {
        Profilnummer(v, nullptr, {0.0, 100.0});
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW
        // because the text of the message is checked too.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "For liten avstand!");
    }
    // A kind that Profilnummer does not know has its own exception type; any other type would pass
    // this catch and fail the test. The text is compared byte for byte, with \xF8 as one byte and
    // not as a UTF-8 pair.
    v.inndeling = 3;
    try {
        Profilnummer(v, nullptr, {0.0, 100.0});
        FAIL();
    } catch (const XUkjentInndeling& e) {
        EXPECT_STREQ(e.what(), "Ukjent inndelingstype! Kontakt leverand\xF8r.");
    }
}

TEST(OpprettVertikalkurvatur, HeightsFromTheTerrainPlusTheDifference) {
    Valg v;
    v.delta = -1.5;
    v.radius = 800.0;
    const Terrenglinje terreng({Point(0.0, 10.0), Point(100.0, 20.0)});
    const Terrenglinje tom({});
    // A missing terrain and one without points both count as height 0, so y is the difference
    // alone: 0 - 1.5 = -1.5. The casts give both pointers one type, without which the list in the
    // loop could not be deduced.
    for (const Skillelinje* t : {static_cast<const Skillelinje*>(nullptr), static_cast<const Skillelinje*>(&tom)}) {
        const auto p = Vinkelpunkter(v, {0.0, 50.0}, t);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[1].y, -1.5);
        EXPECT_EQ(p[1].GiRadius(), 800.0);
    }
    // The terrain rises 10 over 100, or 0.1 per unit. At 50 it is 15, less 1.5 is 13.5; at 150,
    // past the last point, the same slope gives 25, less 1.5 is 23.5.
    const auto p = Vinkelpunkter(v, {0.0, 50.0, 150.0}, &terreng);
    EXPECT_DOUBLE_EQ(p[0].y, 8.5);
    EXPECT_DOUBLE_EQ(p[1].y, 13.5);
    EXPECT_DOUBLE_EQ(p[2].y, 23.5);  // the end segment goes on
}

class OpprettPaaParsell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        Fyll(p);  // three VPIs, cross-sections at 120 and 240
        referanser.SettParsell(&p);
        // Cleared after the filling, so that whatever came before is not counted when a test
        // expects exactly one step or an empty history.
        Action::GlobalHistory::Instance()->Clear();
    }
    // The history is global and outlives the fixture. TearDown runs before the members are
    // destroyed, so no step is left behind that belongs to a project that is gone.
    void TearDown() override { Action::GlobalHistory::Instance()->Clear(); }
    // The stations alone, in the order of the alignment, which is enough to tell the old set of
    // points from the new.
    std::vector<double> Vpi() const {
        std::vector<double> s;
        for (unsigned i = 0; i < p.GiVertikalkurvatur()->GiAntall(); ++i)
            s.push_back(p.GiVertikalkurvatur()->Element(i).x);
        return s;
    }

    // The order of these three matters: members are destroyed from the last to the first, so the
    // master goes before the references it was given, and those before the project they point to.
    Parsell p;
    ParsellReferanser referanser;
    PersistentReference::ScopedMaster master{referanser};
};

TEST_F(OpprettPaaParsell, ReplacesTheAlignmentInOneStepThatOneUndoTakesBack) {
    Valg v;
    v.inndeling = kFastAvstand;
    v.avstand = 50.0;
    v.delta = 2.0;
    Opprett(p, v);
    // The first cross-section is at 120 and the last at 240: 120, 170, 220, and 240 as the end,
    // though only 20 from the point before it.
    EXPECT_EQ(Vpi(), (std::vector<double>{120.0, 170.0, 220.0, 240.0}));
    auto* historie = Action::GlobalHistory::Instance();
    // Removing three points and inserting four must be gathered in one step, or the single Undo
    // below would stop halfway.
    EXPECT_EQ(historie->Size(), 1u);
    historie->Undo();
    EXPECT_EQ(Vpi(), (std::vector<double>{0.0, 400.0, 1000.0}));
    // The radius shows that the undo brings back the old points with their data and not just their
    // stations.
    EXPECT_EQ(p.GiVertikalkurvatur()->Element(1).GiRadius(), 2000.0);
    historie->Redo();
    EXPECT_EQ(Vpi(), (std::vector<double>{120.0, 170.0, 220.0, 240.0}));
}

TEST_F(OpprettPaaParsell, ATooSmallDistanceDeletesNothing) {
    Valg v;
    v.inndeling = kFastAvstand;
    v.avstand = 0.005;
    // The distance has to be refused before the old points are removed. The checks that follow
    // would otherwise find an empty alignment or a step in the history.
    EXPECT_THROW(Opprett(p, v), std::runtime_error);
    EXPECT_EQ(Vpi(), (std::vector<double>{0.0, 400.0, 1000.0}));
    EXPECT_TRUE(Action::GlobalHistory::Instance()->IsEmpty());
}

// The road at every cross-section: the centre and the shoulders' outer edges.
std::vector<double> Vegen(Parsell& p) {
    std::vector<double> v;
    Profilinndeling& tabell = *p.GiProfilinndeling();
    for (unsigned i = 0; i < tabell.GiAntall(); ++i) {
        auto* profil = dynamic_cast<Vegprofil*>(tabell.Element(i).GiKonstruksjonsprofil());
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here and the next line skips the cross-section. The skip also keeps a null profile, from
        // a failed cast, from being used.
        EXPECT_TRUE(profil && profil->Beregn()) << "cross-section " << i;
        if (!profil || !profil->Beregn()) continue;
        // Five numbers for each cross-section: the height of the centre, then x and y for side 0
        // and side 1. Two results can therefore be compared as whole vectors.
        v.push_back(profil->GiTemapunkt(Vegprofil::kSenterlinje, 0).y);
        for (int side : {0, 1}) {
            const auto kant = profil->GiTemapunkt(16, side);
            v.push_back(kant.x);
            v.push_back(kant.y);
        }
    }
    return v;
}

// The messages of the new alignment reach the cross-sections together at the end
// of the run, and of its undo and redo: each cross-section is then what a fresh
// calculation of the same data gives.
TEST(OpprettVertikalkurvatur, TheRoadAfterTheRunItsUndoAndRedoIsThatOfAFreshCalculation) {
    Parsell p;
    ASSERT_TRUE(p.Open(EksempelUtenTegninger()));
    ParsellReferanser referanser(&p);
    PersistentReference::ScopedMaster master(referanser);
    Action::History& historie = *Action::GlobalHistory::Instance();
    historie.Clear();
    ASSERT_TRUE(p.ErBeregnet());
    const std::vector<double> foer = Vegen(p);

    Valg v;
    // One point for each cross-section, which is why the two counts are compared after the run.
    v.inndeling = kTverrprofiler;
    v.delta = 0.7;
    Opprett(p, v);
    ASSERT_EQ(p.GiVertikalkurvatur()->GiAntall(), p.GiProfilinndeling()->GiAntall());
    ASSERT_TRUE(p.ErBeregnet());
    const std::vector<double> etter = Vegen(p);
    // Without a visible change the comparisons after undo and redo would hold even if nothing had
    // been recalculated.
    ASSERT_NE(etter, foer);
    // The project is saved under a new path and opened as a second Parsell, whose road is
    // calculated from the file alone. The comparison is exact, so the heights must also survive
    // the writing and reading unrounded.
    const auto fil = tavo::test::freshDir("opprett-vertikal") / "ny.psl";
    p.SetDocPath(fil);
    ASSERT_TRUE(p.Commit(true)) << p.GiFeilmelding();
    {
        Parsell fersk;
        ASSERT_TRUE(fersk.Open(fil));
        ASSERT_TRUE(fersk.ErBeregnet());
        EXPECT_EQ(Vegen(fersk), etter);
    }
    {
        // The guard lives only for this block: the pause is over before ErBeregnet and Vegen look
        // at the cross-sections.
        PauseGuard pause(Meldingskanal::Instance());
        historie.Undo();
    }
    ASSERT_TRUE(p.ErBeregnet());
    EXPECT_EQ(Vegen(p), foer);
    {
        PauseGuard pause(Meldingskanal::Instance());
        historie.Redo();
    }
    ASSERT_TRUE(p.ErBeregnet());
    EXPECT_EQ(Vegen(p), etter);
    // The steps belong to the local project and must be gone from the global history before it is
    // destroyed.
    historie.Clear();
}

TEST(TverrprofileringValg, DefaultsAndTheSectionWrittenInOrder) {
    // Without a settings file Les has nothing to read and must fall back on its defaults, whatever
    // an earlier test stored.
    std::filesystem::remove(InnstillingsFil());
    Tverrprofilering::Valg v = Tverrprofilering::Valg::Les();
    EXPECT_TRUE(v.terreng);
    EXPECT_EQ(v.terrengkoder, "2001");
    EXPECT_EQ(v.fjellkoder, "2214");
    EXPECT_EQ(v.masseutskiftningskoder, "0");
    EXPECT_EQ(v.flagg, 13);
    EXPECT_EQ(v.profilavstand, 10.0);
    EXPECT_EQ(v.venstre, 25.0);
    v.fjell = true;
    v.hoeyre = 12.5;
    ASSERT_TRUE(v.Skriv());
    // The whole file is compared, so the order of the keys, 1 and 0 for the boxes, and numbers
    // without needless decimals (10, 12.5) are all fixed by this test.
    EXPECT_EQ(tavo::test::readFile(InnstillingsFil()),
              "[Tverrprofilering]\nTemakoderTerreng=2001\nTemakoderMasseutskiftning=0\nTemakoderFjell=2214\n"
              "Terreng=1\nMasseutskiftning=0\nFjell=1\nFlags=13\nProfilavstand=10\nProfilbreddeVenstre=25\n"
              "ProfilbreddeHoeyre=12.5\n");
    // The file now exists but holds only the other tool's section, so a missing section gives
    // defaults just as a missing file does.
    OpprettVertikalkurvatur::Valg o = OpprettVertikalkurvatur::Valg::Les();
    EXPECT_EQ(o.inndeling, 0);
    EXPECT_EQ(o.avstand, 50.0);
}
