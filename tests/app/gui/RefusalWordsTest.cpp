// A model's refusal reaches the user in its words alone, without the name of the
// function that refused, on every way it takes there: a message box wherever its
// text was put together, and the status bar. And words that name the true cause: an
// empty SOSI object type, the corner of a centre line, a centre line's clothoids when
// it comes in, one range for one field.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/elements/Element.h"
#include "alignment/horizontal/gui/BeregningDlg.h"
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "project/document/Parsell.h"
#include "project/export/gui/AlternativerDlg.h"
#include "project/export/gui/EksportKommandoer.h"
#include "project/imports/gui/ImportDialoger.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class RefusalWordsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        StartPaaEksempelet();
    }
    platform::ScriptedMessageBoxes bokser;
};

// Beregn sirkelbue with the first of two straights selected: the refusal says what
// the user did wrong and which element to select, and names no function.
TEST_F(RefusalWordsTest, AnArcAtTheFirstStraightSaysWhichElementToSelect) {
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_HORISONTALKURVATUR, Frame()));
    auto* hk = Visning<HorisontalkurvaturDataView>();
    ASSERT_NE(hk, nullptr);
    const Horisontalkurvatur& kurvatur = *app_->GiParsell()->GiHorisontalkurvatur();
    ASSERT_GE(kurvatur.GiAntall(), 2u);
    ASSERT_EQ(typeid(kurvatur.Element(0)), typeid(hkurv::Rettlinje));
    const std::size_t steg = Action::GlobalHistory::Instance()->Position();
    hk->SetCurrentCell(0, 1);
    modaltest::VedNesteModal([](QWidget* dlg) {
        static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dlg, SirkelbueBeregningDlg::kRadius))
            ->setText(QStringLiteral("300"));
        QTest::mouseClick(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, StandardDialog::IDOK)),
                          Qt::LeftButton);
    });
    platform::CommandRouter::Instance().Route(HorisontalkurvaturDataView::CM_SIRKELBUE, hk);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Kan bare beregne bue mellom to rettlinjer!\n\nMerk den andre av to rettlinjer som følger etter "
              "hverandre, så kommer buen i hjørnet mellom dem, eller merk en sirkelbue som ligger mellom to "
              "rettlinjer for å beregne den på nytt.");
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg);
}

// The status bar shows what it is given as a box does.
TEST_F(RefusalWordsTest, TheStatusBarShowsNoFunctionName) {
    Frame()->SetStatusText("Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok.");
    EXPECT_EQ(platform::fromQt(Frame()->Melding()), "Grunnlagsdata er ikke ok.");
}

// The sample's centre line and a file of the test's folder, with the import and
// export dialogs' options shown only where a test asks.
class RefusalWordsFileTest : public ImportPaaEksempeletFixture {
protected:
    void SetUp() override {
        ImportPaaEksempeletFixture::SetUp();
        VisAlternativerVedEksport = false;
    }
    void TearDown() override {
        VisAlternativerVedEksport = true;
        ImportPaaEksempeletFixture::TearDown();
    }
    void Eksport(const char* tekst) {
        QMenu* eksport = Punkt(Meny("&Fil"), "&Eksport")->menu();
        ASSERT_NE(eksport, nullptr);
        Kjoer(eksport, tekst);
    }
    platform::ScriptedMessageBoxes bokser;
};

// Fil/Eksport/Horisontalkurvatur to SOSI with the options' "Objekttype" emptied: the
// empty type is named as the cause, not the arcs of the centre line (which are
// fine), and no file is written.
TEST_F(RefusalWordsFileTest, ASosiExportWithoutAnObjectTypeSaysSo) {
    VisAlternativerVedEksport = true;
    bool vist = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<HorisontalkurvaturEksportDlg::AlternativerDlg*>(w);
        ASSERT_NE(d, nullptr);
        vist = true;
        d->Objekttype()->setCurrentText(QString());
        static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(d, StandardDialog::IDOK))->click();
    });
    const std::filesystem::path fil = mappe_ / "senterlinje.sos";
    Velg(fil);
    Eksport("&Horisontalkurvatur...");
    EXPECT_TRUE(vist);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Feil ved eksport av horisontalkurvatur.\nObjekttypen er tom: en SOSI-fil trenger objekttypen "
              "senterlinjen skal skrives med. Velg den under Alternativer (SOSI, \xAB" "Objekttype\xBB).");
    EXPECT_FALSE(std::filesystem::exists(fil));
}

// Fil/Import/Horisontalkurvatur of a polyline that turns a corner at its second point:
// the data control's refusal names the corner, where the direction breaks, not the
// road's start.
TEST_F(RefusalWordsFileTest, ACornerOfAnImportedCentreLineIsNamedWhereItIs) {
    const std::filesystem::path fil =
        Fil("knekk.dxf", "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n"
                         "10\n600000\n20\n6650000\n10\n600000\n20\n6650200\n10\n600200\n20\n6650200\n"
                         "0\nENDSEC\n0\nEOF\n");
    JaTilImportSomErstatter ja{bokser};
    Velg(fil);
    FilImport("&Horisontalkurvatur...");
    Vent();
    ASSERT_FALSE(bokser.Shown().empty());
    const std::string& melding = bokser.Shown().back().text;
    EXPECT_NE(melding.find("(knekkpunkt eksisterer).\n\nFeil: Retningsknekk.\nKnekkpunkt: (6650200.000, 600000.000)"),
              std::string::npos)
        << melding;
    EXPECT_EQ(melding.find("(6650000.000, 600000.000)"), std::string::npos) << melding;
}

// A centre line with a clothoid is said at its import to be one that Opprett
// tverrprofiler (and the DXF export) cannot use, not first when the tool refuses it.
TEST_F(RefusalWordsFileTest, ACentreLineWithAClothoidIsSaidToBeOneTheToolsCannotUse) {
    const std::filesystem::path fil = mappe_ / "klotoide.tit";
    std::filesystem::copy_file(tavo::test::dataDir() / "alignment" / "horizontal" / "golden.tit", fil);
    JaTilImportSomErstatter ja{bokser};
    Velg(fil);
    FilImport("&Horisontalkurvatur...");
    Vent();
    ASSERT_FALSE(bokser.Shown().empty());
    const std::string& melding = bokser.Shown().back().text;
    EXPECT_EQ(melding.rfind("Horisontalkurvatur er vellykket importert.", 0), 0u) << melding;
    EXPECT_NE(melding.find("Merk: senterlinjen har klotoider. Verkt\xF8y | Opprett tverrprofiler, Fil | Eksport | "
                           "Konstruksjon og eksport av horisontalkurvaturen til DXF st\xF8tter ikke klotoider."),
              std::string::npos)
        << melding;
    ASSERT_TRUE(P().GiHorisontalkurvatur()->HarKlotoide());
}

// "Maksimum avvik" of the map import's options names one range, the field's own, on
// either side of it: 100 and -0.1 are both "fra 0 til 1 m", never the wider range of
// deviations on one side. The dialog stays open on each, and takes 0.2.
TEST_F(RefusalWordsFileTest, TheMapImportsLargestDeviationNamesOneRange) {
    VisAlternativerVedImport = true;
    std::vector<std::string> ord;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<KartImportDlg::AlternativerDlg*>(w);
        ASSERT_NE(d, nullptr);
        for (const char* skrevet : {"100", "-0.1", "0.2"}) {
            bokser.Clear();
            d->MaksAvvik()->setText(QString::fromLatin1(skrevet));
            static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(d, StandardDialog::IDOK))->click();
            ord.push_back(bokser.Shown().empty() ? std::string() : bokser.Shown()[0].text);
            if (!d->isVisible()) break;
        }
        if (d->isVisible()) d->reject();
    });
    JaTilImportSomErstatter ja{bokser};
    Velg(std::filesystem::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf");
    FilImport("&Kart...");
    Vent();
    ASSERT_EQ(ord.size(), 3u);
    EXPECT_EQ(ord[0], "Avviket 100 m er utenfor det \xAB" "Maksimum avvik (ved tiln\xE6rming av buer)\xBB tar (fra 0 til "
                      "1 m).");
    EXPECT_EQ(ord[1], "Avviket -0.1 m er utenfor det \xAB" "Maksimum avvik (ved tiln\xE6rming av buer)\xBB tar (fra 0 "
                      "til 1 m).");
    EXPECT_EQ(ord[2], "");
}

// The construction export's options, "Lagre..." of the layer definitions onto the
// project open here: refused naming the file and that it is the project open here,
// not "i bruk" of a file or a folder.
TEST_F(RefusalWordsFileTest, LayerDefinitionsOntoTheOpenProjectNameIt) {
    const std::filesystem::path prosjekt = P().GetDocPath();
    const std::string foer = tavo::test::readFile(prosjekt);
    VisAlternativerVedEksport = true;
    bool vist = false;
    std::vector<std::string> ord;
    modaltest::VedNesteModal([&](QWidget* w) {
        vist = true;
        TCustomOpenSaveDialog::SetRunner([prosjekt](TCustomOpenSaveDialog& d) {
            d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
            d.Dialog()->setDirectory(platform::toQtPath(prosjekt.parent_path()));
            d.Dialog()->selectFile(platform::toQtPath(prosjekt.filename()));
            static_cast<QDialog*>(d.Dialog())->accept();
        });
        QTest::mouseClick(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, ::AlternativerDlg::kLagre)), Qt::LeftButton);
        for (const auto& b : bokser.Shown()) ord.push_back(b.text);
        static_cast<QDialog*>(w)->reject();
    });
    Velg(mappe_ / "konstruksjon.dxf");
    Eksport("&Konstruksjon...");
    EXPECT_TRUE(vist);
    ASSERT_EQ(ord.size(), 1u);
    EXPECT_EQ(ord[0], "Feil ved eksport av lagdefinisjoner.\nFilen \"" + platform::shownPath(prosjekt) +
                          "\" kan ikke skrives: filen er parsellen som er \xE5pen her, og den erstattes bare n\xE5r "
                          "parsellen lagres.");
    EXPECT_TRUE(tavo::test::readFile(prosjekt) == foer);
}

}  // namespace
