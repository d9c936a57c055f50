// Windows keep the user's place. On the sample project the user goes to a station
// in one window; every view the "Vis" menu opens then shows that station (or the
// row nearest to it) and moves no other window: what a new window shows before it
// knows where the others are is never sent. The graphic cross-section window fits
// each new cross-section, as it fitted the first, until the user zooms.

#include "alignment/vertical/gui/VertikalkurvaturDataView.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/Visninger.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneView.h"
#include "pipes/culverts/Stikkrenne.h"
#include "pipes/culverts/Stikkrenner.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "tests/app/gui/TavoFixture.h"
#include "typical_section/gui/NormalprofilView.h"
#include "ui/presets/Oppsett.h"
#include "ui/window/Synkronisering.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Hears every station the windows send, as any view of the project does.
class Lytter : public platform::View, public SyncWindow {
public:
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        return BehandleVisningsmelding(event, item, svar) ? svar : false;
    }
    void Motta(const SyncInfo& info) override {
        if (const auto* s = dynamic_cast<const SyncProfilnummer*>(&info)) sendt.push_back(s->profilnummer);
    }
    std::vector<double> sendt;
};

std::string Liste(const std::vector<double>& v) {
    std::ostringstream out;
    for (double x : v) out << x << " ";
    return out.str();
}

class KeepingPlaceTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        if (Oppsett::Finnes(Oppsett::kStandard, "VARR")) Oppsett::Slett(Oppsett::kStandard, "VARR");
        const fs::path kopi = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), kopi);
        Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
        Frame()->resize(1600, 1000);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        app_->AapneParsell(kopi);
        ASSERT_NE(app_->GiParsell(), nullptr);
        app_->GiParsell()->AttachView(lytter_);
        Frame()->Klient()->closeAllSubWindows();
        Vent();
    }
    void TearDown() override {
        if (platform::Document* dok = lytter_.GetDocument()) dok->DetachView(lytter_);
        TavoFixture::TearDown();
    }
    // A "Vis" command, picked as the menu picks it: the item of its letter.
    void Vis(Qt::Key tast) {
        const std::map<Qt::Key, int> kommandoer = {
            {Qt::Key_P, Tavo::CM_PROFILINNDELING}, {Qt::Key_D, Tavo::CM_TVERRPROFILDATA},
            {Qt::Key_H, Tavo::CM_HORISONTALKURVATUR}, {Qt::Key_V, Tavo::CM_VERTIKALKURVATUR},
            {Qt::Key_N, Tavo::CM_NORMALPROFIL}, {Qt::Key_R, Tavo::CM_NORMALPROFILPARAMETER},
            {Qt::Key_E, Tavo::CM_LEDNINGER}, {Qt::Key_K, Tavo::CM_STIKKRENNER}, {Qt::Key_M, Tavo::CM_MENGDER},
            {Qt::Key_O, Tavo::CM_HORISONTALPLAN}, {Qt::Key_T, Tavo::CM_TVERRPROFIL}, {Qt::Key_L, Tavo::CM_LENGDEPROFIL}};
        platform::CommandRouter::Instance().UpdateAll();
        QAction* handling = platform::CommandRouter::Instance().Action(kommandoer.at(tast));
        ASSERT_NE(handling, nullptr);
        ASSERT_TRUE(handling->isEnabled());
        handling->trigger();
        Vent();
    }
    // The user types a station into a viewer's box and presses Enter.
    static void SkrivProfilnummer(ProfilnummerNavigasjon::Fremviser& viser, double x) {
        QLineEdit* boks = viser.GiNavigator().Boks()->lineEdit();
        boks->setFocus();
        boks->selectAll();
        QTest::keyClicks(boks, QString::number(x, 'f', 2));
        QTest::keyClick(boks, Qt::Key_Return);
        Vent();
    }
    // Every window closed, then the window of a "Vis" command opened and moved to
    // station `s` by typing it into its box.
    template <class V>
    void AleneVed(Qt::Key tast, double s) {
        Frame()->Klient()->closeAllSubWindows();
        Vent();
        ASSERT_NO_FATAL_FAILURE(Vis(tast));
        V* vindu = Finn<V>();
        ASSERT_NE(vindu, nullptr);
        SkrivProfilnummer(*vindu, s);
        ASSERT_DOUBLE_EQ(vindu->GiVistProfilnummer(), s);
    }
    // A station of a cross-section at which the typical section has no point of
    // its own, well inside the road.
    double Stasjon() const {
        Profilinndeling& tabell = *app_->GiParsell()->GiProfilinndeling();
        const std::vector<double> punkter = NormalprofilView::Profilnumre(*app_->GiParsell()->GiNormalprofil());
        if (punkter.empty()) {
            ADD_FAILURE() << "the sample's typical section has no points";
            return 0.0;
        }
        for (unsigned i = tabell.GiAntall() / 2; i < tabell.GiAntall(); ++i) {
            const double x = tabell.Element(i).GiProfilnummer();
            bool punkt = false;
            for (double p : punkter) punkt = punkt || std::fabs(p - x) < 0.005;
            if (!punkt && x > punkter.front()) return x;
        }
        ADD_FAILURE() << "no station without a typical-section point";
        return 0.0;
    }

    // The inner cross-section farthest from the longitudinal profile's centre, where
    // a window opened anew would not stand of itself (neither the first nor the last,
    // where a window could stand for reasons of its own).
    double LangtFraSenter() const {
        auto* profil = FinnUnder<LengdeprofilVindu>(Frame()->Klient());
        if (!profil) {
            ADD_FAILURE() << "no longitudinal profile";
            return 0.0;
        }
        const double senter = profil->GiSenter().x;
        Profilinndeling& stasjoner = *app_->GiParsell()->GiProfilinndeling();
        if (stasjoner.GiAntall() <= 3u) {
            ADD_FAILURE() << "too few cross-sections";
            return 0.0;
        }
        double maal = stasjoner.Element(1).GiProfilnummer();
        for (unsigned i = 1; i + 1 < stasjoner.GiAntall(); ++i)
            if (std::fabs(stasjoner.Element(i).GiProfilnummer() - senter) > std::fabs(maal - senter))
                maal = stasjoner.Element(i).GiProfilnummer();
        EXPECT_GT(std::fabs(maal - senter), 50.0);
        return maal;
    }
    // The station of the quantities' current row, when the window is there.
    std::optional<double> MengderVed() const {
        auto* mengder = Finn<MengdeberegningView>();
        if (!mengder || !mengder->Tabell()) return std::nullopt;
        return mengder->Tabell()->GiProfilnummer(mengder->Tabell()->GetCurrentRow());
    }

    Lytter lytter_;
};

// The user stands at a station in the graphic cross-section viewer; each view the
// "Vis" menu opens takes it and sends nothing of its own.
TEST_F(KeepingPlaceTest, AViewThatOpensTakesTheCurrentStationAndMovesNoOtherWindow) {
    platform::ScriptedMessageBoxes bokser;
    const double s = Stasjon();
    const struct {
        const char* navn;
        Qt::Key tast;
    } visninger[] = {
        {"Profilinndeling", Qt::Key_P}, {"Tverrprofildata", Qt::Key_D},      {"Horisontalkurvatur", Qt::Key_H},
        {"Vertikalkurvatur", Qt::Key_V}, {"Normalprofil", Qt::Key_N},        {"Normalprofilparameter", Qt::Key_R},
        {"Ledninger", Qt::Key_E},        {"Stikkrenner", Qt::Key_K},         {"Mengder", Qt::Key_M},
        {"Horisontalplan", Qt::Key_O},   {"Lengdeprofil", Qt::Key_L},
    };
    for (const auto& v : visninger) {
        SCOPED_TRACE(v.navn);
        ASSERT_NO_FATAL_FAILURE(AleneVed<GrafiskProfilView>(Qt::Key_T, s));
        auto* graf = Finn<GrafiskProfilView>();
        lytter_.sendt.clear();
        ASSERT_NO_FATAL_FAILURE(Vis(v.tast));
        EXPECT_EQ(Frame()->Klient()->subWindowList().size(), 2);
        for (double x : lytter_.sendt) EXPECT_NEAR(x, s, 1e-9) << "sent: " << Liste(lytter_.sendt);
        EXPECT_DOUBLE_EQ(graf->GiVistProfilnummer(), s);
    }
    // The windows that show any station show this one.
    ASSERT_NO_FATAL_FAILURE(AleneVed<GrafiskProfilView>(Qt::Key_T, s));
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_N));
    ASSERT_NE(Finn<NormalprofilView>(), nullptr);
    EXPECT_DOUBLE_EQ(Finn<NormalprofilView>()->GiVistProfilnummer(), s);
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_D));
    ASSERT_NE(Finn<ProfilDataView>(), nullptr);
    EXPECT_DOUBLE_EQ(Finn<ProfilDataView>()->GiVistProfilnummer(), s);
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_P));
    auto* liste = Finn<ProfilinndelingView>();
    ASSERT_NE(liste, nullptr);
    SyncProfilnummer rad;
    ASSERT_TRUE(liste->Svar(rad));
    EXPECT_DOUBLE_EQ(rad.profilnummer, s);
    // The tables of points along the road stand on the row nearest to it.
    ASSERT_NO_FATAL_FAILURE(AleneVed<GrafiskProfilView>(Qt::Key_T, s));
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_V));
    auto* vpi = Finn<VertikalkurvaturDataView>();
    ASSERT_NE(vpi, nullptr);
    auto* kurvatur = dynamic_cast<Vertikalkurvatur*>(vpi->GetDocument());
    ASSERT_NE(kurvatur, nullptr);
    ASSERT_GE(kurvatur->GiAntall(), 3u);
    double naermest = 1e300;
    for (unsigned i = 0; i < kurvatur->GiAntall(); ++i) naermest = std::min(naermest, std::fabs(kurvatur->Element(i).x - s));
    SyncProfilnummer vpiRad;
    ASSERT_TRUE(vpi->Svar(vpiRad));
    EXPECT_NEAR(std::fabs(vpiRad.profilnummer - s), naermest, 1e-9) << "the VPI table stands at " << vpiRad.profilnummer;
    // A second culvert near the start, so that the first row is not the nearest.
    {
        auto naer = std::make_unique<Stikkrenne>(20.0, 102.0, 12.0, 600, 0.01);
        unsigned at = 0;
        ASSERT_TRUE(app_->GiParsell()->GiStikkrenner()->Tilfoey(naer, at));
        ASSERT_EQ(app_->GiParsell()->GiStikkrenner()->Element(0).GiProfilnummer(), 20.0);
    }
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_K));
    auto* stikkrenner = Finn<StikkrenneView>();
    ASSERT_NE(stikkrenner, nullptr);
    ASSERT_GT(stikkrenner->FinnNaermeste(s), 0) << "the sample needs a culvert nearer than its first";
    EXPECT_EQ(stikkrenner->GetCurrentRow(), stikkrenner->FinnNaermeste(s));
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_E));
    auto* ledninger = Finn<LedningerView>();
    ASSERT_NE(ledninger, nullptr);
    ASSERT_NE(ledninger->Tabell(), nullptr);
    ASSERT_GT(ledninger->Tabell()->FinnNaermeste(s), 0) << "the sample needs a manhole nearer than its first";
    EXPECT_EQ(ledninger->Tabell()->GetCurrentRow(), ledninger->Tabell()->FinnNaermeste(s));
    EXPECT_DOUBLE_EQ(Finn<GrafiskProfilView>()->GiVistProfilnummer(), s);

    // The other way round: the cross-section viewer opens where the typical-section
    // window stands.
    ASSERT_NO_FATAL_FAILURE(AleneVed<NormalprofilView>(Qt::Key_N, s));
    lytter_.sendt.clear();
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_T));
    ASSERT_NE(Finn<GrafiskProfilView>(), nullptr);
    EXPECT_DOUBLE_EQ(Finn<GrafiskProfilView>()->GiVistProfilnummer(), s);
    for (double x : lytter_.sendt) EXPECT_NEAR(x, s, 1e-9) << "sent: " << Liste(lytter_.sendt);
    EXPECT_DOUBLE_EQ(Finn<NormalprofilView>()->GiVistProfilnummer(), s);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The graphic cross-section window fits every cross-section it is stepped to, as it
// fitted the first, so that a deep cut never runs off the window; once the user has
// zoomed, the user's scale stays.
TEST_F(KeepingPlaceTest, TheCrossSectionWindowFitsEachNewSectionUntilTheUserZooms) {
    platform::ScriptedMessageBoxes bokser;
    // The road is lowered into the hill at 620 in the VPI table, by keys: a sag of
    // radius 2000 at 100.0 where the terrain stands near 108, a cut of some 8 m.
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_V));
    auto* vpi = Finn<VertikalkurvaturDataView>();
    ASSERT_NE(vpi, nullptr);
    auto* kurvatur = dynamic_cast<Vertikalkurvatur*>(vpi->GetDocument());
    ASSERT_NE(kurvatur, nullptr);
    ASSERT_EQ(kurvatur->GiAntall(), 4u);
    ASSERT_DOUBLE_EQ(kurvatur->Element(2).x, 620.0);
    const auto skriv = [&](int kolonne, const char* tekst) {
        vpi->setFocus();
        vpi->SetCurrentCell(2, kolonne);
        const auto maal = [&]() -> QWidget* {
            return vpi->GetEditor() ? static_cast<QWidget*>(vpi->GetEditor()) : static_cast<QWidget*>(vpi->GetList());
        };
        for (const char* c = tekst; *c; ++c) QTest::keyClicks(maal(), QString(QChar(*c)));
        QTest::keyClick(maal(), Qt::Key_Return);
        Vent();
    };
    skriv(2, "2000");
    skriv(1, "100");
    ASSERT_DOUBLE_EQ(kurvatur->Element(2).y, 100.0);
    Frame()->Klient()->closeAllSubWindows();
    Vent();

    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_T));
    auto* graf = Finn<GrafiskProfilView>();
    ASSERT_NE(graf, nullptr);
    TverrprofilView* tv = graf->GiTverrprofilView();
    ASSERT_NE(tv, nullptr);
    Profilinndeling& tabell = *app_->GiParsell()->GiProfilinndeling();
    ASSERT_GE(tabell.GiAntall(), 3u);
    auto iVindu = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !tv->AnimasjonPaagaar(); }));
        const WorldBox innhold = tv->GiAapningsomfang();
        const WorldBox synlig = tv->GiVerdensutsnitt();
        const double slakk = 1e-6 * (synlig.Width() + synlig.Height());
        return innhold.x0 >= synlig.x0 - slakk && innhold.x1 <= synlig.x1 + slakk && innhold.y0 >= synlig.y0 - slakk &&
               innhold.y1 <= synlig.y1 + slakk;
    };
    // From the first cross-section to the last by Page Down, in the window.
    SkrivProfilnummer(*graf, tabell.Element(0).GiProfilnummer());
    double dypest = 0.0;
    double dypestHoeyde = -1.0;
    for (unsigned i = 0; i < tabell.GiAntall(); ++i) {
        SCOPED_TRACE("station " + std::to_string(graf->GiVistProfilnummer()));
        EXPECT_EQ(graf->GiTverrprofilView(), tv);
        EXPECT_TRUE(iVindu());
        // Fitted to this section, not kept at the scale of the first.
        GrafiskVindu::Punkt senter{0.0, 0.0};
        const XYMaalestokk tilpasset = tv->BeregnTilpassing(tv->GiAapningsomfang(), &senter);
        EXPECT_NEAR(tv->GiMaalestokk().x.verdi, tilpasset.x.verdi, 1e-9 * tilpasset.x.verdi);
        EXPECT_NEAR(tv->GiMaalestokk().y.verdi, tilpasset.y.verdi, 1e-9 * tilpasset.y.verdi);
        if (tv->GiAapningsomfang().Height() > dypestHoeyde) {
            dypestHoeyde = tv->GiAapningsomfang().Height();
            dypest = graf->GiVistProfilnummer();
        }
        tv->setFocus();
        QTest::keyClick(tv, Qt::Key_PageDown);
        Vent();
    }
    // The deepest section, in the cut, as the user sees it.
    EXPECT_GT(dypest, 560.0);
    EXPECT_LT(dypest, 680.0);
    SkrivProfilnummer(*graf, dypest);
    EXPECT_TRUE(iVindu());
    const fs::path bilde = tavo::test::artifactDir() / "tverrprofil-dyp-skjaering.png";
    graf->window()->grab().save(QString::fromStdString(bilde.string()));

    // Zoomed in by the user: the next section keeps the user's scale.
    tv->setFocus();
    QTest::keyClick(tv, Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tv->AnimasjonPaagaar(); }));
    const XYMaalestokk brukerens = tv->GiMaalestokk();
    SkrivProfilnummer(*graf, tabell.Element(0).GiProfilnummer());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tv->AnimasjonPaagaar(); }));
    EXPECT_DOUBLE_EQ(tv->GiMaalestokk().x.verdi, brukerens.x.verdi);
    EXPECT_DOUBLE_EQ(tv->GiMaalestokk().y.verdi, brukerens.y.verdi);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The user leaves the cross-section window and the quantities at a station far from
// the longitudinal profile's centre, opens another project and then this one again,
// twice: both windows stand where the user left them, and the profile's stored
// centre moves neither.
TEST_F(KeepingPlaceTest, AReopenedProjectGivesEachWindowBackTheStationTheUserLeftItAt) {
    platform::ScriptedMessageBoxes bokser;
    const fs::path denne = app_->GiParsell()->GetDocPath();
    const fs::path annen = mappe_ / "annen" / "eksempelveg.psl";
    fs::create_directories(annen.parent_path());
    fs::copy_file(Eksempel(), annen);
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_L));
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_T));
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_M));
    // The row of the quantities the user goes to by keys.
    Profilinndeling& stasjoner = *app_->GiParsell()->GiProfilinndeling();
    const double maal = LangtFraSenter();
    const auto mengderVed = [this] { return MengderVed(); };
    MengdeTableBox* tabell = Finn<MengdeberegningView>()->Tabell();
    tabell->GetList()->setFocus();
    QTest::keyClick(tabell->GetList(), Qt::Key_Home, Qt::ControlModifier);
    Vent();
    for (unsigned i = 0; i <= stasjoner.GiAntall() && mengderVed() != maal; ++i) {
        QTest::keyClick(tabell->GetList(), Qt::Key_Down);
        Vent();
    }
    ASSERT_EQ(mengderVed(), maal);
    ASSERT_DOUBLE_EQ(Finn<GrafiskProfilView>()->GiVistProfilnummer(), maal);

    for (int forsoek = 1; forsoek <= 2; ++forsoek) {
        SCOPED_TRACE(forsoek);
        app_->AapneParsell(annen);
        Vent();
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), annen);
        app_->AapneParsell(denne);
        Vent();
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), denne);
        ASSERT_NE(Finn<GrafiskProfilView>(), nullptr);
        EXPECT_DOUBLE_EQ(Finn<GrafiskProfilView>()->GiVistProfilnummer(), maal);
        EXPECT_EQ(mengderVed(), maal);
        ASSERT_NE(FinnUnder<LengdeprofilVindu>(Frame()->Klient()), nullptr);
    }
    Frame()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "gjenaapnet-ved-stasjon.png").string()));
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The user leaves the cross-section window and the quantities at an inner station
// and saves through the menu; moving about changed nothing, so nothing asks to be
// saved. A copy of the file opened where no per-user file of this machine is (the
// presets gone, as on another machine) gives each window the station it was saved at.
TEST_F(KeepingPlaceTest, ACopyOfTheSavedFileOpensElsewhereAtTheStationsItWasSavedAt) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_L));
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_T));
    ASSERT_NO_FATAL_FAILURE(Vis(Qt::Key_M));
    const double maal = LangtFraSenter();
    auto* graf = Finn<GrafiskProfilView>();
    ASSERT_NE(graf, nullptr);
    SkrivProfilnummer(*graf, maal);
    ASSERT_DOUBLE_EQ(graf->GiVistProfilnummer(), maal);
    ASSERT_EQ(MengderVed(), maal);
    EXPECT_FALSE(app_->GiParsell()->IsDirty()) << "moving to a station is no change of the project";

    const fs::path lagret = mappe_ / "lagret" / "eksempelveg.psl";
    fs::create_directories(lagret.parent_path());
    Velg(lagret);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
    Vent();
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), lagret);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());

    // Closed here, and the file copied to where this machine's per-user files are not.
    ASSERT_TRUE(app_->SpoerOgLukkParsell());
    Vent();
    const fs::path kopi = mappe_ / "annen maskin" / "veg fra kollega.psl";
    fs::create_directories(kopi.parent_path());
    fs::copy_file(lagret, kopi);
    fs::remove_all(platform::userPresetsFolder());
    Velg(kopi);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "\xC5&pne"));
    Vent();
    ASSERT_NE(app_->GiParsell(), nullptr);
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), kopi);
    ASSERT_NE(Finn<GrafiskProfilView>(), nullptr);
    EXPECT_DOUBLE_EQ(Finn<GrafiskProfilView>()->GiVistProfilnummer(), maal);
    EXPECT_EQ(MengderVed(), maal);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    Frame()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "kopi-ved-stasjon.png").string()));
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
