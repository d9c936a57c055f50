// The texts a drawing's title block prints, typed where a user types them in the
// running program: a text the block would print cut is refused in words on its
// field, naming how much of it the block shows, and the dialog stays open; the start
// the words name is taken, and the drawing prints it whole.
//   - Fil/Administrativ informasjon: the project's texts the title block prints
//     (name, number, responsible, case officer, the client's and the consultant's
//     names);
//   - Fil/Forhåndsvisning, the title block's revisions, Ny: each text of a revision,
//     in its cell of the revision table;
//   - Fil/Forhåndsvisning, the title block's Innhold: the drawing's own texts in the
//     fields of the block's grid (Rev., Tegnet av, Sidemannskontr., Dato, and the
//     drawing number with the page number the drawing writes after it).

#include "tests/app/gui/TavoFixture.h"

#include "app/gui/Visninger.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "platform/gui/QtPrinter.h"
#include "printing/gui/ForhaandsvisningSide.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/gui/TittelfeltDialog.h"
#include "printing/job/UtskriftBatch.h"
#include "project/admin/gui/AdmInfoDialog.h"
#include "project/document/Parsell.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/support/PdfTools.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// "«Ansvarlig» får plass til 17 av tekstens 30 tegn i tittelfeltet: resten ville bli
// kuttet bort på tegningen."
const std::string kKuttes = " tegn i tittelfeltet: resten ville bli kuttet bort p\xE5 tegningen.";

class TitleBlockTextsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        // Prints go to PDF files, whatever printers the machine has.
        forrige_ = platform::InstallPrinterFactory([] { return platform::QtPrinter::Pdf(); });
        utskriftsvinduer_.emplace();
        StartPaaEksempelet(EksempelKopi());
    }
    void TearDown() override {
        EXPECT_EQ(modaltest::GlemVentende(), 0u) << "a scripted dialog never showed";
        TavoFixture::TearDown();
        utskriftsvinduer_.reset();
        platform::InstallPrinterFactory(std::move(forrige_));
    }

    UtskriftBatch& Batch() const { return dynamic_cast<UtskriftBatch&>(app_->GiParsell()->GiTegninger()); }

    template <class T = QWidget>
    static T* K(QWidget* w, int id) {
        return dynamic_cast<T*>(tkl::owl::GetDlgItem(w, id));
    }
    static void Skriv(QLineEdit* felt, const std::string& tekst) {
        felt->setFocus();
        felt->selectAll();
        felt->insert(platform::toQt(tekst));
    }
    static void Klikk(QWidget* dialog, int id) { QTest::mouseClick(tkl::owl::GetDlgItem(dialog, id), Qt::LeftButton); }

    // What a refusal's words say the field shows of the text: the count after
    // " plass til ", when the words are the refusal of a text printed cut naming the
    // field.
    static std::optional<std::size_t> Vist(const std::string& ord, const std::string& felt, std::size_t lengde) {
        const std::string start = "\xAB" + felt + "\xBB f\xE5r plass til ";
        if (ord.rfind(start, 0) != 0) return std::nullopt;
        if (ord.find(" av tekstens " + std::to_string(lengde) + kKuttes) == std::string::npos) return std::nullopt;
        return std::stoul(ord.substr(start.size()));
    }

    // The cross-section drawing printed to PDF, as text.
    std::string SkrivUtTekst() {
        Utskrift& jobb = *Batch().GiJobb(0);
        auto skriver = std::make_unique<Skriver>(platform::QtPrinter::Pdf());
        Skriver* s = skriver.get();
        jobb.ErstattSkriver(std::move(skriver));
        const fs::path fil = mappe_ / "tverrprofil.pdf";
        s->Data().outputFile = fil;
        EXPECT_TRUE(jobb.SkrivUt(nullptr, true));
        return testsupport::pdf::Kjoer("pdftotext", {"-f", "1", "-l", "1", QString::fromStdString(fil.string()), "-"});
    }

    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
};

}  // namespace

// Fil/Administrativ informasjon: each text the title block prints is refused in words
// where the block would print it cut ("Kari Nordmann-Joh..."), the sheet open on it;
// the start the words name is taken with OK and printed whole; a text that fits is
// taken at once.
TEST_F(TitleBlockTextsTest, TheProjectsTextsAreRefusedInWordsWhereTheTitleBlockWouldCutThem) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is missing (poppler-utils)";
    const struct {
        int side;  // the sheet's page: Generelt, Oppdragsgiver, Konsulent
        int felt;
        const char* navn;  // the field as the words name it
        std::string tekst;
        bool kuttes;
        std::string AdmInfo::*lagret;
    } tilfeller[] = {
        {0, GenereltPage::kAnsvarlig, "Ansvarlig", "Kari Nordmann-Johansen Aasheim", true, &AdmInfo::ProsjektAnsvarlig},
        {0, GenereltPage::kSaksbehandler, "Saksbehandler", "Per Christian Saksbehandlersen", true, &AdmInfo::Saksbehandler},
        {0, GenereltPage::kAnsvarlig, "Ansvarlig", "Kari N.", false, &AdmInfo::ProsjektAnsvarlig},
        {0, GenereltPage::kNummer, "Nummer", "2026-0042-VEG-REGULERINGSPLAN-FASE-2", true, &AdmInfo::ProsjektNummer},
        {0, GenereltPage::kNavn, "Navn",
         "Gang- og sykkelveg langs fylkesveg 704 fra Tanemsbrua til Kleppe bru, "
         "med kryssutbedringer, bussholdeplasser, undergang og st\xF8ttemurer i tre etapper "
         "over seks kilometer",
         true, &AdmInfo::ProsjektNavn},
        {1, AdressePage::kNavn, "Navn", "Tr\xF8ndelag fylkeskommune, avdeling for samferdsel, vegseksjonen s\xF8r",
         true, nullptr},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.tekst);
        platform::ScriptedMessageBoxes bokser;
        std::string ord;
        std::string tatt;
        bool aapenEtterOk = false, tattMedOk = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto& ark = *static_cast<StandardPropertySheet*>(w);
            ark.SelectPage(t.side);
            auto* felt = K<QLineEdit>(ark.Page(t.side), t.felt);
            ASSERT_NE(felt, nullptr);
            Skriv(felt, t.tekst);
            QTest::mouseClick(ark.Button(StandardDialog::IDOK), Qt::LeftButton);
            aapenEtterOk = ark.isVisible();
            if (!aapenEtterOk) return;
            EXPECT_EQ(ark.focusWidget(), felt);
            ASSERT_EQ(bokser.Shown().size(), 1u);
            ord = bokser.Shown()[0].text;
            const std::optional<std::size_t> vist = Vist(ord, t.navn, t.tekst.size());
            if (!vist) {
                QTest::mouseClick(ark.Button(StandardDialog::IDCANCEL), Qt::LeftButton);
                return;
            }
            // The start the words name is taken.
            tatt = t.tekst.substr(0, *vist);
            Skriv(felt, tatt);
            QTest::mouseClick(ark.Button(StandardDialog::IDOK), Qt::LeftButton);
            tattMedOk = !ark.isVisible();
            if (!tattMedOk) QTest::mouseClick(ark.Button(StandardDialog::IDCANCEL), Qt::LeftButton);
        });
        Kjoer(Meny("&Fil"), "A&dministrativ informasjon...");
        const AdmInfo& info = app_->GiParsell()->GiAdmInfo();
        if (!t.kuttes) {
            EXPECT_FALSE(aapenEtterOk);
            EXPECT_TRUE(bokser.Shown().empty());
            EXPECT_EQ(info.*t.lagret, t.tekst);
            continue;
        }
        // Each case on its own: one taken to be printed cut does not hide the next.
        if (!aapenEtterOk || !Vist(ord, t.navn, t.tekst.size())) {
            ADD_FAILURE() << (aapenEtterOk ? "other words: " + ord : std::string("taken, to be printed cut"));
            continue;
        }
        EXPECT_GT(tatt.size(), 4u);
        EXPECT_LT(tatt.size(), t.tekst.size());
        EXPECT_TRUE(tattMedOk) << ord;
        const std::string lagret = t.lagret ? info.*t.lagret : info.Oppdragsgiver.Navn;
        EXPECT_EQ(lagret, tatt);
        // Printed whole: its last word is on the sheet, and no text of the block ends
        // in "...".
        const std::string tekst = platform::fromUtf8(SkrivUtTekst());
        std::string sisteOrd = tatt.substr(0, tatt.find_last_not_of(' ') + 1);
        sisteOrd = sisteOrd.substr(sisteOrd.find_last_of(' ') + 1);
        EXPECT_NE(tekst.find(sisteOrd), std::string::npos) << sisteOrd << "\n" << tekst;
        EXPECT_EQ(tekst.find("..."), std::string::npos) << tekst;
    }
}

// Fil/Forhåndsvisning, the title block's sheet, Revisjoner, Ny: a change too long for
// its cell of the revision table is refused in words on "Endring", the revision
// dialog open on it; the start the words name is taken and printed whole in its cell,
// and the signatures beside it keep theirs.
TEST_F(TitleBlockTextsTest, ALongRevisionChangeIsRefusedInWordsAndItsStartPrintedWhole) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is missing (poppler-utils)";
    const std::string endring =
        "Omlagt avkj\xF8rsel ved profil 340, justert gr\xF8" "ftebunn og nye stikkrenner etter befaring med "
        "grunneiere, kommunen og Statens vegvesen i mars";
    platform::ScriptedMessageBoxes bokser;
    std::string ord, tatt;
    bool aapenEtterOk = false, tattMedOk = false;
    std::size_t revisjoner = 0;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
        ASSERT_NE(v, nullptr);
        v->GiTegningsliste()->setCurrentIndex(0);
        modaltest::VedNesteModal([&](QWidget* a) {
            auto& ark = *static_cast<StandardPropertySheet*>(a);
            ark.SelectPage(1);
            auto* side = dynamic_cast<TRevisjonPage*>(ark.Page(1));
            ASSERT_NE(side, nullptr);
            modaltest::VedNesteModal([&](QWidget* d) {
                auto* dlg = dynamic_cast<TRevisjonDlg*>(d);
                ASSERT_NE(dlg, nullptr);
                Skriv(dlg->Felt(Revisjon::kRev), "D");
                Skriv(dlg->Felt(Revisjon::kTegnetAv), "KN");
                Skriv(dlg->Felt(Revisjon::kSaksbehandler), "PS");
                Skriv(dlg->Felt(Revisjon::kEndring), endring);
                Klikk(dlg, StandardDialog::IDOK);
                aapenEtterOk = dlg->isVisible();
                if (!aapenEtterOk) return;
                EXPECT_EQ(dlg->focusWidget(), dlg->Felt(Revisjon::kEndring));
                ASSERT_EQ(bokser.Shown().size(), 1u);
                ord = bokser.Shown()[0].text;
                const std::optional<std::size_t> vist = Vist(ord, "Endring", endring.size());
                if (!vist) {
                    Klikk(dlg, StandardDialog::IDCANCEL);
                    return;
                }
                tatt = endring.substr(0, *vist);
                Skriv(dlg->Felt(Revisjon::kEndring), tatt);
                Klikk(dlg, StandardDialog::IDOK);
                tattMedOk = !dlg->isVisible();
                if (!tattMedOk) Klikk(dlg, StandardDialog::IDCANCEL);
            });
            QTest::mouseClick(tkl::owl::GetDlgItem(side, TRevisjonPage::kNy), Qt::LeftButton);
            revisjoner = Batch().GiJobb(0)->GiInfo().GiRevisjoner().size();
            QTest::mouseClick(ark.Button(StandardDialog::IDOK), Qt::LeftButton);
        });
        QWidget* fra = v->GiSidevindu() ? static_cast<QWidget*>(v->GiSidevindu()) : static_cast<QWidget*>(v);
        EXPECT_TRUE(platform::CommandRouter::Instance().Route(ForhaandsvisningVindu::CM_TITTELFELT, fra));
        v->close();
    });
    const std::size_t foer = Batch().GiJobb(0)->GiInfo().GiRevisjoner().size();
    Kjoer(Meny("&Fil"), "&Forh\xE5ndsvisning");
    ASSERT_TRUE(aapenEtterOk) << "taken, to be printed across the signatures";
    ASSERT_TRUE(Vist(ord, "Endring", endring.size())) << ord;
    EXPECT_GT(tatt.size(), 20u);
    EXPECT_TRUE(tattMedOk) << ord;
    EXPECT_EQ(revisjoner, foer + 1);
    const auto& rader = Batch().GiJobb(0)->GiInfo().GiRevisjoner();
    ASSERT_FALSE(rader.empty());
    EXPECT_EQ(rader.back().tekst[Revisjon::kEndring], tatt);
    // Printed whole, not cut, beside the signatures.
    const std::string tekst = platform::fromUtf8(SkrivUtTekst());
    std::string sisteOrd = tatt.substr(0, tatt.find_last_not_of(' ') + 1);
    sisteOrd = sisteOrd.substr(sisteOrd.find_last_of(' ') + 1);
    EXPECT_NE(tekst.find(sisteOrd), std::string::npos) << sisteOrd << "\n" << tekst;
    EXPECT_EQ(tekst.find("..."), std::string::npos) << tekst;
    for (const char* signatur : {"KN", "PS"}) EXPECT_NE(tekst.find(signatur), std::string::npos) << signatur;
}

// Fil/Forhåndsvisning, the title block's sheet, Innhold: each of the drawing's texts
// in the block's grid is refused in words where the block would print it cut, the
// sheet open on it; the start the words name is taken and printed whole. The drawing
// number is measured with the page number the drawing writes after it ("-5").
TEST_F(TitleBlockTextsTest, TheDrawingsTextsInTheGridAreRefusedInWordsWhereTheBlockWouldCutThem) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is missing (poppler-utils)";
    const struct {
        int felt;
        const char* navn;  // the field as the words name it
        std::string tekst;
        const std::string& (UtskriftInfo::*lagret)() const;
        const char* hale;  // what the first page prints after the text
    } tilfeller[] = {
        {TInnholdPage::kRevisjon, "Rev.", "B-2026-12-18-ENDRET", &UtskriftInfo::GiRevisjon, ""},
        {TInnholdPage::kTegnetAv, "Tegnet av", "Kari Nordmann-Johansen Aasheim", &UtskriftInfo::GiTegnetAv, ""},
        {TInnholdPage::kSidemannskontroll, "Sidemannskontr.", "Per Christian Saksbehandlersen",
         &UtskriftInfo::GiSidemannskontroll, ""},
        {TInnholdPage::kDato, "Dato", "torsdag 18. desember 2026 kl. 10.30", &UtskriftInfo::GiDato, ""},
        {TInnholdPage::kTegningsnummer, "Tegningnr.", "2024-VA-0012-REV-B-LANGT-NUMMER",
         &UtskriftInfo::GiTegningsnummer, "-5"},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        platform::ScriptedMessageBoxes bokser;
        std::string ord, tatt;
        bool aapenEtterOk = false, tattMedOk = false;
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
            ASSERT_NE(v, nullptr);
            v->GiTegningsliste()->setCurrentIndex(0);
            modaltest::VedNesteModal([&](QWidget* a) {
                auto& ark = *static_cast<StandardPropertySheet*>(a);
                ark.SelectPage(0);
                QWidget* side = ark.Page(0);
                if (*t.hale) {
                    auto* paa = K<QCheckBox>(side, TInnholdPage::kSidenummerPaa);
                    if (!paa->isChecked()) QTest::mouseClick(paa, Qt::LeftButton);
                    auto* spinn = K<tkl::owl::TFloatSpinEdit>(side, TInnholdPage::kFoersteSidenummer);
                    spinn->selectAll();
                    QTest::keyClicks(spinn, QStringLiteral("5"));
                }
                auto* felt = K<QLineEdit>(side, t.felt);
                ASSERT_NE(felt, nullptr);
                Skriv(felt, t.tekst);
                QTest::mouseClick(ark.Button(StandardDialog::IDOK), Qt::LeftButton);
                aapenEtterOk = ark.isVisible();
                if (!aapenEtterOk) return;
                EXPECT_EQ(ark.focusWidget(), felt);
                ASSERT_EQ(bokser.Shown().size(), 1u);
                ord = bokser.Shown()[0].text;
                const std::optional<std::size_t> vist = Vist(ord, t.navn, t.tekst.size());
                if (!vist) {
                    QTest::mouseClick(ark.Button(StandardDialog::IDCANCEL), Qt::LeftButton);
                    return;
                }
                tatt = t.tekst.substr(0, *vist);
                Skriv(felt, tatt);
                QTest::mouseClick(ark.Button(StandardDialog::IDOK), Qt::LeftButton);
                tattMedOk = !ark.isVisible();
                if (!tattMedOk) QTest::mouseClick(ark.Button(StandardDialog::IDCANCEL), Qt::LeftButton);
            });
            QWidget* fra = v->GiSidevindu() ? static_cast<QWidget*>(v->GiSidevindu()) : static_cast<QWidget*>(v);
            EXPECT_TRUE(platform::CommandRouter::Instance().Route(ForhaandsvisningVindu::CM_TITTELFELT, fra));
            v->close();
        });
        Kjoer(Meny("&Fil"), "&Forh\xE5ndsvisning");
        // Each case on its own: one taken to be printed cut does not hide the next.
        if (!aapenEtterOk || !Vist(ord, t.navn, t.tekst.size())) {
            ADD_FAILURE() << (aapenEtterOk ? "other words: " + ord : std::string("taken, to be printed cut"));
            continue;
        }
        EXPECT_GT(tatt.size(), 2u);
        EXPECT_LT(tatt.size(), t.tekst.size());
        EXPECT_TRUE(tattMedOk) << ord;
        const UtskriftInfo& info = Batch().GiJobb(0)->GiInfo();
        EXPECT_EQ((info.*t.lagret)(), tatt);
        // Printed whole, with what follows it: its last word is on the sheet, and no
        // text of the block ends in "...".
        const std::string tekst = platform::fromUtf8(SkrivUtTekst());
        std::string sisteOrd = tatt.substr(0, tatt.find_last_not_of(' ') + 1);
        sisteOrd = sisteOrd.substr(sisteOrd.find_last_of(' ') + 1) + t.hale;
        EXPECT_NE(tekst.find(sisteOrd), std::string::npos) << sisteOrd << "\n" << tekst;
        EXPECT_EQ(tekst.find("..."), std::string::npos) << tekst;
    }
}
