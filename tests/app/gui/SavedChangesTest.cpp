// What marks a saved project changed, and what an undo gives back, in the running
// program, as a user meets it: print settings confirmed with OK and nothing changed
// (in the print dialog's options, the preview's options and the preview's title
// block), and a print to PDF, leave the project unchanged, so that Fil/Ny does not
// ask; a real change there marks it. A change to the print settings, which the
// history does not hold, stays a change when "Sett alle" (Ctrl+A in the
// cross-section list) or the pipe creation tool (Verktøy/Opprett ledning) is done
// after it and undone with Ctrl+Z.

#include "tests/app/gui/TavoFixture.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/gui/HKElementDlg.h"
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "app/gui/Visninger.h"
#include "core/gui/TabellView.h"
#include "core/psl/TOStream_PSL.h"
#include "cross_section/model/commands/TverrprofilHandling.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "platform/gui/QtPrinter.h"
#include "printing/gui/ForhaandsvisningSide.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/gui/GenereltPage.h"
#include "printing/gui/TittelfeltDialog.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"
#include "project/tools/gui/OpprettLedningDlg.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <iomanip>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// What a user does in a settings sheet before its OK.
using Arkgrep = std::function<void(StandardPropertySheet&)>;

class SavedChangesTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        // Prints go to PDF files, whatever printers the machine has.
        forrige_ = platform::InstallPrinterFactory([] { return platform::QtPrinter::Pdf(); });
        utskriftsvinduer_.emplace();
        Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
        HverKommandoEtSteg();
        Frame()->resize(1600, 1100);
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(Fyll());
    }
    void TearDown() override {
        EXPECT_EQ(modaltest::GlemVentende(), 0u) << "a scripted dialog never showed";
        TavoFixture::TearDown();
        utskriftsvinduer_.reset();
        platform::InstallPrinterFactory(std::move(forrige_));
    }

    // The open project gets cross-sections, so that the drawings can be printed and a
    // column set, and a vertical alignment over the typical section's stretch for the
    // pipe tool.
    void Fyll() {
        Parsell& p = *app_->GiParsell();
        for (double x : {0.0, 10.0, 20.0}) {
            auto t = p.GiTverrprofilSkaper().Ny();
            t->SettProfilnummer(x);
            unsigned at = p.GiProfilinndeling()->GiAntall();
            ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(t, at));
        }
        for (auto [s, h] : {std::pair{0.0, 100.0}, {80.0, 104.0}, {200.0, 101.0}}) {
            auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), 0.0);
            unsigned at = p.GiVertikalkurvatur()->GiAntall();
            ASSERT_TRUE(p.GiVertikalkurvatur()->Tilfoey(vp, at));
        }
        p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
        p.GiNormalprofil()->SettUtstrekning(0.0, 200.0);
    }

    UtskriftBatch& Batch() const { return dynamic_cast<UtskriftBatch&>(app_->GiParsell()->GiTegninger()); }
    std::string Utskriftsinnstillinger() const {
        // As the project file holds them.
        std::ostringstream alle;
        PSL::TOStream_PSL ut(alle);
        for (std::size_t i = 0; i < Batch().Antall(); ++i) ut << *Batch().GiJobb(i);
        return alle.str();
    }

    // An item of the File menu, picked after the menu's enablers ran.
    QAction* Fil(const char* tekst) {
        QMenu* fil = Meny("&Fil");
        emit fil->aboutToShow();
        QAction* a = Punkt(fil, tekst);
        EXPECT_NE(a, nullptr) << tekst;
        return a;
    }
    // Fil/Lagre: the new project is saved as d1.psl in the save dialog.
    void Lagre() {
        // The file of an earlier case is gone first: the save dialog would ask to replace it.
        fs::remove(mappe_ / "d1.psl");
        Velg(mappe_ / "d1.psl");
        Fil("&Lagre")->trigger();
        ASSERT_EQ(app_->GiParsell()->GetDocPath().filename(), "d1.psl");
        ASSERT_FALSE(app_->GiParsell()->IsDirty());
    }
    // Fil/Ny: whether it asked to save the changes to d1.psl. The question, answered
    // Cancel where `endret` says it comes, keeps the project open.
    bool NySpoerOmLagring(bool endret) {
        platform::ScriptedMessageBoxes bokser;
        if (endret) bokser.Answer(platform::IDCANCEL);
        Fil("&Ny")->trigger();
        for (const auto& b : bokser.Shown())
            if (b.text.find("\xAB" "d1.psl\xBB er endret") != std::string::npos) return true;
        return false;
    }
    // Ctrl+Z in the main window, where the focus is.
    void Angre() {
        QApplication::setActiveWindow(Frame());
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus || fokus->window() != Frame()) fokus = Frame();
        QTest::keyClick(fokus, Qt::Key_Z, Qt::ControlModifier);
    }

    // Fil/Utskrift: Alternativer for the cross-section drawing, `grep` done in its
    // settings sheet; then the print dialog prints that drawing alone (to the PDF file
    // named in the save dialog), or is cancelled.
    void UtskriftAlternativer(const Arkgrep& grep, bool skrivUt) {
        bool vist = false, arkVist = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
            ASSERT_NE(d, nullptr);
            vist = true;
            QListWidget* liste = d->Liste();
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
            modaltest::VedNesteModal([&](QWidget* a) {
                arkVist = true;
                grep(*static_cast<StandardPropertySheet*>(a));
            });
            QTest::mouseClick(d->AlternativerKnapp(), Qt::LeftButton);
            if (!skrivUt) {
                Klikk(d, StandardDialog::IDCANCEL);
                return;
            }
            for (int i = 1; i < liste->count(); ++i) liste->item(i)->setCheckState(Qt::Unchecked);
            Velg(mappe_ / "tverrprofil.pdf");
            Klikk(d, StandardDialog::IDOK);
        });
        Fil("&Utskrift...")->trigger();
        EXPECT_TRUE(vist);
        EXPECT_TRUE(arkVist);
        if (skrivUt) {
            EXPECT_TRUE(fs::exists(mappe_ / "tverrprofil.pdf"));
        }
    }
    // Fil/Forhåndsvisning on the cross-section drawing: the preview's command
    // (options or title block) opens its sheet, where `grep` is done.
    void Forhaandsvisning(int kommando, const Arkgrep& grep) {
        bool arkVist = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
            ASSERT_NE(v, nullptr);
            v->GiTegningsliste()->setCurrentIndex(0);
            modaltest::VedNesteModal([&](QWidget* a) {
                arkVist = true;
                grep(*static_cast<StandardPropertySheet*>(a));
            });
            QWidget* fra = v->GiSidevindu() ? static_cast<QWidget*>(v->GiSidevindu()) : static_cast<QWidget*>(v);
            EXPECT_TRUE(platform::CommandRouter::Instance().Route(kommando, fra));
            v->close();
        });
        Fil("&Forh\xE5ndsvisning")->trigger();
        EXPECT_TRUE(arkVist);
    }

    static void Klikk(QWidget* dialog, int id) {
        QTest::mouseClick(tkl::owl::GetDlgItem(dialog, id), Qt::LeftButton);
    }
    // OK with nothing changed.
    static void BareOk(StandardPropertySheet& a) { QTest::mouseClick(a.Button(StandardDialog::IDOK), Qt::LeftButton); }
    // A field of the sheet's first page typed over, then OK.
    static Arkgrep Skriv(int felt, const char* tekst) {
        return [felt, tekst](StandardPropertySheet& a) {
            auto* e = qobject_cast<QLineEdit*>(tkl::owl::GetDlgItem(a.Page(0), felt));
            ASSERT_NE(e, nullptr);
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(tekst));
            BareOk(a);
        };
    }

    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

}  // namespace

// OK in any sheet of print settings with nothing changed, and a print to PDF, leave
// a saved project unchanged; a real change in the same sheets marks it, and the
// change is kept.
TEST_F(SavedChangesTest, PrintSettingsMarkTheProjectChangedOnlyWhenTheyChange) {
    using UtskriftModul::GenereltPage;
    ASSERT_NE(Batch().GiJobb(0)->GiTegner().arkmarger.venstre, 120);
    struct Tilfelle {
        const char* hva;
        std::function<void()> gjoer;
        // Whether the settings changed: then this tells that they did as asked.
        std::function<bool()> endret;
    };
    const auto ingen = [] { return false; };
    const Tilfelle tilfeller[] = {
        {"the print dialog's options, OK", [this] { UtskriftAlternativer(BareOk, false); }, ingen},
        {"the print dialog's options, OK, and a print",
         [this] { UtskriftAlternativer(BareOk, true); }, ingen},
        {"the preview's options, OK", [this] { Forhaandsvisning(ForhaandsvisningVindu::CM_ALTERNATIVER, BareOk); },
         ingen},
        {"the preview's title block, OK",
         [this] { Forhaandsvisning(ForhaandsvisningVindu::CM_TITTELFELT, BareOk); }, ingen},
        {"a margin changed in the print dialog's options",
         [this] { UtskriftAlternativer(Skriv(GenereltPage::kArkVenstre, "12"), false); },
         [this] { return Batch().GiJobb(0)->GiTegner().arkmarger.venstre == 120; }},
        {"a margin changed in the preview's options",
         [this] { Forhaandsvisning(ForhaandsvisningVindu::CM_ALTERNATIVER, Skriv(GenereltPage::kArkVenstre, "12")); },
         [this] { return Batch().GiJobb(0)->GiTegner().arkmarger.venstre == 120; }},
        {"a text changed in the preview's title block",
         [this] { Forhaandsvisning(ForhaandsvisningVindu::CM_TITTELFELT, Skriv(TInnholdPage::kTegnetAv, "ABC")); },
         [this] { return Batch().GiJobb(0)->GiInfo().GiTegnetAv() == "ABC"; }},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hva);
        // Each case on a project of its own, filled and saved.
        {
            platform::ScriptedMessageBoxes bokser;
            // The last case's changes, where it left any, are given up.
            if (app_->GiParsell()->IsDirty()) bokser.Answer(platform::IDNO);
            Fil("&Ny")->trigger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(app_->GiParsell()->GetDocPath().empty());
            ASSERT_NO_FATAL_FAILURE(Fyll());
        }
        ASSERT_NO_FATAL_FAILURE(Lagre());
        c.gjoer();
        const bool endret = c.endret();
        EXPECT_EQ(app_->GiParsell()->IsDirty(), endret);
        EXPECT_EQ(NySpoerOmLagring(endret), endret);
        if (endret) {
            // Cancelled: still open, with the change.
            EXPECT_EQ(app_->GiParsell()->GetDocPath().filename(), "d1.psl");
            EXPECT_TRUE(c.endret());
        }
    }
}

// "Sett alle" and the pipe creation tool do their work themselves and then hand it to
// the history. A change to the print settings made before either, undone with
// Ctrl+Z, leaves the project changed: Fil/Ny asks, and the settings are still
// there. Without that change, the undo brings the saved project back.
TEST_F(SavedChangesTest, AnUndoAfterAPrintSettingsChangeKeepsTheProjectChanged) {
    using UtskriftModul::GenereltPage;
    using OpprettLedning::OpprettLedningDlg;
    struct Kommando {
        const char* hva;
        std::function<void()> gjoer;
    };
    const Kommando kommandoer[] = {
        {"Sett alle (Ctrl+A) in the cross-section list",
         [this] {
             ASSERT_TRUE(platform::CommandRouter::Instance().Route(280, Frame()));
             ProfilinndelingView* liste = nullptr;
             for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
                 if (auto* v = dynamic_cast<ProfilinndelingView*>(b->widget())) liste = v;
             ASSERT_NE(liste, nullptr);
             liste->SetCurrentCell(0, 1);
             platform::ScriptedMessageBoxes bokser;
             bokser.Answer(platform::IDYES);
             QApplication::setActiveWindow(liste->window());
             liste->GetList()->setFocus();
             QTest::keyClick(liste->GetList(), Qt::Key_A, Qt::ControlModifier);
             ASSERT_EQ(bokser.Shown().size(), 1u);
             EXPECT_EQ(bokser.Shown()[0].text, "Sett hele kolonnen til samme verdi som i merket celle?");
             for (int r = 1; r < 3; ++r) EXPECT_EQ(liste->GetCellText(r, 1), liste->GetCellText(0, 1));
         }},
        {"Verkt\xF8y/Opprett ledning",
         [this] {
             QMenu* m = Meny("V&erkt\xF8y");
             emit m->aboutToShow();
             QAction* a = Punkt(m, "Opprett &ledning");
             ASSERT_NE(a, nullptr);
             platform::ScriptedMessageBoxes bokser;
             modaltest::VedNesteModal([](QWidget* d) {
                 auto* navn = qobject_cast<QComboBox*>(tkl::owl::GetDlgItem(d, OpprettLedningDlg::kLedning));
                 ASSERT_NE(navn, nullptr);
                 navn->setFocus();
                 QTest::keyClicks(navn, "OV9");
                 static_cast<QComboBox*>(tkl::owl::GetDlgItem(d, OpprettLedningDlg::kKumToppRelasjon))->setCurrentIndex(1);
                 Klikk(d, StandardDialog::IDOK);
             });
             a->trigger();
             ASSERT_EQ(bokser.Shown().size(), 1u);
             EXPECT_EQ(bokser.Shown()[0].text, "Ledning er vellykket opprettet.");
         }},
    };
    for (const Kommando& k : kommandoer) {
        for (const bool utskriftEndret : {true, false}) {
            SCOPED_TRACE(std::string(k.hva) + (utskriftEndret ? ", print settings changed before" : ""));
            // Each run on a new project of its own, filled and saved.
            {
                platform::ScriptedMessageBoxes bokser;
                // The last run's changes, where it left any, are given up.
                if (app_->GiParsell()->IsDirty()) bokser.Answer(platform::IDNO);
                Fil("&Ny")->trigger();
                QCoreApplication::processEvents();
                ASSERT_TRUE(app_->GiParsell()->GetDocPath().empty());
                ASSERT_NO_FATAL_FAILURE(Fyll());
            }
            // The height of the first cross-section, for Sett alle to copy.
            {
                auto* t = dynamic_cast<EnkeltTverrprofil*>(&app_->GiParsell()->GiProfilinndeling()->Element(0));
                ASSERT_NE(t, nullptr);
                TverrprofilHandling::SettHoeyde h(*t, 0, "100");
                Action::GlobalHistory::Instance()->Execute(h);
            }
            ASSERT_NO_FATAL_FAILURE(Lagre());
            const std::string lagret = Utskriftsinnstillinger();
            if (utskriftEndret) {
                UtskriftAlternativer(Skriv(GenereltPage::kArkVenstre, "12"), false);
                ASSERT_TRUE(app_->GiParsell()->IsDirty());
            }
            const std::string utskrift = Utskriftsinnstillinger();
            EXPECT_EQ(utskrift != lagret, utskriftEndret);
            ASSERT_NO_FATAL_FAILURE(k.gjoer());
            EXPECT_TRUE(app_->GiParsell()->IsDirty());
            Angre();
            EXPECT_EQ(app_->GiParsell()->IsDirty(), utskriftEndret);
            EXPECT_TRUE(Utskriftsinnstillinger() == utskrift) << "the undo changed the print settings";
            EXPECT_EQ(NySpoerOmLagring(utskriftEndret), utskriftEndret);
            if (utskriftEndret) {
                // Cancelled: the project and its print settings are still there.
                EXPECT_EQ(app_->GiParsell()->GetDocPath().filename(), "d1.psl");
                EXPECT_TRUE(Utskriftsinnstillinger() == utskrift) << "the print settings are lost";
            }
        }
    }
}

// Vis/Horisontalkurvatur on a copy of the sample, the arc's row picked, Ctrl+E (Endre
// element) and OK with no field touched: the dialog shows the arc's end station
// 871.238898038469 as 871.239 and gives back the station itself, so the arc and the
// straight after it still meet there; no command is made, the history holds no step
// and the project is not marked changed.
TEST_F(TavoFixture, EndreElementClosedUntouchedLeavesTheArcAsItWas) {
    ASSERT_NO_FATAL_FAILURE(StartPaaEksempelet(EksempelKopi()));
    const auto tekst = [this] {
        std::ostringstream ut;
        PSL::TOStream_PSL psl(ut);
        app_->GiParsell()->Skriv(psl);
        return ut.str();
    };
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_HORISONTALKURVATUR, Frame()));
    Vent();
    auto* tabell = Visning<HorisontalkurvaturDataView>();
    ASSERT_NE(tabell, nullptr);
    const Horisontalkurvatur& hk = *app_->GiParsell()->GiHorisontalkurvatur();
    unsigned bue = hk.GiAntall();
    for (unsigned i = 0; i < hk.GiAntall(); ++i)
        if (dynamic_cast<const hkurv::Sirkelbue*>(&hk.Element(i))) bue = i;
    ASSERT_LT(bue + 1, hk.GiAntall()) << "the sample's arc, with a straight after it";
    ASSERT_EQ(hk.Element(bue).toStation(), 871.238898038469);
    const std::string foer = tekst();
    const std::size_t steg = Action::GlobalHistory::Instance()->Position();
    ASSERT_FALSE(app_->GiParsell()->IsDirty());

    std::string vist;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<HKElementEndreDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        vist = platform::fromQt(dlg->Felt(HKElementDlg::kSlutt)->text());
        QTest::mouseClick(tkl::owl::GetDlgItem(dlg, StandardDialog::IDOK), Qt::LeftButton);
    });
    tabell->SetCurrentCell(static_cast<int>(bue), 0);
    QApplication::setActiveWindow(tabell->window());
    tabell->GetList()->setFocus();
    QTest::keyClick(tabell->GetList(), Qt::Key_E, Qt::ControlModifier);
    Vent();
    EXPECT_EQ(modaltest::GlemVentende(), 0u) << "Ctrl+E opened no dialog";
    EXPECT_EQ(vist, "871.239");
    EXPECT_EQ(hk.Element(bue).toStation(), 871.238898038469)
        << std::setprecision(17) << hk.Element(bue).toStation();
    EXPECT_EQ(hk.Element(bue + 1).fromStation(), hk.Element(bue).toStation());
    // (Compared without printing the project whole.)
    EXPECT_TRUE(tekst() == foer) << "the project's text changed";
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
}

// The preview's title block (Ctrl+T): a first page number of 1.5 is refused for its
// decimals, as the page number it is, not as a count outside a range of counts it
// lies inside; the sheet stays open and the first page number stays as it was.
TEST_F(SavedChangesTest, AFirstPageNumberWithDecimalsIsRefusedAsAPageNumber) {
    const int foer = Batch().GiJobb(0)->GiInfo().GiFoersteSidenummer();
    std::vector<std::string> ord;
    bool aapen = false;
    Forhaandsvisning(ForhaandsvisningVindu::CM_TITTELFELT, [&](StandardPropertySheet& a) {
        a.SelectPage(0);
        auto* paa = qobject_cast<QAbstractButton*>(tkl::owl::GetDlgItem(a.Page(0), TInnholdPage::kSidenummerPaa));
        ASSERT_NE(paa, nullptr);
        if (!paa->isChecked()) QTest::mouseClick(paa, Qt::LeftButton);
        auto* side = qobject_cast<QLineEdit*>(tkl::owl::GetDlgItem(a.Page(0), TInnholdPage::kFoersteSidenummer));
        ASSERT_NE(side, nullptr);
        platform::ScriptedMessageBoxes bokser;
        side->setFocus();
        side->selectAll();
        QTest::keyClicks(side, QStringLiteral("1.5"));
        BareOk(a);
        for (const auto& b : bokser.Shown()) ord.push_back(b.text);
        aapen = a.isVisible();
        if (aapen) QTest::mouseClick(a.Button(StandardDialog::IDCANCEL), Qt::LeftButton);
    });
    EXPECT_TRUE(aapen);
    EXPECT_EQ(ord, (std::vector<std::string>{"Sidenummeret 1.5 har flere desimaler enn \xAB" "Sidenr., start\xBB holder "
                                             "(bare hele tall)."}));
    EXPECT_EQ(Batch().GiJobb(0)->GiInfo().GiFoersteSidenummer(), foer);
}
