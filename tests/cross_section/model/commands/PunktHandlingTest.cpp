// The point edits of the measured boundaries (add, change, delete of the five point
// types), through the references that name a boundary by station and surface: run,
// undone, redone and replayed; refusals; sorted and position tables; the stored
// form; a point edit and a station change undone in history order.

#include "tests/cross_section/model/commands/KommandoStoette.h"

#include "cross_section/model/commands/ProfilinndelingHandling.h"
#include "ground/boundaries/commands/PunktHandling.h"

using namespace cstest;
using namespace PunktHandling;

namespace {

// Runs point edits through the fixture's history and judges them by comparing the stored text of
// the whole station table before and after. The fixture's accessors fetch a point table by station
// and surface, and a command is built on that table, run with Execute, then undone and redone.
// GjennomStroem supplies a copy that has been written and read back, so a command is also tried
// from its stored form. The tests share the fixture's station table and history, so steps within a
// test build on each other.
class PunktHandlingTest : public KommandoTest {
protected:
    // The table is looked up again on each call instead of being held. The reference cast throws
    // std::bad_cast if surface 0 holds another kind of boundary, so a wrong setup ends the test at
    // once.
    TabellT<KartLagskillePunkt>& Kart100() { return *dynamic_cast<KartLagskille&>(*Ved(100).GiLagskille(0)).GiTabell(); }
    // The same lookup for any station, needed once a station change has moved the cross-section
    // away from 100.
    TabellT<KartLagskillePunkt>& Kart100Ved(double s) {
        return *dynamic_cast<KartLagskille&>(*Ved(s).GiLagskille(0)).GiTabell();
    }
    TabellT<NivellementLagskillePunkt>& Niv100() {
        return *dynamic_cast<NivellementLagskille&>(*Ved(100).GiLagskille(1)).GiTabell();
    }
    TabellT<BordybdeLagskillePunkt>& Bor100() {
        return *dynamic_cast<BordybdeLagskille&>(*Ved(100).GiLagskille(2)).GiTabell();
    }
    TabellT<SkraamaalLagskillePunkt>& Skr120() {
        return *dynamic_cast<SkraamaalLagskille&>(*Ved(120.5).GiLagskille(0)).GiTabell();
    }
    TabellT<WaterstangLagskillePunkt>& Wat120() {
        return *dynamic_cast<WaterstangLagskille&>(*Ved(120.5).GiLagskille(2)).GiTabell();
    }

    // Collects one number per row in table order, so comparing the result checks the sorting as
    // well as the values.
    template <class X>
    static std::vector<double> Foerste(const TabellT<X>& t, double (*verdi)(const X&)) {
        std::vector<double> v;
        for (unsigned i = 0; i < t.GiAntall(); ++i) v.push_back(verdi(t.Element(i)));
        return v;
    }
    static std::vector<double> Avstander(const TabellT<KartLagskillePunkt>& t) {
        // The point type is spelled out because a lambda does not take part in deducing a function
        // pointer parameter; without captures it still converts to one.
        return Foerste<KartLagskillePunkt>(t, [](const KartLagskillePunkt& p) { return p.Avstand(); });
    }
};

}  // namespace

TEST_F(PunktHandlingTest, EachCommandRunsUndoesRedoesAndReplays) {
    struct Tilfelle {
        const char* beskrivelse;
        // Builds the command only when its turn comes, since its table and row must fit what the
        // earlier cases left behind.
        std::function<std::unique_ptr<Action::Command>()> lag;
        // Called after both Execute and Redo, so it may only look at the state, not change it.
        std::function<void()> sjekk;
    };
    // The cases build on each other. The map offsets start as -10, 0, 10; adding 5 gives -10, 0,
    // 5, 10; changing row 0 to 7 gives 0, 5, 7, 10; deleting row 3 leaves 0, 5, 7. The height at
    // offset 0 stays 2.5 throughout, so a rock depth of 2 there gives 0.5.
    const std::vector<Tilfelle> tilfeller{
        {"tilføying av kartpunkt #3", [&] { return std::make_unique<TilfoeyKartpunkt>(Kart100(), KartLagskillePunkt(5, 2.2), 0); },
         [&] { EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{-10, 0, 5, 10})); }},
        {"endring av kartpunkt #1", [&] { return std::make_unique<EndreKartpunkt>(Kart100(), KartLagskillePunkt(7, 4), 0); },
         [&] { EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{0, 5, 7, 10})); }},
        {"sletting av kartpunkt #4", [&] { return std::make_unique<SlettKartpunkt>(Kart100(), 3); },
         [&] { EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{0, 5, 7})); }},
        {"tilføying av nivellementpunkt #2",
         [&] { return std::make_unique<TilfoeyNivellementpunkt>(Niv100(), NivellementLagskillePunkt(1.5, 4, 0.5), 0); },
         [&] { EXPECT_EQ(Niv100().GiAntall(), 2u); }},
        {"endring av bordybdepunkt #1",
         [&] { return std::make_unique<EndreBordybdepunkt>(Bor100(), BordybdeLagskillePunkt(0, 2), 0); },
         [&] { EXPECT_NEAR(Ved(100).GiLagskille(2)->GiHoeyde(0), 0.5, 1e-12); }},
        {"tilføying av skraamaalpunkt #1",
         [&] { return std::make_unique<TilfoeySkraamaalpunkt>(Skr120(), SkraamaalLagskillePunkt(2, 0.2), 0); },
         [&] { EXPECT_EQ(Skr120().GiAntall(), 4u); }},
        {"sletting av skraamaalpunkt #2", [&] { return std::make_unique<SlettSkraamaalpunkt>(Skr120(), 1); },
         [&] { EXPECT_EQ(Skr120().Element(1).FirstValue(), 5.0); }},
        {"endring av waterstangpunkt #2",
         [&] { return std::make_unique<EndreWaterstangpunkt>(Wat120(), WaterstangLagskillePunkt(3, -1), 1); },
         [&] { EXPECT_EQ(Wat120().Element(1).Avstand, 3.0); }},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.beskrivelse);
        const std::string foer = Tilstand();
        auto kommando = c.lag();
        ASSERT_NO_THROW(historie.Execute(*kommando));
        c.sjekk();
        const std::string etter = Tilstand();
        // Without a real change, the undo and redo comparisons below would pass for a command that
        // does nothing.
        EXPECT_NE(etter, foer);
        // Position counts the commands done, so the last one is at Position() - 1. Rows are
        // numbered from 1 in the description: the added map point lands in row 2 and reads #3,
        // though row 0 was passed in.
        EXPECT_EQ(historie.At(historie.Position() - 1).Description(), c.beskrivelse);
        historie.Undo();
        EXPECT_EQ(Tilstand(), foer);
        historie.Redo();
        EXPECT_EQ(Tilstand(), etter);
        c.sjekk();
        GjennomStroem(historie.At(historie.Position() - 1));
    }
    EXPECT_EQ(Replay(), Tilstand());
    // One call takes back all the cases, last first. The result is compared with a newly built
    // table, not with a saved text, so anything left over from any case shows up.
    historie.Undo(static_cast<unsigned>(tilfeller.size()));
    TestTverrprofilSkaper s;
    Profilinndeling start(nullptr, &s);
    Bygg(start, s);
    EXPECT_EQ(Tilstand(), Psl(start));
}

TEST_F(PunktHandlingTest, RefusedPointsChangeNothing) {
    const std::string foer = Tilstand();
    // A refusal of the table names the point and the rule it breaks, typed and
    // replayed alike.
    struct Tilfelle {
        // The whole message is compared byte for byte; \xF8 and \xE5 are ø and å as single Latin-1
        // bytes.
        std::string feil;
        std::function<std::unique_ptr<Action::Command>()> lag;
    };
    // Each case breaks one rule: an offset already in use when adding, a negative depth, a change
    // of row 0 onto the offset of row 2, and a slope distance of 0.005 where at least 0.01 is
    // required. The last asks for row 3 of a table with rows 0 to 2; no point is refused there, so
    // the message is the bare one.
    const std::vector<Tilfelle> tilfeller{
        {"Tilfoey sviktet: kartpunktet i avstand 0 med h\xF8yden 9 kan ikke brukes, fordi et annet punkt har samme "
         "avstand",
         [&] { return std::make_unique<TilfoeyKartpunkt>(Kart100(), KartLagskillePunkt(0, 9), 1); }},
        {"Tilfoey sviktet: bordybdepunktet i avstand 3 med dybden -0.5 kan ikke brukes, fordi dybden er negativ",
         [&] { return std::make_unique<TilfoeyBordybdepunkt>(Bor100(), BordybdeLagskillePunkt(3, -0.5), 0); }},
        {"Endre sviktet: kartpunktet i avstand 10 med h\xF8yden 1 kan ikke brukes, fordi et annet punkt har samme "
         "avstand",
         [&] { return std::make_unique<EndreKartpunkt>(Kart100(), KartLagskillePunkt(10, 1), 0); }},
        {"Endre sviktet: skr\xE5m\xE5lpunktet med skr\xE5m\xE5let 0.005 og stigningen 0.1 kan ikke brukes, fordi et "
         "punkt utenfor senterlinja m\xE5 ligge minst 0.01 fra punktet innenfor",
         [&] { return std::make_unique<EndreSkraamaalpunkt>(Skr120(), SkraamaalLagskillePunkt(0.005, 0.1), 0); }},
        {"Slett sviktet", [&] { return std::make_unique<SlettKartpunkt>(Kart100(), 3); }},
    };
    for (const Tilfelle& c : tilfeller) {
        auto kommando = c.lag();
        SCOPED_TRACE(c.feil);
        EXPECT_EQ(Feil([&] { historie.Execute(*kommando); }), c.feil);
        EXPECT_EQ(Tilstand(), foer);
        auto lest = GjennomStroem(*kommando);
        // Do is called directly on the copy, outside the history, so this shows the command's own
        // refusal.
        EXPECT_EQ(Feil([&] { lest->Do(); }), c.feil);
        EXPECT_EQ(Tilstand(), foer);
    }
    // A command that throws in Execute is not recorded, so there is nothing to undo.
    EXPECT_TRUE(historie.IsEmpty());
    // A change to its own offset with another height is allowed.
    EndreKartpunkt hoeyde(Kart100(), KartLagskillePunkt(0, 9), 1);
    // Row 1 already stands at offset 0, so the check for equal offsets must leave out the row
    // being changed.
    historie.Execute(hoeyde);
    EXPECT_EQ(Kart100().Element(1).Hoeyde(), 9.0);
}

TEST_F(PunktHandlingTest, SortedTablesDecideTheRow) {
    TilfoeyKartpunkt k(Kart100(), KartLagskillePunkt(20, 1), 0);
    historie.Execute(k);
    // The row is read from the history's command, not from k, because it is known only once the
    // point has been sorted in: 20 goes last, in row 3, although 0 was asked for.
    const auto& gjort = dynamic_cast<const TilfoeyKartpunkt&>(historie.At(0));
    EXPECT_EQ(gjort.Indeks(), 3);
    EXPECT_EQ(historie.At(0).Description(), "tilføying av kartpunkt #4");
    historie.Undo();
    EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{-10, 0, 10}));

    // A change past its neighbours: undone it goes back to its row, redone it moves
    // again.
    EndreKartpunkt flytt(Kart100(), KartLagskillePunkt(15, 1), 0);
    historie.Execute(flytt);
    const auto& endret = dynamic_cast<const EndreKartpunkt&>(historie.At(historie.Position() - 1));
    EXPECT_EQ(endret.Indeks(), 0);
    // Both rows are kept, since undo must find the point in row 2 and put it back in row 0.
    EXPECT_EQ(endret.NyIndeks(), 2);
    EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{0, 10, 15}));
    historie.Undo();
    EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{-10, 0, 10}));
    // The height shows that the whole old point came back, not just its offset.
    EXPECT_EQ(Kart100().Element(0).Hoeyde(), 3.0);
    historie.Redo();
    EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{0, 10, 15}));
    // Written and read back, it undoes and redoes the same way.
    auto lest = GjennomStroem(endret);
    // The copy was written from a command already done, so it starts with Undo. The history takes
    // no part and its position stays put, which is why Do must follow to bring the table back in
    // step.
    lest->Undo();
    EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{-10, 0, 10}));
    lest->Do();
    EXPECT_EQ(Avstander(Kart100()), (std::vector<double>{0, 10, 15}));
}

TEST_F(PunktHandlingTest, PositionTablesKeepTheRow) {
    // Delete the middle row of three (the centre row cannot go: the right side row).
    ASSERT_EQ(Skr120().GiAntall(), 3u);
    // Added as row 3, behind the others, so that row 2 has a neighbour on both sides and a point
    // restored at the end of the table would be noticed.
    TilfoeySkraamaalpunkt ny(Skr120(), SkraamaalLagskillePunkt(6, 0.1), 3);
    historie.Execute(ny);
    const std::string foer = Tilstand();
    SlettSkraamaalpunkt k(Skr120(), 2);
    historie.Execute(k);
    historie.Undo();
    EXPECT_EQ(Tilstand(), foer);
    EXPECT_EQ(Skr120().Element(2).FirstValue(), 3.0);
    // Delete, undo, redo, undo: each do takes the point, each undo restores it and
    // empties the memento again.
    historie.Redo();
    // Entry 0 is the added point, so the deletion is entry 1.
    EXPECT_FALSE(dynamic_cast<const SlettSkraamaalpunkt&>(historie.At(1)).Memento().ErTom());
    historie.Undo();
    EXPECT_TRUE(dynamic_cast<const SlettSkraamaalpunkt&>(historie.At(1)).Memento().ErTom());
    EXPECT_EQ(Tilstand(), foer);
}

TEST_F(PunktHandlingTest, EmptyMementosFailWithTheCommandsOwnError) {
    const std::string foer = Tilstand();
    TilfoeyKartpunkt tom(Kart100(), KartLagskillePunkt(5, 1), 0);
    std::string tekst = Psl(tom);
    // The memento is stored on one line with its line breaks escaped, so the five characters
    // removed are "5 1" followed by a backslash and an n.
    tekst.replace(tekst.find("5 1\\n"), 5, "");
    TilfoeyKartpunkt lest;
    testsupport::ReadPslInto(lest, tekst);
    EXPECT_EQ(lest.Memento().Tekst(), "");
    // Reading accepts the empty memento; the failure comes first in Do.
    EXPECT_EQ(Feil([&] { lest.Do(); }), "Tilfoey sviktet");
    SlettKartpunkt slett(Kart100(), 0);  // not done: its memento is empty
    EXPECT_EQ(Feil([&] { slett.Undo(); }), "Angre sletting sviktet");
    EXPECT_EQ(Tilstand(), foer);
}

TEST_F(PunktHandlingTest, APointEditAndAStationChangeUndoneInHistoryOrder) {
    TilfoeyKartpunkt punkt(Kart100(), KartLagskillePunkt(5, 2), 0);
    historie.Execute(punkt);
    // The reference is made of the boundary's tag, the station and the surface number, so it holds
    // only while the cross-section keeps its station.
    EXPECT_EQ(dynamic_cast<const TilfoeyKartpunkt&>(historie.At(0)).Tabellnavn(), "KALD#100#0");
    // The new cross-section is a temporary that is gone after this statement, so the command
    // cannot lean on it when it runs later.
    ProfilinndelingHandling::EndreTverrprofil flytt(tabell, *skaper.LagNy(130.0), 0);
    historie.Execute(flytt);
    EXPECT_EQ(Ved(130.0).GiLagskille(0)->GiProfilnummer(), 130.0);
    const std::string etter = Tilstand();
    // The point command names the boundary at 100: while no cross-section stands
    // there, it fails and changes nothing.
    TilfoeyKartpunkt annen(Kart100Ved(130.0), KartLagskillePunkt(6, 2), 0);
    std::string tekst = Psl(annen);
    // No table can be fetched at 100 now, so the reference is swapped in the stored text of a
    // command built at 130.
    tekst.replace(tekst.find("KALD#130#0"), 10, "KALD#100#0");
    TilfoeyKartpunkt gammel;
    testsupport::ReadPslInto(gammel, tekst);
    EXPECT_EQ(Feil([&] { gammel.Do(); }), "Tilfoey sviktet");
    EXPECT_EQ(Tilstand(), etter);
    // Undone in history order: the station first, then the point.
    historie.Undo();
    historie.Undo();
    TestTverrprofilSkaper s;
    Profilinndeling start(nullptr, &s);
    Bygg(start, s);
    EXPECT_EQ(Tilstand(), Psl(start));
    historie.Redo();
    historie.Redo();
    EXPECT_EQ(Tilstand(), etter);
    // A surface that holds a boundary of another kind than the reference names.
    TilfoeyKartpunkt feilSort(Kart100Ved(130.0), KartLagskillePunkt(7, 2), 0);
    tekst = Psl(feilSort);
    // Surface 1 exists at 130 but holds a levelled boundary, so the tag KALD does not match and
    // the command fails as for a missing station.
    tekst.replace(tekst.find("KALD#130#0"), 10, "KALD#130#1");
    testsupport::ReadPslInto(gammel, tekst);
    EXPECT_EQ(Feil([&] { gammel.Do(); }), "Tilfoey sviktet");
    EXPECT_EQ(Tilstand(), etter);
}
