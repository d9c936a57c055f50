// Every question whose "Ja" replaces, deletes, overwrites or gives up work, met
// through its command on the sample as a user meets it, answered by Enter (the box's
// default button): the work is as it was (the project, and no command went into the
// history, unless the case names what it guards).

#include "tests/app/gui/TavoFixture.h"

#include "core/psl/RoadRange.h"
#include "core/psl/TOStream_PSL.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "pipes/commands/LedningHandling.h"
#include "pipes/model/Ledninger.h"
#include "project/tools/gui/OpprettLedningDlg.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/history/CommandHistoryDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A DXF map of one flat terrain at height 150 over the whole of the sample's road
// (its terrain lies near 100): contour lines every 10 m on the sample's terrain code.
std::string FlatKart() {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    const auto linje = [&dxf](double x0, double y0, double x1, double y1) {
        char b[200];
        std::snprintf(b, sizeof b, "0\nLINE\n8\n2001\n10\n%.1f\n20\n%.1f\n30\n150.0\n11\n%.1f\n21\n%.1f\n31\n150.0\n",
                      x0, y0, x1, y1);
        dxf += b;
    };
    for (double x = -40.0; x <= 470.0; x += 10.0) linje(x, -40.0, x, 740.0);
    for (double y = -40.0; y <= 740.0; y += 10.0) linje(-40.0, y, 470.0, y);
    return dxf + "0\nENDSEC\n0\nEOF\n";
}

class OverwriteQuestionsTest : public TavoFixture {
protected:
    void TearDown() override {
        VisAlternativerVedImport = true;
        TavoFixture::TearDown();
    }
    // The project as its file holds it; a closed project is none.
    std::string Prosjekt() const {
        if (!app_->GiParsell()) return "(ingen parsell)";
        std::ostringstream tekst;
        PSL::TOStream_PSL ut(tekst);
        app_->GiParsell()->Skriv(ut);
        return tekst.str();
    }
    // The cross-sections, their terrain included.
    std::string Tverrprofiler() const {
        std::ostringstream tekst;
        PSL::TOStream_PSL ut(tekst);
        app_->GiParsell()->GiProfilinndeling()->Write(ut);
        return tekst.str();
    }
    void Vis(const char* punkt) {
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Vis"), punkt));
        Vent();
    }
    static void Klikk(QWidget* w, int id) { static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, id))->click(); }
};

TEST_F(OverwriteQuestionsTest, EnterOnAQuestionThatOverwritesLeavesTheWorkAsItWas) {
    ASSERT_NO_FATAL_FAILURE(StartPaaEksempelet(EksempelKopi()));
    struct Tilfelle {
        const char* navn;
        const char* spoersmaal;  // what the question's text says
        std::function<void()> forbered;  // what the user did before (may be a command)
        std::function<void()> gjoer;     // the command that asks
        // The answers to the boxes the command shows before the question.
        std::vector<int> svarFoer = {};
        // The work the question guards, when not the project and its history.
        std::function<std::string()> arbeid = {};
        // The scripted dialogs that only a Ja opens.
        std::size_t uaapnet = 0;
    };
    const std::filesystem::path historie = mappe_ / "historie.chst";
    const std::filesystem::path kart = mappe_ / "flat.dxf";
    const Tilfelle tilfeller[] = {
        {"Opprett ledning with the name of a pipe there", "Ledning eksisterer allerede.", {},
         [this] {
             const std::string navn = app_->GiParsell()->GiLedninger()->Element(0).GiNavn();
             modaltest::VedNesteModal([navn](QWidget* d) {
                 QWidget* felt = tkl::owl::GetDlgItem(d, OpprettLedning::OpprettLedningDlg::kLedning);
                 if (auto* valg = qobject_cast<QComboBox*>(felt))
                     valg->setEditText(platform::toQt(navn));
                 else
                     static_cast<QLineEdit*>(felt)->setText(platform::toQt(navn));
                 Klikk(d, StandardDialog::IDOK);
             });
             Kjoer(Meny("V&erkt\xF8y"), "Opprett &ledning...");
         }},
        {"Opprett vertikalkurvatur over the VPIs there", "Vertikalkurvatur eksisterer allerede.", {},
         [this] {
             modaltest::VedNesteModal([](QWidget* d) { Klikk(d, StandardDialog::IDOK); });
             Kjoer(Meny("V&erkt\xF8y"), "Opprett &vertikalkurvatur...");
         }},
        {"Sett alle over a column of the cross-section list", "Sett hele kolonnen til samme verdi",
         [this] {
             Vis("&Profilinndeling");
             auto* liste = Finn<ProfilinndelingView>();
             ASSERT_NE(liste, nullptr);
             // A rock depth in the first section, the column empty below it.
             liste->SetCellText(0, 3, "2.5");
             liste->SetCurrentCell(0, 3);
         },
         [this] {
             auto* liste = Finn<ProfilinndelingView>();
             ASSERT_NE(liste, nullptr);
             platform::CommandRouter::Instance().Route(ProfilinndelingView::CM_SETTALLE, liste->GetList());
         }},
        {"another method for a terrain with points", "Data er allerede registrert.",
         [this] { Vis("Tverrprofil&data"); },
         [this] {
             auto* data = Finn<ProfilDataView>();
             ASSERT_NE(data, nullptr);
             ASSERT_NE(data->GiDataView(), nullptr);
             data->GiDataView()->EvRegistreringsmetodeValgt(1);
         }},
        {"Rediger/Kommandohistorie, \xC5pne a history of a new pipe",
         "Kommandohistorien i filen vil bli utf\xF8rt p\xE5 prosjektet.",
         [this, historie] {
             Ledninger& ledninger = *app_->GiParsell()->GiLedninger();
             const Ledning ny(nullptr, "Ny ledning", ledninger.Element(0).GiKategori(), false);
             Action::History fil;
             fil.Add(LedningerHandling::TilfoeyLedning(ledninger, ny, ledninger.GiAntall()));
             std::ostringstream ut;
             PSL::TOStream_PSL psl(ut);
             fil.Write(psl);
             tavo::test::writeFile(historie, ut.str());
         },
         [this, historie] {
             modaltest::VedNesteModal([historie](QWidget* d) {
                 Velg(historie);
                 Klikk(d, TCommandHistoryDialog::kAapne);
                 static_cast<QDialog*>(d)->reject();
             });
             Kjoer(Meny("&Rediger"), "Kommando&historie");
         }},
        {"Fil/Import/Kart under the sections made on the old map", "Vil du opprette tverrprofilene p\xE5 nytt?",
         [this, kart] {
             LeggTemakoderVedProgrammet();
             VisAlternativerVedImport = false;
             tavo::test::writeFile(kart, FlatKart());
         },
         [this, kart] {
             // Verktoey/Opprett tverrprofiler, should a Ja open it.
             modaltest::VedNesteModal([](QWidget* d) { Klikk(d, StandardDialog::IDOK); });
             Velg(kart);
             FilImport("&Kart...");
         },
         {platform::IDYES},  // the new map replaces the old
         [this] { return Tverrprofiler(); },
         1},
        {"Fil/Avslutt, the save of the changes refused", "Vil du lukke den uten \xE5 lagre?",
         [this] {
             ASSERT_TRUE(Frame()->isVisible());
             app_->GiParsell()->SetDirty(true);
         },
         [this] {
             Parsell& p = *app_->GiParsell();
             p.SettStoersteFil(1000);
             Kjoer(Meny("&Fil"), "&Avslutt");
             p.SettStoersteFil(PSL::kLargestProjectFile);
         },
         {platform::IDYES, platform::IDOK},  // save the changes; the save is refused
         // The save attempt takes the windows' arrangement into the project: what is
         // guarded is the open project with its changes.
         [this] {
             const Parsell* p = app_->GiParsell();
             if (!p) return std::string("(ingen parsell)");
             return p->GetDocPath().string() + (Frame()->isVisible() ? " vist" : " lukket") +
                    (p->IsDirty() ? " endret" : " lagret") + " steg " +
                    std::to_string(Action::GlobalHistory::Instance()->Size());
         }},
        {"Fil/Lagre over the file another program wrote since",
         "\" er endret av et annet program etter at den ble \xE5pnet eller lagret her.",
         [this] {
             // Written in place, as an editor that keeps the file does.
             std::ofstream(app_->GiParsell()->GetDocPath(), std::ios::binary | std::ios::app)
                 << "skrevet av et annet program\n";
             app_->GiParsell()->SetDirty(true);
         },
         [this] { Kjoer(Meny("&Fil"), "&Lagre"); },
         {},
         [this] {
             return Prosjekt() + "\nfilen:\n" + tavo::test::readFile(app_->GiParsell()->GetDocPath()) +
                    (app_->GiParsell()->IsDirty() ? "\nendret" : "\nlagret") + "\nsteg " +
                    std::to_string(Action::GlobalHistory::Instance()->Size());
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        if (t.forbered) {
            ASSERT_NO_FATAL_FAILURE(t.forbered());
        }
        const auto arbeid = [&] {
            return t.arbeid ? t.arbeid()
                            : Prosjekt() + "\nsteg " + std::to_string(Action::GlobalHistory::Instance()->Size());
        };
        const std::string foer = arbeid();
        platform::ScriptedMessageBoxes bokser;  // the question answers its default button
        for (int svar : t.svarFoer) bokser.Answer(svar);
        ASSERT_NO_FATAL_FAILURE(t.gjoer());
        Vent();
        ASSERT_EQ(bokser.Shown().size(), t.svarFoer.size() + 1);
        const platform::MessageBoxRequest& spoersmaal = bokser.Shown().back();
        EXPECT_NE(spoersmaal.text.find(t.spoersmaal), std::string::npos) << spoersmaal.text;
        EXPECT_EQ(platform::MessageBoxDefaultButton(spoersmaal.flags), platform::IDNO);
        EXPECT_EQ(arbeid(), foer);
        EXPECT_EQ(modaltest::GlemVentende(), t.uaapnet);
    }
}

}  // namespace
