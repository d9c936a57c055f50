// The print batch as the project's drawings: the three jobs an opened project
// makes, the stored batch (golden, fewer and more jobs than the project holds,
// damage), the project file round trip, old project bodies, readiness, printing
// with and without the dialog, and the printer refresh.
#include "platform/MessageBox.h"
#include "platform/RecordingPrinter.h"
#include "tests/printing/support/FakePrintServices.h"
#include "tests/printing/support/PrintingTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace printtest;

namespace {

// Checks the batch of print jobs that belongs to a project, mainly through recording printers that
// keep the printed documents in memory. SetUp gives each job such a printer and notes it in job
// order, so printere[i] stands for job i when a test sets an error or reads what was printed. The
// storage tests compare whole PSL text before and after reading, which shows a change in any
// stored field. The last two tests stand outside the fixture because they must install their own
// job maker or printer factory before the project is made.
struct BatchFixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = NyParsell();
    UtskriftBatch& batch = Batch(*parsell);
    // Borrowed pointers: each printer is owned by its job's Skriver, so an entry must not be used
    // after that job has been given another Skriver.
    std::vector<RecordingPrinter*> printere;
    std::vector<std::unique_ptr<Skriver>> skrivere;

    // Gives every job a recording printer of its own making.
    void SetUp() override {
        for (std::size_t i = 0; i < batch.Antall(); ++i) {
            auto printer = std::make_unique<RecordingPrinter>();
            // Noted before the move below, which leaves the unique_ptr empty.
            printere.push_back(printer.get());
            batch.GiJobb(i)->ErstattSkriver(std::make_unique<Skriver>(std::move(printer)));
        }
    }
    // Goes printer by printer, so the titles come in job order, not in the order of printing.
    // Aborted documents are listed too.
    std::vector<std::string> Utskrevet() const {
        std::vector<std::string> titler;
        for (const RecordingPrinter* p : printere)
            for (const auto& d : p->Documents()) titler.push_back(d.title);
        return titler;
    }
};

}  // namespace

TEST_F(BatchFixture, AnOpenedProjectHasItsThreeDrawingsInOrder) {
    ASSERT_EQ(batch.Antall(), 3u);
    const char* titler[] = {"Tverrprofil", "Lengdeprofil", "Horisontalplan"};
    for (std::size_t i = 0; i < 3; ++i) {
        const Utskrift& j = *batch.GiJobb(i);
        EXPECT_EQ(j.GiTittel(), titler[i]);
        EXPECT_EQ(j.GiInfo().GiTittel(), titler[i]);
        EXPECT_EQ(j.GiParsell(), parsell.get());
        EXPECT_EQ(j.GetParentDoc(), parsell.get());
        EXPECT_TRUE(j.EierSkriver());
    }
    // One past the last job gives null, not an exception.
    EXPECT_EQ(batch.GiJobb(3), nullptr);
    // Neither making the jobs nor giving them new printers in SetUp counts as a change of the
    // project.
    EXPECT_FALSE(parsell->IsDirty());
}

TEST_F(BatchFixture, StoredBatchGoldenAndItsRoundTripThroughTheProjectFile) {
    // Two different jobs get values that are not the defaults, so the golden file and the round
    // trip also show that each value stays with its own job.
    batch.GiJobb(1)->GiInfo().SettTegningsnummer("L-1");
    batch.GiJobb(2)->SettOmfang(1, 100, 200);
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    batch.Skriv(out);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(tekst.str(), "printing", "utsb1.psl"));

    const auto fil = tavo::test::freshDir("batch") / "veg.psl";
    parsell->SetDocPath(fil);
    ASSERT_TRUE(parsell->Commit(true)) << parsell->GiFeilmelding();
    Parsell lest;
    ASSERT_TRUE(lest.Open(fil)) << lest.GiFeilmelding();
    UtskriftBatch& b = Batch(lest);
    EXPECT_EQ(b.GiJobb(1)->GiInfo().GiTegningsnummer(), "L-1");
    EXPECT_EQ(b.GiJobb(2)->GiFra(), 100);
    std::ostringstream igjen;
    PSL::TOStream_PSL out2(igjen);
    b.Skriv(out2);
    EXPECT_EQ(igjen.str(), tekst.str());
}

TEST_F(BatchFixture, FewerStoredJobsLeaveTheRestMoreAreRefusedBeforeReading) {
    // Taken before the drawing number is set, so reading this record back empties the number.
    const std::string jobb0 = PslOf(*batch.GiJobb(0));
    batch.GiJobb(0)->GiInfo().SettTegningsnummer("X");
    batch.GiJobb(1)->GiInfo().SettTegningsnummer("Y");
    // One record for three jobs: it goes to job 0, whose X disappears, while job 1 keeps its Y.
    ReadPslInto(batch, "UTSB 1\n1\n" + jobb0);
    EXPECT_EQ(batch.GiJobb(0)->GiInfo().GiTegningsnummer(), "");
    EXPECT_EQ(batch.GiJobb(1)->GiInfo().GiTegningsnummer(), "Y");

    batch.GiJobb(0)->GiInfo().SettTegningsnummer("X");
    // All four records are well formed, so only the count can be the reason for the refusal. That
    // X survives shows the count is checked before job 0 is overwritten.
    std::string fire = "UTSB 1\n4\n";
    for (int i = 0; i < 4; ++i) fire += jobb0;
    EXPECT_THROW(ReadPslInto(batch, fire), std::runtime_error);
    EXPECT_EQ(batch.GiJobb(0)->GiInfo().GiTegningsnummer(), "X");
    EXPECT_ANY_THROW(ReadPslInto(batch, "UTSB 1\n-1\n"));
}

TEST_F(BatchFixture, AProjectFileWithMoreDrawingsThanTheProjectIsRefusedAndChangesNothing) {
    // Without compression the batch header stands as plain text in the file, where the test can
    // find and edit it.
    struct Ukomprimert : ParsellInnstillinger {
        bool Komprimering() const override { return false; }
    } innstillinger;
    parsell->SettInnstillinger(&innstillinger);
    const auto fil = tavo::test::freshDir("batch-skadet") / "veg.psl";
    parsell->SetDocPath(fil);
    ASSERT_TRUE(parsell->Commit(true)) << parsell->GiFeilmelding();
    std::string tekst = tavo::test::readFile(fil);
    const auto i = tekst.find("UTSB 1\n3\n");
    ASSERT_NE(i, std::string::npos);
    // The 9 characters are the whole header, line ends included. Only the count changes, from 3 to
    // 4, and the rest of the file stays where it was.
    tekst.replace(i, 9, "UTSB 1\n4\n");
    const auto skadet = fil.parent_path() / "skadet.psl";
    tavo::test::writeFile(skadet, tekst);
    Parsell lest;
    ASSERT_TRUE(lest.Open(fil));
    // A value found in neither file: if the failed opening replaced or partly read the project, it
    // would be gone.
    Batch(lest).GiJobb(0)->GiInfo().SettTegningsnummer("uendret");
    EXPECT_FALSE(lest.Open(skadet));
    EXPECT_NE(lest.GiFeilmelding().find("utskriftsjobber"), std::string::npos) << lest.GiFeilmelding();
    EXPECT_NE(lest.GiFeilmelding().find("skadet.psl"), std::string::npos);
    EXPECT_NE(lest.GiFeilmelding().find("posisjon "), std::string::npos);
    EXPECT_EQ(Batch(lest).GiJobb(0)->GiInfo().GiTegningsnummer(), "uendret");
}

TEST_F(BatchFixture, ADamagedJobRecordPutsBackTheJobsReadBeforeIt) {
    batch.GiJobb(0)->GiInfo().SettTegningsnummer("A");
    const std::string foer = PslOf(batch);
    // The record of job 1 is read into slot 0, where it differs from what is there. If it stayed
    // after the failure, the comparison with foer would show it.
    const std::string jobb0 = PslOf(*batch.GiJobb(1));
    // In turn: a second record that ends just after its title-block header, a second record with
    // another tag, a first record cut in half, and an unknown batch version.
    for (const std::string& skadet : {"UTSB 1\n2\n" + jobb0 + "UTSK 5\nTITF 2\n", "UTSB 1\n2\n" + jobb0 + "TPUS 1\n",
                                      "UTSB 1\n1\n" + jobb0.substr(0, jobb0.size() / 2), std::string("UTSB 2\n0\n")}) {
        SCOPED_TRACE(skadet.substr(0, 30));
        EXPECT_ANY_THROW(ReadPslInto(batch, skadet));
        EXPECT_EQ(PslOf(batch), foer);
    }
}

TEST_F(BatchFixture, OldProjectBodiesGiveEveryJobThreeEmptyRevisions) {
    // The same three empty rows that a version 1 title-block record is given when it is read.
    batch.LeggTilTommeRevisjoner();
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(batch.GiJobb(i)->GiInfo().GiRevisjoner(), std::vector<Revisjon>(3));
}

TEST_F(BatchFixture, ReadinessOfEveryJobAndOfAnEmptyBatch) {
    EXPECT_TRUE(batch.Klar());
    EXPECT_FALSE(batch.KanSkrivesUt());  // no cross-sections yet
    LeggTilProfiler(*parsell, {0, 50});
    EXPECT_TRUE(batch.KanSkrivesUt());
    // An error on one printer is enough to make the whole batch not ready.
    printere[1]->Data().error = 1;
    EXPECT_FALSE(batch.Klar());
    EXPECT_FALSE(batch.KanSkrivesUt());

    // With no jobs there is none to say no, so an empty batch is ready, and printing it does
    // nothing.
    UtskriftBatch tom;
    EXPECT_TRUE(tom.Klar());
    EXPECT_TRUE(tom.KanSkrivesUt());
    tom.SkrivUt(nullptr, false, -1);
    EXPECT_EQ(tom.Clone(), nullptr);
}

TEST_F(BatchFixture, PrintingWithoutAndWithTheDialog) {
    LeggTilProfiler(*parsell, {0, 50});
    // Index -1 means all the jobs; an index from 0 picks the one job, as 1 does below.
    batch.SkrivUt(nullptr, false, -1);
    EXPECT_EQ(Utskrevet(), (std::vector<std::string>{"Tverrprofil", "Lengdeprofil", "Horisontalplan"}));
    for (auto* p : printere) p->ClearDocuments();
    batch.SkrivUt(nullptr, false, 1);
    EXPECT_EQ(Utskrevet(), (std::vector<std::string>{"Lengdeprofil"}));

    // The dialog: Cancel prints nothing; the checked drawings with all pages; the
    // current page of the current drawing.
    std::optional<UtskriftBatch::Valg> svar;
    std::vector<int> indekser;
    tavo::test::FakePrintServices tjenester;
    // svar is captured by reference, so each assignment below decides the next dialog's answer. It
    // starts empty, which is Cancel.
    tjenester.printDialog = [&](QObject*, UtskriftBatch&, int i) {
        indekser.push_back(i);
        return svar;
    };
    for (auto* p : printere) p->ClearDocuments();
    batch.SkrivUt(nullptr, true, -1);
    EXPECT_TRUE(Utskrevet().empty());
    svar = UtskriftBatch::Valg{true, {true, false, true}};
    batch.SkrivUt(nullptr, true, -1);
    EXPECT_EQ(Utskrevet(), (std::vector<std::string>{"Tverrprofil", "Horisontalplan"}));
    for (auto* p : printere) p->ClearDocuments();
    // With false first the check marks are not consulted: none is set, yet drawing 2, the index
    // given to SkrivUt, is printed.
    svar = UtskriftBatch::Valg{false, {false, false, false}};
    batch.SkrivUt(nullptr, true, 2);
    EXPECT_EQ(Utskrevet(), (std::vector<std::string>{"Horisontalplan"}));
    for (auto* p : printere) p->ClearDocuments();
    svar = UtskriftBatch::Valg{true, {false, false, false}};
    batch.SkrivUt(nullptr, true, -1);
    EXPECT_TRUE(Utskrevet().empty());
    // The dialog is asked once for each call and gets the caller's index unchanged, also when
    // nothing is printed afterwards.
    EXPECT_EQ(indekser, (std::vector<int>{-1, -1, 2, -1}));
}

// A drawing the printer refuses ends the batch, and its message names the checked
// drawings after it that were not tried; a drawing left unchecked is not named.
TEST_F(BatchFixture, AFailedDrawingEndsTheBatchAndItsMessageNamesTheDrawingsNotTried) {
    LeggTilProfiler(*parsell, {0, 50});
    struct Tilfelle {
        std::size_t feiler;          // the drawing whose printer refuses its page
        std::vector<bool> valgt;     // the checked drawings
        std::vector<std::string> utskrevet;
        const char* ikkeForsoekt;    // nullptr: no such line
    };
    // In the third case Lengdeprofil comes after the failure but was not checked, so only
    // Horisontalplan is named. In the last case the failing drawing is the final one, and the line
    // is left out altogether.
    const Tilfelle tilfeller[] = {
        {0, {true, true, true}, {}, "\"Lengdeprofil\", \"Horisontalplan\"."},
        {1, {true, true, true}, {"Tverrprofil"}, "\"Horisontalplan\"."},
        {0, {true, false, true}, {}, "\"Horisontalplan\"."},
        {2, {true, true, true}, {"Tverrprofil", "Lengdeprofil"}, nullptr},
    };
    tavo::test::FakePrintServices tjenester;
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.feiler);
        // The printers are shared by all the cases. Pages count from 1, so FailAtPage(0) matches
        // no page and takes away the failure set by the case before.
        for (auto* p : printere) {
            p->ClearDocuments();
            p->FailAtPage(0);
        }
        printere[c.feiler]->FailAtPage(1);
        tjenester.printDialog = [&](QObject*, UtskriftBatch&, int) { return UtskriftBatch::Valg{true, c.valgt}; };
        ScriptedMessageBoxes bokser;
        batch.SkrivUt(nullptr, true, -1);
        // Only ended documents count here: the refused drawing leaves an aborted one behind, which
        // Utskrevet would list as well.
        std::vector<std::string> ferdige;
        for (const RecordingPrinter* p : printere)
            for (const auto& d : p->Documents())
                if (d.ended) ferdige.push_back(d.title);
        EXPECT_EQ(ferdige, c.utskrevet);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& tekst = bokser.Shown()[0].text;
        const std::string linje = "Utskriften stoppet her. Disse tegningene er ikke fors\xF8kt skrevet ut: ";
        if (c.ikkeForsoekt)
            EXPECT_NE(tekst.find(linje + c.ikkeForsoekt), std::string::npos) << tekst;
        else
            EXPECT_EQ(tekst.find(linje), std::string::npos) << tekst;
    }
}

TEST_F(BatchFixture, PrinterRefreshReplacesOnlyThePrintersJobsOwn) {
    // Owned by this test and only lent to the fourth job, so the refresh must leave it in place
    // while job 0, which owns its printer, gets a new one.
    Skriver delt{std::make_unique<RecordingPrinter>()};
    batch.LeggTil(std::make_unique<Utskrift>("Kopi", parsell.get(), nullptr, &delt));
    Skriver* foer0 = batch.GiJobb(0)->GiSkriver();
    batch.OppdaterSkrivere();
    EXPECT_NE(batch.GiJobb(0)->GiSkriver(), foer0);
    EXPECT_TRUE(batch.GiJobb(0)->EierSkriver());
    EXPECT_EQ(batch.GiJobb(3)->GiSkriver(), &delt);
}

TEST(BatchUtenProsjekt, AKindRegisteredForASlotMakesThatSlotsJob) {
    struct Slag : Utskrift {
        using Utskrift::Utskrift;
    };
    // Returns the maker that was registered before, so that it can be put back below.
    auto forrige = UtskriftBatch::RegistrerJobbtype(1, [](Parsell& p, const std::string& t) {
        return std::make_unique<Slag>(t + "*", &p);
    });
    // Made after the registration, since the jobs are made together with the project.
    auto p = NyParsell();
    EXPECT_NE(dynamic_cast<Slag*>(Batch(*p).GiJobb(1)), nullptr);
    // The maker is given the slot's usual title and decides the final one: "Lengdeprofil" becomes
    // "Lengdeprofil*".
    EXPECT_EQ(Batch(*p).GiJobb(1)->GiTittel(), "Lengdeprofil*");
    EXPECT_EQ(dynamic_cast<Slag*>(Batch(*p).GiJobb(0)), nullptr);
    // The registration is shared by the whole program; left in place, later projects would get a
    // Slag in slot 1.
    UtskriftBatch::RegistrerJobbtype(1, forrige);
    // The slots are 0 to 2, one for each drawing of a project.
    EXPECT_THROW(UtskriftBatch::RegistrerJobbtype(3, {}), std::out_of_range);
}

// Asking the system for its printers can wait long on a print server: a project is
// made, saved and opened again without it, and a job's printer is made, on the
// printers there are then, when the job is first used. The orientation a stored
// drawing gives comes to its printer when that is made.
TEST(BatchUtenProsjekt, TheSystemsPrintersAreAskedForOnlyWhenAJobsPrinterIsUsed) {
    int laget = 0, listet = 0;
    auto forrigeFabrikk = InstallPrinterFactory([&laget] {
        ++laget;
        return std::make_unique<RecordingPrinter>();
    });
    auto forrigeListe = InstallPrinterList([&listet] {
        ++listet;
        return std::vector<std::string>{"Opptaksskriver"};
    });
    const auto fil = tavo::test::freshDir("utsatt") / "veg.psl";
    {
        // This project is gone at the end of the block, so what is checked below can only come
        // from the file.
        auto p = NyParsell();
        // Wider than high, 4200 against 2970, which is what makes the printer landscape further
        // down.
        Batch(*p).GiJobb(2)->GiTegner().sidestoerrelse = platform::Size{4200, 2970};
        p->SetDocPath(fil);
        ASSERT_TRUE(p->Commit(true)) << p->GiFeilmelding();
    }
    Parsell lest;
    ASSERT_TRUE(lest.Open(fil)) << lest.GiFeilmelding();
    UtskriftBatch& b = Batch(lest);
    // The menu's enablers ask these at once.
    EXPECT_TRUE(b.Klar());
    EXPECT_FALSE(b.KanSkrivesUt());  // no cross-sections yet
    // Both counters still at 0: the readiness answers above were given without making a printer or
    // listing any.
    EXPECT_EQ(laget, 0);
    EXPECT_EQ(listet, 0);

    // Fetching the Skriver does not make the printer yet, as Laget shows. The first call of Data
    // does, and the second one uses the same printer, so each counter stops at 1.
    Skriver* s = b.GiJobb(2)->GiSkriver();
    EXPECT_FALSE(s->Laget());
    EXPECT_EQ(s->Data().orientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(s->Data().orientationSet);
    EXPECT_EQ(laget, 1);
    EXPECT_EQ(listet, 1);
    // The printers were noted when the first was made: nothing changed since.
    EXPECT_FALSE(b.OppdaterSkrivereVedEndring());
    EXPECT_EQ(b.GiJobb(2)->GiSkriver(), s);
    // The installed functions hold references to laget and listet, so they must be replaced before
    // those variables go out of scope.
    InstallPrinterList(std::move(forrigeListe));
    InstallPrinterFactory(std::move(forrigeFabrikk));
}
