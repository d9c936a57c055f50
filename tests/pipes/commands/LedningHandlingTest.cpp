// The undoable pipe commands: each one run, undone, redone and replayed from a
// stored history on a fresh copy; refusals that change nothing, also when a stored
// command is done again on a copy where it no longer fits; descriptions and stored
// forms.

#include "tests/pipes/support/PipesTestSupport.h"

#include "core/action/History.h"
#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/XLesefeil.h"
#include "pipes/commands/LedningHandling.h"

using namespace pipetest;
using namespace LedningerHandling;

namespace {

// Compares the full stored text of a pipe table around each command step, so a change in any
// stored field shows. Start fills the table with A (stations 0, 50, 100), B (10, 60) and an empty
// C, and the indices, names and texts expected further down rest on those values. Commands either
// go through the history or are read back from text and done directly. A read-back command finds
// its table through ref, which the scoped master serves, so ref must point at the intended table
// before the command is done.
void Start(Ledninger& d) {
    NyLedning(d, "A", "Vannledning", {Kum(Roer(0, 100), "K1", 1000, 102, 99.5), Roer(50, 99.5), Knekk(100)});
    NyLedning(d, "B", "Spillvannsledning", {Roer(10, 98), Knekk(60)});
    NyLedning(d, "C", "Overvannsledning");
}

// A free pipe as the new state of one (the commands copy it).
const Ledning& NyTilstand(const std::string& navn, std::initializer_list<Ledningsknekk> punkter) {
    // The pipes stay here until the program ends, so a returned reference outlives the lambda that
    // asked for it. Each pipe is allocated on its own: growth of the vector moves only the
    // pointers, and earlier references stay valid.
    static std::vector<std::unique_ptr<Ledning>> holdt;
    // The blanks around the category are deliberate input: the change and copy cases expect
    // "Pumpeledning" without them.
    holdt.push_back(std::make_unique<Ledning>(nullptr, navn, " Pumpeledning ", true));
    Legg(*holdt.back(), punkter);
    return *holdt.back();
}

// A command written to a PSL stream and read back through the class registry.
std::unique_ptr<Action::Command> GjennomStroem(const Action::Command& c) {
    const std::string text = Psl(c);
    std::istringstream in(text);
    PSL::TIStream_PSL psl(in);
    std::unique_ptr<Persistent::Class> object = Persistent::ReadObject(psl);
    auto* command = dynamic_cast<Action::Command*>(object.get());
    if (!command) throw std::logic_error("not a command");
    // Ownership is given up only after the cast has succeeded. Had it failed, object would still
    // own the instance and free it during the throw; without the release, two owners would delete
    // it.
    object.release();
    std::unique_ptr<Action::Command> back(command);
    EXPECT_EQ(Psl(*back), text);
    return back;
}

// Member order matters: ref is built before the master that takes it, and destruction runs
// backwards, so history goes first, then master, ref and the pipes. Code that points ref elsewhere
// puts it back on d afterwards.
class LedningHandlingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Start(d);
        ref.ledninger = &d;
        // A counted clock: successive readings are 1000, 2000, 3000, so nothing the history
        // derives from them depends on how fast the test runs.
        history.SetTickSource([this] { return now += 1000; });
    }

    std::string Tilstand() const { return Psl(d); }

    // The history written and read back, its done commands done again on a fresh
    // document with the starting pipes.
    std::string Replay() {
        // The text is taken before ref moves to fresh. From then on the commands read back resolve
        // to the new table, and d stays untouched for the caller to compare with.
        const std::string text = Psl(history);
        Ledninger fresh;
        Start(fresh);
        ref.ledninger = &fresh;
        Action::History back;
        ReadPsl(back, text);
        EXPECT_EQ(Psl(back), text);
        // Done strictly in order, because a later command's index assumes the table the earlier
        // ones left.
        for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
        ref.ledninger = &d;
        return Psl(fresh);
    }

    std::uint32_t now = 0;
    Ledninger d;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    Action::History history;
};

// The cases form one chain, each starting from the table the previous one left, so their order
// matters. The names go from A, B, C to A, D, B, C, then A2, D, B, C, then A2, B, C; three cases
// work on the points of A2 before the copy and the move.
TEST_F(LedningHandlingTest, EachCommandRunsUndoesRedoesAndReplays) {
    struct Case {
        const char* beskrivelse;
        std::function<std::unique_ptr<Action::Command>()> lag;
        std::function<void()> sjekk;
    };
    // lag is a function, not a ready command, because d.Element(0) must be looked up when the
    // case's turn comes. Descriptions count from 1, so adding at index 1 reads #2. The point at -5
    // is offered index 7 but lands first, since points are ordered by station, and is therefore
    // described as #1.
    const std::vector<Case> cases{
        {"tilføying av ledning #2",
         [&] { return std::make_unique<TilfoeyLedning>(d, NyTilstand("D", {Roer(1, 5), Knekk(2)}), 1); },
         [&] {
             EXPECT_EQ(Navn(d), (std::vector<std::string>{"A", "D", "B", "C"}));
             EXPECT_EQ(Stasjoner(d.Element(1)), (std::vector<double>{1, 2}));
             // The pipe handed to the command has no parent, so the table must have set itself as
             // parent of the one it holds.
             EXPECT_EQ(d.Element(1).GetParentDoc(), &d);
         }},
        {"endring av ledning #1",
         [&] { return std::make_unique<EndreLedning>(d, NyTilstand("A2", {Roer(5, 1)}), 0); },
         [&] {
             EXPECT_EQ(d.Element(0).GiNavn(), "A2");
             EXPECT_EQ(d.Element(0).GiKategori(), "Pumpeledning");
             EXPECT_TRUE(d.Element(0).ErTrykkledning());
             // The new state replaces the old points instead of joining them: 0, 50 and 100 are
             // gone.
             EXPECT_EQ(Stasjoner(d.Element(0)), (std::vector<double>{5}));
         }},
        {"sletting av ledning #2", [&] { return std::make_unique<SlettLedning>(d, 1); },
         [&] { EXPECT_EQ(Navn(d), (std::vector<std::string>{"A2", "B", "C"})); }},
        {"tilføying av ledningsknekk/kum #1",
         [&] { return std::make_unique<TilfoeyLedningsknekk>(d.Element(0), Roer(-5, 101), 7); },
         [&] { EXPECT_EQ(Stasjoner(d.Element(0)), (std::vector<double>{-5, 5})); }},
        {"endring av ledningsknekk/kum #1",
         [&] { return std::make_unique<EndreLedningsknekk>(d.Element(0), Roer(7, 100), 0); },
         [&] { EXPECT_EQ(Stasjoner(d.Element(0)), (std::vector<double>{5, 7})); }},
        {"sletting av ledningsknekk/kum #1",
         [&] { return std::make_unique<SlettLedningsknekk>(d.Element(0), 0); },
         [&] { EXPECT_EQ(Stasjoner(d.Element(0)), (std::vector<double>{7})); }},
        {"kopiering av ledning #1", [&] { return std::make_unique<KopierElement>(d, 0, 2); },
         [&] {
             EXPECT_EQ(Navn(d), (std::vector<std::string>{"A2", "B", "A2 (kopi)", "C"}));
             EXPECT_EQ(Stasjoner(d.Element(2)), (std::vector<double>{7}));
             EXPECT_EQ(d.Element(2).GiKategori(), "Pumpeledning");
             EXPECT_TRUE(d.Element(2).ErTrykkledning());
         }},
        {"flytting av ledning #1", [&] { return std::make_unique<FlyttLedning>(d, 0, 2); },
         [&] { EXPECT_EQ(Navn(d), (std::vector<std::string>{"B", "A2 (kopi)", "A2", "C"})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beskrivelse);
        const std::string foer = Tilstand();
        auto command = c.lag();
        ASSERT_NO_THROW(history.Execute(*command));
        c.sjekk();
        const std::string etter = Tilstand();
        // Without this, a command that did nothing would pass the undo and redo comparisons.
        EXPECT_NE(etter, foer);
        EXPECT_EQ(history.At(history.Position() - 1).Description(), c.beskrivelse);
        history.Undo();
        EXPECT_EQ(Tilstand(), foer);
        history.Redo();
        EXPECT_EQ(Tilstand(), etter);
        c.sjekk();
    }
    // Redo reuses the existing entry, so eight cases leave eight entries despite the extra undo
    // and redo in each.
    EXPECT_EQ(history.Size(), cases.size());
    EXPECT_EQ(Replay(), Tilstand());

    // Everything undone gives the start again.
    history.Undo(static_cast<unsigned>(cases.size()));
    Ledninger start;
    Start(start);
    EXPECT_EQ(Tilstand(), Psl(start));
}

TEST_F(LedningHandlingTest, RefusalsChangeNothingAlsoWhenDoneAgainFromAStream) {
    // Takes index 3 and the very name a copy of A would get, so copying pipe 0 is refused for its
    // name. With four pipes, 4 is out of range as a source or as the goal of a move, and 9 as a
    // place to insert.
    NyLedning(d, "A (kopi)");
    const std::string foer = Tilstand();
    struct Case {
        const char* feil;
        std::function<std::unique_ptr<Action::Command>()> lag;
    };
    // The literals are split after \xAB because the B that follows is a hexadecimal digit and
    // would be read as part of the escape. Only a clash of names or stations adds a reason; a bad
    // index gives the short text. Pipe A has three points, so point index 3 is one past its last.
    const std::vector<Case> cases{
        // A refusal of the table names the pipe or point and the rule it breaks.
        {"Tilfoey sviktet: ledningen \xAB" "B\xBB kan ikke brukes, fordi en annen ledning har samme navn",
         [&] { return std::make_unique<TilfoeyLedning>(d, NyTilstand("B", {}), 0); }},
        {"Tilfoey sviktet", [&] { return std::make_unique<TilfoeyLedning>(d, NyTilstand("Z", {}), 9); }},
        {"Endre sviktet: ledningen \xAB" "B\xBB kan ikke brukes, fordi en annen ledning har samme navn",
         [&] { return std::make_unique<EndreLedning>(d, NyTilstand("B", {}), 0); }},
        {"Endre sviktet", [&] { return std::make_unique<EndreLedning>(d, NyTilstand("Z", {}), 9); }},
        {"Slett sviktet", [&] { return std::make_unique<SlettLedning>(d, 9); }},
        {"Tilfoey sviktet: ledningspunktet i profilnummer 50 kan ikke brukes, fordi et annet punkt i ledningen har "
         "samme profilnummer",
         [&] { return std::make_unique<TilfoeyLedningsknekk>(d.Element(0), Knekk(50), 0); }},
        {"Endre sviktet: ledningspunktet i profilnummer 100 kan ikke brukes, fordi et annet punkt i ledningen har "
         "samme profilnummer",
         [&] { return std::make_unique<EndreLedningsknekk>(d.Element(0), Knekk(100), 0); }},
        {"Endre sviktet", [&] { return std::make_unique<EndreLedningsknekk>(d.Element(0), Knekk(1), 3); }},
        {"Slett sviktet", [&] { return std::make_unique<SlettLedningsknekk>(d.Element(0), 3); }},
        {"Flytt sviktet", [&] { return std::make_unique<FlyttLedning>(d, 0, 4); }},
        {"Flytt sviktet", [&] { return std::make_unique<FlyttLedning>(d, 4, 0); }},
        {"Kopiering sviktet", [&] { return std::make_unique<KopierElement>(d, 0, 0); }},
        {"Kopiering sviktet", [&] { return std::make_unique<KopierElement>(d, 4, 0); }},
        {"Kopiering sviktet", [&] { return std::make_unique<KopierElement>(d, 1, 9); }},
    };
    for (const Case& c : cases) {
        auto command = c.lag();
        SCOPED_TRACE(Psl(*command));
        // The whole message is compared, so a short expected text also proves that no reason was
        // added.
        EXPECT_EQ(Feil([&] { history.Execute(*command); }), c.feil);
        EXPECT_EQ(Tilstand(), foer);
        // Read back from a stream and done again: the same refusal.
        auto back = GjennomStroem(*command);
        EXPECT_EQ(Feil([&] { back->Do(); }), c.feil);
        EXPECT_EQ(Tilstand(), foer);
    }
    EXPECT_TRUE(history.IsEmpty());

    // A stored command done on a copy where its target is gone: refused, nothing
    // followed.
    TilfoeyLedningsknekk paaC(d.Element(3), Knekk(1), 0);
    // Index 3 is the empty "A (kopi)". The command is written while that pipe exists and done
    // after its deletion, when the table has only indices 0 to 2.
    auto back = GjennomStroem(paaC);
    d.Slett(3);
    const std::string uten = Tilstand();
    EXPECT_EQ(Feil([&] { back->Do(); }), "Tilfoey sviktet");
    // Now there is no table to resolve to. Indices 0 and 1 would both fit d, so the two refusals
    // that follow come from the null table and not from the numbers.
    ref.ledninger = nullptr;
    FlyttLedning flytt;
    ReadPsl(flytt, "CLEF 1\nCMND 1\nLDNR\n0\n1\n");
    EXPECT_EQ(Feil([&] { flytt.Do(); }), "Flytt sviktet");
    KopierElement kopi;
    ReadPsl(kopi, "CLEK 1\nCMND 1\nLDNR\n0\n1\n");
    EXPECT_EQ(Feil([&] { kopi.Do(); }), "Kopiering sviktet");
    ref.ledninger = &d;
    EXPECT_EQ(Tilstand(), uten);
}

// A pipes file whose rows the tables refuse is refused on the row's line in the words
// a replayed command is refused in: the pipe or point and the rule it breaks.
TEST_F(LedningHandlingTest, ARowARefusedCommandWouldBringIsRefusedInTheSameWordsWhenOpened) {
    const std::string tekst = Tilstand();
    const struct {
        const char* hva;
        std::string fra;
        std::string til;
        std::string grunn;
    } tilfeller[] = {
        {"two pipes of one name", "\nC\n", "\nB\n",
         "ledningen \xAB" "B\xBB kan ikke brukes, fordi en annen ledning har samme navn"},
        {"two points of a pipe at one station", "\n60\n", "\n10\n",
         "ledningspunktet i profilnummer 10 kan ikke brukes, fordi et annet punkt i ledningen har samme profilnummer"},
    };
    for (const auto& c : tilfeller) {
        SCOPED_TRACE(c.hva);
        std::string fil = tekst;
        // The match turns the name C into B, or B's station 60 into 10. The assertion must come
        // before the replace, which throws when its position is npos.
        const auto at = fil.find(c.fra);
        ASSERT_NE(at, std::string::npos) << fil;
        fil.replace(at, c.fra.size(), c.til);
        Ledninger lest;
        try {
            ReadPsl(lest, fil);
            ADD_FAILURE() << "read";
        } catch (const Persistent::XLesefeil& e) {
            // Grunn is the bare reason, the part that follows "Tilfoey sviktet: " in a command's
            // message.
            EXPECT_EQ(e.Grunn(), c.grunn) << fil;
        }
    }
}

// Each part changes d directly between Execute and Undo, so the history's command meets a table it
// did not leave. The parts share one table and run on from each other.
TEST_F(LedningHandlingTest, UndoneRefusalsAreReported) {
    TilfoeyLedning add(d, NyTilstand("D", {}), 3);
    history.Execute(add);
    // Someone else removes the pipe: the undo finds nothing to delete at its index.
    d.Slett(3);
    EXPECT_EQ(Feil([&] { history.Undo(); }), "Angre tilfoeying sviktet");

    SlettLedning del(d, 0);
    history.Execute(del);
    NyLedning(d, "A");  // the name is taken again
    // Putting the deleted A back would give two pipes of one name, so the undo is stopped by the
    // same rule as an addition.
    EXPECT_EQ(Feil([&] { history.Undo(); }), "Angre sletting sviktet");

    KopierElement kopi(d, 0, 0);
    history.Execute(kopi);
    d.Toem();
    // A failed undo of a copy is reported in the same words as a failed copy, unlike the two undos
    // above.
    EXPECT_EQ(Feil([&] { history.Undo(); }), "Kopiering sviktet");
}

TEST_F(LedningHandlingTest, MovesCopiesAndDeletesOnTheWorkedExamples) {
    // The second number is the index the pipe ends up at: taking A out of A, B, C leaves B, C, and
    // index 2 is then the end.
    FlyttLedning flytt(d, 0, 2);
    history.Execute(flytt);
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"B", "C", "A"}));
    history.Undo();
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"A", "B", "C"}));
    // A move to its own index is accepted and changes nothing; it is not a refusal.
    FlyttLedning same(d, 1, 1);
    const std::string foer = Tilstand();
    history.Execute(same);
    EXPECT_EQ(Tilstand(), foer);

    // Delete and undo: the same place, every point; the memento is empty again.
    const std::string a = Psl(d.Element(0));
    SlettLedning slett(d, 0);
    history.Execute(slett);
    // The command held by the history is inspected, since that is the one whose memento is filled
    // by doing and emptied by undoing.
    auto& done = dynamic_cast<SlettLedning&>(history.At(history.Position() - 1));
    EXPECT_EQ(done.Memento().Tekst(), a);
    history.Undo();
    EXPECT_EQ(Psl(d.Element(0)), a);
    EXPECT_TRUE(done.Memento().ErTom());

    // Copy: all of A's points at the chosen place; undo removes exactly that pipe.
    KopierElement kopi(d, 0, 1);
    history.Execute(kopi);
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"A", "A (kopi)", "B", "C"}));
    EXPECT_EQ(Stasjoner(d.Element(1)), Stasjoner(d.Element(0)));
    // Equal stations would not show that the other values of a point came along, so the first
    // point is compared as a whole.
    EXPECT_TRUE(d.Element(1).Element(0) == d.Element(0).Element(0));
    history.Undo();
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"A", "B", "C"}));
}

// A stored command starts with its concrete class, then its bases, each with a version, and then
// names its target: LDNR is the table, LEDN#1 the pipe at index 1. Mementos and indices follow.
TEST_F(LedningHandlingTest, StoredForms) {
    FlyttLedning flytt(d, 0, 2);
    EXPECT_EQ(Psl(flytt), "CLEF 1\nCMND 1\nLDNR\n0\n2\n");
    KopierElement kopi(d, 1, 3);
    EXPECT_EQ(Psl(kopi), "CLEK 1\nCMND 1\nLDNR\n1\n3\n");
    SlettLedningsknekk slett(d.Element(1), 1);
    // The command has not been done, so its memento is just the empty line after CTMD 1.
    EXPECT_EQ(Psl(slett), "CLKS 1\nCLKB 1\nCMND 1\nLEDN#1\nCTMD 1\n\n1\n");
    SlettLedning slettL(d, 2);
    EXPECT_EQ(Psl(slettL), "CLES 1\nCLEB 1\nCMND 1\nLDNR\nCTMD 1\n\n2\n");
    TilfoeyLedningsknekk add(d.Element(1), Roer(5, 1.5), 0);
    // The point's own form has many lines. Inside the memento each line break is written as a
    // backslash and an n, which keeps the memento on one line.
    EXPECT_EQ(Psl(add),
              "CLKT 1\nCLKB 1\nCMND 1\nLEDN#1\nCTMD 1\n"
              "LDNK 2\\n5\\n0\\n0\\n0\\n1\\n1.5\\n0\\n\\n0\\n0\\n0\\n1\\n0\\n\\n\n0\n");
    // Moves B's first point from 10 to 12. Once done, the command also stores the old point, so
    // the text is searched for a memento that starts at station 10.
    EndreLedningsknekk endre(d.Element(1), Knekk(12), 0);
    history.Execute(endre);
    const std::string text = Psl(history.At(0));
    EXPECT_EQ(text.substr(0, 12), "CLKE 1\nCLKB ");
    EXPECT_NE(text.find("\n0\nCTMD 1\nLDNK 2\\n10\\n"), std::string::npos) << text;

    // Newer versions are refused.
    FlyttLedning f;
    EXPECT_THROW(ReadPsl(f, "CLEF 2\nCMND 1\nLDNR\n0\n2\n"), Persistent::XVersion);
    KopierElement k;
    EXPECT_THROW(ReadPsl(k, "CLEK 2\nCMND 1\nLDNR\n0\n2\n"), Persistent::XVersion);
    EndreLedning e;
    // Here the command's own version is accepted and the newer number sits on its base CLEB, so
    // the base must check its version too.
    EXPECT_THROW(ReadPsl(e, "CLEE 1\nCLEB 2\nCMND 1\nLDNR\nCTMD 1\n\n0\n0\nCTMD 1\n\n"), Persistent::XVersion);
}

}  // namespace
