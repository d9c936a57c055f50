// The station-table edits (CPIT, CPIE, CPIS): add, change (which moves a
// cross-section to another station and changes nothing else of it) and delete (whose
// undo brings the cross-section back in full), run, undone, redone and replayed;
// refusals; commands read back from a stored history.

#include "tests/cross_section/model/commands/KommandoStoette.h"

#include "cross_section/model/commands/ProfilinndelingHandling.h"

using namespace cstest;
using namespace ProfilinndelingHandling;

namespace {

class ProfilinndelingHandlingTest : public KommandoTest {
protected:
    std::vector<double> Stasjoner() const {
        std::vector<double> s;
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) s.push_back(tabell.Element(i).GiProfilnummer());
        return s;
    }
    // A free cross-section (the commands keep its text; it stays the test's).
    EnkeltTverrprofil& Fri(double s) {
        frie.push_back(skaper.LagNy(s));
        return *frie.back();
    }
    std::vector<std::unique_ptr<EnkeltTverrprofil>> frie;
};

}  // namespace

TEST_F(ProfilinndelingHandlingTest, EachCommandRunsUndoesRedoesAndReplays) {
    struct Tilfelle {
        const char* beskrivelse;
        std::function<std::unique_ptr<Action::Command>()> lag;
        std::function<void()> sjekk;
    };
    const std::vector<Tilfelle> tilfeller{
        {"tilføying av tverrprofil #2",
         [&] {
             EnkeltTverrprofil& ny = Fri(110);
             ny.SettHoeyde(0, "4");
             return std::make_unique<TilfoeyTverrprofil>(tabell, ny, 0);
         },
         [&] {
             EXPECT_EQ(Stasjoner(), (std::vector<double>{100, 110, 120.5, 150}));
             EXPECT_NEAR(Ved(110).GiLagskille(0)->GiHoeyde(0), 4.0, 1e-12);
         }},
        // Moved past its neighbours with all its data.
        {"endring av tverrprofil #1", [&] { return std::make_unique<EndreTverrprofil>(tabell, Fri(140), 0); },
         [&] {
             EXPECT_EQ(Stasjoner(), (std::vector<double>{110, 120.5, 140, 150}));
             EXPECT_EQ(Ved(140).GiLagskille(0)->GiProfilnummer(), 140.0);
             EXPECT_NE(Ved(140).GiLagskille(2), nullptr);
         }},
        {"sletting av tverrprofil #2", [&] { return std::make_unique<SlettTverrprofil>(tabell, 1); },
         [&] { EXPECT_EQ(Stasjoner(), (std::vector<double>{110, 140, 150})); }},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.beskrivelse);
        const std::string foer = Tilstand();
        auto kommando = c.lag();
        ASSERT_NO_THROW(historie.Execute(*kommando));
        c.sjekk();
        const std::string etter = Tilstand();
        EXPECT_EQ(historie.At(historie.Position() - 1).Description(), c.beskrivelse);
        historie.Undo();
        EXPECT_EQ(Tilstand(), foer);
        historie.Redo();
        EXPECT_EQ(Tilstand(), etter);
        c.sjekk();
        GjennomStroem(historie.At(historie.Position() - 1));
    }
    EXPECT_EQ(Replay(), Tilstand());
    historie.Undo(3);
    TestTverrprofilSkaper s;
    Profilinndeling start(nullptr, &s);
    Bygg(start, s);
    EXPECT_EQ(Tilstand(), Psl(start));
}

TEST_F(ProfilinndelingHandlingTest, AChangeMovesTheCrossSectionAndChangesNothingElse) {
    EnkeltTverrprofil& ny = Fri(160);
    ny.SettHoeyde(0, "99");  // other data than the held one: not copied
    EndreTverrprofil k(tabell, ny, 0);
    const EnkeltTverrprofil* holdt = &Ved(100);
    historie.Execute(k);
    EXPECT_EQ(&Ved(160), holdt);  // the same object, at its new place
    EXPECT_EQ(tabell.FinnIndeks(160), 2);
    auto* kart = dynamic_cast<KartLagskille*>(Ved(160).GiLagskille(0));
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->GiTabell()->GiAntall(), 3u);
    const auto& gjort = dynamic_cast<const EndreTverrprofil&>(historie.At(0));
    EXPECT_EQ(gjort.Indeks(), 0);
    EXPECT_EQ(gjort.NyIndeks(), 2);
    historie.Undo();
    EXPECT_EQ(&Ved(100), holdt);
    EXPECT_EQ(tabell.FinnIndeks(100), 0);
}

// A change to the station a cross-section has (its station typed again) reads the
// command's cross-section at that station for a moment, with no terrain of its own:
// the held one's drill depth keeps measuring from the held terrain, as it does when
// the change is undone, redone and replayed.
TEST_F(ProfilinndelingHandlingTest, AChangeToTheSameStationLeavesTheDrillDepthOnItsOwnTerrain) {
    const auto paaEgetTerreng = [&] {
        auto* bordybde = dynamic_cast<BordybdeLagskille*>(Ved(100).GiLagskille(kFjelltopp));
        ASSERT_NE(bordybde, nullptr);
        EXPECT_EQ(bordybde->GiReferanse(), Ved(100).GiLagskille(kTerreng));
        EXPECT_TRUE(bordybde->Beregn());
        EXPECT_NEAR(bordybde->GiHoeyde(0.0), -1.0, 1e-9);
    };
    EndreTverrprofil k(tabell, Fri(100), 0);
    historie.Execute(k);
    paaEgetTerreng();
    historie.Undo();
    paaEgetTerreng();
    historie.Redo();
    paaEgetTerreng();
    const std::string replay = Replay();
    paaEgetTerreng();
    EXPECT_EQ(replay, Tilstand());
}

// A refusal of the table names the cross-section and the rule it breaks, typed and
// replayed from a stored history alike.
TEST_F(ProfilinndelingHandlingTest, Refusals) {
    const std::string foer = Tilstand();
    struct Tilfelle {
        std::string feil;
        std::function<std::unique_ptr<Action::Command>()> lag;
    };
    const std::vector<Tilfelle> tilfeller{
        {"Tilfoey sviktet: tverrprofilet i profilnummer 120.5 kan ikke brukes, fordi et annet tverrprofil har "
         "samme profilnummer",
         [&] { return std::make_unique<TilfoeyTverrprofil>(tabell, Fri(120.5), 0); }},
        {"Tilfoey sviktet: tverrprofilet i profilnummer 150.004 kan ikke brukes, fordi det ligger mindre enn 0.01 "
         "fra tverrprofilet i profilnummer 150",
         [&] { return std::make_unique<TilfoeyTverrprofil>(tabell, Fri(150.004), 0); }},
        {"Endre sviktet: tverrprofilet i profilnummer 150 kan ikke brukes, fordi et annet tverrprofil har samme "
         "profilnummer",
         [&] { return std::make_unique<EndreTverrprofil>(tabell, Fri(150), 0); }},
        {"Endre sviktet: tverrprofilet i profilnummer 99.995 kan ikke brukes, fordi det ligger mindre enn 0.01 "
         "fra tverrprofilet i profilnummer 100",
         [&] { return std::make_unique<EndreTverrprofil>(tabell, Fri(99.995), 2); }},
        {"Slett sviktet", [&] { return std::make_unique<SlettTverrprofil>(tabell, 3); }},
    };
    for (const Tilfelle& c : tilfeller) {
        auto kommando = c.lag();
        SCOPED_TRACE(c.feil);
        EXPECT_EQ(Feil([&] { historie.Execute(*kommando); }), c.feil);
        EXPECT_EQ(Tilstand(), foer);
        auto lest = GjennomStroem(*kommando);
        EXPECT_EQ(Feil([&] { lest->Do(); }), c.feil);
        EXPECT_EQ(Tilstand(), foer);
    }
    EXPECT_TRUE(historie.IsEmpty());
    // A cross-section changed to a station within the tolerance of its own is no
    // neighbour of itself.
    EndreTverrprofil selv(tabell, Fri(150.004), 2);
    EXPECT_NO_THROW(historie.Execute(selv));
}

TEST_F(ProfilinndelingHandlingTest, ADeleteReadBackFromAHistoryInsertsTheWholeCrossSection) {
    const std::string foer = Tilstand();
    SlettTverrprofil k(tabell, 0);
    historie.Execute(k);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{120.5, 150}));
    // The memento holds the whole cross-section.
    const auto& gjort = dynamic_cast<const SlettTverrprofil&>(historie.At(0));
    EXPECT_EQ(gjort.Memento().Tekst(),
              "LTPR 3\nTVPR 1\n100\nKALD 1\n3\n-10 3\n0 2.5\n10 2\nNILD 1\n1\n1.25 0 0\nBDLD 1\n1\n0 3.5\n");
    Action::History lest;
    testsupport::ReadPslInto(lest, Psl(historie));
    lest.Undo();
    EXPECT_EQ(Tilstand(), foer);
    ASSERT_TRUE(Ved(100).Beregn());
    EXPECT_NEAR(Ved(100).GiLagskille(2)->GiHoeyde(0), -1.0, 1e-12);
    EXPECT_EQ(dynamic_cast<BordybdeLagskille&>(*Ved(100).GiLagskille(2)).GiReferanse(), Ved(100).GiLagskille(0));
}

TEST_F(ProfilinndelingHandlingTest, TheTableIsNamedPRIN) {
    SlettTverrprofil k(tabell, 2);
    EXPECT_EQ(k.Tabellnavn(), "PRIN");
    EXPECT_EQ(k.Description(), "sletting av tverrprofil #3");
}
