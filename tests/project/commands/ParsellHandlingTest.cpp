// The project commands: run, undone, redone, stored and replayed on a reopened project.

#include "core/action/History.h"
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "project/commands/ParsellHandling.h"
#include "project/references/ParsellReferanser.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/PslText.h"
#include "tests/support/RecordingView.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <typeinfo>

using namespace projecttest;

namespace {

// Runs the project commands through a history against an open project and checks what each leaves
// behind: values, notifications, stored text and history entries. A command holds the name of its
// target ("PARS"), not the project itself; referanser resolves that name when the command runs, to
// the project last given to SettParsell. That is how a command stored from one project can act on
// a reopened one. SetUp must therefore register p before a test executes anything.
class ParsellHandlingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Open());
        referanser.SettParsell(&p);
        uint32_t klokke = 0;
        // Ticks jump by 10000 a call, so two commands in a row are never merged into one step. The
        // lambda keeps its own copy of the counter, since klokke is gone once SetUp returns.
        historikk.SetTickSource([klokke]() mutable { return klokke += 10000; });
        p.AttachView(visning);
    }
    // visning is declared last and so destroyed before p; detaching here keeps p from being left
    // with a view that no longer exists.
    void TearDown() override { p.DetachView(visning); }

    // The history written to text and read back into a new history.
    std::string SomTekst(const Action::History& h) {
        std::ostringstream tekst;
        PSL::TOStream_PSL out(tekst);
        h.Write(out);
        return tekst.str();
    }

    Parsell p;
    ParsellReferanser referanser;
    // Has to come after referanser, which it refers to: members are destroyed in reverse order, so
    // the master goes first.
    PersistentReference::ScopedMaster master{referanser};
    Action::History historikk;
    testsupport::RecordingView visning{250};
};

AdmInfo Info(const char* navn) {
    AdmInfo a;
    a.ProsjektNavn = navn;
    a.Konsulent.Navn = "Vegplan AS";
    return a;
}

}  // namespace

TEST_F(ParsellHandlingTest, SetAdminInfoDoUndoRedo) {
    const AdmInfo foer = p.GiAdmInfo();
    ParsellHandling::SettAdmInfo k(p, Info("Nytt navn"));
    EXPECT_EQ(k.Referanse(), "PARS");
    // Until the command has run, its old value is just an empty AdmInfo; undo relies on what
    // running it records.
    EXPECT_EQ(k.Gammel(), AdmInfo());
    historikk.Execute(k);
    EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, "Nytt navn");
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"6:0"}));
    EXPECT_EQ(historikk.UndoDescriptions().at(0), "endring av administrativ informasjon");
    historikk.Undo();
    // Compares the whole record, so a consultant name left behind by the undo would show too.
    EXPECT_EQ(p.GiAdmInfo(), foer);
    historikk.Redo();
    EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, "Nytt navn");
}

TEST_F(ParsellHandlingTest, CorrectionFactorsUndoRestoresExactlyTheOldOnes) {
    ParsellHandling::SettKorreksjonsfaktorer k(p, {1.25, 1.0, 1.5});
    EXPECT_EQ(k.Gammel(), Massebalanse::Korreksjonsfaktorer(1.1, 1.0, 1.4));
    EXPECT_EQ(k.Description(), "endring av korreksjonsfaktorer til (1.25, 1.00, 1.50)");
    historikk.Execute(k);
    // Sets the default factors as a change of its own. Its undo must give 1.25, 1.0, 1.5 and not
    // the defaults, which only the undo of k brings back.
    ParsellHandling::SettKorreksjonsfaktorer k2(p, {1.1, 1.0, 1.4});
    EXPECT_EQ(k2.Description(), "endring av korreksjonsfaktorer til (1.10, 1.00, 1.40)");
    historikk.Execute(k2);
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer());
    historikk.Undo();
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.25, 1.0, 1.5));
    historikk.Undo();
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer());
}

TEST_F(ParsellHandlingTest, StoredFormsAndClones) {
    ParsellHandling::SettKorreksjonsfaktorer k(p, {1.25, 1.0, 1.5});
    // The new factors come first, then the old ones, so a command read from text can still be
    // undone.
    EXPECT_EQ(testsupport::PslOf(k), "CPAK 1\nCMND 1\nPARS\nKFAK 1\n1.25\n1\n1.5\nKFAK 1\n1.1\n1\n1.4\n");
    ParsellHandling::Tverrprofilering t(p, "1-5,7", "", "20", -15.0, 12.5, 1 | 8, 20.0);
    // The options 1 | 8 are stored as the number 9, and an empty text keeps its own blank line, so
    // the fields after it stay in place.
    EXPECT_EQ(testsupport::PslOf(t), "CPTP 1\nCMND 1\nPARS\n1-5,7\n\n20\n-15\n12.5\n9\n20\n\n");
    EXPECT_EQ(t.Description(), "tverrprofilering");
    ParsellHandling::SettAdmInfo a(p, Info("X"));
    const std::string tekst = testsupport::PslOf(a);
    EXPECT_EQ(tekst.substr(0, 26), "CPSA 1\nCMND 1\nPARS\nADMI 3\n");

    // ReadObject picks the type from the leading tag. Comparing stored texts covers every stored
    // field of the command read back and of the clone.
    for (const Action::Command* c : std::initializer_list<const Action::Command*>{&k, &t, &a}) {
        const std::string lagret = testsupport::PslOf(*c);
        std::istringstream kilde(lagret);
        PSL::TIStream_PSL in(kilde);
        auto lest = Persistent::ReadObject(in);
        ASSERT_NE(lest, nullptr);
        EXPECT_EQ(testsupport::PslOf(*lest), lagret);
        EXPECT_EQ(testsupport::PslOf(*c->Clone()), lagret);
    }
    // A damaged command changes nothing.
    ParsellHandling::SettKorreksjonsfaktorer tom;
    // The text ends after the first of three factors. PARS had already gone by, so the empty
    // reference checked below shows that a failed read leaves nothing half taken over.
    std::istringstream kuttet("CPAK 1\nCMND 1\nPARS\nKFAK 1\n1.25\n");
    PSL::TIStream_PSL in(kuttet);
    EXPECT_ANY_THROW(tom.Read(in));
    EXPECT_EQ(tom.Referanse(), "");
}

TEST_F(ParsellHandlingTest, ReplayedOnAReopenedProject) {
    const auto mappe = tavo::test::freshDir("gjenspill");
    p.SetDocPath(mappe / "veg.psl");
    // Saved before any command runs, so the file has neither of the changes that follow.
    ASSERT_TRUE(p.Commit(true));
    ParsellHandling::SettAdmInfo a(p, Info("Omdøpt"));
    historikk.Execute(a);
    ParsellHandling::SettKorreksjonsfaktorer k(p, {1.3, 0.9, 1.6});
    historikk.Execute(k);
    // Leaves two commands with the position at 1: one done, one waiting for redo.
    historikk.Undo();
    const std::string fil = SomTekst(historikk);

    // The project as last saved, with the history read back and done again.
    Parsell gjenaapnet;
    ASSERT_TRUE(gjenaapnet.Open(mappe / "veg.psl"));
    // From here "PARS" means the reopened project, so the commands read back change it and not p.
    referanser.SettParsell(&gjenaapnet);
    Action::History lest;
    std::istringstream kilde(fil);
    PSL::TIStream_PSL in(kilde);
    lest.Read(in);
    ASSERT_EQ(lest.Size(), 2u);
    ASSERT_EQ(lest.Position(), 1u);
    // Reading a history restores its list and position but does nothing to the project. The
    // commands before the position are therefore done by hand: here only index 0, after which Redo
    // does index 1 and Undo(2) takes both back.
    for (std::size_t i = 0; i < lest.Position(); ++i) lest.At(i).Do();
    EXPECT_EQ(gjenaapnet.GiAdmInfo().ProsjektNavn, "Omd\xF8pt");
    lest.Redo();
    EXPECT_EQ(gjenaapnet.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.3, 0.9, 1.6));
    lest.Undo(2);
    EXPECT_EQ(gjenaapnet.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer());
    EXPECT_EQ(gjenaapnet.GiAdmInfo().ProsjektNavn, "");
}

// An import as a step: the part as it was before and after in its stored form. Do
// and Undo put the one or the other in place, the stored command reads back the
// same, a part no project has is refused when read, and an after that the part's
// reader refuses leaves the part as it was.
TEST_F(ParsellHandlingTest, AnImportIsAStepOfThePartBeforeAndAfter) {
    Kart& kart = *p.GiKart();
    const std::string foer = p.SkrivDel(Parsell::kDelKart);
    {
        const auto fil = tavo::test::freshDir("import") / "kart.dxf";
        // One line on layer 2001 from (0, 0, 10) to (10, 0, 12); 2001 lies within 0-9999, so
        // exactly one object is imported.
        tavo::test::writeFile(fil, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n2001\n10\n0\n20\n0\n30\n10\n11\n10\n21\n0\n"
                                   "31\n12\n0\nENDSEC\n0\nEOF\n");
        ASSERT_EQ(p.ImporterKartDXF(fil, Kart::LesTemakodeIntervaller("0-9999"), 0.1, false), 1u);
    }
    const std::string etter = p.SkrivDel(Parsell::kDelKart);
    ASSERT_NE(foer, etter);
    ParsellHandling::Import k(p, Parsell::kDelKart, "import av kart", foer, etter);
    // Add, not Execute: the import has already changed the map, and the step only needs recording.
    historikk.Add(k);
    EXPECT_EQ(historikk.UndoDescriptions().front(), "import av kart");
    historikk.Undo();
    EXPECT_EQ(kart.GiAntall(), 0u);
    historikk.Redo();
    EXPECT_EQ(kart.GiAntall(), 1u);

    const std::string lagret = testsupport::PslOf(k);
    EXPECT_EQ(lagret.rfind("CPIM 1\nCMND 1\nPARS\n0\nimport av kart\n", 0), 0u) << lagret;
    {
        std::istringstream kilde(lagret);
        PSL::TIStream_PSL in(kilde);
        auto lest = Persistent::ReadObject(in);
        ASSERT_NE(lest, nullptr);
        EXPECT_EQ(testsupport::PslOf(*lest), lagret);
    }
    std::string ukjent = lagret;
    // The 0 after PARS is the stored number of the part; 9 matches no part, so Read must throw.
    ukjent.replace(ukjent.find("PARS\n0\n"), 7, "PARS\n9\n");
    std::istringstream kilde(ukjent);
    PSL::TIStream_PSL in(kilde);
    ParsellHandling::Import tom;
    EXPECT_ANY_THROW(tom.Read(in));

    // Half of the after text cannot be read. The map must keep the one line that the Redo above
    // put back.
    ParsellHandling::Import skadet(p, Parsell::kDelKart, "import av kart", foer, etter.substr(0, etter.size() / 2));
    EXPECT_ANY_THROW(historikk.Execute(skadet));
    EXPECT_EQ(kart.GiAntall(), 1u);
}

TEST_F(ParsellHandlingTest, UnknownAndWrongReferences) {
    ParsellHandling::SettKorreksjonsfaktorer k(p, {1, 1, 1});
    // k was built while the reference still resolved; the failure comes only at execution, and a
    // command that throws is not kept in the history.
    referanser.SettParsell(nullptr);
    try {
        historikk.Execute(k);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tavo::Dereference: Unknown reference!");
    }
    EXPECT_TRUE(historikk.IsEmpty());
    // A reference that names the pipes, not a project.
    referanser.SettParsell(&p);
    std::istringstream kilde("CPAK 1\nCMND 1\nLDNR\nKFAK 1\n1\n1\n1\nKFAK 1\n1.1\n1\n1.4\n");
    PSL::TIStream_PSL in(kilde);
    auto feil = Persistent::ReadObject(in);
    // Reading succeeds with the wrong name, since the target's type is checked only when the
    // command runs.
    auto* kommando = dynamic_cast<Action::Command*>(feil.get());
    ASSERT_NE(kommando, nullptr);
    EXPECT_THROW(historikk.Execute(*kommando), std::bad_cast);
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer());
}

TEST_F(ParsellHandlingTest, FailedCrossSectionGenerationLeavesNothing) {
    // A spacing of 0 with fixed-distance stations is refused before anything
    // changes: the table keeps its cross-sections and the history keeps nothing.
    Fyll(p);
    const std::string foer = p.SkrivTverrprofiltabell();
    // Differs from the successful generation in the next test only in its last argument, a spacing
    // of 0.0 instead of 20.0.
    ParsellHandling::Tverrprofilering t(p, "100", "", "", -20.0, 20.0, 1, 0.0);
    EXPECT_THROW(historikk.Execute(t), std::invalid_argument);
    EXPECT_TRUE(historikk.IsEmpty());
    // The command has taken the table's text before the refusal, and that text equals the
    // untouched table.
    EXPECT_EQ(t.Memento(), foer);
    EXPECT_EQ(p.SkrivTverrprofiltabell(), foer);
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
}

TEST_F(ParsellHandlingTest, CrossSectionGenerationIsOneUndoableStep) {
    Fyll(p);
    const std::string foer = p.SkrivTverrprofiltabell();
    ParsellHandling::Tverrprofilering t(p, "100", "", "", -20.0, 20.0, 1, 20.0);
    historikk.Execute(t);
    // Kept as text so that the redo is held to the whole table, not merely to the number of
    // cross-sections.
    const std::string etter = p.SkrivTverrprofiltabell();
    EXPECT_GT(p.GiProfilinndeling()->GiAntall(), 2u);
    historikk.Undo();
    EXPECT_EQ(p.SkrivTverrprofiltabell(), foer);
    historikk.Redo();
    EXPECT_EQ(p.SkrivTverrprofiltabell(), etter);
}

TEST_F(ParsellHandlingTest, CrossSectionTableGoesBackFromItsText) {
    Fyll(p);
    const std::string foer = p.SkrivTverrprofiltabell();
    EXPECT_EQ(foer.substr(0, 9), "PRIN 1\n2\n");
    unsigned null = 0;
    ASSERT_TRUE(p.GiProfilinndeling()->Slett(null));
    // Replaces the table rather than adding to it: one row is left after the deletion and the text
    // holds two, so appending would give three. Station 120 is first again.
    p.LesTverrprofiltabell(foer);
    ASSERT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
    EXPECT_EQ(p.GiProfilinndeling()->Element(0).GiProfilnummer(), 120.0);
}
