// The commands on the registered surfaces of a cross-section (CTSH, CTSD, CTSL, and
// many rows at once): run, undone, redone and replayed from a stored history on a
// fresh copy; the worked examples; undo restoring the exact old value; the rows at
// once stopped; errors of the setters and of the references; descriptions and
// stored forms.

#include "tests/cross_section/model/commands/KommandoStoette.h"
#include "tests/support/Tolerances.h"

#include "core/action/Macro.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Errors.h"
#include "cross_section/model/commands/TverrprofilHandling.h"
#include "ground/boundaries/LesTall.h"

#include <typeinfo>

using namespace cstest;
using namespace TverrprofilHandling;
namespace tol = testsupport::tolerance;

namespace {

class Format {
public:
    Format(unsigned kind, int desimaler) : kind_(kind), gammel_(*HentTallFormat(kind)) {
        TallFormatForvalter::Installed()->SettTallFormat(kind, {gammel_.Bredde, desimaler});
    }
    ~Format() { TallFormatForvalter::Installed()->SettTallFormat(kind_, gammel_); }

private:
    unsigned kind_;
    TallFormat gammel_;
};

}  // namespace

class TverrprofilHandlingTest : public KommandoTest {};

TEST_F(TverrprofilHandlingTest, EachCommandRunsUndoesRedoesAndReplays) {
    struct Tilfelle {
        const char* navn;
        std::function<std::unique_ptr<Action::Command>()> lag;
        std::function<void()> sjekk;
    };
    const std::vector<Tilfelle> tilfeller{
        {"terrain height at 150", [&] { return std::make_unique<SettHoeyde>(Ved(150), 0, "12"); },
         [&] {
             ASSERT_NE(dynamic_cast<KartLagskille*>(Ved(150).GiLagskille(0)), nullptr);
             EXPECT_NEAR(Ved(150).GiLagskille(0)->GiHoeyde(0), 12.0, tol::kExact);
         }},
        {"mass-replacement height at 100", [&] { return std::make_unique<SettHoeyde>(Ved(100), 1, "0,75"); },
         [&] { EXPECT_NEAR(Ved(100).GiLagskille(1)->GiHoeyde(0), 0.75, tol::kExact); }},
        {"rock depth at 100", [&] { return std::make_unique<SettDybde>(Ved(100), 2, "4"); },
         [&] { EXPECT_NEAR(Ved(100).GiLagskille(2)->GiHoeyde(0), 2.5 - 4.0, tol::kExact); }},
        {"mass-replacement depth at 150", [&] { return std::make_unique<SettDybde>(Ved(150), 1, "2"); },
         [&] {
             ASSERT_NE(dynamic_cast<BordybdeLagskille*>(Ved(150).GiLagskille(1)), nullptr);
             EXPECT_NEAR(Ved(150).GiLagskille(1)->GiHoeyde(0), 10.0, tol::kExact);
         }},
        {"levelled terrain at 120.5",
         [&] {
             auto b = Ved(120.5).OpprettLagskille(0, kNivellement);
             b->SettVerdiISenter(6.5);
             return std::make_unique<SettLagskille>(Ved(120.5), 0, b.get());
         },
         [&] {
             ASSERT_NE(dynamic_cast<NivellementLagskille*>(Ved(120.5).GiLagskille(0)), nullptr);
             EXPECT_NEAR(Ved(120.5).GiLagskille(0)->GiHoeyde(3), 6.5, tol::kExact);
         }},
        {"no rock at 120.5", [&] { return std::make_unique<SettLagskille>(Ved(120.5), 2, nullptr); },
         [&] {
             EXPECT_EQ(Ved(120.5).GiLagskille(2), nullptr);
             EXPECT_EQ(Ved(120.5).FinnLag(kFjell), static_cast<unsigned>(kNotFound));
         }},
        {"no mass replacement at 100", [&] { return std::make_unique<SettLagskille>(Ved(100), 1, nullptr); },
         [&] { EXPECT_EQ(Ved(100).FinnLag(kMasseutskiftning), static_cast<unsigned>(kNotFound)); }},
        // Undo gives the surface its single value back (as a map-taken boundary).
        {"all rows at once",
         [&] {
             Action::Macro rader;
             rader.Add(std::make_unique<SettDybde>(Ved(100), 1, "1"));
             rader.Add(std::make_unique<SettHoeyde>(Ved(120.5), 0, "9"));
             return std::make_unique<SettAlle>(rader);
         },
         [&] {
             EXPECT_NEAR(Ved(100).GiLagskille(1)->GiHoeyde(0), 2.5 - 1.0, tol::kExact);
             EXPECT_NEAR(Ved(120.5).GiLagskille(0)->GiHoeyde(0), 9.0, tol::kExact);
         }},
        {"no terrain at 150", [&] { return std::make_unique<SettHoeyde>(Ved(150), 0, ""); },
         [&] {
             EXPECT_EQ(Ved(150).GiLagskille(0), nullptr);
             EXPECT_EQ(Ved(150).FinnLag(kLuft), 0u);
         }},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.navn);
        const std::string foer = Tilstand();
        auto kommando = c.lag();
        ASSERT_NO_THROW(historie.Execute(*kommando));
        c.sjekk();
        const std::string etter = Tilstand();
        EXPECT_NE(etter, foer);
        historie.Undo();
        EXPECT_EQ(Tilstand(), foer);
        historie.Redo();
        EXPECT_EQ(Tilstand(), etter);
        c.sjekk();
        // The stored form reads back to the same command.
        GjennomStroem(historie.At(historie.Position() - 1));
    }
    EXPECT_EQ(Replay(), Tilstand());
    // Undone in order, everything is as it was.
    historie.Undo(static_cast<unsigned>(tilfeller.size()));
    TestTverrprofilSkaper s;
    Profilinndeling start(nullptr, &s);
    Bygg(start, s);
    EXPECT_EQ(Tilstand(), Psl(start));
}

namespace {

// A row that notes how often the message channel was stopped when it was done and
// undone.
class StoppMerker : public Action::Command {
public:
    explicit StoppMerker(std::vector<int>& stopp) : stopp_(&stopp) {}
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<StoppMerker>(*this); }
    void Do() override { stopp_->push_back(MeldingskanalImp::Instans().StoppTeller()); }
    void Undo() override { stopp_->push_back(MeldingskanalImp::Instans().StoppTeller()); }
    std::string Description() override { return "merker"; }

private:
    std::vector<int>* stopp_;
};

}  // namespace

// "Sett alle" changes each row's own cross-section alone: its rows are done, undone
// and done again with the channel stopped, not offered one by one to every
// component under the pause of an undo. Stored, it is the macro of its rows.
TEST_F(TverrprofilHandlingTest, AllRowsAtOnceRunStoppedAndAreStoredAsTheirMacro) {
    std::vector<int> stopp;
    Action::Macro rader;
    rader.Add(std::make_unique<StoppMerker>(stopp));
    rader.Add(std::make_unique<SettDybde>(Ved(100), 2, "4"));
    SettAlle alle(rader);
    {
        // As the program's undo and redo run.
        PauseGuard pause(Meldingskanal::Instance());
        historie.Execute(alle);
        historie.Undo();
        historie.Redo();
    }
    EXPECT_EQ(stopp, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(MeldingskanalImp::Instans().StoppTeller(), 0);
    EXPECT_NEAR(Ved(100).GiLagskille(2)->GiHoeyde(0), 2.5 - 4.0, tol::kExact);

    Action::Macro dybde;
    dybde.Add(std::make_unique<SettDybde>(Ved(150), 1, "2"));
    const std::string tekst = Psl(SettAlle(dybde));
    EXPECT_EQ(tekst, Psl(dybde));
    EXPECT_EQ(tekst.rfind("CMAC 1\n", 0), 0u);
    // Read back as what it is stored as; and a damaged one leaves it as it was.
    EXPECT_NE(dynamic_cast<Action::Macro*>(GjennomStroem(SettAlle(dybde)).get()), nullptr);
    SettAlle lest(dybde);
    EXPECT_ANY_THROW(testsupport::ReadPslInto(lest, tekst.substr(0, tekst.size() / 2)));
    EXPECT_EQ(Psl(lest), tekst);

    // A quick command after it makes a series with it, not a row of it.
    std::uint32_t naa = 1000000;
    historie.SetTickSource([&naa] { return naa; });
    historie.Execute(alle);
    SettHoeyde hoeyde(Ved(150), 0, "12");
    historie.Execute(hoeyde);
    const auto& serie = dynamic_cast<const Action::Macro&>(historie.At(historie.Position() - 1));
    ASSERT_EQ(serie.Size(), 2u);
    EXPECT_EQ(dynamic_cast<const SettAlle&>(serie.At(0)).Rader().Size(), 2u);
}

TEST_F(TverrprofilHandlingTest, TerrainHeightOnACrossSectionWithoutTerrain) {
    SettHoeyde k(Ved(150), 0, "12");
    historie.Execute(k);
    const auto& gjort = dynamic_cast<const SettHoeyde&>(historie.At(0));
    EXPECT_EQ(gjort.GammelVerdi(), "");
    EXPECT_EQ(gjort.NyVerdi(), "12");
    EXPECT_EQ(gjort.Flate(), 0);
    EXPECT_EQ(gjort.Profilnummer(), 150.0);
    EXPECT_EQ(gjort.Referanse(), "LTPR#2");
    ASSERT_TRUE(Ved(150).GiLagskille(0)->Beregn());
    EXPECT_EQ(Ved(150).GiLagskille(0)->GiPunkter(), (std::vector<Punkt>{{0, 12}}));
    historie.Undo();
    EXPECT_EQ(Ved(150).GiLagskille(0), nullptr);
}

TEST_F(TverrprofilHandlingTest, TheOldDepthComesFromBothBoundaries) {
    // The terrain at 100 has three points; the mass-replacement bottom is at 1.25.
    SettDybde k(Ved(100), 1, "1");
    historie.Execute(k);
    const auto& gjort = dynamic_cast<const SettDybde&>(historie.At(0));
    EXPECT_NEAR(std::stod(gjort.GammelVerdi()), 2.5 - 1.25, tol::kExact);
}

TEST_F(TverrprofilHandlingTest, UndoRestoresTheExactOldValue) {
    // A height the display would round (two decimals by default).
    Ved(150).SettHoeydeVerdi(0, 12.3456789012345);
    Ved(150).SettHoeydeVerdi(1, 7.0000000000001);
    SettHoeyde hoeyde(Ved(150), 0, "13");
    historie.Execute(hoeyde);
    historie.Undo();
    EXPECT_EQ(Ved(150).GiLagskille(0)->GiHoeyde(0), 12.3456789012345);
    // The same for a depth: the boundary's height comes back.
    SettDybde dybde(Ved(150), 1, "1");
    historie.Execute(dybde);
    historie.Undo();
    EXPECT_NEAR(Ved(150).GiLagskille(1)->GiHoeyde(0), 7.0000000000001, tol::kLastBits * 10);
    // Also when the history was stored and read back.
    const std::string tekst = Psl(historie);
    Action::History lest;
    testsupport::ReadPslInto(lest, tekst);
    lest.Redo();
    lest.Undo();
    EXPECT_EQ(Ved(150).GiLagskille(0)->GiHoeyde(0), 12.3456789012345);
}

TEST_F(TverrprofilHandlingTest, ASingleValueIsNotForcedOnABoundaryOfSeveralPoints) {
    SettHoeyde k(Ved(100), 0, "9");
    const std::string foer = Tilstand();
    historie.Execute(k);  // the terrain at 100 holds three points: unchanged
    EXPECT_EQ(Tilstand(), foer);
    historie.Undo();
    EXPECT_EQ(Tilstand(), foer);
}

TEST_F(TverrprofilHandlingTest, SetterErrorsReachTheCallerAndChangeNothing) {
    const std::string foer = Tilstand();
    struct Tilfelle {
        std::function<std::unique_ptr<Action::Command>()> lag;
        std::string feil;
    };
    TestTverrprofilSkaper s;
    const std::vector<Tilfelle> tilfeller{
        {[&] { return std::make_unique<SettDybde>(Ved(100), 2, "-1"); }, "Bordybde kan ikke være negativ."},
        {[&] { return std::make_unique<SettDybde>(Ved(150), 2, "2"); },
         "Terrengoverflate må registreres før bordybder."},
        {[&] { return std::make_unique<SettHoeyde>(Ved(150), 2, "tolv"); }, XIkkeTall("tolv").what()},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.feil);
        auto k = c.lag();
        EXPECT_EQ(Feil([&] { historie.Execute(*k); }), c.feil);
        EXPECT_EQ(Tilstand(), foer);
        EXPECT_TRUE(historie.IsEmpty());
        EXPECT_EQ(dynamic_cast<SettDybde*>(k.get()) ? dynamic_cast<SettDybde&>(*k).GammelVerdi() : "", "");
    }
}

TEST_F(TverrprofilHandlingTest, ReferenceErrors) {
    SettHoeyde hoeyde(Ved(150), 0, "12");
    historie.Execute(hoeyde);
    SettLagskille lagskille(Ved(120.5), 2, nullptr);
    historie.Execute(lagskille);
    // The cross-sections go: the references no longer resolve.
    ASSERT_TRUE(tabell.Slett(2));
    ASSERT_TRUE(tabell.Slett(1));
    EXPECT_EQ(Feil([&] { historie.Undo(); }), "FinnElement: Ukjent referanse!");
    EXPECT_EQ(historie.Position(), 2u);
    // A reference that names the station table itself.
    SettHoeyde annen(Ved(100), 0, "1");
    std::string tekst = Psl(annen);
    tekst.replace(tekst.find("LTPR#0"), 6, "PRIN");
    auto lest = std::make_unique<SettHoeyde>();
    testsupport::ReadPslInto(*lest, tekst);
    EXPECT_THROW(lest->Do(), std::bad_cast);
    // No reference at all.
    tekst = Psl(annen);
    tekst.replace(tekst.find("LTPR#0"), 6, "XXXX");
    testsupport::ReadPslInto(*lest, tekst);
    EXPECT_EQ(Feil([&] { lest->Do(); }), "Tavo::Dereference: Unknown reference!");
    EXPECT_EQ(Feil([&] { lest->IsValid(); }), "Tavo::Dereference: Unknown reference!");
}

TEST_F(TverrprofilHandlingTest, SettLagskilleKeepsTheOldBoundaryWithItsPoints) {
    SettLagskille k(Ved(100), 0, nullptr);
    historie.Execute(k);
    const auto& gjort = dynamic_cast<const SettLagskille&>(historie.At(0));
    EXPECT_EQ(gjort.Ny().Tekst(), "");
    EXPECT_EQ(gjort.Gammel().Tekst(), "KALD 1\n3\n-10 3\n0 2.5\n10 2\n");
    EXPECT_EQ(Ved(100).GiLagskille(0), nullptr);
    historie.Undo();
    auto* kart = dynamic_cast<KartLagskille*>(Ved(100).GiLagskille(0));
    ASSERT_NE(kart, nullptr);
    EXPECT_EQ(kart->GiTabell()->GiAntall(), 3u);
    EXPECT_EQ(kart->GiDokument()->GetParentDoc(), &Ved(100));
    // The drill-depth rock top measures from the terrain that came back.
    EXPECT_EQ(dynamic_cast<BordybdeLagskille&>(*Ved(100).GiLagskille(2)).GiReferanse(), kart);
    // A memento that holds anything but a measured boundary is refused.
    std::string tekst = Psl(gjort);
    const std::size_t at = tekst.find("KALD 1");
    tekst.replace(at, std::string("KALD 1\\n3\\n-10 3\\n0 2.5\\n10 2\\n").size(), "TVPR 1\\n");
    SettLagskille feil;
    testsupport::ReadPslInto(feil, tekst);
    historie.Redo();
    EXPECT_THROW(feil.Undo(), Persistent::XType);
}

TEST_F(TverrprofilHandlingTest, Descriptions) {
    Format stasjon(Profilnummer, 1);
    EXPECT_EQ(SettDybde(Ved(100), 2, "2,5").Description(), "endring av dybde til \"2,5\" for fjell i tverrprofil 100.0");
    EXPECT_EQ(SettHoeyde(Ved(120.5), 0, "7").Description(),
              "endring av høyde til \"7\" for terreng i tverrprofil 120.5");
    EXPECT_EQ(SettLagskille(Ved(150), 1, nullptr).Description(),
              "endring av registreringsmetode for masseutskiftning i tverrprofil 150.0");
}

TEST_F(TverrprofilHandlingTest, StoredForms) {
    SettDybde dybde(Ved(100), 2, "2,5");
    EXPECT_EQ(Psl(dybde), "CTSD 1\nCMND 1\nLTPR#0\n100\n2\n2,5\n\n");
    historie.Execute(dybde);
    EXPECT_EQ(Psl(historie.At(0)), "CTSD 1\nCMND 1\nLTPR#0\n100\n2\n2,5\n3.5\n");
    SettLagskille lagskille(Ved(150), 0, KartLinje({{0, 4}}).get());
    EXPECT_EQ(Psl(lagskille), "CTSL 1\nCMND 1\nLTPR#2\n150\n0\nCTSM 1\nKALD 1\\n1\\n0 4\\n\nCTSM 1\n\n");
    auto tilbake = GjennomStroem(lagskille);
    EXPECT_NE(dynamic_cast<SettLagskille*>(tilbake.get()), nullptr);
    // Damaged: a newer version, another command, cut short.
    for (const char* skadet : {"CTSD 2\nCMND 1\nLTPR#0\n100\n2\n2,5\n\n", "CTSD 1\nCMNX 1\nLTPR#0\n100\n2\n2,5\n\n",
                               "CTSD 1\nCMND 1\nLTPR#0\n100\n"}) {
        SCOPED_TRACE(skadet);
        SettDybde d(Ved(150), 1, "1");
        const std::string foer = Psl(d);
        EXPECT_ANY_THROW(testsupport::ReadPslInto(d, skadet));
        EXPECT_EQ(Psl(d), foer);
    }
}
