// The option dialogs of the imports with real widgets: their defaults from an empty
// settings file, OK writing every key of the section (160, 32601, 32604) or only
// handing the values back (32600), the summaries beside "&Alternativ..." for each
// file type, and the recent theme-code list. Pictures of the dialogs are left in
// the test artefacts.

#include "platform/Profile.h"
#include "platform/Text.h"
#include "project/imports/gui/ImportDialoger.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/Settings.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Looks a control up by its dialog number and gives null when the dialog has none, which a test
// below relies on. Klikk and Tall cast the result unchecked, so they may only be given the number
// of a control that exists and is of that kind.
QWidget* Kontroll(QWidget* w, int id) { return tkl::owl::GetDlgItem(w, id); }
void Klikk(QWidget* w, int id) { static_cast<QPushButton*>(Kontroll(w, id))->click(); }
tkl::owl::TFloatEdit* Tall(QWidget* w, int id) { return static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, id)); }
// Reads the file afresh at each call, so a check sees what is on disk at that moment and not what
// a dialog holds.
std::string Ini() { return tavo::test::readFile(InnstillingsFil()); }

class ImportDialogerTest : public ::testing::Test {
protected:
    // The tests write to the same settings file, so each one starts without it and reads the
    // defaults whatever ran before. Removing a file that does not exist is not an error here.
    void SetUp() override { fs::remove(InnstillingsFil()); }
};

TEST_F(ImportDialogerTest, CentreLineOptionsShowTheDefaultsAndOkWritesTheSectionInOrder) {
    // The dialog is handed p and fills it in on OK, so p must outlive the dialog, and the checks
    // after the click read p directly.
    ImportHorisontalkurvatur::Parametre p = ImportHorisontalkurvatur::Parametre::Les(6767, 6768);
    ImportHorisontalkurvatur::AlternativerDlg dlg(nullptr, p);
    dlg.Create();
    QApplication::processEvents();
    EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Alternativer for import av horisontalkurvatur");
    EXPECT_EQ(dlg.ResourceId(), 160);
    EXPECT_TRUE(static_cast<QCheckBox*>(Kontroll(&dlg, 1113))->isChecked());
    EXPECT_EQ(static_cast<QLineEdit*>(Kontroll(&dlg, 1105))->text().toStdString(), "0");
    EXPECT_EQ(Tall(&dlg, 1109)->GetValue(), 0.0);
    EXPECT_EQ(Tall(&dlg, 1129)->GetValue(), 0.0);
    modaltest::Bilde(&dlg, "import-160");

    static_cast<QCheckBox*>(Kontroll(&dlg, 1113))->setChecked(false);
    static_cast<QLineEdit*>(Kontroll(&dlg, 1105))->setText("SENTER");
    Tall(&dlg, 1109)->SetValue(1200.0);
    // The north field ends up in startpunkt.y and the east field in startpunkt.x. The two values
    // differ, so a swap of the axes would fail the checks below.
    Tall(&dlg, 1129)->SetValue(6600100.25);  // north
    Tall(&dlg, 1130)->SetValue(250300.5);    // east
    // click() runs the button's handler before it returns, so the result, p and the file can be
    // checked at once.
    Klikk(&dlg, StandardDialog::IDOK);
    EXPECT_EQ(dlg.result(), StandardDialog::IDOK);
    EXPECT_FALSE(p.flagg);
    EXPECT_EQ(p.lag, "SENTER");
    EXPECT_EQ(p.startpunkt.x, 250300.5);
    EXPECT_EQ(p.startpunkt.y, 6600100.25);
    // One unbroken text pins the section name, the keys, their order and the number format
    // together: false is stored as 0, and 1200.0 as 1200 without decimals.
    EXPECT_NE(Ini().find("[Import av horisontalkurvatur]\nKontroll=0\nLag=SENTER\nStartprofil=1200\n"
                         "StartNord=6600100.25\nStartOest=250300.5\n"),
              std::string::npos)
        << Ini();
    // Reading the section into a new object shows that the stored text also parses back to the
    // same values.
    const auto igjen = ImportHorisontalkurvatur::Parametre::Les(6767, 6768);
    EXPECT_EQ(igjen.lag, "SENTER");
    EXPECT_EQ(igjen.startprofil, 1200.0);
}

TEST_F(ImportDialogerTest, LongitudinalProfileOptionsUseTheirOwnBoxAndSection) {
    ImportLengdeprofil::Parametre p = ImportLengdeprofil::Parametre::Les(6784, 6719);
    ImportLengdeprofil::AlternativerDlg dlg(nullptr, p);
    dlg.Create();
    QApplication::processEvents();
    EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Alternativer for import av lengdeprofil");
    auto* boks = static_cast<QCheckBox*>(Kontroll(&dlg, 1242));
    ASSERT_NE(boks, nullptr);
    // The box has number 1242 here, while the centre line dialog uses 1113. Asking for the wrong
    // one gives null.
    EXPECT_EQ(Kontroll(&dlg, 1113), nullptr);
    EXPECT_TRUE(boks->isChecked());
    modaltest::Bilde(&dlg, "import-32604");
    boks->setChecked(false);
    Klikk(&dlg, StandardDialog::IDOK);
    // Lag was never touched, yet its default 0 is written: OK stores the whole section, not only
    // what was changed.
    EXPECT_NE(Ini().find("[Import av lengdeprofil]\nHorisontalkurvatur=0\nLag=0\n"), std::string::npos) << Ini();
    // The search covers the whole file, which holds only what this test wrote.
    EXPECT_EQ(Ini().find("Kontroll"), std::string::npos);
}

TEST_F(ImportDialogerTest, CrossSectionOptionsChooseTheLayerBoundary) {
    int lagskille = ImportTverrprofildata::LesLagskille();
    EXPECT_EQ(lagskille, 0);
    {
        ImportTverrprofildata::AlternativerDlg dlg(nullptr, lagskille);
        dlg.Create();
        QApplication::processEvents();
        EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Alternativer for import av tverrprofildata");
        EXPECT_TRUE(static_cast<QRadioButton*>(Kontroll(&dlg, 1200))->isChecked());
        modaltest::Bilde(&dlg, "import-32601");
        // Button 1200 stands for value 0 and button 1202 for value 2, as the checks before and
        // after show.
        static_cast<QRadioButton*>(Kontroll(&dlg, 1202))->setChecked(true);
        Klikk(&dlg, StandardDialog::IDOK);
    }
    EXPECT_EQ(lagskille, 2);
    EXPECT_EQ(ImportTverrprofildata::LesLagskille(), 2);
    // A value no kind has is read as the terrain.
    tkl::owl::WriteProfileInt(InnstillingsProfil(6790), 6791, 7);
    // The 7 is written past the dialog, as a hand-edited file could hold it.
    EXPECT_EQ(ImportTverrprofildata::LesLagskille(), 0);
}

TEST_F(ImportDialogerTest, MapOptionsHandBackWithoutWriting) {
    KartImportDlg::Parametre p = KartImportDlg::Parametre::Les();
    EXPECT_EQ(p.valgt, "0-9999");
    {
        KartImportDlg::AlternativerDlg dlg(nullptr, p);
        dlg.Create();
        QApplication::processEvents();
        EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Alternativer for import av kart");
        // Stops the test here if the list is shorter, since entry 3 is read next.
        ASSERT_EQ(dlg.Temakoder()->count(), 4);
        EXPECT_EQ(dlg.Temakoder()->itemText(3).toStdString(), "2000-2999, 7000-7999");
        EXPECT_EQ(dlg.Temakoder()->currentText().toStdString(), "0-9999");
        EXPECT_EQ(dlg.MaksAvvik()->GetValue(), 0.1);
        EXPECT_EQ(dlg.MaksAvvik()->Decimals(), 2);
        EXPECT_FALSE(dlg.Supplering()->isChecked());
        modaltest::Bilde(&dlg, "import-32600");
        // One step up, and the range ends at 1.
        dlg.MaksAvvik()->UpDown()->DeltaPos(1);
        // One step adds 0.01, the last of the two decimals shown: 0.1 becomes 0.11. The sum may
        // differ in its last bits, hence the comparison with a tolerance.
        EXPECT_DOUBLE_EQ(dlg.MaksAvvik()->GetValue(), 0.11);
        dlg.Temakoder()->setCurrentIndex(1);
        dlg.Supplering()->setChecked(true);
        Klikk(&dlg, StandardDialog::IDOK);
    }
    EXPECT_EQ(p.valgt, "2001");
    EXPECT_DOUBLE_EQ(p.maksAvvik, 0.11);
    EXPECT_TRUE(p.supplering);
    // Passes when there is no file or when the file lacks the section. The existence test comes
    // first so that a missing file is not read.
    EXPECT_FALSE(fs::exists(InnstillingsFil()) && Ini().find("Import av kart") != std::string::npos);
}

TEST(KartImportParametre, TheChosenTextGoesToTheFrontInPlaceOfTheOldest) {
    struct Tilfelle {
        std::string valgt;
        std::array<std::string, 4> etter;
    };
    // With "100-200" chosen, the first three entries each move down one place and the fourth drops
    // out.
    const Tilfelle tilfeller[] = {
        // Already in the list: it is not looked for, so it may stand twice.
        {"2001", {"2001", "0-9999", "2001", "2000-2999"}},
        {"100-200", {"100-200", "0-9999", "2001", "2000-2999"}},
        {"0-9999", {"0-9999", "0-9999", "2001", "2000-2999"}},
    };
    for (const Tilfelle& t : tilfeller) {
        // A new object for each case, because OppdaterNylige changes the list and a shared one
        // would carry the shift on.
        KartImportDlg::Parametre p;
        p.valgt = t.valgt;
        p.OppdaterNylige();
        EXPECT_EQ(p.nylige, t.etter) << t.valgt;
    }
}

TEST_F(ImportDialogerTest, SummariesForEveryFileType) {
    // Stored before the dialogs are built, so that the horisontal summaries show KL and 1500.00
    // instead of the defaults.
    tkl::owl::WriteProfileString(InnstillingsProfil(6767), 6769, "KL");
    tkl::owl::WriteProfileDouble(InnstillingsProfil(6767), 6770, 1500.0);
    ImportHorisontalkurvatur::ImportDlg horisontal(nullptr);
    ImportTverrprofildata::ImportDlg tverr(nullptr);
    KartImportDlg::Parametre kp;
    kp.valgt = "2000-2999";
    kp.maksAvvik = 0.05;
    // The dialog keeps referring to kp and does not copy it: setting kp.supplering further down
    // changes its summary. kp must therefore outlive kart.
    KartImportDlg kart(nullptr, kp);
    ImportLengdeprofil::ImportDlg lengde(nullptr);
    struct Tilfelle {
        ImportBaseDlg* dlg;
        int n;
        std::string tekst;
    };
    // The number selects the file type. For horisontal the same stored KL is called Lag for type 3
    // and Temakode for types 2 and 4, while type 1 leaves out both it and the start station. An
    // empty text means the type has no summary.
    const Tilfelle tilfeller[] = {
        {&horisontal, 1, "Datakontroll er p\xE5"},
        {&horisontal, 2, "Temakode: KL, Startprofil: 1500.00, Datakontroll er p\xE5"},
        {&horisontal, 3, "Lag: KL, Startprofil: 1500.00, Datakontroll er p\xE5"},
        {&horisontal, 4, "Temakode: KL, Startprofil: 1500.00, Datakontroll er p\xE5"},
        {&tverr, 1, "Lagskille: Terreng"},
        {&tverr, 2, ""},
        {&kart, 1, "Temakoder: \"2000-2999\", Maks avvik: 0.05, Supplering: Nei"},
        {&kart, 2, "Temakoder (Lag): \"2000-2999\", Maks avvik: 0.05, Supplering: Nei"},
        {&lengde, 1, ""},
    };
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(t.dlg->GiAlternativtekst(t.n), t.tekst) << t.n;
    // GiParametre gives access to the dialog's own values, so the next summary is built from the
    // changed flag.
    horisontal.GiParametre().flagg = false;
    EXPECT_EQ(horisontal.GiAlternativtekst(1), "Datakontroll er av");
    kp.supplering = true;
    EXPECT_EQ(kart.GiAlternativtekst(3), "Temakoder: \"2000-2999\", Maks avvik: 0.05, Supplering: Ja");
    // The file dialogs carry the commands' titles.
    EXPECT_EQ(horisontal.Title(), "Import av horisontalkurvatur");
    EXPECT_EQ(tverr.Title(), "Import av tverrprofildata");
    EXPECT_EQ(kart.Title(), "Import av kart");
    EXPECT_EQ(lengde.Title(), "Import av lengdeprofil");
}

}  // namespace
