// The File menu's preview (230) and print (240) commands on the running shell:
// enabled when the drawings can be printed; the preview opens modal over the main
// window with its caption, and the drawing shown last is kept in the settings; the
// print dialog offers all pages of the chosen drawings and prints them; the title
// block opened from the preview takes no text its drawing would print cut.
#include "app/gui/Visninger.h"
#include "platform/RecordingPrinter.h"
#include "platform/gui/QtDC.h"
#include "printing/gui/ForhaandsvisningSide.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/gui/TittelfeltDialog.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/job/UtskriftBatch.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/toolkit/help/RecordingOpener.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QListWidget>
#include <QRadioButton>
#include <QMdiSubWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    // Fil/Forhåndsvisning on the first drawing, and its title block (Tittelfelt):
    // `grep` works the sheet.
    void Tittelfelt(const std::function<void(StandardPropertySheet&)>& grep) {
        bool vist = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
            ASSERT_NE(v, nullptr);
            v->GiTegningsliste()->setCurrentIndex(0);
            modaltest::VedNesteModal([&](QWidget* a) {
                vist = true;
                grep(*static_cast<StandardPropertySheet*>(a));
            });
            QWidget* fra = v->GiSidevindu() ? static_cast<QWidget*>(v->GiSidevindu()) : static_cast<QWidget*>(v);
            EXPECT_TRUE(platform::CommandRouter::Instance().Route(ForhaandsvisningVindu::CM_TITTELFELT, fra));
            v->close();
        });
        Fil("&Forh\xE5ndsvisning")->trigger();
        EXPECT_TRUE(vist);
    }
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

// Every text the title block draws of `info`, as it draws it on a printer's page (600
// dots to the inch): a text too wide for its field comes out in smaller type or cut.
std::vector<std::string> Tittelfelttekster(const TittelfeltTegner& tittelfelt, const UtskriftInfo& info) {
    class Tekster : public platform::QtDC {
    public:
        using QtDC::QtDC;
        bool TextOut(platform::Point p, std::string_view tekst) override {
            tekster.emplace_back(tekst);
            return QtDC::TextOut(p, tekst);
        }
        std::vector<std::string> tekster;
    };
    QImage flate(8, 8, QImage::Format_ARGB32_Premultiplied);
    flate.setDotsPerMeterX(23622);
    flate.setDotsPerMeterY(23622);
    Tekster dc(flate, platform::DT_RASPRINTER);
    dc.SetMapMode(platform::MM_LOMETRIC);
    TittelfeltTegner tegner = tittelfelt;
    tegner.SettInfo(&info);
    tegner.Tegn(dc, {0, 0});
    return dc.tekster;
}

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

// The one-line fields of the title block, opened from the preview: each takes the
// longest text its drawing prints whole and refuses in words one character more, which
// the drawing would print cut; so does the drawing number, with the page number the
// drawing writes after it ("-999") where page numbers are on. What the drawing prints
// whole is read from the title block itself.
TEST_F(PrintCommandsTest, TheTitleBlocksFieldsTakeWhatItPrintsWholeAndRefuseWhatItWouldCut) {
    LeggTilProfil();
    Utskrift& jobb = *Batch().GiJobb(0);
    using Sett = void (UtskriftInfo::*)(std::string);
    using Gi = const std::string& (UtskriftInfo::*)() const;
    struct Felt {
        int id;
        const char* navn;
        Sett sett;
        Gi gi;
        int foersteSide;  // page numbers on from this page; 0: off
    };
    const Felt felter[] = {
        {TInnholdPage::kRevisjon, "Rev.", &UtskriftInfo::SettRevisjon, &UtskriftInfo::GiRevisjon, 0},
        {TInnholdPage::kTegnetAv, "Tegnet av", &UtskriftInfo::SettTegnetAv, &UtskriftInfo::GiTegnetAv, 0},
        {TInnholdPage::kSidemannskontroll, "Sidemannskontr.", &UtskriftInfo::SettSidemannskontroll,
         &UtskriftInfo::GiSidemannskontroll, 0},
        {TInnholdPage::kDato, "Dato", &UtskriftInfo::SettDato, &UtskriftInfo::GiDato, 0},
        {TInnholdPage::kTegningsnummer, "Tegningnr.", &UtskriftInfo::SettTegningsnummer,
         &UtskriftInfo::GiTegningsnummer, 0},
        {TInnholdPage::kTegningsnummer, "Tegningnr.", &UtskriftInfo::SettTegningsnummer,
         &UtskriftInfo::GiTegningsnummer, 999},
    };
    // The longest text of M's the drawing prints whole in the field: a text it draws
    // begins with all of it (the drawing number's is followed by its page number).
    const auto lengst = [&jobb](const Felt& f) {
        UtskriftInfo info = jobb.GiInfo();
        info.SettFoersteSidenummer(f.foersteSide);
        std::size_t n = 0;
        for (;; ++n) {
            const std::string tekst(n + 1, 'M');
            (info.*f.sett)(tekst);
            const std::vector<std::string> tekster = Tittelfelttekster(jobb.GiTegner().tittelfelt, info);
            const auto hel = [&tekst](const std::string& t) { return t.rfind(tekst, 0) == 0; };
            if (std::none_of(tekster.begin(), tekster.end(), hel)) break;
        }
        return n;
    };
    std::vector<std::size_t> lengder;
    for (const Felt& f : felter) lengder.push_back(lengst(f));
    ASSERT_GT(lengder[0], 0u);
    // The page number's room is the drawing number's own less what "-999" takes.
    ASSERT_LT(lengder[5], lengder[4]);
    for (std::size_t i = 0; i < std::size(felter); ++i) {
        const Felt& f = felter[i];
        SCOPED_TRACE(std::string(f.navn) + " " + std::to_string(f.foersteSide));
        const std::string hel(lengder[i], 'M');
        const std::string kuttet(lengder[i] + 1, 'M');
        platform::ScriptedMessageBoxes bokser;
        bool nektet = false, tatt = false;
        Tittelfelt([&](StandardPropertySheet& a) {
            a.SelectPage(0);
            QWidget* side = a.Page(0);
            auto* paa = static_cast<QCheckBox*>(tkl::owl::GetDlgItem(side, TInnholdPage::kSidenummerPaa));
            if (paa->isChecked() != (f.foersteSide > 0)) paa->click();
            if (f.foersteSide)
                static_cast<QLineEdit*>(tkl::owl::GetDlgItem(side, TInnholdPage::kFoersteSidenummer))
                    ->setText(QString::number(f.foersteSide));
            auto* felt = static_cast<QLineEdit*>(tkl::owl::GetDlgItem(side, f.id));
            felt->setText(platform::toQt(kuttet));
            a.EvCommand(StandardDialog::IDOK);
            nektet = a.isVisible();
            felt->setText(platform::toQt(hel));
            a.EvCommand(StandardDialog::IDOK);
            tatt = !a.isVisible();
            if (!tatt) a.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_TRUE(nektet) << kuttet.size() << " characters, which the drawing cuts, were taken";
        EXPECT_TRUE(tatt) << hel.size() << " characters, which the drawing prints whole, were refused";
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& ord = bokser.Shown()[0].text;
        EXPECT_EQ(ord.rfind("\xAB" + std::string(f.navn) + "\xBB f\xE5r plass til ", 0), 0u) << ord;
        EXPECT_NE(ord.find(" av tekstens " + std::to_string(kuttet.size()) + " tegn i tittelfeltet: "),
                  std::string::npos)
            << ord;
        EXPECT_EQ((jobb.GiInfo().*f.gi)(), hel);
        EXPECT_EQ(jobb.GiInfo().GiFoersteSidenummer(), f.foersteSide);
    }
}
