// What a designer trips over on a walk through the program, each met through the
// menus as a user meets it, on the sample or on a project the test makes: a pipe
// tool that names the station it lacks terrain at and a VPI table that says when a
// VPI lies past the road; a long project name that Lagre som can save and a typed
// name too long for a file refused with the reason; the print from a drawing's
// window that prints every drawing; units in the table headers; the recent-file
// list, the first Lagre som's folder, the station box and the quantities' tab.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/elements/Element.h"
#include "alignment/vertical/gui/VertikalkurvaturDataView.h"
#include "app/gui/Visninger.h"
#include "app/shell/NyligeFiler.h"
#include "core/action/History.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "ground/boundaries/Skillelinje.h"
#include "pipes/gui/StikkrenneView.h"
#include "platform/Cp1252.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "project/admin/AdmInfo.h"
#include "project/document/Parsell.h"
#include "project/tools/gui/OpprettLedningDlg.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <cmath>
#include <string>

namespace designerturen {

namespace fs = std::filesystem;

class DesignerTripsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        RegistrerProgrammetsVisninger();
        HverKommandoEtSteg();
    }
    // The program on a copy of the sample, with its windows.
    void StartEksempel() {
        kopi_ = EksempelKopi();
        StartPaaEksempelet(kopi_);
    }
    Parsell& P() { return *app_->GiParsell(); }
    void Vis(const char* punkt) {
        Kjoer(Meny("&Vis"), punkt);
        Vent();
    }
    void Fil(const char* punkt) {
        Kjoer(Meny("&Fil"), punkt);
        Vent();
    }
    static QLineEdit* Filnavnfelt(TCustomOpenSaveDialog& d) {
        return d.Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }
    static QPushButton* Lagreknapp(TCustomOpenSaveDialog& d) {
        auto* boks = d.Dialog()->findChild<QDialogButtonBox*>();
        return boks ? boks->button(QDialogButtonBox::Save) : nullptr;
    }
    static std::string Stasjon(double x) { return tkl::FormatNumber(x, 3); }

    fs::path kopi_;
    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
};

// On the sample, the last VPI typed in the VPI table at the road's end as the table
// shows it (two decimals, a hair past the end): the table says at once that it lies
// past the road, and keeps it. Verktøy/Opprett ledning with a point at every VPI
// and the tops from the terrain then names that station and where the terrain ends.
TEST_F(DesignerTripsTest, APastTheRoadVpiIsWarnedOfAndThePipeToolNamesTheStation) {
    ASSERT_NO_FATAL_FAILURE(StartEksempel());
    const double slutt = P().GiHorisontalkurvatur()->GiSluttProfilnummer();
    double x = std::ceil(slutt * 100.0) / 100.0;
    if (x <= slutt) x += 0.01;
    Vis("&Vertikalkurvatur");
    auto* tabell = Finn<VertikalkurvaturDataView>();
    ASSERT_NE(tabell, nullptr);
    Vertikalkurvatur& vk = *P().GiVertikalkurvatur();
    const unsigned siste = vk.GiAntall() - 1;
    ASSERT_LT(vk.Element(siste).x, x);
    tabell->SetCellText(static_cast<int>(siste), 0, tkl::FormatNumber(x, 2));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
    EXPECT_EQ(bokser.Shown()[0].text, "Vinkelpunktet i profil " + Stasjon(x) + " ligger etter vegens slutt i profil " +
                                          Stasjon(slutt) +
                                          ".\n\nDet er tatt med, men der finnes verken tverrprofiler eller terreng.");
    EXPECT_DOUBLE_EQ(vk.Element(siste).x, x) << "a VPI past the road is possible: it is kept";

    // A station inside the road draws no word.
    bokser.Clear();
    tabell->SetCellText(static_cast<int>(siste), 0, tkl::FormatNumber(std::floor(slutt * 100.0) / 100.0, 2));
    EXPECT_TRUE(bokser.Shown().empty());
    tabell->SetCellText(static_cast<int>(siste), 0, tkl::FormatNumber(x, 2));

    const Skillelinje* terreng = P().GiProfilinndeling()->GiTerrenglinje();
    ASSERT_NE(terreng, nullptr);
    ASSERT_LT(terreng->GiMaxX(), x);
    bokser.Clear();
    bool iVinkelpunkt = false;
    modaltest::VedNesteModal([&](QWidget* d) {
        QWidget* navn = tkl::owl::GetDlgItem(d, OpprettLedning::OpprettLedningDlg::kLedning);
        if (auto* c = qobject_cast<QComboBox*>(navn)) c->setEditText(QStringLiteral("OV-ny"));
        else static_cast<QLineEdit*>(navn)->setText(QStringLiteral("OV-ny"));
        iVinkelpunkt =
            static_cast<QCheckBox*>(tkl::owl::GetDlgItem(d, OpprettLedning::OpprettLedningDlg::kKumIVinkelpunkt))
                ->isChecked();
        static_cast<QComboBox*>(tkl::owl::GetDlgItem(d, OpprettLedning::OpprettLedningDlg::kKumToppRelasjon))
            ->setCurrentIndex(0);
        static_cast<QPushButton*>(tkl::owl::GetDlgItem(d, StandardDialog::IDOK))->click();
    });
    Kjoer(Meny("V&erkt\xF8y"), "Opprett &ledning");
    EXPECT_TRUE(iVinkelpunkt);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Feil ved oppretting av ledning.\nMangler h\xF8ydedata for terreng!\nProfil " +
                                          Stasjon(x) + " ligger utenfor terrenglinjen, som g\xE5r fra profil " +
                                          Stasjon(terreng->GiMinX()) + " til " + Stasjon(terreng->GiMaxX()) + ".");
    EXPECT_EQ(modaltest::GlemVentende(), 0u);
}

// A centre line of a straight, an arc and a straight, as one read from a drawing,
// whose end lies a rounding error short of the last VPI as typed (599.999999999872
// where the tables show 600.00): typing that VPI again draws no warning, for the two
// are one station; one a centimetre further is past the road, and the warning shows
// two different numbers.
TEST_F(DesignerTripsTest, AVpiAtTheRoadsEndAsTypedIsNoVpiPastIt) {
    ASSERT_NO_FATAL_FAILURE(StartEksempel());
    Vertikalkurvatur& vk = *P().GiVertikalkurvatur();
    const unsigned siste = vk.GiAntall() - 1;
    const double x = vk.Element(siste).x;
    ASSERT_EQ(x, tkl::Round(x, 2)) << "the sample's last VPI as typed";
    const double slutt = x - 1.28e-10;
    const double l = slutt / 3.0;
    const double r = l / (hkurv::kPi / 2.0);
    std::vector<std::unique_ptr<hkurv::Element>> veg;
    veg.push_back(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(l, 0), 0.0, l));
    veg.push_back(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(l, 0), hkurv::Point(l + r, r), l, 2 * l, -r));
    veg.push_back(
        std::make_unique<hkurv::Rettlinje>(hkurv::Point(l + r, r), hkurv::Point(l + r, r + l), 2 * l, slutt));
    P().GiHorisontalkurvatur()->ErstattAlle(std::move(veg));
    ASSERT_TRUE(P().GiHorisontalkurvatur()->Beregn());
    ASSERT_LT(P().GiHorisontalkurvatur()->GiSluttProfilnummer(), x);

    Vis("&Vertikalkurvatur");
    auto* tabell = Finn<VertikalkurvaturDataView>();
    ASSERT_NE(tabell, nullptr);
    tabell->SetCellText(static_cast<int>(siste), 0, tkl::FormatNumber(x, 2));
    EXPECT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    tabell->SetCellText(static_cast<int>(siste), 0, tkl::FormatNumber(x + 0.01, 2));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Vinkelpunktet i profil " + Stasjon(x + 0.01) +
                                          " ligger etter vegens slutt i profil " + Stasjon(x) +
                                          ".\n\nDet er tatt med, men der finnes verken tverrprofiler eller terreng.");
}

// The VPI dialogs of the table's shortcut menu warn of a VPI past the road's end as
// the table does, and keep it: the change dialog of the last VPI, and the add dialog,
// which stays open for the next one.
TEST_F(DesignerTripsTest, TheVpiDialogsWarnOfAVpiPastTheRoadAsTheTableDoes) {
    ASSERT_NO_FATAL_FAILURE(StartEksempel());
    const double slutt = P().GiHorisontalkurvatur()->GiSluttProfilnummer();
    const double x = std::ceil(slutt) + 1.0;
    Vis("&Vertikalkurvatur");
    auto* tabell = Finn<VertikalkurvaturDataView>();
    ASSERT_NE(tabell, nullptr);
    Vertikalkurvatur& vk = *P().GiVertikalkurvatur();
    const unsigned siste = vk.GiAntall() - 1;
    const auto varsel = [&](double v) {
        return "Vinkelpunktet i profil " + Stasjon(v) + " ligger etter vegens slutt i profil " + Stasjon(slutt) +
               ".\n\nDet er tatt med, men der finnes verken tverrprofiler eller terreng.";
    };
    const auto skriv = [](QWidget* d, int id, double v) {
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(d, id))->setText(QString::fromStdString(tkl::FormatNumber(v, 2)));
    };

    tabell->SetCurrentCell(static_cast<int>(siste), 0);
    modaltest::VedNesteModal([&](QWidget* d) {
        skriv(d, 101, x);
        static_cast<QPushButton*>(tkl::owl::GetDlgItem(d, StandardDialog::IDOK))->click();
    });
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(VertikalkurvaturDataView::CM_ENDRE, tabell->GetList()));
    Vent();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, varsel(x));
    EXPECT_DOUBLE_EQ(vk.Element(siste).x, x);

    bokser.Clear();
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(VertikalkurvaturDataView::CM_TILFOEY, tabell->GetList()));
    QWidget* tilfoey = tabell->GiTilfoeyDlg();
    ASSERT_NE(tilfoey, nullptr);
    skriv(tilfoey, 101, x + 20.0);
    skriv(tilfoey, 102, vk.Element(siste).y);
    skriv(tilfoey, 103, 0.0);
    static_cast<QPushButton*>(tkl::owl::GetDlgItem(tilfoey, StandardDialog::IDOK))->click();
    Vent();
    ASSERT_EQ(vk.GiAntall(), siste + 2);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, varsel(x + 20.0));
    EXPECT_TRUE(tilfoey->isVisible()) << "the add dialog stays for the next VPI";
    static_cast<QPushButton*>(tkl::owl::GetDlgItem(tilfoey, StandardDialog::IDCANCEL))->click();
    EXPECT_EQ(modaltest::GlemVentende(), 0u);
}

// A new project whose name is 296 characters long: Lagre som offers a file name a
// file can have (the name cut, with ".psl", within the file system's 255 bytes of
// UTF-8), Save is live and saves it. A name typed too long for a file, in letters
// Qt counts as too many and in letters it does not (æ takes two bytes), is refused
// on Enter with the reason, and the dialog stays for a shorter one.
TEST_F(DesignerTripsTest, LagreSomOffersALongNameShortenedAndRefusesATooLongTypedName) {
    Start();
    Fil("&Ny");
    ASSERT_NE(app_->GiParsell(), nullptr);
    AdmInfo info = P().GiAdmInfo();
    const std::string del = "Reguleringsplan for gang- og sykkelveg langs fylkesveg 704 fra Tanemsbrua til Kv\xE5l, ";
    while (info.ProsjektNavn.size() < 296) info.ProsjektNavn += del;
    info.ProsjektNavn.resize(296);
    P().SettAdmInfo(info);

    std::string foreslaatt;
    bool lagreLevende = false;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        QLineEdit* felt = Filnavnfelt(d);
        ASSERT_NE(felt, nullptr);
        foreslaatt = felt->text().toStdString();
        d.Dialog()->setDirectory(QString::fromStdString(mappe_.string()));
        felt->setText(QString::fromStdString(foreslaatt));
        QCoreApplication::processEvents();
        lagreLevende = Lagreknapp(d) && Lagreknapp(d)->isEnabled();
        QTest::keyClick(felt, Qt::Key_Return);
    });
    Fil("Lagre &som");
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_LE(foreslaatt.size(), 255u);
    EXPECT_GT(foreslaatt.size(), 240u) << "the name is cut no more than it must be";
    EXPECT_EQ(foreslaatt.substr(foreslaatt.size() - 4), ".psl");
    EXPECT_EQ(foreslaatt.substr(0, 40), platform::toUtf8(info.ProsjektNavn.substr(0, 40)));
    EXPECT_TRUE(lagreLevende);
    EXPECT_TRUE(fs::exists(mappe_ / foreslaatt));
    EXPECT_EQ(P().GetDocPath(), mappe_ / foreslaatt);

    // Too long when typed: 300 letters, and 200 æ (400 bytes, though Qt counts 200).
    int runde = 0;
    for (const std::string& navn : {std::string(300, 'x'), platform::toUtf8(std::string(200, '\xE6'))}) {
        SCOPED_TRACE(navn.size());
        const std::string kort = "kort" + std::to_string(++runde);
        bokser.Clear();
        bool blittVaerende = false;
        TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
            QLineEdit* felt = Filnavnfelt(d);
            ASSERT_NE(felt, nullptr);
            d.Dialog()->setDirectory(QString::fromStdString(mappe_.string()));
            // Typed as a user types, into the focused field: the file the dialog
            // opened on is no longer the one chosen.
            QApplication::setActiveWindow(d.Dialog());
            felt->setFocus();
            felt->selectAll();
            QTest::keyClicks(felt, QString::fromStdString(navn));
            QCoreApplication::processEvents();
            QTest::keyClick(felt, Qt::Key_Return);
            blittVaerende = d.Dialog()->isVisible();
            felt->selectAll();
            QTest::keyClicks(felt, QString::fromStdString(kort));
            QTest::keyClick(felt, Qt::Key_Return);
        });
        Fil("Lagre &som");
        EXPECT_TRUE(blittVaerende);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::size_t byte = navn.size() + 4;
        EXPECT_EQ(bokser.Shown()[0].text, "Filnavnet er for langt: det tar " + std::to_string(byte) +
                                              " byte, og filsystemet tar h\xF8yst 255 (\xE6, \xF8, \xE5 og andre tegn "
                                              "utenfor a-z tar mer enn \xE9n).\n\nVelg et kortere navn.");
        EXPECT_EQ(P().GetDocPath(), mappe_ / (kort + ".psl"));
    }
}

// The Vertikalkurvatur and Stikkrenner tables show their units under the headings:
// metres, per mille for a gradient or slope, millimetres for a dimension.
TEST_F(DesignerTripsTest, TheVpiAndCulvertTablesShowTheirUnits) {
    ASSERT_NO_FATAL_FAILURE(StartEksempel());
    struct Tilfelle {
        const char* punkt;
        std::vector<std::string> overskrifter;
    };
    Vis("&Vertikalkurvatur");
    Vis("Sti&kkrenner");
    auto* vk = Finn<VertikalkurvaturDataView>();
    auto* sr = Finn<StikkrenneView>();
    ASSERT_TRUE(vk && sr);
    const std::pair<tkl::owl::TTableBox*, std::vector<std::string>> tabeller[] = {
        {vk, {"Profilnr. (m)", "H\xF8yde (m)", "Radius (m)", "Stigning (\x89)", "Kurvep.1 (m)", "Kurvep.2 (m)"}},
        {sr, {"Profilnr. (m)", "H\xF8yde/inn (m)", "Lengde (m)", "Dim. (mm)", "Fall (\x89)", "H\xF8yde/ut (m)"}},
    };
    for (const auto& [tabell, forventet] : tabeller) {
        SCOPED_TRACE(forventet[1]);
        EXPECT_TRUE(tabell->ShowsUnits());
        std::vector<std::string> overskrifter;
        for (int i = 0; i < tabell->GetColumnCount(); ++i)
            overskrifter.push_back(tabell->GetColumn(i)->GetHeading() + " " + tabell->GetColumn(i)->GetUnitText());
        EXPECT_EQ(overskrifter, forventet);
    }
    modaltest::Bilde(Frame(), "tabeller-med-enheter");
}

// A file name too long for the recent-file list keeps its start and its end, where
// the road is named, with "..." between.
TEST_F(DesignerTripsTest, TheRecentFileListCutsTheMiddleOfALongName) {
    Start();
    Fil("&Ny");
    const fs::path fil = mappe_ / "Reguleringsplan gang- og sykkelveg langs fylkesvegen, Fv 704 Tanemsbrua.psl";
    Velg(fil);
    Fil("Lagre &som");
    ASSERT_EQ(P().GetDocPath(), fil);
    emit Meny("&Fil")->aboutToShow();
    QAction* punkt = Punkt(Meny("&Fil"), "&1 ");
    ASSERT_NE(punkt, nullptr);
    const std::string tekst = platform::fromQt(punkt->text());
    // The name's start and end, then its folder, as every entry shows it.
    EXPECT_LE(tekst.size(), 3u + 40u);
    EXPECT_EQ(tekst.substr(0, 10), "&1 Reguler") << tekst;
    EXPECT_NE(tekst.find("... Tanemsbrua.psl ("), std::string::npos) << tekst;
    EXPECT_EQ(tekst, NyligeFiler::Menytekst(0, fil));
    EXPECT_EQ(tekst.back(), ')') << tekst;
    QMenu* filmeny = Meny("&Fil");
    filmeny->popup(Frame()->mapToGlobal(QPoint(0, 0)));
    Vent();
    modaltest::Bilde(filmeny, "siste-filer-langt-navn");
    filmeny->close();
}

// The station box of the cross-section windows refuses text that is no number with
// the message every number field gives, and stays on its station. The keys go where
// the keyboard sends them: to the box, which holds the focus for its line edit.
TEST_F(DesignerTripsTest, TheStationBoxRefusesTextThatIsNoNumber) {
    ASSERT_NO_FATAL_FAILURE(StartEksempel());
    for (const char* punkt : {"&Tverrprofil", "Tverrprofil&data"}) {
        SCOPED_TRACE(punkt);
        bokser.Clear();
        Vis(punkt);
        ProfilView* vindu = nullptr;
        if (std::string(punkt) == "&Tverrprofil")
            vindu = Finn<GrafiskProfilView>();
        else
            vindu = Finn<ProfilDataView>();
        ASSERT_NE(vindu, nullptr);
        QComboBox* boks = vindu->GiNavigator().Boks();
        const QString foer = boks->currentText();
        ASSERT_FALSE(foer.isEmpty());
        const double vist = vindu->GiVistProfilnummer();
        QApplication::setActiveWindow(Frame());
        boks->lineEdit()->setFocus();
        boks->lineEdit()->selectAll();
        QWidget* tastatur = QApplication::focusWidget() ? QApplication::focusWidget() : boks;
        QTest::keyClicks(tastatur, QStringLiteral("abc"));
        QTest::keyClick(tastatur, Qt::Key_Return);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
        EXPECT_EQ(bokser.Shown()[0].text, "\xABP.nr\xBB m\xE5 v\xE6re et tall.");
        EXPECT_EQ(boks->currentText(), foer);
        EXPECT_EQ(vindu->GiVistProfilnummer(), vist);
    }
}

// The tab the quantities window was left on is the one it shows when the project
// is opened again.
TEST_F(DesignerTripsTest, TheQuantitiesTabIsRestoredOnReopening) {
    ASSERT_NO_FATAL_FAILURE(StartEksempel());
    auto* mengder = Finn<MengdeberegningView>();
    if (!mengder) {
        Vis("&Mengder");
        mengder = Finn<MengdeberegningView>();
    }
    ASSERT_NE(mengder, nullptr);
    ASSERT_EQ(mengder->Faner()->currentIndex(), 0);
    mengder->Faner()->setCurrentIndex(3);
    ASSERT_EQ(mengder->Tabell()->GiTabellType(), 3);
    Fil("&Ny");
    ASSERT_TRUE(P().GetDocPath().empty());
    app_->AapneParsell(kopi_);
    Vent();
    ASSERT_EQ(P().GetDocPath(), kopi_);
    mengder = Finn<MengdeberegningView>();
    ASSERT_NE(mengder, nullptr);
    EXPECT_EQ(mengder->Faner()->currentIndex(), 3);
    EXPECT_EQ(mengder->Tabell()->GiTabellType(), 3);
}

// A new project's first Lagre som opens in the folder of the project used last, not
// in the folder a map was just imported from.
class FirstSaveFolderTest : public ImportFixture {};

TEST_F(FirstSaveFolderTest, ANewProjectsFirstLagreSomOpensInTheLastProjectsFolder) {
    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
    const fs::path prosjekter = mappe_ / "prosjekter";
    const fs::path kart = mappe_ / "kart";
    fs::create_directories(prosjekter);
    fs::create_directories(kart);
    fs::copy_file(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf", kart / "terreng.dxf");
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, Frame()));
    Velg(prosjekter / "forrige.psl");
    ASSERT_TRUE(app_->CmFilLagreSom());
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, Frame()));
    Vent();
    ASSERT_TRUE(app_->GiParsell()->GetDocPath().empty());
    Velg(kart / "terreng.dxf");
    FilImport("&Kart...");
    Vent();
    QString mappe;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        mappe = d.Dialog()->directory().absolutePath();
        d.Dialog()->reject();
    });
    Kjoer(Meny("&Fil"), "Lagre &som");
    EXPECT_EQ(fs::path(mappe.toStdString()), prosjekter);
}

}  // namespace designerturen
