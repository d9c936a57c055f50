// The File menu's preview (230) and print (240) commands on the running shell:
// enabled when the drawings can be printed; the preview opens modal over the main
// window with its caption, and the drawing shown last is kept in the settings; the
// print dialog offers all pages of the chosen drawings and prints them.
#include "app/gui/Visninger.h"
#include "platform/RecordingPrinter.h"
#include "printing/gui/ForhaandsvisningSide.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/job/UtskriftBatch.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/toolkit/help/RecordingOpener.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QListWidget>
#include <QRadioButton>
#include <QMdiSubWindow>

namespace fs = std::filesystem;

namespace {

class PrintCommandsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        forrige_ = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
        utskriftsvinduer_.emplace();
        Start();
    }
    void TearDown() override {
        utskriftsvinduer_.reset();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }
    UtskriftBatch& Batch() { return dynamic_cast<UtskriftBatch&>(app_->GiParsell()->GiTegninger()); }
    void LeggTilProfil() {
        Parsell& p = *app_->GiParsell();
        auto t = p.GiTverrprofilSkaper().Ny();
        t->SettProfilnummer(10.0);
        unsigned at = p.GiProfilinndeling()->GiAntall();
        ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(t, at));
    }
    // The entry of the File menu, after the menu's enablers ran.
    QAction* Fil(const char* tekst) {
        QMenu* fil = Meny("&Fil");
        emit fil->aboutToShow();
        return Punkt(fil, tekst);
    }
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

}  // namespace

TEST_F(PrintCommandsTest, EnabledWhenTheDrawingsCanBePrinted) {
    ASSERT_NE(Fil("&Forh\xE5ndsvisning"), nullptr);
    EXPECT_FALSE(Fil("&Forh\xE5ndsvisning")->isEnabled());  // no cross-sections yet
    EXPECT_FALSE(Fil("&Utskrift...")->isEnabled());
    LeggTilProfil();
    EXPECT_TRUE(Fil("&Forh\xE5ndsvisning")->isEnabled());
    EXPECT_TRUE(Fil("&Utskrift...")->isEnabled());
    Batch().GiJobb(1)->GiSkriver()->Data().error = 1;
    EXPECT_FALSE(Fil("&Forh\xE5ndsvisning")->isEnabled());
}

TEST_F(PrintCommandsTest, ThePreviewOpensModalOverTheMainWindowAndKeepsTheDrawing) {
    LeggTilProfil();
    std::string tittel;
    QRect flate;
    bool modal = false;
    bool nesteAv = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
        ASSERT_NE(v, nullptr);
        tittel = platform::fromQt(v->windowTitle());
        flate = v->geometry();
        modal = v->isModal();
        // Once shown, the tool bar follows the one-page drawing: no next page.
        QApplication::setActiveWindow(v);
        QCoreApplication::processEvents();
        nesteAv = !platform::CommandRouter::Instance().Action(ForhaandsvisningVindu::CM_NESTE)->isEnabled();
        modaltest::Bilde(v, "preview-from-menu");
        v->GiTegningsliste()->setCurrentIndex(2);
        v->close();
    });
    Fil("&Forh\xE5ndsvisning")->trigger();
    EXPECT_EQ(tittel, platform::fromQt(Frame()->windowTitle()) + " (Forh\xE5ndsvisning)");
    EXPECT_EQ(flate, Frame()->geometry());
    EXPECT_TRUE(modal);
    EXPECT_TRUE(nesteAv);
    EXPECT_EQ(app_->GiInnstillinger().GiTegning(), 2);
    EXPECT_NE(tavo::test::readFile(ini_).find("Tegning=2"), std::string::npos);

    // The next preview starts with that drawing.
    int vist = -1;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
        vist = v->GiTegningsliste()->currentIndex();
        v->close();
    });
    Fil("&Forh\xE5ndsvisning")->trigger();
    EXPECT_EQ(vist, 2);
}

TEST_F(PrintCommandsTest, PrintShowsTheDialogForAllDrawingsAndPrintsTheCheckedOnes) {
    LeggTilProfil();
    std::vector<platform::RecordingPrinter*> printere;
    bool gjeldendeAv = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
        ASSERT_NE(d, nullptr);
        gjeldendeAv = !d->GjeldendeSide()->isEnabled() && d->AlleSiderKnapp()->isChecked();
        for (std::size_t i = 0; i < 3; ++i)
            printere.push_back(static_cast<platform::RecordingPrinter*>(&Batch().GiJobb(i)->GiSkriver()->GiPrinter()));
        d->Liste()->item(0)->setCheckState(Qt::Unchecked);
        d->EvCommand(StandardDialog::IDOK);
    });
    Fil("&Utskrift...")->trigger();
    EXPECT_TRUE(gjeldendeAv);
    ASSERT_EQ(printere.size(), 3u);
    EXPECT_TRUE(printere[0]->Documents().empty());
    ASSERT_EQ(printere[1]->Documents().size(), 1u);
    EXPECT_EQ(printere[1]->Documents()[0].title, "Lengdeprofil");
    EXPECT_EQ(printere[2]->Documents().size(), 1u);
}

// Fil/Utskrift from any window offers all pages of every drawing, each checked: the
// window shows no page, so "Gjeldende side" is not offered, and "print everything"
// prints everything. The drawing of a drawing's window is the one selected, so that
// "Alternativer..." opens its settings.
TEST_F(PrintCommandsTest, TheDialogChecksEveryDrawingAndSelectsTheActiveWindows) {
    LeggTilProfil();
    RegistrerProgrammetsVisninger();
    struct Case {
        const char* vindu;  // the item of the View menu
        int valgtRad;       // the drawing selected in the list
    };
    const Case cases[] = {
        {"&Lengdeprofil", 1},
        {"H&orisontalplan", 2},
        {"&Tverrprofil", 0},
        {"&Profilinndeling", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vindu);
        QMenu* vis = Meny("&Vis");
        emit vis->aboutToShow();
        QAction* a = Punkt(vis, c.vindu);
        ASSERT_NE(a, nullptr);
        a->trigger();
        QCoreApplication::processEvents();
        bool tilbudt = true;
        bool alle = false;
        std::string tekst;
        std::vector<bool> valgt;
        int rad = -2;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
            ASSERT_NE(d, nullptr);
            tilbudt = d->GjeldendeSide()->isEnabled();
            alle = d->AlleSiderKnapp()->isChecked();
            tekst = platform::fromQt(d->BeskrivelseTekst()->text());
            for (int i = 0; i < d->Liste()->count(); ++i) valgt.push_back(d->Liste()->item(i)->checkState() == Qt::Checked);
            rad = d->Liste()->currentRow();
            d->EvCommand(StandardDialog::IDCANCEL);
        });
        Fil("&Utskrift...")->trigger();
        EXPECT_FALSE(tilbudt);
        EXPECT_TRUE(alle);
        EXPECT_EQ(tekst, "(ingen aktiv)");
        EXPECT_EQ(valgt, (std::vector<bool>{true, true, true}));
        EXPECT_EQ(rad, c.valgtRad);
    }
}

// On the sample, whose longitudinal profile is several pages: Ctrl+P and Enter in
// the profile's window print every drawing whole, the profile with all its pages,
// without a word.
// From the preview, where a page is on screen, Ctrl+P and Enter print that page,
// and a message says which page of how many was printed.
TEST_F(PrintCommandsTest, CtrlPAndEnterPrintTheWholeDrawingAndAPartIsNamed) {
    platform::ScriptedMessageBoxes bokser;
    RegistrerProgrammetsVisninger();
    const fs::path kopi = mappe_ / "eksempelveg.psl";
    fs::copy_file(Eksempel(), kopi);
    app_->AapneParsell(kopi);
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), kopi);
    Frame()->Klient()->closeAllSubWindows();
    QMenu* vis = Meny("&Vis");
    emit vis->aboutToShow();
    Punkt(vis, "&Lengdeprofil")->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* profil = Frame()->Klient()->activeSubWindow();
    ASSERT_NE(profil, nullptr);
    Frame()->activateWindow();
    QApplication::setActiveWindow(Frame());
    profil->widget()->setFocus();
    QCoreApplication::processEvents();
    std::vector<platform::RecordingPrinter*> printere;
    for (std::size_t i = 0; i < 3; ++i)
        printere.push_back(static_cast<platform::RecordingPrinter*>(&Batch().GiJobb(i)->GiSkriver()->GiPrinter()));
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
        ASSERT_NE(d, nullptr);
        modaltest::Bilde(d, "utskrift-fra-lengdeprofil");
        QTest::keyClick(d, Qt::Key_Return);
    });
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(modaltest::GlemVentende(), 0u) << "Ctrl+P opened no print dialog";
    const std::size_t sider = Batch().GiJobb(1)->GiSider().size();
    ASSERT_GE(sider, 2u) << "the sample's profile should need more than one page";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(printere[i]->Documents().size(), 1u);
        EXPECT_EQ(printere[i]->Documents()[0].pages.size(), Batch().GiJobb(i)->GiSider().size());
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;

    // The preview on the profile's second page.
    printere[1]->ClearDocuments();
    bokser.Clear();
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
        ASSERT_NE(v, nullptr);
        QApplication::setActiveWindow(v);
        v->GiTegningsliste()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        v->GiSideliste()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        modaltest::VedNesteModal([&](QWidget* w2) {
            auto* d = dynamic_cast<UtskriftBatchDlg*>(w2);
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->GjeldendeSide()->isChecked());
            QTest::keyClick(d, Qt::Key_Return);
        });
        QTest::keyClick(v->GiSidevindu(), Qt::Key_P, Qt::ControlModifier);
        v->close();
    });
    Fil("&Forh\xE5ndsvisning")->trigger();
    ASSERT_EQ(printere[1]->Documents().size(), 1u);
    EXPECT_EQ(printere[1]->Documents()[0].pages.size(), 1u);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Utskrift");
    EXPECT_EQ(bokser.Shown()[0].text, "Bare side 2 av " + std::to_string(sider) +
                                          " av \"Lengdeprofil\" er skrevet ut.\n\nHele tegningen skrives ut fra "
                                          "Fil/Utskrift med \"Alle sider for valgte tegninger\".");
}

// Every page of each drawing's print options (Fil/Utskrift, Alternativer...) has
// the print's help: Hjelp is on, and a click opens that page of the shipped help.
TEST_F(PrintCommandsTest, ThePrintOptionsHelpButtonOpensThePrintsHelp) {
    LeggTilProfil();
    const fs::path hjelpemappe = fs::path(TAVO_SOURCE_DIR) / "resources" / "help";
    app_->SetHelpFile(hjelpemappe.string());
    tavo::test::RecordingOpener aapner;
    for (int tegning = 0; tegning < 3; ++tegning) {
        SCOPED_TRACE(tegning);
        std::vector<std::string> sider;
        std::vector<bool> hjelpPaa;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
            ASSERT_NE(d, nullptr);
            QTest::mouseClick(d->AlleSiderKnapp(), Qt::LeftButton);
            d->Liste()->setCurrentRow(tegning);
            modaltest::VedNesteModal([&](QWidget* a) {
                auto* ark = dynamic_cast<StandardPropertySheet*>(a);
                ASSERT_NE(ark, nullptr);
                for (int i = 0; i < ark->PageCount(); ++i) {
                    ark->SelectPage(i);
                    QCoreApplication::processEvents();
                    sider.push_back(platform::fromQt(ark->Tabs()->tabText(i)));
                    QPushButton* hjelp = ark->Button(StandardDialog::IDHELP);
                    ASSERT_NE(hjelp, nullptr);
                    hjelpPaa.push_back(hjelp->isEnabled());
                    if (hjelp->isEnabled()) QTest::mouseClick(hjelp, Qt::LeftButton);
                }
                ark->EvCommand(StandardDialog::IDCANCEL);
            });
            QTest::mouseClick(d->AlternativerKnapp(), Qt::LeftButton);
            d->EvCommand(StandardDialog::IDCANCEL);
        });
        aapner.calls.clear();
        Fil("&Utskrift...")->trigger();
        ASSERT_GE(sider.size(), 2u);
        EXPECT_EQ(hjelpPaa, std::vector<bool>(sider.size(), true));
        ASSERT_EQ(aapner.calls.size(), sider.size());
        for (const auto& kall : aapner.calls) EXPECT_EQ(kall.file, hjelpemappe / "81.html");
    }
}
