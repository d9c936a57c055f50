// The title-block texts: which changes mark the job, the working copy that marks
// nothing, the revision list with its guarded positions, the consultant's contact
// line, the project information through the job, and the stored forms.
#include "core/action/History.h"
#include "printing/info/UtskriftInfo.h"
#include "project/references/ParsellReferanser.h"
#include "tests/printing/support/PrintingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace printtest;

namespace {

// The fixture tests work on the title-block texts of a real job, the first in a fresh project, so
// a change can be followed from the texts through the job to the project's dirty flag. That flag
// is cleared before each test and again after a test's own preparations, because a flag already
// set would hide what the next call does. Texts without a job are made on their own, and the
// stored forms are compared as whole PSL text.
struct InfoFixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = NyParsell();
    // Members are initialized in the order they stand: the job is found through the project above,
    // and the texts below through the job. Reordering them would use a member before it is made.
    Utskrift& jobb = *Batch(*parsell).GiJobb(0);
    UtskriftInfo& info = jobb.GiInfo();
    void SetUp() override { parsell->SetDirty(false); }
};

// Sets only the kRev field. The tests read it back as tekst[0], so they rely on kRev being 0.
Revisjon Rad(const std::string& rev) {
    Revisjon r;
    r.tekst[Revisjon::kRev] = rev;
    return r;
}

}  // namespace

TEST_F(InfoFixture, EverySetterAndRevisionChangeMarksTheJobTheWriterNot) {
    // The order matters for the last three: one row is put into the empty list, changed at
    // position 0 and then deleted from there.
    const std::vector<std::pair<const char*, std::function<void()>>> endringer = {
        {"tittel", [&] { info.SettTittel("x"); }},
        {"nummer", [&] { info.SettTegningsnummer("x"); }},
        {"revisjon", [&] { info.SettRevisjon("x"); }},
        {"tegnet", [&] { info.SettTegnetAv("x"); }},
        {"sidemann", [&] { info.SettSidemannskontroll("x"); }},
        {"dato", [&] { info.SettDato("x"); }},
        {"foerste", [&] { info.SettFoersteSidenummer(0); }},
        {"sett inn", [&] { info.SettInnRevisjon(info.GiRevisjoner().size(), Rad("A")); }},
        {"endre", [&] { info.EndreRevisjon(0, Rad("B")); }},
        {"slett", [&] { info.SlettRevisjon(0); }},
    };
    for (const auto& [navn, endring] : endringer) {
        SCOPED_TRACE(navn);
        // Without this the first change's mark would make all the later ones pass.
        parsell->SetDirty(false);
        endring();
        EXPECT_TRUE(jobb.IsDirty());
        EXPECT_TRUE(parsell->IsDirty());
    }
    parsell->SetDirty(false);
    // Printing itself writes the scale texts, through SettUtskriftsparametre; if that marked the
    // job, a print alone would leave the project changed.
    info.SettMaalestokktekster("1: 100", "1: 10");
    info.SettSidenummer(7);
    EXPECT_FALSE(parsell->IsDirty());
}

TEST_F(InfoFixture, RevisionsInsertAtEveryPositionAndRefuseOthers) {
    info.SettInnRevisjon(0, Rad("B"));
    // Pushes B down, so the rows are A, B and position 2 is the count for the next insert.
    info.SettInnRevisjon(0, Rad("A"));
    info.SettInnRevisjon(2, Rad("C"));  // at the count: appended
    ASSERT_EQ(info.GiRevisjoner().size(), 3u);
    EXPECT_EQ(info.GiRevisjoner()[0].tekst[0], "A");
    EXPECT_EQ(info.GiRevisjoner()[2].tekst[0], "C");
    info.EndreRevisjon(1, Rad("b"));
    EXPECT_EQ(info.GiRevisjoner()[1].tekst[0], "b");
    info.SlettRevisjon(0);
    EXPECT_EQ(info.GiRevisjoner()[0].tekst[0], "b");

    parsell->SetDirty(false);
    // Two rows are left, b and C. Inserting allows 0 to 2, the count included, while changing and
    // deleting allow only 0 and 1.
    EXPECT_THROW(info.SettInnRevisjon(3, Rad("X")), std::out_of_range);
    EXPECT_THROW(info.EndreRevisjon(2, Rad("X")), std::out_of_range);
    EXPECT_THROW(info.SlettRevisjon(2), std::out_of_range);
    // The largest size_t: a guard written as position + 1 > count would wrap to 0 and let it
    // through.
    EXPECT_THROW(info.SlettRevisjon(static_cast<std::size_t>(-1)), std::out_of_range);
    EXPECT_EQ(info.GiRevisjoner().size(), 2u);
    EXPECT_FALSE(parsell->IsDirty());
}

TEST_F(InfoFixture, AWorkingCopyMarksNothingUntilItIsAppliedBack) {
    info.SettTegningsnummer("T-1");
    parsell->SetDirty(false);
    auto kopi = std::make_unique<UtskriftInfo>(info);
    // The copy has no owner, so its setters have no job to mark.
    EXPECT_EQ(kopi->GiEier(), nullptr);
    EXPECT_EQ(kopi->GiTegningsnummer(), "T-1");
    kopi->SettTegningsnummer("T-2");
    kopi->SettInnRevisjon(0, Rad("A"));
    EXPECT_FALSE(parsell->IsDirty());
    EXPECT_EQ(info.GiTegningsnummer(), "T-1");

    auto klon = Persistent::CloneAs(info);
    EXPECT_EQ(klon->GiEier(), nullptr);

    // The copy outlives nothing: the job may go first.
    info = *kopi;
    // Assigning takes the copy's values but not its missing owner: info still belongs to jobb, and
    // the assignment itself marks the project.
    EXPECT_TRUE(parsell->IsDirty());
    EXPECT_EQ(info.GiEier(), &jobb);
    EXPECT_EQ(info.GiTegningsnummer(), "T-2");
    EXPECT_EQ(info.GiRevisjoner().size(), kopi->GiRevisjoner().size());
}

TEST_F(InfoFixture, ProjectInformationAndTheConsultantsContactLine) {
    parsell->SettAdmInfo(Admin());
    EXPECT_EQ(info.GiProsjektnavn(), "Fv. 33 Eksempel");
    EXPECT_EQ(info.GiProsjektnummer(), "P-1234");
    EXPECT_EQ(info.GiOppdragsgiver(), "Statens vegvesen");
    EXPECT_EQ(info.GiKonsulent(), "Vegkonsult AS");
    EXPECT_EQ(info.GiKonsulentadresse(), "Gate 1, 0150 Oslo");
    struct Case {
        const char *tlf, *fax, *epost, *linje;
    };
    // Each part is trimmed first and left out when nothing remains, and the comma stands only
    // between parts that are there: a fax of " " gives no part, and "1", "", "3" gives one comma,
    // not two.
    const Case cases[] = {
        {"", "", "post@x.no", "E-Post: post@x.no"},
        {" 1 ", "\t2\r\n", " 3", "Tlf: 1, Fax: 2, E-Post: 3"},
        {"", " ", "", ""},
        {"1", "", "3", "Tlf: 1, E-Post: 3"},
    };
    for (const Case& c : cases) {
        AdmInfo a = Admin();
        a.Konsulent.Telefon = c.tlf;
        a.Konsulent.Telefax = c.fax;
        a.Konsulent.EPost = c.epost;
        parsell->SettAdmInfo(a);
        EXPECT_EQ(info.GiKonsulentkontakt(), c.linje);
    }
    UtskriftInfo uten;
    EXPECT_EQ(uten.GiProsjektnavn(), "");
    EXPECT_EQ(uten.GiKonsulentkontakt(), "");
}

TEST_F(InfoFixture, SettAdmInfoRunsTheUndoableProjectCommand) {
    ParsellReferanser referanser(parsell.get());
    PersistentReference::ScopedMaster master(referanser);
    Action::History* historie = Action::GlobalHistory::Instance();
    // The history is one global object; an entry left by another test would make CanUndo true
    // without this command.
    historie->Clear();
    AdmInfo ny = Admin();
    ny.ProsjektNavn = "Ny vei";
    info.SettAdmInfo(ny);
    EXPECT_EQ(parsell->GiAdmInfo().ProsjektNavn, "Ny vei");
    EXPECT_TRUE(historie->CanUndo());
    historie->Undo();
    EXPECT_EQ(parsell->GiAdmInfo().ProsjektNavn, "");
    historie->Clear();
    UtskriftInfo uten;
    uten.SettAdmInfo(ny);  // no job: nothing happens
    EXPECT_FALSE(historie->CanUndo());
}

TEST(UtskriftInfoPersistens, GoldenRecordVersionOneAndDamage) {
    UtskriftInfo info;
    info.SettTittel("Tverrprofil");
    info.SettTegningsnummer("B-1");
    info.SettFoersteSidenummer(3);
    Revisjon r;
    // Every field gets its own letter by position, a, b, c and on, so two fields stored in swapped
    // order would show in the golden file.
    for (int k = 0; k < Revisjon::kAntallFelt; ++k) r.tekst[static_cast<std::size_t>(k)] = std::string(1, char('a' + k));
    info.SettInnRevisjon(0, r);
    const std::string psl = PslOf(info);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing", "titf2.psl"));
    UtskriftInfo lest;
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);

    // Version 1: three empty rows. Version 2 with no rows: none.
    UtskriftInfo v1;
    // Eight text lines, a to h, then page number 2 and first page number 5. No row count follows
    // in this version.
    ReadPslInto(v1, "TITF 1\na\nb\nc\nd\ne\nf\ng\nh\n2\n5\n");
    EXPECT_EQ(v1.GiTittel(), "a");
    EXPECT_EQ(v1.GiVertikalMaalestokk(), "h");
    EXPECT_EQ(v1.GiSidenummer(), 2);
    EXPECT_EQ(v1.GiFoersteSidenummer(), 5);
    EXPECT_EQ(v1.GiRevisjoner(), std::vector<Revisjon>(3));
    // Read into the same object on purpose: the count 0 must also remove the three rows the
    // version 1 record left.
    ReadPslInto(v1, "TITF 2\n\n\n\n\n\n\n\n\n1\n1\n0\n");
    EXPECT_TRUE(v1.GiRevisjoner().empty());

    const std::string foer = PslOf(lest);
    // In turn: a record cut short, a negative row count, a count far beyond the rows that follow,
    // and an unknown version.
    for (const std::string& skadet : {psl.substr(0, psl.size() - 3), std::string("TITF 2\n\n\n\n\n\n\n\n\n1\n1\n-1\n"),
                                      std::string("TITF 2\n\n\n\n\n\n\n\n\n1\n1\n999999999\n"), std::string("TITF 3\n")}) {
        SCOPED_TRACE(skadet);
        EXPECT_ANY_THROW(ReadPslInto(lest, skadet));
        // Reading is all or nothing: what was there before a failed read must come out again
        // unchanged.
        EXPECT_EQ(PslOf(lest), foer);
    }
}
