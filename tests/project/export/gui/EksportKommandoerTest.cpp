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
