// The undoable commands of the horizontal alignment: each one run, undone, redone,
// written with the history and replayed on a fresh copy; the table commands' index
// rules; calculations that fail and keep nothing; stored forms; and imports that
// empty the history whose commands would name the old elements.

#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"
#include "alignment/horizontal/exchange/Utveksling.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/CloneAs.h"
#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/services/ReferanseRegister.h"
#include "tests/alignment/horizontal/support/ExchangeTestSupport.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace testsupport::tolerance;

using namespace aligntest;
using namespace HorisontalkurvaturHandling;

namespace {

constexpr double kPi = hkurv::kPi;

// Two straights meeting at a right angle.
void Start(Horisontalkurvatur& h) {
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Straight({100, 0}, {100, 100}, 100, 200));
}

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        Start(k);
        registry.Registrer(&k, "HKRV");
        history.SetTickSource([this] { return now += 1000; });
    }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }

    // Writes the history, reads it back and does every done command again on a fresh
    // alignment with the starting elements, which the reference then names.
    std::vector<El> Replay() {
        const std::string text = Psl(history);
        Horisontalkurvatur fresh;
        Start(fresh);
        registry.Registrer(&fresh, "HKRV");
        Action::History back;
        ReadPsl(back, text);
        EXPECT_EQ(Psl(back), text);
        for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
        registry.Registrer(&k, "HKRV");
        return Values(fresh);
    }

    std::uint32_t now = 0;
    Horisontalkurvatur k;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    Action::History history;
};

TEST_F(CommandsTest, EachCommandRunsUndoesRedoesAndReplays) {
    struct Case {
        const char* beskrivelse;
        std::function<std::unique_ptr<Action::Command>(Horisontalkurvatur&)> lag;
    };
    const std::vector<Case> cases{
        {"beregning av sirkelbue i horisontalkurvatur",
         [](Horisontalkurvatur& h) { return std::make_unique<BeregnSirkelbue>(h, 1, 50); }},
        {"beregning av profilnummer for horisontalkurvatur",
         [](Horisontalkurvatur& h) { return std::make_unique<BeregnProfilnummer>(h, 1000, Point(0, 0)); }},
        {"beregning av koordinater for horisontalkurvatur",
         [](Horisontalkurvatur& h) {
             return std::make_unique<BeregnKoordinater>(h, Point(10, 10), hkurv::Vector(0, 2));
         }},
        {"tilføying av horisontalkurvaturelement #4",
         [](Horisontalkurvatur& h) {
             return std::make_unique<TilfoeyElement>(h, hkurv::Rettlinje({0, 0}, {1, 1}, 5000, 5001), 0);
         }},
        {"endring av horisontalkurvaturelement #1",
         [](Horisontalkurvatur& h) {
             auto e = Persistent::CloneAs(h.Element(0));
             e->setEndPoint({11, 50});
             e->setToStation(1039);
             return std::make_unique<EndreElement>(h, *e, 0);
         }},
        {"sletting av horisontalkurvaturelement #4",
         [](Horisontalkurvatur& h) { return std::make_unique<SlettElement>(h, 3); }},
    };
    for (const Case& c : cases) {
        const std::vector<El> before = Values(k);
        auto command = c.lag(k);
        ASSERT_NO_THROW(history.Execute(*command)) << c.beskrivelse;
        const std::vector<El> after = Values(k);
        EXPECT_FALSE(Same(after, before, kTight)) << c.beskrivelse << ": nothing changed";
        Action::Command& done = history.At(history.Position() - 1);
        EXPECT_EQ(done.Description(), c.beskrivelse);
        history.Undo();
        EXPECT_TRUE(Same(Values(k), before, kTight)) << c.beskrivelse << " undone";
        history.Redo();
        EXPECT_TRUE(Same(Values(k), after, kTight)) << c.beskrivelse << " redone";
    }
    EXPECT_EQ(history.Size(), cases.size());
    // The left turn of radius 50 between the straights, re-stationed from 1000 and
    // laid out from (10, 10) heading north; then the first straight edited.
    ASSERT_EQ(k.GiAntall(), 3u);
    EXPECT_TRUE(Same(Values(k),
                     {{'R', 1000, 1039, {10, 10}, {11, 50}},
                      {'S', 1050, 1050 + 25 * kPi, {10, 60}, {-40, 110}, -50, -50},
                      {'R', 1050 + 25 * kPi, 1100 + 25 * kPi, {-40, 110}, {-90, 110}}},
                     kTight))
        << Describe(Values(k)[0]) << "\n" << Describe(Values(k)[1]) << "\n" << Describe(Values(k)[2]);
    EXPECT_TRUE(Same(Replay(), Values(k), kTight));
}

TEST_F(CommandsTest, TableCommandsFollowTheElementWhereTheTablePutsIt) {
    // Proposed at 5, sorted to the top: index 0, "#1", and Undo deletes row 0.
    TilfoeyElement add(k, hkurv::Rettlinje({0, -10}, {0, 0}, -10, 0), 5);
    history.Execute(add);
    auto& done = static_cast<TilfoeyElement&>(history.At(0));
    EXPECT_EQ(done.Indeks(), 0);
    EXPECT_EQ(done.Description(), "tilføying av horisontalkurvaturelement #1");
    EXPECT_EQ(k.Element(0).fromStation(), -10);
    history.Undo();
    EXPECT_EQ(k.GiAntall(), 2u);
    EXPECT_EQ(k.Element(0).fromStation(), 0);

    // Moving row 0 past the others: new index 2; Undo brings the old values back to
    // row 0.
    const std::vector<El> before = Values(k);
    auto moved = Persistent::CloneAs(k.Element(0));
    moved->setStations(300, 400);
    EndreElement change(k, *moved, 0);
    history.Execute(change);
    EXPECT_EQ(static_cast<EndreElement&>(history.At(0)).NyIndeks(), 1);
    EXPECT_EQ(k.Element(1).fromStation(), 300);
    history.Undo();
    EXPECT_TRUE(Same(Values(k), before, 0));

    // Deleting row 1 and undoing: the same element at row 1; Redo takes a fresh
    // snapshot, Undo again empties the memento.
    SlettElement remove(k, 1);
    history.Execute(remove);
    auto& removed = static_cast<SlettElement&>(history.At(0));
    EXPECT_FALSE(removed.Memento().ErTom());
    history.Undo();
    EXPECT_TRUE(removed.Memento().ErTom());
    EXPECT_TRUE(Same(Values(k), before, 0));
    history.Redo();
    EXPECT_FALSE(removed.Memento().ErTom());
    EXPECT_EQ(k.GiAntall(), 1u);
}

TEST_F(CommandsTest, FailuresChangeNothingAndAreNotRecorded) {
    Add(k, Clothoid({100, 100}, {100, 200}, 200, 300, 0, 300, 150));
    const std::vector<El> before = Values(k);
    struct Case {
        const char* feil;
        std::function<std::unique_ptr<Action::Command>()> lag;
    };
    const std::vector<Case> cases{
        // A refusal of the table names the values and the rule they break: the straight
        // cannot take the values of an arc.
        {"Endre sviktet: sirkelbuen fra profilnummer 0 til 2 kan ikke brukes, fordi element 1 er en rettlinje, og "
         "et element kan ikke endres til en annen type",
         [this] { return std::make_unique<EndreElement>(k, hkurv::Sirkelbue({0, 0}, {1, 1}, 0, 2, 5), 0); }},
        // Nor may an element run backwards, changed or added (a start of 500 on an
        // element 0-100 would sort it to another row; one of 1000000 beyond every
        // element).
        {"Endre sviktet: rettlinjen fra profilnummer 500 til 100 kan ikke brukes, fordi sluttprofil 100 er mindre "
         "enn startprofil 500, og et element kan ikke g\xE5 baklengs",
         [this] { return std::make_unique<EndreElement>(k, hkurv::Rettlinje({0, 0}, {100, 0}, 500, 100), 0); }},
        {"Endre sviktet: rettlinjen fra profilnummer 1000000 til 100 kan ikke brukes, fordi sluttprofil 100 er "
         "mindre enn startprofil 1000000, og et element kan ikke g\xE5 baklengs",
         [this] { return std::make_unique<EndreElement>(k, hkurv::Rettlinje({0, 0}, {100, 0}, 1000000, 100), 0); }},
        {"Tilfoey sviktet: rettlinjen fra profilnummer 400 til 300 kan ikke brukes, fordi sluttprofil 300 er mindre "
         "enn startprofil 400, og et element kan ikke g\xE5 baklengs",
         [this] { return std::make_unique<TilfoeyElement>(k, hkurv::Rettlinje({100, 200}, {100, 300}, 400, 300), 3); }},
        {"Slett sviktet", [this] { return std::make_unique<SlettElement>(k, 9); }},
        // The calculations cannot place a clothoid.
        {"Klotoide støttes ikke", [this] { return std::make_unique<BeregnProfilnummer>(k, 0, Point(0, 0)); }},
        {"Klotoide støttes ikke",
         [this] { return std::make_unique<BeregnKoordinater>(k, Point(0, 0), hkurv::Vector(1, 0)); }},
        {"Horisontalkurvatur::BeregnSirkelbue: Kan bare beregne bue mellom to rettlinjer!",
         [this] { return std::make_unique<BeregnSirkelbue>(k, 2, 50); }},
    };
    for (const Case& c : cases) {
        auto command = c.lag();
        EXPECT_EQ(ErrorOf([&] { history.Execute(*command); }), c.feil);
        EXPECT_TRUE(Same(Values(k), before, 0)) << c.feil;
        // Written as a history holds it and done again: the same refusal.
        std::istringstream stored(Psl(*command));
        PSL::TIStream_PSL in(stored);
        auto replayed = Persistent::ReadObjectAs<Action::Command>(in);
        EXPECT_EQ(ErrorOf([&] { replayed->Do(); }), c.feil);
        EXPECT_TRUE(Same(Values(k), before, 0)) << c.feil;
        if (auto* beregning = dynamic_cast<HorisontalkurvaturHandling::Beregning*>(command.get())) {
            EXPECT_TRUE(beregning->GiMemento().ErTom()) << c.feil;
        }
    }
    EXPECT_TRUE(history.IsEmpty());

    // A reference that names nothing fails the command; it is never followed.
    BeregnProfilnummer command(k, 0, Point(0, 0));
    registry.Fjern(&k);
    EXPECT_EQ(ErrorOf([&] { command.Do(); }), kBeregningSviktet);
    EXPECT_EQ(ErrorOf([&] { command.Undo(); }), kAngreBeregningSviktet);
}

TEST_F(CommandsTest, UndoOfACalculationRestoresEveryElementExactly) {
    // Elements in reverse order and orientation, re-stationed from the far end.
    Horisontalkurvatur h;
    Add(h, Straight({100, 100}, {100, 0}, 0, 100));
    Add(h, Straight({100, 0}, {0, 0}, 100, 200));
    registry.Registrer(&h, "HKRV2");
    const std::vector<El> before = Values(h);
    BeregnProfilnummer command(h, 0, Point(0, 0));
    command.Do();
    EXPECT_TRUE(Same(Values(h), {{'R', 0, 100, {0, 0}, {100, 0}}, {'R', 100, 200, {100, 0}, {100, 100}}}, kExact));
    EXPECT_FALSE(command.GiMemento().ErTom());
    command.Undo();
    EXPECT_TRUE(Same(Values(h), before, 0));

    // A command read from a history that was never done here has nothing to restore.
    BeregnProfilnummer fresh;
    ReadPsl(fresh, Psl(BeregnProfilnummer(h, 0, Point(0, 0))));
    EXPECT_EQ(ErrorOf([&] { fresh.Undo(); }), kAngreBeregningSviktet);
    EXPECT_TRUE(Same(Values(h), before, 0));
}

TEST_F(CommandsTest, StoredFormsReadBackFieldForField) {
    std::vector<std::unique_ptr<Action::Command>> commands;
    commands.push_back(std::make_unique<BeregnSirkelbue>(k, 1, 50));
    commands.push_back(std::make_unique<BeregnProfilnummer>(k, 12.5, Point(3, 4)));
    commands.push_back(std::make_unique<BeregnKoordinater>(k, Point(7, 8), hkurv::Vector(0, 5)));
    commands.push_back(std::make_unique<TilfoeyElement>(k, hkurv::Sirkelbue({0, 0}, {1, 1}, 500, 502, -9), 1));
    commands.push_back(std::make_unique<EndreElement>(k, hkurv::Rettlinje({0, 0}, {99, 0}, 0, 99), 0));
    commands.push_back(std::make_unique<SlettElement>(k, 0));
    const char* tags[] = {"CHKF", "CHKP", "CHKK", "CHKT", "CHKE", "CHKS"};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Action::Command& c = *commands[i];
        c.Do();  // mementos and indices filled
        const std::string text = Psl(c);
        EXPECT_EQ(text.rfind(tags[i], 0), 0u) << text;
        EXPECT_NE(text.find("CMND"), std::string::npos) << tags[i];
        auto back = std::unique_ptr<Persistent::Class>(c.Clone());
        auto* fresh = dynamic_cast<Action::Command*>(Persistent::Master::Instance().Create(c.Tag()).release());
        ASSERT_NE(fresh, nullptr) << tags[i];
        std::unique_ptr<Action::Command> owned(fresh);
        ReadPsl(*owned, text);
        EXPECT_EQ(Psl(*owned), text) << tags[i];
        EXPECT_EQ(Psl(*back), text) << tags[i];
    }
    // The station comes before the point, and the memento holds the alignment.
    auto& p = static_cast<BeregnProfilnummer&>(*commands[1]);
    const std::string text = Psl(p);
    EXPECT_LT(text.find("12.5"), text.find("3 4")) << text;
    EXPECT_NE(p.GiMemento().Tekst().find("HKRV"), std::string::npos);
    BeregnProfilnummer read;
    ReadPsl(read, text);
    EXPECT_EQ(read.Referanse(), "HKRV");
    EXPECT_EQ(read.StartProfilnummer(), 12.5);
    EXPECT_EQ(read.Startpunkt(), Point(3, 4));
    EXPECT_EQ(read.GiMemento().Tekst(), p.GiMemento().Tekst());
    auto& kk = static_cast<BeregnKoordinater&>(*commands[2]);
    EXPECT_EQ(kk.Retning(), hkurv::Vector(0, 5));  // kept as given

    // Another command's form is refused and changes nothing.
    EXPECT_THROW(ReadPsl(read, Psl(*commands[0])), Persistent::XType);
    EXPECT_EQ(read.StartProfilnummer(), 12.5);
}

TEST_F(CommandsTest, AnImportEmptiesTheGlobalHistory) {
    Action::History& global = *Action::GlobalHistory::Instance();
    global.Clear();
    BeregnSirkelbue arc(k, 1, 50);
    global.Execute(arc);
    ASSERT_EQ(global.Size(), 1u);
    // A failed import leaves it; one that replaced the alignment empties it, so that
    // no undo can change the new elements by the old indices.
    std::istringstream damaged("10 1 0 0 0 0\n");
    EXPECT_THROW(hkurv::Importer10Tabell(k, damaged), Horisontalkurvatur::XRead);
    EXPECT_EQ(global.Size(), 1u);
    std::istringstream file("10 1 0 0 0 0\n10 0 0 0 10 10\n");
    hkurv::Importer10Tabell(k, file);
    EXPECT_TRUE(global.IsEmpty());
    EXPECT_EQ(k.GiAntall(), 1u);
}

}  // namespace

namespace {

// Commands within 500 ms of each other merge into one step: undone and redone
// together, and replayed from the stored history the same way.
TEST_F(CommandsTest, MergedCommandsUndoAndReplayAsOneStep) {
    history.SetTickSource([this] { return now += 100; });
    const std::vector<El> before = Values(k);
    BeregnSirkelbue arc(k, 1, 50);
    history.Execute(arc);
    TilfoeyElement add(k, hkurv::Rettlinje({0, 0}, {0, -10}, -10, 0), 0);
    history.Execute(add);
    SlettElement remove(k, 3);
    history.Execute(remove);
    const std::vector<El> after = Values(k);
    EXPECT_EQ(history.Size(), 1u);
    history.Undo();
    EXPECT_TRUE(Same(Values(k), before, kTight));
    history.Redo();
    EXPECT_TRUE(Same(Values(k), after, kTight));
    EXPECT_TRUE(Same(Replay(), after, kTight));
}

}  // namespace
