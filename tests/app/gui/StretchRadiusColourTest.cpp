// The edges of what a project holds, where a user meets them: the stretch a drawing
// prints is the two ends of a stretch, as the typical section's extent is, and is
// refused beyond the range rather than set to its end; an extent's mode is one of its
// three; an extent that ends before it starts is named as the cause wherever the
// cross-sections it leaves out are explained, and the extent dialog asks before it
// keeps one; an arc has a radius; a pen, fill or font colour is saved as it was
// opened, whatever its upper byte.

#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "app/gui/TavoEksport.h"
#include "app/gui/TavoRapport.h"
#include "platform/gui/CommandRouter.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "tests/app/gui/Prosjekttekst.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/gui/NormalprofilView.h"
#include "typical_section/gui/ParameterListeView.h"
#include "typical_section/gui/UtstrekningDialog.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace prosjekttekst;

class StretchRadiusColourTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        Start({}, [this](Tavo& t) {
            RegistrerProgrammetsVisninger();
            RapportTjenester tj;
            tj.aapne = [this](const fs::path& fil, const std::string&) {
                rapporter_.push_back(fil);
                return true;
            };
            t.SettRapporttjenester(tj);
        });
        HverKommandoEtSteg();
        tom_ = app_->GiParsell();
    }
    void TearDown() override {
        VisAlternativerVedEksport = true;
        for (const fs::path& fil : rapporter_) fs::remove(fil);
        TavoFixture::TearDown();
    }

    // The sample's text with `fant` (found once) replaced by `ny`, in a file of the
    // test's folder; `linje` is where `fant` began.
    fs::path Endret(const std::string& fant, const std::string& ny, int& linje, const char* navn = "endret.psl") {
        std::string tekst = Utpakket(Eksempel());
        const std::size_t hvor = tekst.find(fant);
        EXPECT_NE(hvor, std::string::npos) << fant;
        EXPECT_EQ(tekst.find(fant, hvor + 1), std::string::npos) << fant;
        if (hvor == std::string::npos) return {};
        linje = 1 + static_cast<int>(std::count(tekst.begin(), tekst.begin() + static_cast<long>(hvor), '\n'));
        tekst.replace(hvor, fant.size(), ny);
        const fs::path fil = mappe_ / navn;
        tavo::test::writeFile(fil, tekst);
        return fil;
    }
    // Fil/Åpne of `fil`, as the user opens it.
    void Aapne(const fs::path& fil) {
        Velg(fil);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "\xC5&pne"));
        Vent();
    }
    bool Kommando(int id) { return platform::CommandRouter::Instance().Route(id, Frame()); }
    static void Skriv(QWidget* dlg, int id, const char* tekst) {
        auto* felt = static_cast<QLineEdit*>(tkl::owl::GetDlgItem(dlg, id));
        felt->setFocus();
        felt->selectAll();
        QTest::keyClicks(felt, platform::toQt(tekst));
    }
    static void Ok(QWidget* dlg) {
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, StandardDialog::IDOK)), Qt::LeftButton);
    }

    platform::ScriptedMessageBoxes bokser;
    Parsell* tom_ = nullptr;
    std::vector<fs::path> rapporter_;
};

// Fil/Åpne of a project whose Lengdeprofil prints the stretch 2000000 to 3000000 (an
// opening once set both ends to 1000000, a stretch of no length), and of projects
// whose typical section has an extent of mode 7 or -1 (once opened without a word, the
// typical section applying nowhere): each refuses the open on the value's line, naming
// the value, with no question before it; nothing is opened and the file stays.
TEST_F(StretchRadiusColourTest, APrintedStretchOrAnExtentModeNoProjectHoldsIsRefusedOnItsLine) {
    struct Tilfelle {
        const char* hva;
        const char* fant;  // as the sample has it, from the value's line
        const char* ny;
        std::vector<std::string> ord;  // after "Linje <n>"
    };
    const Tilfelle tilfeller[] = {
        {"the stretch Lengdeprofil prints", "0\n0\nLPUT 7", "2000000\n3000000\nLPUT 7",
         {" har profilnummeret 2000000, som er utenfor det en parsell kan holde (profilnummer fra -1000000 til "
          "1000000). Profilnummeret er en ende av strekningen der andre data gjelder"}},
        {"an extent of mode 7", "1\n0\n1000\nVKRV 3", "7\n0\n1000\nVKRV 3",
         {": Normalprofilets utstrekning har modus 7, som ikke finnes: en utstrekning er 0 (automatisk if\xF8lge "
          "profilinndeling), 1 (avgrenset) eller 2 (ingen)."}},
        {"an extent of mode -1", "1\n0\n1000\nVKRV 3", "-1\n0\n1000\nVKRV 3",
         {": Normalprofilets utstrekning har modus -1, som ikke finnes"}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        int linje = 0;
        const fs::path fil = Endret(t.fant, t.ny, linje);
        ASSERT_FALSE(fil.empty());
        const std::string foer = tavo::test::readFile(fil);
        bokser.Clear();
        bokser.Answer(platform::IDYES);
        ASSERT_NO_FATAL_FAILURE(Aapne(fil));
        EXPECT_EQ(bokser.Shown().size(), 1u);
        if (bokser.Shown().empty()) continue;
        const std::string& melding = bokser.Shown()[0].text;
        for (const std::string& ord : t.ord)
            EXPECT_NE(melding.find("Linje " + std::to_string(linje) + ord), std::string::npos) << melding;
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
        EXPECT_EQ(app_->GiParsell(), tom_);
        EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
        EXPECT_EQ(tavo::test::readFile(fil), foer);
    }
}

// The sample's extent 0 to 1000 turned round to 1000 to 0, which the program's rule
// reads as no extent at all: none of its cross-sections is computed, and where the
// program explains the sections it cannot compute (the status bar once the
// calculation has ended, the note of Vis/Mengder, the refusal of Fil/Eksport/
// Konstruksjon, the quantities of the report) it names the extent as the cause, with
// its two ends, not the sections as lying outside it (once: a count and "-" alone).
TEST_F(StretchRadiusColourTest, AnExtentThatEndsBeforeItStartsIsNamedWhereTheSectionsItLeavesOutAre) {
    int linje = 0;
    const fs::path fil = Endret("1\n0\n1000\nVKRV 3", "1\n1000\n0\nVKRV 3", linje);
    ASSERT_FALSE(fil.empty());
    ASSERT_NO_FATAL_FAILURE(Aapne(fil));
    ASSERT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    Parsell& p = *app_->GiParsell();
    ASSERT_EQ(p.GetDocPath(), fil);
    const std::string tom = "Normalprofilets utstrekning er tom: slutt 0 f\xF8r start 1000";
    const std::string antall = std::to_string(p.GiProfilinndeling()->GiAntall());
    const std::string grunn = "Ingen av de " + antall + " tverrprofilene kan beregnes: " + tom +
                              ", s\xE5 normalprofilet gjelder ingen steder. Se Vis | Normalprofil.";

    // The status bar, once the background calculation has tried every section.
    app_->StartIdle();
    for (int i = 0; i < 100000 && app_->IdleAktiv(); ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(app_->IdleAktiv());
    Frame()->OppdaterStatus();
    EXPECT_EQ(platform::fromQt(Frame()->Rute(TavoFrame::kBeregning)->text()),
              "Beregning ferdig: " + antall + " tverrprofiler ikke beregnet. " + tom);

    // The note of the quantities window.
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Vis"), "&Mengder"));
    Vent();
    MengdeberegningView* mengder = Visning<MengdeberegningView>();
    ASSERT_NE(mengder, nullptr);
    EXPECT_TRUE(mengder->Merknad()->isVisibleTo(mengder));
    EXPECT_EQ(platform::fromQt(mengder->Merknad()->text()),
              "Mengdene tar ikke med tverrprofilene som ikke kan beregnes:\n" + grunn);

    // The construction export's refusal, before any dialog.
    VisAlternativerVedEksport = false;
    bool valgt = false;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        valgt = true;
        d.Dialog()->reject();
    });
    bokser.Clear();
    ASSERT_NO_FATAL_FAILURE(Kjoer(Punkt(Meny("&Fil"), "&Eksport")->menu(), "&Konstruksjon..."));
    EXPECT_FALSE(valgt);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_NE(bokser.Shown()[0].text.find("\n" + grunn), std::string::npos) << bokser.Shown()[0].text;

    // The report's quantities: the cause where the totals would stand.
    bokser.Clear();
    modaltest::VedNesteModal([](QWidget* w) { Ok(w); });
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("V&erkt\xF8y"), "Lag &rapport..."));
    Vent();
    EXPECT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    ASSERT_EQ(rapporter_.size(), 1u);
    const std::string html = tavo::test::readFile(rapporter_[0]);
    EXPECT_NE(html.find(grunn), std::string::npos);
}

// Vis/Normalprofil, Utstrekning (Ctrl+U): the bounded extent typed 1000 to 0. OK says
// that it is empty, naming its ends, and asks: Nei leaves the dialog open and the
// project as it was; Ja keeps it.
TEST_F(StretchRadiusColourTest, TheExtentDialogAsksBeforeItKeepsAnEndBeforeTheStart) {
    const fs::path fil = EksempelKopi();
    ASSERT_NO_FATAL_FAILURE(Aapne(fil));
    Normalprofil& n = *app_->GiParsell()->GiNormalprofil();
    ASSERT_EQ(n.GiUtstrekningsmodus(), UtstrekningAvgrenset);
    ASSERT_TRUE(Kommando(Tavo::CM_NORMALPROFIL));
    Vent();
    auto* vindu = Visning<NormalprofilView>();
    ASSERT_NE(vindu, nullptr);
    ParameterListeView* liste = vindu->GiListe();
    ASSERT_NE(liste, nullptr);
    const std::size_t steg = Action::GlobalHistory::Instance()->Position();
    std::vector<bool> aapenEtterOk;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<UtstrekningDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        Skriv(dlg, UtstrekningDialog::kStartprofil, "1000");
        Skriv(dlg, UtstrekningDialog::kSluttprofil, "0");
        bokser.Answer(platform::IDNO);
        Ok(dlg);
        aapenEtterOk.push_back(dlg->isVisible());
        bokser.Answer(platform::IDYES);
        Ok(dlg);
        aapenEtterOk.push_back(dlg->isVisible());
        if (dlg->isVisible()) dlg->reject();
    });
    QApplication::setActiveWindow(liste->GetList()->window());
    liste->GetList()->setFocus();
    QTest::keyClick(liste->GetList(), Qt::Key_U, Qt::ControlModifier);
    Vent();
    EXPECT_EQ(aapenEtterOk, (std::vector<bool>{true, false}));
    ASSERT_EQ(bokser.Shown().size(), 2u);
    for (const platform::MessageBoxRequest& boks : bokser.Shown()) {
        EXPECT_EQ(boks.text.rfind("Normalprofilets utstrekning er tom: slutt 0 f\xF8r start 1000. ", 0), 0u)
            << boks.text;
        EXPECT_EQ(boks.flags & platform::MB_TYPEMASK, platform::MB_YESNO);
    }
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg + 1);
    EXPECT_EQ(n.GiLagretStartprofil(), 1000.0);
    EXPECT_EQ(n.GiLagretSluttprofil(), 0.0);
    EXPECT_FALSE(n.HarUtstrekning());
}

// An arc of radius 0 has no centre and no length: the plan, the longitudinal profile
// and every quantity lose the road. Fil/Åpne of the sample with its arc's radius 0 is
// refused on the radius's line, in the words the alignment's table refuses it with;
// nothing is opened.
TEST_F(StretchRadiusColourTest, AnOpenedArcOfRadiusZeroIsRefusedOnItsLine) {
    const std::string psl = Utpakket(Eksempel());
    const int hkrv = Linjenummer(psl, "HKRV 2");
    ASSERT_GT(hkrv, 0);
    ASSERT_EQ(Linje(psl, hkrv + 8), "HKSB 1");
    ASSERT_EQ(Linje(psl, hkrv + 10), "400");
    ASSERT_EQ(Linje(psl, hkrv + 14), "300");
    const fs::path fil = mappe_ / "radius.psl";
    tavo::test::writeFile(fil, MedLinje(psl, hkrv + 14, "0"));
    ASSERT_NO_FATAL_FAILURE(Aapne(fil));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    const std::string& melding = bokser.Shown()[0].text;
    EXPECT_NE(melding.find("Linje " + std::to_string(hkrv + 14) + ": sirkelbuen fra profilnummer 400 til "),
              std::string::npos)
        << melding;
    EXPECT_NE(melding.find(" kan ikke brukes, fordi radien er 0, og en sirkelbue m\xE5 ha en radius.\n"),
              std::string::npos)
        << melding;
    EXPECT_EQ(app_->GiParsell(), tom_);
}

// The same radius typed where the user changes the arc: in Endre element (Ctrl+E) and
// in the table's radius cell. Each is refused in words, naming the arc and why; the
// dialog stays open on Radius1, and the project and its history stay as they were.
TEST_F(StretchRadiusColourTest, ARadiusOfZeroTypedForAnArcIsRefusedInWords) {
    const fs::path fil = EksempelKopi();
    ASSERT_NO_FATAL_FAILURE(Aapne(fil));
    ASSERT_TRUE(Kommando(Tavo::CM_HORISONTALKURVATUR));
    Vent();
    auto* hk = Visning<HorisontalkurvaturDataView>();
    ASSERT_NE(hk, nullptr);
    Horisontalkurvatur& h = *app_->GiParsell()->GiHorisontalkurvatur();
    ASSERT_TRUE(dynamic_cast<const hkurv::Sirkelbue*>(&h.Element(1)));
    const std::string arc = "Sirkelbuen fra profilnummer 400 til ";
    const std::string hvorfor = " kan ikke brukes, fordi radien er 0, og en sirkelbue m\xE5 ha en radius.";
    struct Tilfelle {
        const char* hvor;
        std::function<void()> skriv;
    };
    const Tilfelle tilfeller[] = {
        {"Endre element",
         [&] {
             hk->SetCurrentCell(1, 0);
             std::vector<bool> aapen;
             modaltest::VedNesteModal([&](QWidget* dlg) {
                 Skriv(dlg, 103, "0");
                 Ok(dlg);
                 aapen.push_back(dlg->isVisible());
                 EXPECT_EQ(QApplication::focusWidget(), tkl::owl::GetDlgItem(dlg, 103));
                 static_cast<QDialog*>(dlg)->reject();
             });
             QApplication::setActiveWindow(hk->window());
             hk->setFocus();
             platform::CommandRouter::Instance().Route(HorisontalkurvaturDataView::CM_ENDRE, hk);
             EXPECT_EQ(aapen, std::vector<bool>{true});
         }},
        {"the radius cell", [&] {
             ASSERT_TRUE(hk->IsCellEditable(1, 3));
             const std::string foer = hk->GetCellText(1, 3);
             hk->SetCellText(1, 3, "0");
             EXPECT_EQ(hk->GetCellText(1, 3), foer);
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hvor);
        const std::string foer = testsupport::PslOf(h);
        const std::size_t steg = Action::GlobalHistory::Instance()->Position();
        bokser.Clear();
        t.skriv();
        EXPECT_EQ(bokser.Shown().size(), 1u);
        if (bokser.Shown().empty()) continue;
        const std::string& melding = bokser.Shown()[0].text;
        EXPECT_EQ(melding.rfind(arc, 0), 0u) << melding;
        EXPECT_TRUE(melding.ends_with(hvorfor)) << melding;
        EXPECT_EQ(testsupport::PslOf(h), foer);
        EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg);
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
        Vent();
    }
}

// Colours with an upper byte no colour of the program has (16777216, 4294967295 and
// 2147483648 once came back as 0, 0 and the scroll bar's grey 13158600) in a pen, a
// fill and its background, a font and the vertical alignment's text (a signed word):
// Fil/Åpne asks nothing, and Fil/Lagre som writes each back as it was opened.
TEST_F(StretchRadiusColourTest, AColourBeyondTwentyFourBitsIsSavedAsItWasOpened) {
    std::string psl = Utpakket(Eksempel());
    const int penn = Linjenummer(psl, "PENN 3");
    const int fyll = Linjenummer(psl, "FYLL 2");
    const int font = Linjenummer(psl, "FONT 2");
    const int vktg = Linjenummer(psl, "VKTG 3");
    ASSERT_GT(penn, 0);
    ASSERT_GT(fyll, 0);
    ASSERT_GT(font, 0);
    ASSERT_GT(vktg, 0);
    // The vertical alignment's drawer: five pens, then three texts with their fonts,
    // then its text colour.
    ASSERT_EQ(Linje(psl, vktg + 3), "PENN 3");
    ASSERT_EQ(Linje(psl, vktg + 28), "P = ");
    ASSERT_EQ(Linje(psl, vktg + 46), "S = ");
    ASSERT_EQ(Linje(psl, vktg + 47), "FONT 2");
    ASSERT_EQ(Linje(psl, vktg + 55), "0");
    const std::pair<int, const char*> farger[] = {
        {penn + 1, "16777216"},       {vktg + 4, "4294967295"}, {fyll + 3, "2147483648"},
        {fyll + 4, "4278190080"},     {font + 3, "3422552064"}, {vktg + 55, "-16777216"},
    };
    for (const auto& [linje, farge] : farger) psl = MedLinje(psl, linje, farge);
    const fs::path fil = mappe_ / "farger.psl";
    tavo::test::writeFile(fil, psl);
    ASSERT_NO_FATAL_FAILURE(Aapne(fil));
    ASSERT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);

    const fs::path lagret = mappe_ / "lagret.psl";
    Velg(lagret);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
    Vent();
    ASSERT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    const std::string tekst = Utpakket(lagret);
    ASSERT_FALSE(tekst.empty());
    for (const auto& [linje, farge] : farger) {
        SCOPED_TRACE(farge);
        const auto antall = [](const std::string& t, const std::string& ord) {
            std::size_t n = 0;
            for (std::size_t i = t.find(ord); i != std::string::npos; i = t.find(ord, i + 1)) ++n;
            return n;
        };
        EXPECT_EQ(antall(tekst, "\n" + std::string(farge) + "\n"), antall(psl, "\n" + std::string(farge) + "\n"));
    }
    // Each where it was opened, among the values around it.
    for (const char* merke : {"PENN 3", "FYLL 2", "FONT 2", "VKTG 3"}) {
        const int i = Linjenummer(psl, merke), j = Linjenummer(tekst, merke);
        ASSERT_GT(j, 0) << merke;
        for (int k = 0; k <= 56; ++k) EXPECT_EQ(Linje(tekst, j + k), Linje(psl, i + k)) << merke << " + " << k;
    }
}

}  // namespace
