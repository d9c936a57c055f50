// The File menu's preview (230) and print (240) commands on the running shell:
// enabled when the drawings can be printed; the preview opens modal over the main
// window with its caption, and the drawing shown last is kept in the settings; the
// print dialog offers all pages of the chosen drawings and prints them.
#include "app/gui/Visninger.h"
#include "platform/RecordingPrinter.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/job/UtskriftBatch.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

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
