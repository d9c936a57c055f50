// Every question whose "Ja" replaces, deletes or overwrites work, met through its
// command on the sample as a user meets it, answered by Enter (the box's default
// button): the project is as it was and no command went into the history.

#include "tests/app/gui/TavoFixture.h"

#include "core/psl/TOStream_PSL.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "pipes/model/Ledninger.h"
#include "project/tools/gui/OpprettLedningDlg.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <sstream>
#include <string>

namespace {

class OverwriteQuestionsTest : public TavoFixture {
protected:
    std::string Prosjekt() const {
        std::ostringstream tekst;
        PSL::TOStream_PSL ut(tekst);
        app_->GiParsell()->Skriv(ut);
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
        const char* spoersmaal;  // the start of the question's text
        std::function<void()> forbered;  // what the user did before (may be a command)
        std::function<void()> gjoer;     // the command that asks
    };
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
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        if (t.forbered) {
            ASSERT_NO_FATAL_FAILURE(t.forbered());
        }
        const std::string foer = Prosjekt();
        const std::size_t steg = Action::GlobalHistory::Instance()->Size();
        platform::ScriptedMessageBoxes bokser;  // every box answers its default button
        ASSERT_NO_FATAL_FAILURE(t.gjoer());
        Vent();
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const platform::MessageBoxRequest& spoersmaal = bokser.Shown()[0];
        EXPECT_EQ(spoersmaal.text.rfind(t.spoersmaal, 0), 0u) << spoersmaal.text;
        const int enter = platform::MessageBoxDefaultButton(spoersmaal.flags);
        EXPECT_TRUE(enter == platform::IDNO || enter == platform::IDCANCEL) << enter;
        EXPECT_EQ(Prosjekt(), foer);
        EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), steg);
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
    }
}

}  // namespace
