// The pipe creation tool without its dialog: the stations it lays points at, the
// points it makes, what it refuses before changing anything, the one step of the
// history that takes a run back, its parameters' stored form and settings.

#include "core/action/History.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "ground/boundaries/Skillelinje.h"
#include "project/references/ParsellReferanser.h"
#include "project/tools/OpprettLedning.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/PslText.h"
#include "ui/history/KommandoListe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

using namespace projecttest;
using OpprettLedning::Generator;
using OpprettLedning::Parametre;

namespace {

// The fixture builds a small project by hand in which every expected station and height can be
// worked out: VPIs at 0, 60 and 120, an element joint at 30, a construction extent of 0 to 120,
// and a terrain line that the tests hand to the generator separately. Changing any of these
// numbers changes the expected values in most of the tests below.
class OpprettLedningTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        referanser.SettParsell(&p);
        std::uint32_t klokke = 0;
        // The lambda holds its own copy of the clock, so it outlives SetUp; each call gives a tick
        // 10000 later than the last, starting at 10000, which keeps the history independent of
        // real time.
        historikk.SetTickSource([klokke]() mutable { return klokke += 10000; });
        Vertikalkurvatur& v = *p.GiVertikalkurvatur();
        // With radius 0 the road's height at a VPI is the VPI's own height: 103 at station 60,
        // with straight grades on both sides.
        LeggTilVinkelpunkt(v, 0.0, 100.0, 0.0);
        LeggTilVinkelpunkt(v, 60.0, 103.0, 0.0);
        LeggTilVinkelpunkt(v, 120.0, 100.0, 0.0);
        Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
        // Two straights in line instead of one, so that there is an element end at 30 which is
        // neither a VPI nor an end of the extent.
        h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 30), 0.0, 30.0));
        h.LeggTil(std::make_unique<hkurv::Rettlinje>(Point(0, 30), Point(0, 120), 30.0, 120.0));
        Normalprofil& n = *p.GiNormalprofil();
        n.SettUtstrekningsmodus(UtstrekningAvgrenset);
        n.SettUtstrekning(0.0, 120.0);
        // The terrain reaches 10 m past the extent at both ends, so no station from 0 to 120 lacks
        // ground. It rises 14 m over 140 m, so at station 60, 70 m from its start, it lies at 110
        // + 7 = 117.
        terreng.TilfoeyPunkt({-10.0, 110.0});
        terreng.TilfoeyPunkt({130.0, 124.0});
    }

    // The blanks around the name are deliberate: the tests look the pipe up as "OV1", so they also
    // show that the name is trimmed. A name has to be set, since the standard parameters have none
    // and Kontroller rejects them.
    Parametre Param() const {
        Parametre q = Parametre::Standard();
        q.Ledning = "  OV1 ";
        return q;
    }
    // The generator works on the fixture's own project, so a run changes p. The terrain may be
    // null, which the tests use both for a run that needs none and for one that is refused.
    Generator Lag(const Parametre& q, const Skillelinje* t) {
        return Generator(*p.GiLedninger(), *p.GiNormalprofil(), *p.GiVertikalkurvatur(), p.GiHorisontalkurvatur(), t,
                         q);
    }
    std::vector<double> Stasjoner(const Ledning& l) const {
        std::vector<double> s;
        for (unsigned i = 0; i < l.GiAntall(); ++i) s.push_back(l.Element(i).GiProfilnummer());
        return s;
    }
    // Matches the exact name and returns null when there is no such pipe. The pointer is into the
    // project's pipe table, so look the pipe up again after an undo or redo.
    Ledning* Finn(const std::string& navn) const {
        for (unsigned i = 0; i < p.GiLedninger()->GiAntall(); ++i)
            if (p.GiLedninger()->Element(i).GiNavn() == navn) return &p.GiLedninger()->Element(i);
        return nullptr;
    }

public:
    // Public because the case lambdas in RefusesBeforeAnyChange reach p through a reference to the
    // base fixture, which C++ does not allow a derived test class to do with a protected member.
    // Members are destroyed in reverse order, so the history goes before the references and the
    // project.
    Parsell p;
    ParsellReferanser referanser;
    PersistentReference::ScopedMaster master{referanser};
    Action::History historikk;
    Skillelinje terreng;
};

}  // namespace

// Asks only for the stations and never runs the tool, so the project stays the same from case to
// case.
TEST_F(OpprettLedningTest, StationsFromExtentVpisElementsAndSpacing) {
    struct Case {
        const char* navn;
        bool vinkelpunkt, kurvepunkt, maks;
        double avstand;
        std::vector<double> forventet;
    };
    const std::vector<Case> cases = {
        {"extent only", false, false, false, 50, {0, 120}},
        {"with the VPIs", true, false, false, 50, {0, 60, 120}},
        {"with element ends", false, true, false, 50, {0, 30, 120}},
        // 0..120 by 50 gives 50 and 100; the fill never reaches a collected station.
        {"spacing fill", false, false, true, 50, {0, 50, 100, 120}},
        // 0..60 and 60..120 by 30: 30 between each pair, 60 and 120 not inserted again.
        {"fill between VPIs", true, false, true, 30, {0, 30, 60, 90, 120}},
        // The element end at 30 equals a filled station: kept once.
        {"equal stations once", true, true, true, 30, {0, 30, 60, 90, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        Parametre q = Param();
        q.KumIVinkelpunkt = c.vinkelpunkt;
        q.KumIKurvepunkt = c.kurvepunkt;
        q.HarMaksimumKumAvstand = c.maks;
        // The spacing is set even when the fill is off; the first three cases show that it then
        // has no effect, as 0 to 120 with 50 gives no station between.
        q.KumAvstand = c.avstand;
        EXPECT_EQ(Lag(q, &terreng).Profilnumre(), c.forventet);
    }
}

TEST_F(OpprettLedningTest, MakesANewPipeWithNumberedManholesAndHeights) {
    Parametre q = Param();
    q.KumAvstandCL = 2.5;
    q.KumNummerStart = 7;
    Generator g = Lag(q, &terreng);
    // No pipe has this name yet, so the run must add one instead of overwriting.
    EXPECT_EQ(g.FinnLedning(), nullptr);
    const unsigned antallFoer = p.GiLedninger()->GiAntall();
    EXPECT_EQ(g.Utfoer(historikk), 3u);
    ASSERT_EQ(p.GiLedninger()->GiAntall(), antallFoer + 1);
    Ledning* l = Finn("OV1");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GiKategori(), "-");
    EXPECT_FALSE(l->ErTrykkledning());
    ASSERT_EQ(Stasjoner(*l), (std::vector<double>{0, 60, 120}));
    // The middle point, at the VPI at 60. Numbers count up from KumNummerStart along the pipe, so
    // the second manhole gets 7 + 1 = 8.
    const Ledningsknekk& k = l->Element(1);
    EXPECT_TRUE(k.ErKum());
    EXPECT_EQ(k.GiNummer(), "K8");
    EXPECT_EQ(k.GiAvstand(), 2.5);
    EXPECT_DOUBLE_EQ(k.GiRoerhoeydePaafoelgende(), 103.15);
    EXPECT_DOUBLE_EQ(k.GiHoeydeTopp(), 110.0 + 14.0 * 70.0 / 140.0);  // the terrain at 60
    EXPECT_DOUBLE_EQ(k.GiHoeydeBunn(), 103.0);
    EXPECT_EQ(k.GiDiameter(), 1000);
    EXPECT_EQ(k.GiDimensjon(), 200);
    EXPECT_EQ(k.GiMateriell(), "PVC");
    EXPECT_TRUE(k.HarPaafoelgendeLedning());
    EXPECT_EQ(l->Element(0).GiNummer(), "K7");
    EXPECT_EQ(l->Element(2).GiNummer(), "K9");
    // One step of the history: one undo removes the pipe, redo brings it back.
    EXPECT_EQ(historikk.Size(), 1u);
    historikk.Undo();
    EXPECT_EQ(p.GiLedninger()->GiAntall(), antallFoer);
    EXPECT_EQ(Finn("OV1"), nullptr);
    historikk.Redo();
    ASSERT_NE(Finn("OV1"), nullptr);
    EXPECT_EQ(Stasjoner(*Finn("OV1")), (std::vector<double>{0, 60, 120}));
}

TEST_F(OpprettLedningTest, OverwritesTheNamedPipeAndOneUndoGivesItsPointsBack) {
    Ledning& eksisterende = p.GiLedninger()->Element(0);
    const std::string navn = eksisterende.GiNavn();
    for (double s : {5.0, 17.0, 44.0}) {
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(s);
        unsigned at = 0;
        ASSERT_TRUE(eksisterende.Tilfoey(k, at));
    }
    // Taken after the three old points are in place, so the comparison after the undo covers them
    // as well as the rest of the written project body.
    const std::string foer = Kropp(p);
    Parametre q = Param();
    q.Ledning = navn;
    q.KumPrefix = "   ";  // blank: plain bend points
    q.KumToppRelasjon = OpprettLedning::ToppFraVertikalkurvatur;
    Generator g = Lag(q, nullptr);  // no terrain needed for tops from the alignment
    EXPECT_EQ(g.FinnLedning(), &eksisterende);
    const unsigned antall = p.GiLedninger()->GiAntall();
    g.Utfoer(historikk);
    // The pipe is kept and only its points are exchanged, so the reference eksisterende still
    // holds and the stations 5, 17 and 44 are gone.
    EXPECT_EQ(p.GiLedninger()->GiAntall(), antall);
    EXPECT_EQ(Stasjoner(eksisterende), (std::vector<double>{0, 60, 120}));
    for (unsigned i = 0; i < eksisterende.GiAntall(); ++i) {
        EXPECT_FALSE(eksisterende.Element(i).ErKum());
        EXPECT_EQ(eksisterende.Element(i).GiNummer(), "");
    }
    // The road's height at the VPI, not the 117 of the terrain line.
    EXPECT_DOUBLE_EQ(eksisterende.Element(1).GiHoeydeTopp(), 103.0);
    ASSERT_EQ(historikk.Size(), 1u);
    historikk.Undo();
    EXPECT_EQ(Kropp(p), foer);
}

TEST_F(OpprettLedningTest, RefusesBeforeAnyChange) {
    struct Case {
        const char* navn;
        std::function<void(OpprettLedningTest&, Parametre&)> sett;
        const Skillelinje* terreng;
        const char* melding;
    };
    // Covers the stations 0 and 60 but stops 20 m before the last one at 120.
    Skillelinje kort;
    kort.TilfoeyPunkt({0.0, 110.0});
    kort.TilfoeyPunkt({100.0, 111.0});
    const std::vector<Case> cases = {
        {"no terrain line", [](auto&, auto&) {}, nullptr,
         "Mangler høydedata for terreng!\nProfil 0.000 har ikke terreng: tverrprofilene har ingen terrenglinje."},
        {"terrain short of the last station", [](auto&, auto&) {}, &kort,
         "Mangler høydedata for terreng!\nProfil 120.000 ligger utenfor terrenglinjen, som går fra profil 0.000 til "
         "100.000."},
        {"no construction extent",
         [](OpprettLedningTest& t, auto&) { t.p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningIngen); },
         &terreng, "utstrekning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn);
        Parametre q = Param();
        c.sett(*this, q);
        // Taken after the case has made its own change to the project, so that only changes made
        // by the refused run would show.
        const std::string foer = Kropp(p);
        Generator g = Lag(q, c.terreng);
        try {
            // Reaching the next line means that nothing was thrown. An exception of another type
            // than Avvist is not caught here and fails the test as well.
            g.Utfoer(historikk);
            ADD_FAILURE() << "not refused";
        } catch (const OpprettLedning::Avvist& e) {
            EXPECT_NE(std::string(e.what()).find(c.melding), std::string::npos) << e.what();
        }
        EXPECT_EQ(Kropp(p), foer);
        EXPECT_TRUE(historikk.IsEmpty());
        // Gives the extent back after the case that removes it; a new case that changes anything
        // else in p must have that restored here too.
        p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
    }
}

// A centre line whose end lies a rounding error short of its typed length (as one
// read from a drawing with an arc ends), its terrain line with it, and the last VPI
// and the construction's end typed at that length: one station everywhere, so the
// run lays one manhole there and is not refused for terrain a hair short.
TEST_F(OpprettLedningTest, AnEndARoundingErrorShortIsTheTypedEnd) {
    // About 1.3e-10 m short of 120.
    const double slutt = 119.999999999872;
    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    std::vector<std::unique_ptr<hkurv::Element>> elementer;
    elementer.push_back(std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 30), 0.0, 30.0));
    elementer.push_back(std::make_unique<hkurv::Rettlinje>(Point(0, 30), Point(0, slutt), 30.0, slutt));
    h.ErstattAlle(std::move(elementer));
    // Guards the setup: if the alignment rounded its end to 120, the test would pass without
    // testing anything.
    ASSERT_NE(h.GiSluttProfilnummer(), 120.0);
    Skillelinje kort;
    kort.TilfoeyPunkt({0.0, 110.0});
    kort.TilfoeyPunkt({slutt, 124.0});
    for (const bool kurvepunkt : {false, true}) {
        SCOPED_TRACE(kurvepunkt ? "with the element ends" : "at the VPIs");
        Parametre q = Param();
        // A name of its own for each round, so the second run makes a new pipe and does not
        // overwrite the first.
        q.Ledning = kurvepunkt ? "OV2" : "OV1";
        q.KumIKurvepunkt = kurvepunkt;
        Generator g = Lag(q, &kort);
        const std::vector<double> stasjoner = g.Profilnumre();
        // 0, 60 and 120, plus the element end at 30 in the second round. One more would mean that
        // the short end and the typed end were both kept.
        ASSERT_EQ(stasjoner.size(), kurvepunkt ? 4u : 3u);
        EXPECT_NEAR(stasjoner.back(), 120.0, 1e-9);
        EXPECT_EQ(g.Utfoer(historikk), stasjoner.size());
        const Ledning* l = Finn(q.Ledning);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->Element(l->GiAntall() - 1).GiHoeydeTopp(), 124.0, 1e-6);
    }
}

TEST_F(OpprettLedningTest, RecordedRunReplaysOnAFreshProject) {
    Lag(Param(), &terreng).Utfoer(historikk);
    const std::string etter = Kropp(p);
    // The history is written out before the undo, while the run is still a done step; the undo
    // then brings the project back to where the replay must start.
    const std::string tekst = testsupport::PslOf(historikk);
    historikk.Undo();
    Action::History lest;
    testsupport::ReadPslInto(lest, tekst);
    ASSERT_EQ(lest.Size(), 1u);
    ASSERT_TRUE(lest.At(0).IsValid());
    lest.At(0).Do();
    EXPECT_EQ(Kropp(p), etter);
}

TEST_F(OpprettLedningTest, RecoveryReplaysARunThatMadeItsPipe) {
    // The run adds a pipe and then points of that pipe: recovery checks each command
    // just before it runs, so it replays the run; the history dialog's replay checks
    // all first and refuses it, changing nothing.
    Lag(Param(), &terreng).Utfoer(historikk);
    const std::string etter = Kropp(p);
    const std::string tekst = testsupport::PslOf(historikk);
    historikk.Undo();
    const std::string foer = Kropp(p);
    {
        std::istringstream in(tekst);
        Action::History h;
        // Without the last argument all commands are checked first. The points belong to a pipe
        // that does not exist until the first command has run, so the check fails.
        EXPECT_THROW(kommandoliste::SpillAv(in, h, {}), kommandoliste::Feil);
        EXPECT_EQ(Kropp(p), foer);
    }
    // A new stream and a new history, since the refused attempt has already read from the first
    // stream.
    std::istringstream in(tekst);
    Action::History h;
    ASSERT_TRUE(kommandoliste::SpillAv(in, h, {}, true));
    EXPECT_EQ(Kropp(p), etter);
    EXPECT_EQ(h.Size(), 1u);
}

TEST(OpprettLedningParametre, StoredFormRoundTripsAndDamagedInputChangesNothing) {
    Parametre q = Parametre::Standard();
    q.Ledning = "OV 2";
    q.KumPrefix = "SP";
    q.KumAvstand = 37.5;
    q.HarMaksimumKumAvstand = true;
    const std::string tekst = testsupport::PslOf(q);
    EXPECT_EQ(tekst.substr(0, 7), "OLPA 1\n");
    Parametre lest;
    testsupport::ReadPslInto(lest, tekst);
    EXPECT_TRUE(lest == q);
    EXPECT_EQ(testsupport::PslOf(lest), tekst);
    const Parametre uendret = lest;
    // Two kinds of damage: the text cut in half, and the seven characters of the header replaced
    // by one with another version number. Both must throw and leave the target as it was, not half
    // read.
    for (const std::string& feil : {tekst.substr(0, tekst.size() / 2), std::string("OLPA 2\n") + tekst.substr(7)}) {
        EXPECT_ANY_THROW(testsupport::ReadPslInto(lest, feil));
        EXPECT_TRUE(lest == uendret);
    }
    EXPECT_EQ(OpprettLedning::Kontroller(Parametre::Standard()), "Mangler navn for ledning.");
    Parametre liten = q;
    liten.KumAvstand = 0.5;
    EXPECT_EQ(OpprettLedning::Kontroller(liten), "Største profilavstand for plassering av kummer er for liten.");
    // The same spacing of 0.5 is accepted once the maximum distance is off: it is checked only
    // when it is used.
    liten.HarMaksimumKumAvstand = false;
    EXPECT_EQ(OpprettLedning::Kontroller(liten), "");
}

TEST(OpprettLedningParametre, SettingsSectionReadsDefaultsAndBackWhatWasWritten) {
    const auto fil = std::filesystem::path(::testing::TempDir()) / "opprett-ledning.ini";
    // A file left by an earlier run would hide the defaults that the first read must give.
    std::filesystem::remove(fil);
    const platform::Profile profil(OpprettLedning::kSeksjon, fil);
    EXPECT_TRUE(OpprettLedning::LesParametre(profil) == Parametre::Standard());
    Parametre q = Parametre::Standard();
    q.Ledning = "Hovedledning";
    // Fifteen significant digits, to show that the text form of the number loses none of them.
    q.Delta = 0.123456789012345;
    q.KumIVinkelpunkt = false;
    q.KumToppRelasjon = 1;
    ASSERT_TRUE(OpprettLedning::SkrivParametre(profil, q));
    EXPECT_TRUE(OpprettLedning::LesParametre(profil) == q);
    std::ifstream inn(fil);
    const std::string innhold((std::istreambuf_iterator<char>(inn)), {});
    // Looks at the text itself, since a round trip alone would also pass if the section or key
    // names or the 0 for false were changed on both the writing and the reading side.
    EXPECT_NE(innhold.find("[Opprett ledning]"), std::string::npos);
    EXPECT_NE(innhold.find("KumIVinkelpunkt=0"), std::string::npos);
    EXPECT_NE(innhold.find("Delta=0.123456789012345"), std::string::npos);
    std::filesystem::remove(fil);
}
