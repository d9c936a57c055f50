#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/services/ReferanseRegister.h"
#include "core/tables/TDTabellDoc.h"
#include "core/tables/TITabellDoc.h"
#include "core/tables/TabellHandling.h"
#include "tests/core/tables/TableCommandSupport.h"

#include <gtest/gtest.h>

#include <random>

using tabletest::Punkt;

namespace {

using namespace tabletest;
constexpr int kBase = 100;
DefaultSkaper<Punkt> creator;

std::string Error(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

template <class C>
std::string PslOfCommand(const C& command) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    out << command;
    return text.str();
}

class TableCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        RegisterTableCommands();
        registry.Registrer(&sorted, "TABELL sortert");
        registry.Registrer(&unsorted, "TABELL usortert");
        registry.Registrer(&pointers, "TABELL pekere");
        history.SetTickSource([this] { return now += 1000; });
    }
    void TearDown() override {
        auto& master = Persistent::Master::Instance();
        for (const char* tag : {"CTPT", "CTPE", "CTPS", "CTPF"}) master.Unregister(tag);
    }

    void Fill(TabellT<Punkt>& table, std::initializer_list<double> keys) {
        for (double key : keys) {
            auto element = P(key, key * 10);
            unsigned index = table.GiAntall();
            ASSERT_TRUE(table.Tilfoey(element, index));
        }
    }

    std::uint32_t now = 0;
    platform::Document project;
    TDSTabellDocT<Punkt> sorted{&project, kBase};
    TDTabellDocT<Punkt> unsorted{&project, kBase + 10};
    TITabellDocT<Punkt> pointers{&project, kBase + 20, 0, &creator, true};
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    Action::History history;
};

TEST_F(TableCommandTest, AddToASortedTableKeepsWhereTheKeyPutIt) {
    Fill(sorted, {10, 20});
    Tilfoey add(sorted, Punkt{15, 1}, 0);
    history.Execute(add);
    auto& done = dynamic_cast<Tilfoey&>(history.At(0));
    EXPECT_EQ(done.Indeks(), 1);
    EXPECT_EQ(Keys(sorted), (std::vector<double>{10, 15, 20}));
    EXPECT_EQ(done.Description(), "tilføying av vinkelpunkt #2");
    history.Undo();
    EXPECT_EQ(Keys(sorted), (std::vector<double>{10, 20}));
    history.Redo();
    EXPECT_EQ(sorted.Element(1), (Punkt{15, 1}));
}

TEST_F(TableCommandTest, ChangeMovesTheElementAndUndoBringsItBack) {
    Fill(sorted, {10, 20, 30, 40, 50});
    Endre change(sorted, Punkt{45, 7}, 1);
    history.Execute(change);
    auto& done = dynamic_cast<Endre&>(history.At(0));
    EXPECT_EQ(done.NyIndeks(), 3);
    EXPECT_EQ(Keys(sorted), (std::vector<double>{10, 30, 40, 45, 50}));
    EXPECT_EQ(done.Foer().Tekst(), "TPKT 1\n20\n200\n");
    EXPECT_EQ(done.Description(), "endring av vinkelpunkt #2");
    history.Undo();
    EXPECT_EQ(Keys(sorted), (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_EQ(sorted.Element(1), (Punkt{20, 200}));
    history.Redo();
    EXPECT_EQ(sorted.Element(3), (Punkt{45, 7}));
}

TEST_F(TableCommandTest, DeleteAndUndoRestoreAnEqualElement) {
    Fill(unsorted, {30, 10, 20});
    Fill(sorted, {10, 20, 30});
    const std::string beforeUnsorted = PslOf(unsorted);
    const std::string beforeSorted = PslOf(sorted);
    Slett fromUnsorted(unsorted, 1);
    history.Execute(fromUnsorted);
    EXPECT_EQ(Keys(unsorted), (std::vector<double>{30, 20}));
    EXPECT_EQ(dynamic_cast<Slett&>(history.At(0)).Memento().Tekst(), "TPKT 1\n10\n100\n");
    Slett fromSorted(sorted, 2);
    history.Execute(fromSorted);
    EXPECT_EQ(dynamic_cast<Slett&>(history.At(1)).Description(), "sletting av vinkelpunkt #3");
    history.Undo(2);
    EXPECT_EQ(PslOf(unsorted), beforeUnsorted);
    EXPECT_EQ(PslOf(sorted), beforeSorted);
    EXPECT_TRUE(dynamic_cast<Slett&>(history.At(0)).Memento().ErTom()) << "captured anew at the next Do";
    history.Redo(2);
    EXPECT_EQ(Keys(sorted), (std::vector<double>{10, 20}));
}

TEST_F(TableCommandTest, RefusalsGiveTheCommandsTextsAndLeaveTheTable) {
    Fill(sorted, {10, 20});
    const std::string before = PslOf(sorted);
    Tilfoey duplicate(sorted, Punkt{10, 5}, 0);
    EXPECT_EQ(Error([&] { history.Execute(duplicate); }), "Tilfoey sviktet");
    Endre clash(sorted, Punkt{20, 0}, 0);
    EXPECT_EQ(Error([&] { history.Execute(clash); }), "Endre sviktet");
    Endre missing(sorted, Punkt{25, 0}, 5);
    EXPECT_EQ(Error([&] { history.Execute(missing); }), "Endre sviktet");
    Slett gone(sorted, 2);
    EXPECT_EQ(Error([&] { history.Execute(gone); }), "Slett sviktet");
    EXPECT_EQ(PslOf(sorted), before);
    EXPECT_TRUE(history.IsEmpty());

    // Re-adding a deleted element whose key has come back meanwhile.
    Slett remove(sorted, 0);
    remove.Do();
    Tilfoey again(sorted, Punkt{10, 99}, 0);
    again.Do();
    const std::string now = PslOf(sorted);
    EXPECT_EQ(Error([&] { remove.Undo(); }), "Angre sletting sviktet");
    EXPECT_EQ(PslOf(sorted), now);

    // Undoing an addition whose element has gone.
    Tilfoey late(unsorted, Punkt{1, 1}, 0);
    late.Do();
    ASSERT_TRUE(unsorted.Slett(0));
    EXPECT_EQ(Error([&] { late.Undo(); }), "Angre tilfoeying sviktet");

    // Moving outside the table.
    Fill(pointers, {1, 2});
    Flytt far(pointers, 0, 2);
    EXPECT_EQ(Error([&] { far.Do(); }), "Flytt sviktet");
}

TEST_F(TableCommandTest, MoveAndUndoMove) {
    Fill(pointers, {1, 2, 3});
    Flytt move(pointers, 0, 2);
    history.Execute(move);
    EXPECT_EQ(Keys(pointers), (std::vector<double>{2, 3, 1}));
    EXPECT_EQ(history.At(0).Description(), "flytting av vinkelpunkt #1");
    EXPECT_EQ(PslOfCommand(history.At(0)), "CTPF 1\nCMND 1\nTABELL pekere\n0\n2\n");
    history.Undo();
    EXPECT_EQ(Keys(pointers), (std::vector<double>{1, 2, 3}));
}

TEST_F(TableCommandTest, StreamFormIsRoundTripped) {
    Fill(sorted, {10, 20});
    Endre change(sorted, Punkt{5, 1}, 1);
    change.Do();
    const std::string text = PslOfCommand(change);
    EXPECT_EQ(text,
              "CTPE 1\n"
              "CTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n1\n"
              "0\n"
              "CTMD 1\nTPKT 1\\n20\\n200\\n\n");
    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    auto read = Persistent::ReadObjectAs<Action::Command>(in);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(PslOfCommand(*read), text);
    read->Undo();
    EXPECT_EQ(Keys(sorted), (std::vector<double>{10, 20}));
    EXPECT_EQ(sorted.Element(1), (Punkt{20, 200}));

    Slett remove(sorted, 0);
    EXPECT_EQ(PslOfCommand(remove), "CTPS 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n0\n");
}

TEST_F(TableCommandTest, CommandsReadFromAStreamNeverFollowBadData) {
    Fill(sorted, {10, 20});
    const std::string before = PslOf(sorted);
    struct Case {
        std::string text;
        std::string doError;
    };
    const std::vector<Case> cases = {
        // A table reference that names nothing.
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL borte\nCTMD 1\nTPKT 1\\n5\\n1\\n\n0\n", "Tilfoey sviktet"},
        // A reference to an object that is no table of this element type.
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL pekere\nCTMD 1\nTPKT 1\\n5\\n1\\n\n-1\n", "Tilfoey sviktet"},
        // No element to add.
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n0\n", "Tilfoey sviktet"},
        // An element text that cannot be read.
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\nx\n0\n", "Tilfoey sviktet"},
        // Stored positions outside the table.
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n7\n0\nCTMD 1\n\n", "Endre sviktet"},
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n-3\n0\nCTMD 1\n\n", "Endre sviktet"},
        {"CTPS 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n2\n", "Slett sviktet"},
        {"CTPS 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n-1\n", "Slett sviktet"},
    };
    // The "pekere" table holds Punkt too: make its reference name another kind.
    struct Other : PersistentReference::Object {} other;
    registry.Registrer(&other, "TABELL pekere");
    for (const Case& c : cases) {
        std::istringstream source(c.text);
        PSL::TIStream_PSL in(source);
        auto command = Persistent::ReadObjectAs<Action::Command>(in);
        ASSERT_NE(command, nullptr) << c.text;
        EXPECT_EQ(Error([&] { command->Do(); }), c.doError) << c.text;
        EXPECT_EQ(PslOf(sorted), before) << c.text;
    }
    // Undo of a change with no old values, and with a bad new index.
    std::istringstream source("CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n0\n9\nCTMD 1\nTPKT 1\\n1\\n1\\n\n");
    PSL::TIStream_PSL in(source);
    auto change = Persistent::ReadObjectAs<Action::Command>(in);
    EXPECT_EQ(Error([&] { change->Undo(); }), "Endre sviktet");
    EXPECT_EQ(PslOf(sorted), before);

    // Without a reference master nothing is resolved.
    Slett remove(sorted, 0);
    PersistentReference::InstallMaster(nullptr);
    EXPECT_EQ(Error([&] { remove.Do(); }), "Slett sviktet");
    PersistentReference::InstallMaster(&registry);
    // A truncated command is refused by the stream.
    std::istringstream cut("CTPS 1\nCTPB 1\nCMND 1\nTABELL sortert\n");
    PSL::TIStream_PSL cutIn(cut);
    EXPECT_ANY_THROW(Persistent::ReadObjectAs<Action::Command>(cutIn));
}

// A table that refuses a point of negative value, and says so naming the point.
template <class Base>
class Avvisende : public Base {
public:
    using Base::Base;
    bool KanTilfoeye(const Punkt& p, unsigned i) const override { return p.verdi >= 0 && Base::KanTilfoeye(p, i); }
    bool KanEndre(const Punkt& p, unsigned i) const override { return p.verdi >= 0 && Base::KanEndre(p, i); }
    std::string Avvisning(const Punkt& p, unsigned, bool) const override {
        if (p.verdi >= 0) return std::string();
        return "punktet i profilnummer " + PSL::RoadValueText(PSL::RoadQuantity::Station, p.stasjon) +
               " med verdien " + PSL::RoadValueText(PSL::RoadQuantity::Amount, p.verdi) +
               " kan ikke brukes, fordi verdien er negativ";
    }
};

// An untyped table over a typed one: reads in place through the typed LesElement.
class UtypetOver : public TabellBase {
public:
    explicit UtypetOver(TabellT<Punkt>& inner) : inner(inner) {}
    unsigned GiAntall() const override { return inner.GiAntall(); }
    bool Slett(unsigned i) override { return inner.Slett(i); }
    bool Toem() override { return inner.Toem(); }
    bool SkrivElement(Persistent::TOStream& out, unsigned i) const override { return inner.SkrivElement(out, i); }
    bool LesElement(Persistent::TIStream& in, unsigned i) override { return inner.LesElement(in, i); }
    TabellT<Punkt>& inner;
};

// A row the table refuses says which and why, in the same words, whether a replayed
// command brings it or a file holds it: the table's Avvisning, after the command's
// failure text or as the reader's refusal. A file row equal to one read before it,
// of which the table says nothing, is named by its row; a command says nothing more.
TEST_F(TableCommandTest, ARefusedRowNamesItsValueAndReasonOnReplayAndOnRead) {
    struct Tabell {
        const char* navn;
        std::function<std::unique_ptr<TabellT<Punkt>>()> lag;
    };
    const std::vector<Tabell> tabeller = {
        {"sorted values", [] { return std::make_unique<Avvisende<TDSTabellDocT<Punkt>>>(nullptr, kBase); }},
        {"ordered values", [] { return std::make_unique<Avvisende<TDTabellDocT<Punkt>>>(nullptr, kBase); }},
        {"sorted pointers",
         [] { return std::make_unique<Avvisende<TISTabellDocT<Punkt>>>(nullptr, kBase, 0, &creator, true); }},
        {"ordered pointers",
         [] { return std::make_unique<Avvisende<TITabellDocT<Punkt>>>(nullptr, kBase, 0, &creator, true); }},
    };
    const std::string negativ = " kan ikke brukes, fordi verdien er negativ";
    struct Tilfelle {
        const char* hva;
        std::function<std::unique_ptr<Action::Command>(TabellT<Punkt>&)> kommando;
        std::string kommandofeil;
        std::string fil;
        std::string lesefeil;
    };
    const std::vector<Tilfelle> tilfeller = {
        {"a negative value", [](TabellT<Punkt>& t) { return std::make_unique<Tilfoey>(t, Punkt{15, -1}, 1); },
         "Tilfoey sviktet: punktet i profilnummer 15 med verdien -1" + negativ,
         "3\nTPKT 1\n5\n1\nTPKT 1\n6\n2\nTPKT 1\n7\n-2.5\n", "punktet i profilnummer 7 med verdien -2.5" + negativ},
        {"a change to a negative value", [](TabellT<Punkt>& t) { return std::make_unique<Endre>(t, Punkt{10, -4}, 0); },
         "Endre sviktet: punktet i profilnummer 10 med verdien -4" + negativ, "1\nTPKT 1\n5\n-4\n",
         "punktet i profilnummer 5 med verdien -4" + negativ},
        {"a row equal to another", [](TabellT<Punkt>& t) { return std::make_unique<Tilfoey>(t, Punkt{10, 100}, 0); },
         "Tilfoey sviktet", "3\nTPKT 1\n5\n1\nTPKT 1\n6\n1\nTPKT 1\n5\n1\n",
         "rad 3 i tabellen er lik en rad foran den"},
    };
    for (const Tabell& tabell : tabeller) {
        for (const Tilfelle& c : tilfeller) {
            SCOPED_TRACE(std::string(tabell.navn) + ": " + c.hva);
            const auto t = tabell.lag();
            Fill(*t, {10, 20});
            registry.Registrer(t.get(), "TABELL avvisende");
            const std::string foer = PslOf(*t);
            // Replayed: the command as a history file holds it.
            std::istringstream kilde(PslOfCommand(*c.kommando(*t)));
            PSL::TIStream_PSL inn(kilde);
            auto kommando = Persistent::ReadObjectAs<Action::Command>(inn);
            ASSERT_NE(kommando, nullptr);
            EXPECT_EQ(Error([&] { history.Execute(*kommando); }), c.kommandofeil);
            EXPECT_EQ(PslOf(*t), foer);
            // Read from a file: the typed reading, and the untyped one row by row.
            EXPECT_FALSE(ReadPsl(*t, c.fil));
            EXPECT_EQ(t->GiLestAvvisning(), c.lesefeil);
            EXPECT_EQ(PslOf(*t), foer);
            UtypetOver utypet(*t);
            EXPECT_FALSE(ReadPsl(utypet, c.fil));
            EXPECT_EQ(t->GiLestAvvisning(), c.lesefeil);
            EXPECT_EQ(PslOf(*t), foer);
            // A good reading forgets the refusal.
            EXPECT_TRUE(ReadPsl(*t, "1\nTPKT 1\n5\n1\n"));
            EXPECT_EQ(t->GiLestAvvisning(), "");
            registry.Fjern(t.get());
        }
    }
    EXPECT_TRUE(history.IsEmpty());
}

// What the history asks before it executes a command, and a history file before it
// replays one: the table is found as Do finds it (its failure text when the
// reference names nothing else), and stored values that no table could take are
// refused. An index beyond the table is found out only when the command runs: an
// earlier command of the same history may add the element.
TEST_F(TableCommandTest, ValidityFindsTheTableAndChecksTheStoredValues) {
    Fill(sorted, {10, 20});
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n0\n", true},
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n0\n", false},                  // nothing to add
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\nx\n0\n", false},        // unreadable
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n-1\n", false},
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n7\n0\nCTMD 1\n\n", true},
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n-3\n0\nCTMD 1\n\n", false},
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n0\n0\nCTMD 1\n\n", false},  // no new values
        {"CTPS 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n2\n", true},
        {"CTPS 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\n\n-1\n", false},
        {"CTPF 1\nCMND 1\nTABELL pekere\n0\n2\n", true},
        {"CTPF 1\nCMND 1\nTABELL pekere\n0\n-2\n", false},
    };
    const std::string before = PslOf(sorted);
    for (const Case& c : cases) {
        std::istringstream source(c.text);
        PSL::TIStream_PSL in(source);
        auto command = Persistent::ReadObjectAs<Action::Command>(in);
        ASSERT_NE(command, nullptr) << c.text;
        EXPECT_EQ(command->IsValid(), c.valid) << c.text;
    }
    EXPECT_EQ(PslOf(sorted), before) << "checking changes nothing";

    // A reference that names nothing, or no table of the element type.
    const char* const gone[][2] = {
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL borte\nCTMD 1\nTPKT 1\\n5\\n1\\n\n0\n", "Tilfoey sviktet"},
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL borte\nCTMD 1\nTPKT 1\\n5\\n1\\n\n0\n0\nCTMD 1\n\n", "Endre sviktet"},
        {"CTPS 1\nCTPB 1\nCMND 1\nTABELL borte\nCTMD 1\n\n0\n", "Slett sviktet"},
        {"CTPF 1\nCMND 1\nTABELL sortert\n0\n1\n", "Flytt sviktet"},
    };
    for (const auto& g : gone) {
        std::istringstream source(g[0]);
        PSL::TIStream_PSL in(source);
        auto command = Persistent::ReadObjectAs<Action::Command>(in);
        ASSERT_NE(command, nullptr) << g[0];
        EXPECT_EQ(Error([&] { command->IsValid(); }), g[1]) << g[0];
    }

    // A refused command is not executed and not recorded.
    std::istringstream source(cases[1].text);
    PSL::TIStream_PSL in(source);
    auto empty = Persistent::ReadObjectAs<Action::Command>(in);
    history.Execute(*empty);
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(PslOf(sorted), before);
}

// A replayed history's command passes the gate of every import (CheckImport): the
// element its memento brings is checked as the table's creator reads it and would
// write it to the project. The memento itself is a text the command file holds
// whole, so an element the project cannot hold (a value of 1.5e39 or "nan") is
// refused only by the element's own check, for the add and the change alike.
TEST_F(TableCommandTest, AReplayedCommandChecksTheElementItsMementoBrings) {
    Fill(sorted, {10, 20});
    const struct {
        const char* text;
        bool godtatt;
    } cases[] = {
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n0\n", true},
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1.5e39\\n\n0\n", false},
        {"CTPT 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\nnan\\n\n0\n", false},
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1\\n\n0\n0\nCTMD 1\n\n", true},
        {"CTPE 1\nCTPB 1\nCMND 1\nTABELL sortert\nCTMD 1\nTPKT 1\\n5\\n1.5e39\\n\n0\n0\nCTMD 1\n\n", false},
    };
    const std::string before = PslOf(sorted);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream source(c.text);
        PSL::TIStream_PSL in(source);
        auto command = Persistent::ReadObjectAs<Action::Command>(in);
        ASSERT_NE(command, nullptr);
        if (c.godtatt) {
            EXPECT_NO_THROW(command->CheckImport());
        } else {
            EXPECT_ANY_THROW(command->CheckImport());
            // The command's own text, memento and all, is what a project file holds.
            EXPECT_NO_THROW(command->Action::Command::CheckImport());
        }
    }
    EXPECT_EQ(PslOf(sorted), before) << "checking changes nothing";
}

TEST_F(TableCommandTest, MementoHoldsTheElementAsText) {
    const M none(nullptr, creator);
    EXPECT_TRUE(none.ErTom());
    EXPECT_EQ(TabellHandling::LesMemento<Punkt>(none, creator), nullptr);
    const Punkt point{12.5, -3};
    const M kept(&point, creator);
    EXPECT_EQ(kept.Tekst(), "TPKT 1\n12.5\n-3\n");
    auto back = TabellHandling::LesMemento<Punkt>(kept, creator);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, point);
    const std::string text = PslOfCommand(kept);
    EXPECT_EQ(text, "CTMD 1\nTPKT 1\\n12.5\\n-3\\n\n");
    M read;
    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    in >> read;
    EXPECT_EQ(read.Tekst(), kept.Tekst());
}

TEST_F(TableCommandTest, DescriptionsWithoutANounUseTheIndex) {
    EXPECT_EQ(TabellHandling::Beskrivelse(TabellHandling::kVerbTilfoey, TabellHandling::ElementTekst(0, 4), 4),
              "tilføying av element #5");
    EXPECT_EQ(TabellHandling::Beskrivelse(TabellHandling::kVerbSlett, TabellHandling::ElementTekst(16500, 2), 2),
              "sletting av horisontalkurvaturelement #3");
}

TEST_F(TableCommandTest, HistoryWrittenReadAndReplayedGivesTheSameTable) {
    Fill(sorted, {10, 20, 30});
    const std::string start = PslOf(sorted);
    std::vector<std::unique_ptr<Action::Command>> steps;
    steps.push_back(std::make_unique<Tilfoey>(sorted, Punkt{15, 1}, 0));
    steps.push_back(std::make_unique<Endre>(sorted, Punkt{35, 2}, 0));
    steps.push_back(std::make_unique<Slett>(sorted, 1));
    steps.push_back(std::make_unique<Tilfoey>(sorted, Punkt{5, 3}, 0));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i == 2) now -= 900;  // the third follows the second within 500 ms: merged
        history.Execute(*steps[i]);
    }
    EXPECT_EQ(history.Size(), 3u);
    history.Undo();
    const std::string result = PslOf(sorted);

    std::ostringstream file;
    {
        PSL::TOStream_PSL out(file);
        out << history;
    }
    EXPECT_EQ(file.str().substr(0, 9), "CHST 1\n3\n");

    // A second table under the same reference, brought back to the starting state.
    TDSTabellDocT<Punkt> replay(&project, kBase);
    ReadPsl(replay, start);
    registry.Registrer(&replay, "TABELL sortert");
    Action::History read;
    std::istringstream source(file.str());
    PSL::TIStream_PSL in(source);
    in >> read;
    ASSERT_EQ(read.Position(), 2u);
    for (std::size_t i = 0; i < read.Position(); ++i) read.At(i).Do();
    EXPECT_EQ(PslOf(replay), result);
    read.Undo(2);
    EXPECT_EQ(PslOf(replay), start);
    read.Redo(3);
    const std::string all = PslOf(replay);
    registry.Registrer(&sorted, "TABELL sortert");
    history.Redo();
    EXPECT_EQ(PslOf(sorted), all);
    EXPECT_NE(all, result);
}

// Random sequences of table commands on every kind of table: undoing all of them
// gives back the starting table byte for byte, redoing all gives the state after
// the sequence, and a refused command changes nothing.
template <class Table>
class RandomCommands : public TableCommandTest {
protected:
    Table& Target() {
        if constexpr (std::is_same_v<Table, TDSTabellDocT<Punkt>>)
            return sorted;
        else if constexpr (std::is_same_v<Table, TDTabellDocT<Punkt>>)
            return unsorted;
        else
            return pointers;
    }
};
using TableKinds = ::testing::Types<TDSTabellDocT<Punkt>, TDTabellDocT<Punkt>, TITabellDocT<Punkt>>;
TYPED_TEST_SUITE(RandomCommands, TableKinds);

TYPED_TEST(RandomCommands, UndoAllAndRedoAll) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        auto& table = this->Target();
        table.Toem();
        this->history.Clear();
        this->Fill(table, {2, 4, 6});
        const std::string start = PslOf(table);
        this->history.SetTickSource([&] { return this->now += pick(2) ? 100 : 1000; });

        int executed = 0;
        for (int step = 0; step < 40; ++step) {
            const unsigned count = table.GiAntall();
            std::unique_ptr<Action::Command> command;
            const Punkt values{static_cast<double>(pick(12)), static_cast<double>(pick(3))};
            switch (pick(std::is_same_v<TypeParam, TITabellDocT<Punkt>> ? 4 : 3)) {
            case 0:
                command = std::make_unique<Tilfoey>(table, values, static_cast<unsigned>(pick(count + 2)));
                break;
            case 1:
                command = std::make_unique<Endre>(table, values, static_cast<unsigned>(pick(count + 1)));
                break;
            case 2:
                command = std::make_unique<Slett>(table, static_cast<unsigned>(pick(count + 1)));
                break;
            default:
                if constexpr (std::is_same_v<TypeParam, TITabellDocT<Punkt>>)
                    command = std::make_unique<Flytt>(table, static_cast<unsigned>(pick(count + 1)),
                                                      static_cast<unsigned>(pick(count + 1)));
            }
            const std::string before = PslOf(table);
            const std::size_t size = this->history.Size();
            try {
                this->history.Execute(*command);
                ++executed;
            } catch (const std::runtime_error&) {
                ASSERT_EQ(PslOf(table), before) << "seed " << seed << " step " << step;
                ASSERT_EQ(this->history.Size(), size);
            }
            if (pick(6) == 0 && this->history.CanUndo()) {
                // Now and then an undo in between: the next command drops it.
                this->history.Undo();
            }
        }
        ASSERT_GT(executed, 10) << "seed " << seed << ": too few commands were accepted to test anything";
        const std::string end = PslOf(table);
        const std::size_t done = this->history.Position();
        this->history.Undo(static_cast<unsigned>(done));
        ASSERT_EQ(PslOf(table), start) << "seed " << seed;
        this->history.Redo(static_cast<unsigned>(done));
        ASSERT_EQ(PslOf(table), end) << "seed " << seed;
    }
}

}  // namespace
