/*
 * Checks the lists of text made from a command history, and the replay of a written history into a
 * project. The replay tests follow one path: commands are put in a history, lagre turns it into
 * text, and SpillAv reads that text into another history. The project is one static list of
 * numbers, so SetUp empties it before each test, and several tests put a lone 7 in it to see
 * whether a failed replay leaves it alone. A replay is expected to be all or nothing, for the
 * project and for the receiving history.
 */
#include "ui/history/KommandoListe.h"

#include "core/psl/TOStream_PSL.h"
#include "tests/ui/history/TestKommando.h"
#include "toolkit/util/LoadString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using historietest::Prosjekt;

class KommandoListeTest : public ::testing::Test {
protected:
    // Registers the creator of LeggTil under its tag, which reading commands back from text relies
    // on. The document's changed mark is static too but is not reset here, so a test that looks at
    // it must set it first.
    void SetUp() override {
        historietest::Registrer();
        Prosjekt().clear();
    }
    std::string lagre(const Action::History& h) {
        std::ostringstream out;
        PSL::TOStream_PSL psl(out);
        h.Write(psl);
        return out.str();
    }
};

TEST_F(KommandoListeTest, EntryTextIsCutAt80) {
    const std::string kort(80 - 7, 'x');  // "Angret " + 73 = 80
    EXPECT_EQ(kommandoliste::Tekst("Angret", kort).size(), 80u);
    EXPECT_EQ(kommandoliste::Tekst("Angret", kort), "Angret " + kort);
    // 7 + 93 = 100 characters, so the first 77 are kept and three dots bring the result to exactly
    // 80.
    const std::string lang(93, 'y');  // 100 in all
    const std::string t = kommandoliste::Tekst("Angret", lang);
    EXPECT_EQ(t, ("Angret " + lang).substr(0, 77) + "...");
}

// The list runs from newest to oldest: the undone 7 and 6 come first, then the done 5 down to 1.
// The newest done command therefore has index 2, which equals the number of undone ones.
TEST_F(KommandoListeTest, ListOfDoneAndUndone) {
    Action::History h;
    historietest::Fyll(h, 5, 2);
    const auto liste = kommandoliste::LagListe(h);
    ASSERT_EQ(liste.poster.size(), 7u);
    EXPECT_EQ(liste.nyesteUtfoerte, 2);
    const std::string angret = tkl::LoadStringA(10001), utfoert = tkl::LoadStringA(10000);
    EXPECT_EQ(liste.poster[0], angret + " Legg til 7");
    EXPECT_EQ(liste.poster[1], angret + " Legg til 6");
    EXPECT_EQ(liste.poster[2], utfoert + " Legg til 5");
    // Entries above index 2 mean redo, so index 0 gives 2 - 0 = 2 steps. The others mean undo, the
    // chosen one included, so index 6 gives 6 - 2 + 1 = 5 steps.
    EXPECT_EQ(liste.poster[6], utfoert + " Legg til 1");
    // Top entry: redo both; last entry: undo all five.
    const auto topp = kommandoliste::StegFor(0, 2, 7);
    ASSERT_TRUE(topp);
    EXPECT_TRUE(topp->gjoerOm);
    EXPECT_EQ(topp->antall, 2u);
    const auto bunn = kommandoliste::StegFor(6, 2, 7);
    ASSERT_TRUE(bunn);
    EXPECT_FALSE(bunn->gjoerOm);
    EXPECT_EQ(bunn->antall, 5u);
    // With seven entries the valid indexes are 0 to 6; outside them there is no step to take.
    EXPECT_FALSE(kommandoliste::StegFor(7, 2, 7));
    EXPECT_FALSE(kommandoliste::StegFor(-1, 2, 7));

    // With nothing done, the index is one past the last entry, here 3, rather than a negative
    // marker.
    Action::History alleAngret;
    historietest::Fyll(alleAngret, 0, 3);
    EXPECT_EQ(kommandoliste::LagListe(alleAngret).nyesteUtfoerte, 3);
}

TEST_F(KommandoListeTest, DropDownsShowTenAndMore) {
    Action::History h;
    historietest::Fyll(h, 15, 3);
    const auto angre = kommandoliste::LagNedtrekk(h, true);
    ASSERT_EQ(angre.poster.size(), 10u);
    EXPECT_TRUE(angre.flere);
    EXPECT_EQ(angre.poster[0], tkl::LoadStringA(10002) + " Legg til 15");
    // Redo begins with the command undone last, so 16 comes before 17 and 18, the reverse of their
    // order in the full list.
    const auto gjoerOm = kommandoliste::LagNedtrekk(h, false);
    ASSERT_EQ(gjoerOm.poster.size(), 3u);
    EXPECT_FALSE(gjoerOm.flere);
    EXPECT_EQ(gjoerOm.poster[0], tkl::LoadStringA(10003) + " Legg til 16");
}

TEST_F(KommandoListeTest, ReplayBringsAFreshProjectToTheSameState) {
    Action::History h;
    historietest::Fyll(h, 4, 1);
    const std::vector<int> tilstand = Prosjekt();
    const std::string fil = lagre(h);

    // The commands append, so the project must be empty again for the comparison to hold. The
    // undone fifth command is carried along without being done: position 4 of size 5.
    Prosjekt().clear();
    Action::History ny;
    std::istringstream in(fil);
    int spurt = 0;
    ASSERT_TRUE(kommandoliste::SpillAv(in, ny, [&] { return ++spurt, true; }));
    EXPECT_EQ(spurt, 1);
    EXPECT_EQ(Prosjekt(), tilstand);
    EXPECT_EQ(ny.Position(), 4u);
    EXPECT_EQ(ny.Size(), 5u);
}

TEST_F(KommandoListeTest, RefusedOrFailingReplayLeavesTheProjectUnchanged) {
    // The field bekreft is the answer given to the question, and it also selects the expected
    // outcome: an exception after yes, a plain false after no.
    struct Case {
        std::vector<int> verdier;
        bool bekreft;
    };
    const Case cases[] = {
        {{1, 2, -13}, true},   // an invalid command, found before anything is done
        {{1, 2, -666}, true},  // a command that fails half-way: the first two are undone
        {{1, 2}, false},      // the user says no
    };
    for (const Case& c : cases) {
        Action::History fra;
        // Steps of 10000 keep the commands separate entries; steps of 100, used further down,
        // merge them into a compound.
        fra.SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        // Add records a command without doing it, so even -666 can be put in the history here
        // without throwing.
        for (int v : c.verdier) fra.Add(historietest::LeggTil(v));
        const std::string fil = lagre(fra);
        Prosjekt() = {7};
        Action::History historie;
        // The 9 is only recorded and never reaches the project. It is there to show that a failed
        // replay neither clears the receiving history nor adds to it.
        historietest::LeggTil ni(9);
        historie.Add(ni);
        std::istringstream in(fil);
        if (c.bekreft)
            EXPECT_THROW(kommandoliste::SpillAv(in, historie, [] { return true; }), kommandoliste::Feil);
        else
            EXPECT_FALSE(kommandoliste::SpillAv(in, historie, [] { return false; }));
        EXPECT_EQ(Prosjekt(), std::vector<int>{7});
        EXPECT_EQ(historie.Size(), 1u);
    }
}

// A replay that fails half-way, after it has done commands that marked the project
// changed, leaves the project as it was, its changed mark too: unchanged stays
// unchanged (and the history's saved state holds), changed stays changed.
TEST_F(KommandoListeTest, ARefusedReplayKeepsTheProjectsChangedMark) {
    Action::History fra;
    fra.SetTickSource([] {
        static std::uint32_t t = 0;
        return t += 10000;
    });
    for (int v : {1, 2, -666}) fra.Add(historietest::LeggTil(v));
    const std::string fil = lagre(fra);
    // The commands mark the child document, while the test reads the mark on its parent.
    platform::Document& prosjekt = *historietest::Dokument().GetParentDoc();
    for (const bool endret : {false, true})
    for (const bool hverForSeg : {false, true}) {
        SCOPED_TRACE(std::string(endret ? "changed before" : "unchanged before") +
                     (hverForSeg ? ", each checked as it is done" : ""));
        Prosjekt() = {7};
        // The document outlives each round, so the mark left by the previous one has to be
        // cleared.
        prosjekt.SetDirty(false);
        if (endret) historietest::Dokument().SetDirty(true);
        Action::History historie;
        historie.MarkSaved();
        ASSERT_EQ(historie.IsSaved(), true);
        std::istringstream in(fil);
        EXPECT_THROW(kommandoliste::SpillAv(in, historie, [] { return true; }, hverForSeg), kommandoliste::Feil);
        EXPECT_EQ(Prosjekt(), std::vector<int>{7});
        EXPECT_EQ(prosjekt.IsDirty(), endret);
        EXPECT_TRUE(historie.IsSaved());
        // A replay that is carried out marks the project changed as its commands do.
        Prosjekt() = {7};
        std::istringstream god(lagre([&] {
            Action::History h;
            h.Add(historietest::LeggTil(3));
            return h;
        }()));
        // Cleared again so that the mark seen afterwards can only come from the replay, also in
        // the rounds that began as changed.
        prosjekt.SetDirty(false);
        ASSERT_TRUE(kommandoliste::SpillAv(god, historie, [] { return true; }));
        EXPECT_TRUE(prosjekt.IsDirty());
    }
}

// A compound command counts as valid when any one of its commands is; the replay
// checks each of them.
TEST_F(KommandoListeTest, EveryCommandInsideACompoundIsChecked) {
    Action::History fra;
    std::uint32_t t = 0;
    fra.SetTickSource([&t] { return t += 100; });  // merged into one compound
    for (int v : {1, -13, 2}) fra.Add(historietest::LeggTil(v));
    ASSERT_EQ(fra.Size(), 1u);
    // Guards the premise: the compound passes as valid despite the -13 inside it, so checking only
    // the entry would miss it.
    ASSERT_TRUE(fra.At(0).IsValid());
    const std::string fil = lagre(fra);
    Prosjekt() = {7};
    Action::History historie;
    std::istringstream in(fil);
    // A try block is used because the message is compared, not just the exception type; returning
    // without an exception is reported as a failure.
    try {
        kommandoliste::SpillAv(in, historie, [] { return true; });
        ADD_FAILURE() << "replayed an invalid command";
    } catch (const kommandoliste::Feil& e) {
        // Named with the line of the compound command in the file.
        EXPECT_EQ(std::string(e.what()),
                  "Kommandoen \"Legg til -13\" på linje 3 kan ikke utføres. Prosjektet er ikke endret.");
    }
    EXPECT_EQ(Prosjekt(), std::vector<int>{7});
    EXPECT_TRUE(historie.IsEmpty());
}

TEST_F(KommandoListeTest, DamagedFileIsRefusedBeforeAsking) {
    Action::History h;
    historietest::Fyll(h, 3, 0);
    const std::string fil = lagre(h);
    // The callback sets this and answers yes, so a question asked for any of the three texts would
    // leave it true.
    bool spurt = false;
    for (const std::string& skadet : {fil.substr(0, fil.size() / 2), std::string("PENN 1\n"), std::string()}) {
        std::istringstream in(skadet);
        Action::History historie;
        EXPECT_THROW(kommandoliste::SpillAv(in, historie, [&] { return spurt = true; }), kommandoliste::Feil);
        EXPECT_FALSE(spurt);
    }
}

// A value that cannot be read is named by its line, as the open of a project names it.
TEST_F(KommandoListeTest, AnUnreadableValueIsNamedByItsLine) {
    Action::History h;
    historietest::Fyll(h, 3, 0);
    std::string fil = lagre(h);
    // The second command's value, alone on its line.
    const std::size_t sted = fil.find("\n2\n");
    ASSERT_NE(sted, std::string::npos) << fil;
    fil.replace(sted + 1, 1, "zz");
    const long linje = 2 + static_cast<long>(std::count(fil.begin(), fil.begin() + static_cast<long>(sted), '\n'));
    std::istringstream in(fil);
    Action::History historie;
    try {
        kommandoliste::SpillAv(in, historie, [] { return true; });
        ADD_FAILURE() << "replayed a damaged file";
    } catch (const kommandoliste::Feil& e) {
        // Named as the file writes it.
        EXPECT_EQ(std::string(e.what()), "Linje " + std::to_string(linje) +
                                             " har verdien \xABzz\xBB, som ikke kan leses: her skal det st\xE5 et "
                                             "heltall.");
    }
    EXPECT_TRUE(historie.IsEmpty());
}

}  // namespace
