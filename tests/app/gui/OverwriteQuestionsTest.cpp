// Every question whose "Ja" replaces, deletes or overwrites work, met through its
// command on the sample as a user meets it, answered by Enter (the box's default
// button): the project is as it was and no command went into the history.

#include "tests/app/gui/TavoFixture.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/model/Vinkelpunkt.h"
#include "core/psl/TOStream_PSL.h"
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
#include <QLineEdit>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <fstream>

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

// Whether a modal window of the given title showed; one that does is closed at once,
// so that a test of a question whose Nei must keep it away does not wait on it.
class Vakt : public QObject {
public:
    explicit Vakt(std::string tittel) : tittel_(std::move(tittel)) { qApp->installEventFilter(this); }
    ~Vakt() override { qApp->removeEventFilter(this); }
    bool Vist() const { return vist_; }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !w->isModal() || platform::fromQt(w->windowTitle()) != tittel_) return false;
        vist_ = true;
        if (auto* d = qobject_cast<QDialog*>(w)) QTimer::singleShot(0, d, &QDialog::reject);
        return false;
    }

private:
    std::string tittel_;
    bool vist_ = false;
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

// The questions whose Ja gives up or replaces work beside the ones above, each met as
// the user meets it, answered by its default button: that button is Nei, and the work
// is as it was. A replayed command history, making the cross-sections again after a
// new map, saving over a file another program wrote, and closing after a failed save.
TEST_F(OverwriteQuestionsTest, TheDefaultOfAQuestionThatGivesUpWorkIsNei) {
    namespace fs = std::filesystem;
    LeggTemakoderVedProgrammet();
    // The map import's options are left out, as in the import tests, until the end.
    struct UtenAlternativer {
        UtenAlternativer() { VisAlternativerVedImport = false; }
        ~UtenAlternativer() { VisAlternativerVedImport = true; }
    } utenAlternativer;
    const fs::path prosjekt = EksempelKopi();
    ASSERT_NO_FATAL_FAILURE(StartPaaEksempelet(prosjekt));
    Parsell& p = *app_->GiParsell();

    // A command history of one pipe added, and a map of flat terrain over the road
    // on the sample's terrain code.
    const fs::path historie = mappe_ / "historie.chst";
    {
        Ledninger& ledninger = *p.GiLedninger();
        Action::History fil;
        const Ledning ny(nullptr, "Ny ledning", ledninger.Element(0).GiKategori(), false);
        fil.Add(LedningerHandling::TilfoeyLedning(ledninger, ny, ledninger.GiAntall()));
        std::ostringstream ut;
        PSL::TOStream_PSL psl(ut);
        fil.Write(psl);
        tavo::test::writeFile(historie, ut.str());
    }
    const fs::path kart = mappe_ / "flat.dxf";
    {
        const auto tall = [](double v) {
            char b[32];
            std::snprintf(b, sizeof b, "%.1f", v);
            return std::string(b);
        };
        std::string dxf = "0\nSECTION\n2\nENTITIES\n";
        for (double y = -40.0; y <= 740.0; y += 10.0)
            dxf += "0\nLINE\n8\n2001\n10\n-40.0\n20\n" + tall(y) + "\n30\n150.0\n11\n470.0\n21\n" + tall(y) +
                   "\n31\n150.0\n";
        tavo::test::writeFile(kart, dxf + "0\nENDSEC\n0\nEOF\n");
    }
    Vinkelpunkt& vinkelpunkt = p.GiVertikalkurvatur()->Element(2);
    const Vinkelpunkt::Point punkt = vinkelpunkt.GiPunkt();

    struct Tilfelle {
        const char* navn;
        const char* spoersmaal;          // the start of the question's text
        std::vector<int> foer;           // the answers to the boxes before it
        std::function<void()> gjoer;     // the command that asks
        std::function<void()> somFoer;   // the work is as it was
    };
    std::string tekst;
    std::size_t steg = 0;
    std::unique_ptr<Vakt> verktoey;
    const Tilfelle tilfeller[] = {
        {"Kommandohistorie, \xC5pne", "Kommandohistorien i filen vil bli utf\xF8rt p\xE5 prosjektet.", {},
         [&] {
             modaltest::VedNesteModal([&](QWidget* w) {
                 auto* dlg = dynamic_cast<TCommandHistoryDialog*>(w);
                 ASSERT_NE(dlg, nullptr);
                 Velg(historie);
                 static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, TCommandHistoryDialog::kAapne))->click();
                 dlg->reject();
             });
             Kjoer(Meny("&Rediger"), "Kommando&historie");
         },
         [&] {
             EXPECT_TRUE(Prosjekt() == tekst) << "the history was replayed";
             EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), steg);
         }},
        // Ja to replacing the map, which the import asks first.
        {"Import av kart over the cross-sections' terrain", "Kart er vellykket importert.", {platform::IDYES},
         [&] {
             // The tool that makes the cross-sections again starts with its dialog:
             // closed at once, should it come.
             verktoey = std::make_unique<Vakt>("Opprett tverrprofiler");
             Velg(kart);
             FilImport("&Kart...");
         },
         [&] {
             EXPECT_FALSE(verktoey->Vist()) << "Opprett tverrprofiler was started";
             verktoey.reset();
         }},
        {"Avslutt after a refused save", "Endringene er ikke lagret, og de g\xE5r tapt om parsellen lukkes n\xE5.",
         {platform::IDYES, platform::IDOK},
         [&] {
             // A VPI past the largest station: the save is refused before the file is
             // touched.
             vinkelpunkt.SettPunkt({1000400.0, punkt.y});
             p.SetDirty(true);
             tekst = tavo::test::readFile(prosjekt);
             EXPECT_FALSE(app_->CanClose());
         },
         [&] {
             EXPECT_EQ(app_->GiParsell(), &p);
             EXPECT_TRUE(p.IsDirty());
             EXPECT_TRUE(tavo::test::readFile(prosjekt) == tekst);
             vinkelpunkt.SettPunkt(punkt);
         }},
        {"Lagre over a file another program wrote", "Filen \"", {},
         [&] {
             {
                 std::ofstream annet(prosjekt, std::ios::binary | std::ios::app);
                 annet << "skrevet av et annet program\n";
             }
             tekst = tavo::test::readFile(prosjekt);
             p.SetDirty(true);
             Kjoer(Meny("&Fil"), "&Lagre");
         },
         [&] {
             EXPECT_TRUE(tavo::test::readFile(prosjekt) == tekst) << "the other program's file was replaced";
             EXPECT_TRUE(p.IsDirty());
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        tekst = Prosjekt();
        steg = Action::GlobalHistory::Instance()->Size();
        platform::ScriptedMessageBoxes bokser;  // after the given answers, the default button
        for (int svar : t.foer) bokser.Answer(svar);
        ASSERT_NO_FATAL_FAILURE(t.gjoer());
        Vent();
        const platform::MessageBoxRequest* spoersmaal = nullptr;
        for (const platform::MessageBoxRequest& b : bokser.Shown())
            if (b.text.rfind(t.spoersmaal, 0) == 0 && (b.flags & platform::MB_TYPEMASK) == platform::MB_YESNO)
                spoersmaal = &b;
        ASSERT_NE(spoersmaal, nullptr) << "not asked; " << bokser.Shown().size() << " boxes shown";
        EXPECT_EQ(platform::MessageBoxDefaultButton(spoersmaal->flags), platform::IDNO) << spoersmaal->text;
        t.somFoer();
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
    }
}

}  // namespace
