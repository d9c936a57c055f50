// The export commands 220-225 run with scripted file dialogs and message boxes: the
// writer by extension, the outcome box captioned with the command's caption, an
// unknown extension or a clothoid leaving an existing file untouched, a cancelled
// construction export showing nothing; and dialog 32605 with its object types from
// the feature-code register (1218 by default), its summaries and its settings. A
// picture of 32605 is left in the test artefacts.

#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "pipes/model/Ledninger.h"
#include "project/document/Parsell.h"
#include "project/export/gui/EksportKommandoer.h"
#include "project/gui/registration/ProjectGuiRegistration.h"
#include "platform/gui/ActionTable.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/support/FakeApplicationServices.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/sosi/FeatureRegister.h"
#include "toolkit/util/LoadString.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

void VelgFil(const fs::path& fil) {
    TCustomOpenSaveDialog::SetRunner([fil](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(fil.parent_path().string()));
        d.Dialog()->selectFile(QString::fromStdString(fil.filename().string()));
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        static_cast<QDialog*>(d.Dialog())->accept();
    });
}

class EksportKommandoerTest : public roadtest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        for (double s : {0.0, 20.0, 50.0}) p.LeggTilProfil(s, roadtest::Flat(101));
        VisAlternativerVedEksport = false;
        mappe = tavo::test::freshDir("kommandoer");
        tavo::test::writeFile(mappe / "Temakoder.txt", "Vegkant 7001\r\nVegsenterlinje 1218\r\nAnnet 9\r\n");
        reg = std::make_unique<tkl::sosi::FeatureRegister>(mappe / "Temakoder.txt");
        fs::remove(InnstillingsFil());
    }
    // A VPI after the others, without a curve.
    void LeggTilVinkelpunkt(double profilnummer, double hoeyde) {
        auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(profilnummer, hoeyde), 0.0);
        unsigned at = p.vertikal.GiAntall();
        ASSERT_TRUE(p.vertikal.Tilfoey(vp, at));
    }
    void TearDown() override {
        TCustomOpenSaveDialog::SetRunner(nullptr);
        VisAlternativerVedEksport = true;
    }
    fs::path mappe;
    std::unique_ptr<tkl::sosi::FeatureRegister> reg;
    ConstructionCalculation k{p, p.horisontal, p.normalprofil};
    platform::ScriptedMessageBoxes boxes;
};

TEST_F(EksportKommandoerTest, CrossSectionsByExtensionAndUnknownTypeKeepsTheFile) {
    cstest::TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
    std::unique_ptr<EnkeltTverrprofil> e = skaper.LagNy(10);
    e->SettLagskille(0, cstest::KartLinje({{-5, 100}, {5, 101}}).release());
    std::unique_ptr<Tverrprofil> t = std::move(e);
    unsigned at = 0;
    ASSERT_TRUE(tabell.Tilfoey(t, at));

    VelgFil(mappe / "tp.PRV");
    CmFilEksportTverrprofiler(nullptr, tabell, true, 8, 2);
    EXPECT_EQ(tavo::test::readFile(mappe / "tp.PRV"), "10.00 1 1 100.50\r\n -5.00 100.00\r\n 5.00 101.00\r\n");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Eksport av tverrprofildata");
    EXPECT_EQ(boxes.Shown()[0].text, "Tverrprofildata er vellykket eksportert.");
    EXPECT_EQ(boxes.Shown()[0].flags, platform::MB_OK | platform::MB_ICONINFORMATION);

    tavo::test::writeFile(mappe / "tp.txt", "gammel");
    VelgFil(mappe / "tp.txt");
    CmFilEksportTverrprofiler(nullptr, tabell, true, 8, 2);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text,
              "Feil ved eksport av tverrprofildata.\nAngitt filnavn har ukjent type.\nVelg blant utvalget av filtyper.");
    EXPECT_EQ(boxes.Shown()[1].flags, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(tavo::test::readFile(mappe / "tp.txt"), "gammel");

    // A DXF of a project not computed is refused and the old file kept.
    tavo::test::writeFile(mappe / "tp.dxf", "gammel");
    VelgFil(mappe / "tp.dxf");
    CmFilEksportTverrprofiler(nullptr, tabell, false, 8, 2);
    EXPECT_NE(boxes.Shown()[2].text.find("Tjenesten er ikke tilgjengelig"), std::string::npos) << boxes.Shown()[2].text;
    EXPECT_EQ(tavo::test::readFile(mappe / "tp.dxf"), "gammel");
}

TEST_F(EksportKommandoerTest, HorizontalAlignmentWithOptionsAndClothoid) {
    // "Temakode" unknown to the register: the dialog offers the name of 1218.
    InnstillingsProfil(18050).WriteInt("Temakode", 4242);
    bool vist = false;
    VisAlternativerVedEksport = true;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<HorisontalkurvaturEksportDlg::AlternativerDlg*>(w);
        ASSERT_NE(d, nullptr);
        vist = true;
        EXPECT_EQ(d->windowTitle().toStdString(), "Alternativer for eksport av horisontalkurvatur");
        ASSERT_EQ(d->Objekttype()->count(), 3);
        EXPECT_EQ(d->Objekttype()->itemText(0).toStdString(), "Annet");
        EXPECT_EQ(d->Objekttype()->currentText().toStdString(), "Vegsenterlinje");
        EXPECT_EQ(d->Lagnavn()->text().toStdString(), "0");
        modaltest::Bilde(d, "horisontalkurvatur-32605");
        d->Objekttype()->setCurrentIndex(1);  // Vegkant
        d->Lagnavn()->setText("SENTER");
        static_cast<QPushButton*>(tkl::owl::GetDlgItem(d, StandardDialog::IDOK))->click();
    });
    VelgFil(mappe / "h.kof");
    CmFilEksportHorisontalkurvatur(nullptr, p.horisontal, *reg, "4.1");
    EXPECT_TRUE(vist);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Horisontalkurvatur er vellykket eksportert.");
    EXPECT_EQ(InnstillingsProfil(18050).GetInt("Temakode", 0), 7001);
    EXPECT_EQ(InnstillingsProfil(18050).GetString("Lag"), "SENTER");
    EXPECT_FALSE(tavo::test::readFile(mappe / "h.kof").empty());

    // DXF with a clothoid: refused, the old file kept.
    VisAlternativerVedEksport = false;
    p.horisontal.LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point(0, 0), hkurv::Point(0, 0), 1000, 1050, 0.0,
                                                           200.0, 100.0));
    tavo::test::writeFile(mappe / "h.dxf", "gammel");
    VelgFil(mappe / "h.dxf");
    CmFilEksportHorisontalkurvatur(nullptr, p.horisontal, *reg, "4.1");
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Feil ved eksport av horisontalkurvatur.\nEksport til DXF av horisontalkurvatur "
                                     "med klotoider st\xF8ttes ikke.");
    EXPECT_EQ(tavo::test::readFile(mappe / "h.dxf"), "gammel");
}

TEST_F(EksportKommandoerTest, SummaryOfDialog32605) {
    HorisontalkurvaturEksportDlg::Parametre par{"Vegkant", "L1"};
    HorisontalkurvaturEksportDlg dlg(nullptr, par, *reg);
    EXPECT_EQ(dlg.GiAlternativtekst(1), "");
    EXPECT_EQ(dlg.GiAlternativtekst(2), "");
    EXPECT_EQ(dlg.GiAlternativtekst(3), "Objekttype: Vegkant");
    EXPECT_EQ(dlg.GiAlternativtekst(4), "Lag: L1");
}

TEST_F(EksportKommandoerTest, VerticalTypicalSectionAndPipes) {
    VelgFil(mappe / "v.abc");
    CmFilEksportVertikalkurvatur(nullptr, p.vertikal);  // any extension but .inv is NYLP
    VelgFil(mappe / "n.txt");
    CmFilEksportNormalprofil(nullptr, p.normalprofil);  // always the typical section
    Ledninger ledninger;
    tavo::test::writeFile(mappe / "l.txt", "gammel");
    VelgFil(mappe / "l.txt");
    CmFilEksportLedninger(nullptr, ledninger);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, "Vertikalkurvatur er vellykket eksportert.");
    EXPECT_EQ(boxes.Shown()[1].text, "Normalprofildata er vellykket eksportert.");
    EXPECT_EQ(boxes.Shown()[2].caption, "Eksport av ledninger");
    EXPECT_EQ(boxes.Shown()[2].text,
              "Feil ved eksport av ledninger.\nAngitt filnavn har ukjent type.\nVelg blant utvalget av filtyper.");
    EXPECT_FALSE(tavo::test::readFile(mappe / "v.abc").empty());
    EXPECT_FALSE(tavo::test::readFile(mappe / "n.txt").empty());
    EXPECT_EQ(tavo::test::readFile(mappe / "l.txt"), "gammel");
}

// Every export of a file the program also reads is read back by that file's import
// before it replaces a file: a value the import refuses makes the export refuse in
// words that name the value (and what it belongs to), and the file there stays byte
// for byte as it was.
TEST_F(EksportKommandoerTest, AValueTheImportRefusesIsRefusedInWordsAndTheFileKept) {
    Ledninger ledninger;
    pipetest::NyLedning(ledninger, "VL", "Vannledning",
                        {pipetest::Kum(pipetest::Roer(12.5, 100.0), "VK\x01", 1000, 102.0, 99.0)});
    // A point beyond the largest station: written as it is, refused by the import.
    Ledninger langt;
    pipetest::NyLedning(langt, "VL", "Vannledning", {pipetest::Roer(0.0, 100.0), pipetest::Roer(3e6, 99.0)});
    cstest::TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
    std::unique_ptr<EnkeltTverrprofil> e = skaper.LagNy(10);
    e->SettLagskille(0, cstest::KartLinje({{-5, 100}, {20000, 101}}).release());
    std::unique_ptr<Tverrprofil> t = std::move(e);
    unsigned at = 0;
    ASSERT_TRUE(tabell.Tilfoey(t, at));
    struct Tilfelle {
        const char* fil;
        std::function<void()> gjoerFeil;  // puts a value the import refuses in the model
        std::function<void()> eksporter;
        std::vector<std::string> ord;  // what the message must say
    };
    const std::vector<Tilfelle> tilfeller = {
        {"l.ldnr", [] {}, [&] { CmFilEksportLedninger(nullptr, ledninger); },
         {"Feil ved eksport av ledninger.\nKumnummeret \xABVK?\xBB i punktet ved profilnummer 12.500 i ledningen "
          "\xABVL\xBB har et kontrolltegn (tegn nr. 3, kode 1)"}},
        {"s.ldnr", [] {}, [&] { CmFilEksportLedninger(nullptr, langt); },
         {"Ledningene kan ikke skrives slik", "3000000"}},
        {"n.npd", [&] { p.Sett(vegparameter::KjoerebaneBredde, 50000.0); }, [&] { CmFilEksportNormalprofil(nullptr, p.normalprofil); },
         {"Normalprofilet kan ikke skrives slik", "50000"}},
        {"v.nyl", [&] { LeggTilVinkelpunkt(3e6, 100.0); }, [&] { CmFilEksportVertikalkurvatur(nullptr, p.vertikal); },
         {"Vertikalkurvaturen kan ikke skrives slik", "3000000"}},
        {"v.inv", [] {}, [&] { CmFilEksportVertikalkurvatur(nullptr, p.vertikal); },
         {"Vertikalkurvaturen kan ikke skrives slik", "3000000"}},
        {"t.prv", [] {}, [&] { CmFilEksportTverrprofiler(nullptr, tabell, true, 8, 2); },
         {"Tverrprofildataene kan ikke skrives slik", "20000"}},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.fil);
        c.gjoerFeil();
        const std::string gammel("gammel\r\n\x01\xE6");
        tavo::test::writeFile(mappe / c.fil, gammel);
        VelgFil(mappe / c.fil);
        const std::size_t foer = boxes.Shown().size();
        c.eksporter();
        ASSERT_EQ(boxes.Shown().size(), foer + 1);
        const std::string& tekst = boxes.Shown().back().text;
        for (const std::string& ord : c.ord) EXPECT_NE(tekst.find(ord), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("\" er ikke endret."), std::string::npos) << tekst;
        EXPECT_EQ(boxes.Shown().back().flags, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_EQ(tavo::test::readFile(mappe / c.fil), gammel);
        for (const auto& igjen : fs::directory_iterator(mappe))
            EXPECT_NE(igjen.path().filename().string()[0], '.') << igjen.path();  // no temporary file left
    }
}

// The centre line: a coordinate beyond what an import takes is refused by the read-back
// of the 10-tabell, the DXF drawing and the SOSI file alike.
TEST_F(EksportKommandoerTest, ACentreLineTheImportRefusesIsRefusedAndTheFileKept) {
    tavo::test::writeFile(mappe / "Temakoder SOSI 4.1.txt", "Vegkant 7001\r\nVegsenterlinje 1218\r\n");
    const tkl::sosi::FeatureRegister register41(mappe / "Temakoder SOSI 4.1.txt");
    // The fixture's straight has its stations but no coordinates yet (its start and end
    // are one point): an element without length, which no import takes.
    for (const char* navn : {"h.tit", "h.dxf", "h.sos"}) {
        SCOPED_TRACE(navn);
        const std::string gammel("gammel\n");
        tavo::test::writeFile(mappe / navn, gammel);
        VelgFil(mappe / navn);
        const std::size_t foer = boxes.Shown().size();
        CmFilEksportHorisontalkurvatur(nullptr, p.horisontal, register41, "4.1");
        ASSERT_EQ(boxes.Shown().size(), foer + 1);
        const std::string& tekst = boxes.Shown().back().text;
        EXPECT_NE(tekst.find("Horisontalkurvaturen kan ikke skrives slik"), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("\" er ikke endret."), std::string::npos) << tekst;
        EXPECT_EQ(tavo::test::readFile(mappe / navn), gammel);
    }
}

// A normal export of each such file is read by its import as written: written again
// from what was read, it is the same bytes. (The centre line's formats round-trip in
// the alignment's own tests.)
TEST_F(EksportKommandoerTest, EveryExportTheProgramReadsRoundTrips) {
    Ledninger ledninger;
    pipetest::NyLedning(ledninger, "VL \xE6\xF8\xE5", "Vannledning",
                        {pipetest::Kum(pipetest::Roer(12.5, 100.0), "VK1", 1000, 102.0, 99.0),
                         pipetest::Roer(40.0, 99.5, 2.0)});
    cstest::TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
    std::unique_ptr<EnkeltTverrprofil> e = skaper.LagNy(10);
    e->SettLagskille(0, cstest::KartLinje({{-5, 100}, {0, 100.5}, {5, 101}}).release());
    std::unique_ptr<Tverrprofil> t = std::move(e);
    unsigned at = 0;
    ASSERT_TRUE(tabell.Tilfoey(t, at));
    LeggTilVinkelpunkt(500.0, 104.0);
    struct Tilfelle {
        const char* fil;
        std::function<void()> eksporter;
        std::function<void(std::istream&)> importer;
    };
    const std::vector<Tilfelle> tilfeller = {
        {"l.ldnr", [&] { CmFilEksportLedninger(nullptr, ledninger); },
         [&](std::istream& inn) { ledninger.ImporterLDNR(inn); }},
        {"n.npd", [&] { CmFilEksportNormalprofil(nullptr, p.normalprofil); },
         [&](std::istream& inn) { p.normalprofil.Importer(inn); }},
        {"v.nyl", [&] { CmFilEksportVertikalkurvatur(nullptr, p.vertikal); },
         [&](std::istream& inn) { p.vertikal.ImporterNYLP(inn); }},
        {"v.inv", [&] { CmFilEksportVertikalkurvatur(nullptr, p.vertikal); },
         [&](std::istream& inn) { p.vertikal.ImporterVIPS(inn, false); }},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.fil);
        VelgFil(mappe / c.fil);
        c.eksporter();
        ASSERT_EQ(boxes.Shown().back().flags, platform::MB_OK | platform::MB_ICONINFORMATION) << boxes.Shown().back().text;
        const std::string foerste = tavo::test::readFile(mappe / c.fil);
        ASSERT_FALSE(foerste.empty());
        std::ifstream inn(mappe / c.fil);
        c.importer(inn);
        c.eksporter();
        EXPECT_EQ(tavo::test::readFile(mappe / c.fil), foerste);
        EXPECT_EQ(boxes.Shown().back().flags, platform::MB_OK | platform::MB_ICONINFORMATION) << boxes.Shown().back().text;
    }
    // A cross-section file goes back into a station table.
    VelgFil(mappe / "t.prv");
    CmFilEksportTverrprofiler(nullptr, tabell, true, 8, 2);
    EXPECT_EQ(tavo::test::readFile(mappe / "t.prv"), "10.00 1 1 100.50\r\n -5.00 100.00\r\n 5.00 101.00\r\n");
    EXPECT_EQ(boxes.Shown().back().flags, platform::MB_OK | platform::MB_ICONINFORMATION) << boxes.Shown().back().text;
}

TEST_F(EksportKommandoerTest, ConstructionCancelShowsNothingAndRefusalsAreReported) {
    TCustomOpenSaveDialog::SetRunner([](TCustomOpenSaveDialog& d) { static_cast<QDialog*>(d.Dialog())->reject(); });
    const konstruksjon::Grunnlag g{&k, &p, &p.horisontal, &p.normalprofil};
    CmFilEksportKonstruksjon(nullptr, g, {});
    EXPECT_TRUE(boxes.Shown().empty());
    VelgFil(mappe / "k.dxf");
    CmFilEksportKonstruksjon(nullptr, g, {});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Eksport av konstruksjon");
    EXPECT_EQ(boxes.Shown()[0].text, "Konstruksjon er vellykket eksportert.");
    EXPECT_EQ(tavo::test::readFile(mappe / "k.dxf").rfind("0\r\nSECTION", 0), 0u);
    p.horisontal.LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point(0, 0), hkurv::Point(0, 0), 1000, 1050, 0.0,
                                                           200.0, 100.0));
    CmFilEksportKonstruksjon(nullptr, g, {});
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "Feil ved eksport av konstruksjon.\n" + tkl::LoadStringA(21025));
    EXPECT_EQ(boxes.Shown()[1].flags, platform::MB_OK | platform::MB_ICONWARNING);
}

}  // namespace

namespace {

// The six commands of the menu, each with its text, handler and enabler: without an
// open project they are off and do nothing; with one, 223 runs the typical-section
// export on it.
TEST_F(EksportKommandoerTest, RegistersCommands220To225) {
    platform::ActionTable tabell;
    RegisterExportCommands(tabell);
    std::vector<int> ider;
    for (const platform::ActionEntry& e : tabell.Entries()) {
        ider.push_back(e.id);
        EXPECT_EQ(e.text, tkl::LoadStringA(e.id));
        EXPECT_TRUE(e.handler && e.enabler) << e.id;
    }
    EXPECT_EQ(ider, (std::vector<int>{eksport::CM_TVERRPROFILER, eksport::CM_HORISONTALKURVATUR,
                                      eksport::CM_VERTIKALKURVATUR, eksport::CM_NORMALPROFIL, eksport::CM_LEDNINGER,
                                      eksport::CM_KONSTRUKSJON}));
    EXPECT_EQ(ider.front(), 220);
    EXPECT_EQ(ider.back(), 225);
    auto paa = [&](int id) {
        platform::CommandEnabler e(id);
        tabell.Get(id).enabler(e);
        return e.Enabled();
    };

    tavo::test::FakeApplicationServices tjenester;
    bool aapnet = false;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        aapnet = true;
        static_cast<QDialog*>(d.Dialog())->reject();
    });
    for (const platform::ActionEntry& e : tabell.Entries()) {
        EXPECT_FALSE(paa(e.id)) << e.id;
        e.handler();
    }
    EXPECT_FALSE(aapnet);

    Parsell prosjekt;
    ASSERT_TRUE(prosjekt.Open()) << prosjekt.GiFeilmelding();
    tjenester.project = &prosjekt;
    // A new project: its typical section can be exported, nothing else yet.
    EXPECT_TRUE(paa(eksport::CM_NORMALPROFIL));
    EXPECT_FALSE(paa(eksport::CM_TVERRPROFILER));
    EXPECT_FALSE(paa(eksport::CM_HORISONTALKURVATUR));
    tabell.Get(eksport::CM_NORMALPROFIL).handler();
    EXPECT_TRUE(aapnet);
    EXPECT_TRUE(boxes.Shown().empty());
    TCustomOpenSaveDialog::SetRunner(nullptr);
}

}  // namespace
