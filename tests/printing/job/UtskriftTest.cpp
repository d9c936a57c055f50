// The print job: pagination (one page for a drawer that does not page, a stepping
// drawer, a drawer that does not move on), the page boundaries, the page set-up in
// 0.1 mm with y up, scale texts, and printing on the recording printer: the page
// range given back also after an exception, print to file, copies and collation,
// cancelling; the stored forms and the working copy.
#include "platform/DocumentChanges.h"
#include "platform/MessageBox.h"
#include "platform/RecordingPrinter.h"
#include "printing/job/Utskriftsloekke.h"
#include "tests/printing/support/FakePrintServices.h"
#include "tests/printing/support/PrintingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace platform;
using namespace printtest;

namespace {

constexpr double kMaks = 3.4028234663852886e38;

// A job on its own recording printer, in a project without cross-sections.
struct JobbFixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = NyParsell();
    Skriver skriver{std::make_unique<RecordingPrinter>()};
    std::unique_ptr<Utskrift> jobb = std::make_unique<Utskrift>("Tverrprofil", parsell.get(), nullptr, &skriver);
    RecordingPrinter& printer = static_cast<RecordingPrinter&>(skriver.GiPrinter());

    // The drawing numbers of the printed pages, in print order (first page number 1,
    // drawing number "T": "T-<page>").
    std::vector<std::string> Sider(const RecordedDocument& doc) {
        std::vector<std::string> s;
        for (const RecordedPage& side : doc.pages)
            for (const auto& c : Tekster(side.calls))
                if (c.text.rfind("T-", 0) == 0) s.push_back(c.text);
        return s;
    }
};

// A progress that cancels before page `stopp`.
struct Avbryt : Utskriftsfremdrift {
    int stopp;
    std::vector<int>* sett;
    Avbryt(int s, std::vector<int>* v) : stopp(s), sett(v) {}
    bool Side(int side, int, int, int) override {
        sett->push_back(side);
        return side < stopp;
    }
};

}  // namespace

TEST_F(JobbFixture, ABaseDrawerGivesOnePageWhateverTheStretch) {
    jobb->SettOmfang(1, 0, 0);
    EXPECT_EQ(jobb->Paginer(), 1);
    jobb->SettOmfang(1, 10, 5000);
    EXPECT_EQ(jobb->Paginer(), 1);
    EXPECT_EQ(jobb->GiSidestart(1), 10);
    EXPECT_EQ(jobb->GiSideslutt(1), 5000);
    EXPECT_EQ(jobb->GiSidestart(0), -kMaks);
    EXPECT_EQ(jobb->GiSideslutt(2), kMaks);
}

TEST_F(JobbFixture, PagesFollowTheDrawersNextPageAndEndOnTheStretch) {
    jobb->SettTegner(StegTegner(100));
    struct Case {
        int omfang;
        double fra, til;
        std::vector<double> sider;
        double slutt;
    };
    const Case cases[] = {
        {1, 0, 250, {0, 100, 200}, 250},
        {1, 0, 200, {0, 100, 200}, 200},  // the end on a page start: that page is the last
        {1, 50, 50, {50}, 50},
        {1, 300, 100, {300}, 100},
        {0, 0, 150, {0, 100}, 150},       // whole project without cross-sections: the stored stretch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.til);
        jobb->SettOmfang(c.omfang, c.fra, c.til);
        ASSERT_EQ(jobb->Paginer(), static_cast<int>(c.sider.size()));
        EXPECT_EQ(jobb->GiSider(), c.sider);
        const int n = static_cast<int>(c.sider.size());
        EXPECT_EQ(jobb->GiSideslutt(n), c.slutt);
        if (n > 1) {
            EXPECT_EQ(jobb->GiSideslutt(1), c.sider[1]);
        }
        EXPECT_EQ(jobb->GiSideslutt(n + 1), kMaks);
        EXPECT_EQ(jobb->GiSidestart(0), -kMaks);
    }
    // The whole project with cross-sections: from the first to the last of them.
    LeggTilProfiler(*parsell, {20, 140, 330});
    jobb->SettOmfang(0, 0, 10);
    EXPECT_EQ(jobb->Paginer(), 4);
    EXPECT_EQ(jobb->GiSider(), (std::vector<double>{20, 120, 220, 320}));
    EXPECT_EQ(jobb->GiSideslutt(4), 330);
}

TEST_F(JobbFixture, ADrawerThatDoesNotMoveOnCannotMakePaginationHang) {
    jobb->SettTegner(StaaendeTegner());
    jobb->SettOmfang(1, 0, 1000);
    EXPECT_EQ(jobb->Paginer(), 1);
    jobb->SettTegner(StegTegner(1e-3));
    jobb->SettOmfang(1, 0, 1e9);
    EXPECT_EQ(jobb->Paginer(), Utskrift::kMaksSider);
}

TEST_F(JobbFixture, WalkingAllPagesPaginatesOnceWhileNothingChanges) {
    // A drawer that counts its next-page questions.
    struct Tellende : StegTegner {
        int* teller;
        explicit Tellende(int* t) : StegTegner(10), teller(t) {}
        double NesteSide(double s) const override {
            ++*teller;
            return StegTegner::NesteSide(s);
        }
        std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Tellende>(*this); }
    };
    int spoersmaal = 0;
    jobb->SettTegner(Tellende(&spoersmaal));
    jobb->SettOmfang(1, 0, 9999);
    const int sider = jobb->Paginer();
    ASSERT_EQ(sider, 1000);
    for (int n = 1; n <= sider; ++n) {
        jobb->GiSidestart(n);
        jobb->GiSideslutt(n);
    }
    EXPECT_EQ(spoersmaal, 1000);
    // A change of the range, the page size or the drawer paginates again.
    jobb->SettOmfang(1, 0, 99);
    EXPECT_EQ(jobb->Paginer(), 10);
    jobb->GiTegner().SettSidestoerrelse(4200, 2970);
    spoersmaal = 0;
    jobb->Paginer();
    EXPECT_EQ(spoersmaal, 10);
    jobb->GiTegner().SettArkmarger(1, 2, 3, 4);
    spoersmaal = 0;
    jobb->Paginer();
    EXPECT_EQ(spoersmaal, 10);
}

TEST_F(JobbFixture, PageSetUpIsTenthsOfAMillimetreFromTheBottomLeftAndIsPutBack) {
    RecordingDC dc(printer.Device());
    const Size enheter{dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
    dc.SetMapMode(MM_TEXT);
    jobb->SettUtskriftsparametre(&dc, enheter);
    jobb->StartSide();
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    Point hjoerner[2] = {{0, 0}, {2100, 2970}};
    dc.LPtoDP(hjoerner);
    EXPECT_EQ(hjoerner[0], (Point{0, enheter.cy}));
    EXPECT_NEAR(hjoerner[1].x, enheter.cx, 1);
    EXPECT_NEAR(hjoerner[1].y, 0, 1);
    // A4 at 300 dpi: 2480 x 3507 pixels; from the first to the last pixel, rounded
    // to tenths: 2099 x 2968.
    EXPECT_EQ(jobb->GiSidestoerrelse(), (Size{2099, 2968}));
    EXPECT_EQ(jobb->GiTegner().sidestoerrelse, (Size{2099, 2968}));
    jobb->AvsluttSide();
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), (Point{0, 0}));
    EXPECT_EQ(jobb->GiSidestoerrelse(), enheter);
}

TEST_F(JobbFixture, ScaleTextsAreWrittenWithoutMarkingTheJob) {
    struct Case {
        double x, y;
        const char *h, *v;
    };
    const Case cases[] = {{0.001, 0.01, "1: 1000", "1: 100"}, {0.002, 0.0005, "1: 500", "1: 2000"}, {0.003, 1, "1: 333", "1: 1"}};
    for (const Case& c : cases) {
        jobb->GiTegner().SettMaalestokk(XYMaalestokk(c.x, c.y));
        parsell->SetDirty(false);
        RecordingDC dc(printer.Device());
        jobb->SettUtskriftsparametre(&dc, {dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
        EXPECT_EQ(jobb->GiInfo().GiHorisontalMaalestokk(), c.h);
        EXPECT_EQ(jobb->GiInfo().GiVertikalMaalestokk(), c.v);
        EXPECT_FALSE(parsell->IsDirty());
    }
}

TEST_F(JobbFixture, PrintingAllPagesGivesTheRangeBackAlsoAfterAnException) {
    jobb->SettTegner(StegTegner(100));
    jobb->SettOmfang(1, 0, 450);
    jobb->GiInfo().SettTegningsnummer("T");
    skriver.Data().fromPage = 3;
    skriver.Data().toPage = 3;
    ASSERT_TRUE(jobb->SkrivUt(nullptr, true));
    ASSERT_EQ(printer.Documents().size(), 1u);
    EXPECT_EQ(printer.Documents()[0].title, "Tverrprofil");
    EXPECT_TRUE(printer.Documents()[0].ended);
    EXPECT_EQ(Sider(printer.Documents()[0]), (std::vector<std::string>{"T-1", "T-2", "T-3", "T-4", "T-5"}));
    EXPECT_EQ(skriver.Data().fromPage, 3);
    EXPECT_EQ(skriver.Data().toPage, 3);
    EXPECT_EQ(skriver.Data().minPage, 1);
    EXPECT_EQ(skriver.Data().maxPage, 5);

    // Its own range: the third page only.
    printer.ClearDocuments();
    ASSERT_TRUE(jobb->SkrivUt(nullptr, false));
    EXPECT_EQ(Sider(printer.Documents()[0]), (std::vector<std::string>{"T-3"}));

    // A page the printer refuses: the document is thrown away, the user is told,
    // the range comes back.
    printer.ClearDocuments();
    printer.FailAtPage(2);
    ScriptedMessageBoxes bokser;
    EXPECT_FALSE(jobb->SkrivUt(nullptr, true));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Skriverfeil");
    // In words the user knows, and what is lost on paper.
    EXPECT_EQ(bokser.Shown()[0].text,
              "Utskriften av \"Tverrprofil\" kunne ikke fullf\xF8res:\n\nSkriveren meldte en feil.\n\n"
              "Utskriften er avbrutt. Sider som ikke er kommet ut av skriveren, m\xE5 skrives ut p\xE5 nytt.");
    EXPECT_TRUE(printer.Documents()[0].aborted);
    EXPECT_EQ(printer.Documents()[0].pages.size(), 1u);
    EXPECT_EQ(skriver.Data().fromPage, 3);
    EXPECT_EQ(skriver.Data().toPage, 3);
}

TEST_F(JobbFixture, PrintToFileGoesToTheFileOutputAndLeavesTheOutputNameAlone) {
    skriver.Data().outputName = "LPT1:";
    skriver.Data().outputFile = "/tmp/x.pdf";
    skriver.Data().flags |= PD_PRINTTOFILE;
    jobb->SkrivUt(nullptr, true);
    EXPECT_EQ(printer.Documents().at(0).outputName, "FILE:");
    EXPECT_EQ(printer.Documents().at(0).outputFile, "/tmp/x.pdf");
    EXPECT_EQ(skriver.Data().outputName, "LPT1:");
    skriver.Data().flags &= ~PD_PRINTTOFILE;
    jobb->SkrivUt(nullptr, true);
    EXPECT_EQ(printer.Documents().at(1).outputName, "LPT1:");
}

TEST_F(JobbFixture, CopiesCollatedRunTheDocumentOncePerCopyUncollatedRepeatEachPage) {
    jobb->SettTegner(StegTegner(100));
    jobb->SettOmfang(1, 0, 250);
    jobb->GiInfo().SettTegningsnummer("T");
    skriver.Data().copies = 2;
    skriver.Data().collate = true;
    jobb->SkrivUt(nullptr, true);
    ASSERT_EQ(printer.Documents().size(), 2u);
    for (const auto& d : printer.Documents()) EXPECT_EQ(Sider(d), (std::vector<std::string>{"T-1", "T-2", "T-3"}));
    printer.ClearDocuments();
    skriver.Data().collate = false;
    jobb->SkrivUt(nullptr, true);
    ASSERT_EQ(printer.Documents().size(), 1u);
    EXPECT_EQ(Sider(printer.Documents()[0]), (std::vector<std::string>{"T-1", "T-1", "T-2", "T-2", "T-3", "T-3"}));
}

TEST_F(JobbFixture, TheProgressCanCancelAPrint) {
    jobb->SettTegner(StegTegner(100));
    jobb->SettOmfang(1, 0, 450);
    std::vector<int> sett;
    tavo::test::FakePrintServices tjenester;
    tjenester.progress = [&](QObject*, const std::string&) { return std::make_unique<Avbryt>(3, &sett); };
    EXPECT_FALSE(jobb->SkrivUt(nullptr, true));
    EXPECT_EQ(sett, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(printer.Documents().at(0).aborted);
    EXPECT_EQ(printer.Documents()[0].pages.size(), 2u);
}

TEST_F(JobbFixture, ReadinessNeedsProjectPrinterWithoutErrorAndForPrintingCrossSections) {
    EXPECT_TRUE(jobb->Klar());
    EXPECT_FALSE(jobb->KanSkrivesUt());
    LeggTilProfiler(*parsell, {10});
    EXPECT_TRUE(jobb->KanSkrivesUt());
    skriver.Data().error = 1;
    EXPECT_FALSE(jobb->Klar());
    EXPECT_FALSE(jobb->KanSkrivesUt());
    EXPECT_FALSE(Utskrift().Klar());
    EXPECT_EQ(jobb->Egenskaper(nullptr), 2);
}

TEST_F(JobbFixture, StoredRecordGoldenOlderVersionsAndOrientationAfterReading) {
    jobb->SettOmfang(1, 12.5, 400);
    jobb->GiTegner().SettSidestoerrelse(2970, 2100);
    const std::string psl = PslOf(*jobb);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing", "utsk5.psl"));
    Skriver s2{std::make_unique<RecordingPrinter>()};
    Utskrift lest("Tverrprofil", parsell.get(), nullptr, &s2);
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);
    EXPECT_EQ(s2.Data().orientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(s2.Data().orientationSet);

    // Version 3: no range choice (0); version 1: no drawer, the job keeps its own.
    // Records before version 5 end their texts with a NUL.
    const auto nul = [](std::string tekst) {
        std::string ut;
        for (std::size_t i = 0; i < tekst.size(); ++i) {
            ut += tekst[i];
            if (i + 1 < tekst.size() && tekst[i + 1] == '\n' && (tekst.compare(i > 4 ? i - 4 : 0, 5, "Arial") == 0))
                ut += '\0';
        }
        return ut;
    };
    std::string titf = "TITF 2\n";
    for (int i = 0; i < 8; ++i) titf += std::string("\0\n", 2);
    titf += "1\n1\n0\n";
    lest.SettOmfang(1, 0, 0);
    lest.GiTegner().SettArkmarger(7, 7, 7, 7);
    ReadPslInto(lest, "UTSK 3\n" + titf + "5\n6\n" + nul(PslOf(UtskriftTegner{})));
    EXPECT_EQ(lest.GiOmfang(), 0);
    EXPECT_EQ(lest.GiFra(), 5);
    EXPECT_EQ(lest.GiTil(), 6);
    EXPECT_EQ(lest.GiTegner().arkmarger.venstre, 100);
    EXPECT_EQ(lest.GiTegner().GiUtskrift(), &lest);
    lest.GiTegner().SettArkmarger(1, 1, 1, 1);
    ReadPslInto(lest, "UTSK 1\n" + titf + "7\n8\n");
    EXPECT_EQ(lest.GiTegner().arkmarger.venstre, 1);
    EXPECT_EQ(lest.GiTil(), 8);

    const std::string foer = PslOf(lest);
    for (const std::string& skadet : {psl.substr(0, psl.size() - 10), std::string("UTSK 6\n"), "UTSK 5\n" + PslOf(UtskriftInfo{}) + "x\n"}) {
        EXPECT_ANY_THROW(ReadPslInto(lest, skadet));
        EXPECT_EQ(PslOf(lest), foer);
    }
}

TEST_F(JobbFixture, AWorkingCopySharesThePrinterAndMarksNothingOfTheProject) {
    jobb->GiInfo().SettTegningsnummer("K");
    parsell->SetDirty(false);
    auto kopi = Persistent::CloneAs(*jobb);
    EXPECT_EQ(kopi->GiSkriver(), &skriver);
    EXPECT_FALSE(kopi->EierSkriver());
    EXPECT_EQ(kopi->GiTittel(), "Tverrprofil");
    EXPECT_EQ(kopi->GiInfo().GiTegningsnummer(), "K");
    EXPECT_EQ(&kopi->GiTegner().GiUtskrift()->GiInfo(), &kopi->GiInfo());
    EXPECT_TRUE(kopi->IsDirty());
    kopi->GiInfo().SettTegningsnummer("L");
    EXPECT_FALSE(parsell->IsDirty());
    kopi.reset();
    EXPECT_EQ(skriver.Data().error, 0);  // the shared printer lives on
}

TEST(SkriverOppsett, RunsTheServicesDialogWithTheSetUpFlagAndPutsItBack) {
    Skriver skriver{std::make_unique<RecordingPrinter>()};
    tavo::test::FakePrintServices tjenester;
    EXPECT_EQ(skriver.Oppsett(nullptr), 2);  // the dialog's Cancel
    unsigned sett = 0;
    tjenester.printerSetup = [&](QObject*, Skriver& s) {
        sett = s.Data().flags;
        s.Data().orientation = DMORIENT_LANDSCAPE;
        return 1;
    };
    skriver.Data().flags = PD_PRINTTOFILE;
    EXPECT_EQ(skriver.Oppsett(nullptr), 1);
    EXPECT_EQ(sett, PD_PRINTTOFILE | PD_PRINTSETUP);
    EXPECT_EQ(skriver.Data().flags, PD_PRINTTOFILE);
    EXPECT_EQ(skriver.Data().orientation, DMORIENT_LANDSCAPE);
    tjenester.printerSetup = [](QObject*, Skriver&) -> int { throw std::runtime_error("avbrutt"); };
    EXPECT_THROW(skriver.Oppsett(nullptr), std::runtime_error);
    EXPECT_EQ(skriver.Data().flags, PD_PRINTTOFILE);
}

// An edit of the job's settings (a settings sheet, the title block) marks the job,
// and so the project, changed only when the settings differ afterwards; the marks
// the dialogs make on the way count for nothing, also for the history's saved
// state. A scale confirmed as it was leaves the scale and the recent scales alone.
TEST_F(JobbFixture, AnEditOfTheSettingsMarksTheProjectOnlyWhenTheyDiffer) {
    struct Tilfelle {
        const char* hva;
        std::function<void(Utskrift&)> endring;
        bool kaster;
        bool endret;
    };
    const Tilfelle tilfeller[] = {
        {"written back as it was", [](Utskrift& j) {
             j.GiInfo().SettTegnetAv(j.GiInfo().GiTegnetAv());
             j.GiTegner().VelgMaalestokk(XYMaalestokk(1.0 / (1.0 / j.GiTegner().maalestokk.x.verdi),
                                                      1.0 / (1.0 / j.GiTegner().maalestokk.y.verdi)));
             j.SetDirty(true);
         }, false, false},
        {"a text changed", [](Utskrift& j) { j.GiInfo().SettTegnetAv("ABC"); }, false, true},
        {"a margin changed, no mark", [](Utskrift& j) { j.GiTegner().arkmarger.venstre += 10; }, false, true},
        {"another scale", [](Utskrift& j) { j.GiTegner().VelgMaalestokk(XYMaalestokk(0.01, 0.01)); }, false, true},
        {"a failure after a change", [](Utskrift& j) {
             j.GiInfo().SettTegnetAv("DEF");
             throw std::runtime_error("feil");
         }, true, true},
        {"a failure before any change", [](Utskrift&) { throw std::runtime_error("feil"); }, true, false},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hva);
        // The scale in use is not the most recent one.
        jobb->GiTegner().SettMaalestokk(XYMaalestokk(0.005, 0.005));
        jobb->GiTegner().sisteMaalestokker.Tilfoey(XYMaalestokk(0.02, 0.02));
        parsell->SetDirty(false);
        const std::string foer = jobb->GiInnstillinger();
        const std::uint64_t merker = documentChangeMarks();
        const auto endre = [&] { return jobb->EndreInnstillinger([&] { c.endring(*jobb); return 1; }); };
        if (c.kaster) {
            EXPECT_THROW(endre(), std::runtime_error);
        } else {
            EXPECT_EQ(endre(), 1);
        }
        EXPECT_EQ(jobb->GiInnstillinger() != foer, c.endret);
        EXPECT_EQ(parsell->IsDirty(), c.endret);
        EXPECT_EQ(documentChangeMarks() != merker, c.endret);
        EXPECT_TRUE(jobb->ChangesCounted());
    }
}
