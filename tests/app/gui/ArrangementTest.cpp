#include "app/gui/Arrangement.h"
#include "app/gui/TavoEksport.h"
#include "platform/Profile.h"
#include "ui/gui/services/Visningsregister.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "ui/gui/presets/ValgDlg.h"
#include "ui/presets/Oppsett.h"
#include "toolkit/util/LoadString.h"

#include <QLineEdit>
#include <QListWidget>
#include "tests/app/gui/TavoFixture.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct PlanVisning : QWidget {};
struct ProfilVisning : QWidget {};

// A view whose own key (Ctrl+N) starts Fil/Ny through the command router, as a
// table's own Ctrl+S reaches the application's save: the project that closes then
// holds this view, which is still at work further up the call stack. It notes
// whether it was still there when its command returned.
struct NyFraVisning : QWidget {
    NyFraVisning() {
        auto* tast = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
        tast->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(tast, &QShortcut::activated, this, [this] {
            QPointer<QWidget> selv(this);
            platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, this);
            fantesEtter = !selv.isNull();
            if (selv) setProperty("ferdig", true);  // what code after a call does with its own window
        });
    }
    static inline int fantesEtter = -1;
};

class ArrangementTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        // No standard arrangement from another test.
        if (Oppsett::Finnes("__STANDARD__", "VARR")) Oppsett::Slett("__STANDARD__", "VARR");
        RegistrerVisning("class HorisontalplanView", [](platform::Document&) { return new PlanVisning; });
        RegistrerVisning("class LengdeprofilView", [](platform::Document&) { return new ProfilVisning; });
    }
    Vindusfabrikk Fabrikk() {
        return [this](const std::string& navn) { return app_->VisVisning(navn); };
    }
    LoesVindu* RivLoes(QWidget* visning);
    std::vector<ArrangertVindu*> Vinduer() {
        std::vector<ArrangertVindu*> v;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            v.push_back(dynamic_cast<ArrangertVindu*>(b));
        return v;
    }
    // Four windows in a 2 x 2 grid of 300 x 200, the last one maximised.
    void FireVinduer() {
        Frame()->resize(1000, 700);
        QCoreApplication::processEvents();
        const char* navn[] = {"class HorisontalplanView", "class LengdeprofilView", "class HorisontalplanView",
                              "class LengdeprofilView"};
        for (int i = 0; i < 4; ++i) {
            ArrangertVindu* v = app_->VisVisning(navn[i]);
            ASSERT_NE(v, nullptr);
            v->setGeometry(QRect((i % 2) * 300, (i / 2) * 200, 300, 200));
        }
        QCoreApplication::processEvents();
    }
};

}  // namespace

// Taken and applied again: the same windows in the same order with the same normal
// rectangles, a maximised one maximised again, keeping its normal rectangle.
TEST_F(ArrangementTest, TakenAndAppliedGivesTheSameWindows) {
    Start();
    FireVinduer();
    Vinduer()[3]->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(Vinduer()[3]->NormalRektangel(), QRect(300, 200, 300, 200)) << "kept while maximised";
    const Vindusarrangement a = TaArrangement(*Frame()->Klient());
    ASSERT_EQ(a.Vinduer().size(), 4u);
    EXPECT_EQ(a.Vinduer()[1].klassenavn, "class LengdeprofilView");
    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    EXPECT_TRUE(Frame()->Klient()->subWindowList().isEmpty());
    Anvend(a, *Frame()->Klient(), Fabrikk());
    const auto v = Vinduer();
    ASSERT_EQ(v.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i]->Klassenavn(), a.Vinduer()[i].klassenavn);
        EXPECT_EQ(v[i]->NormalRektangel(), QRect((i % 2) * 300, (i / 2) * 200, 300, 200)) << i;
    }
    EXPECT_TRUE(v[3]->isMaximized());
    EXPECT_EQ(TaArrangement(*Frame()->Klient()).Vinduer(), a.Vinduer());
    // A damaged window text stops with an error, as a class name that is no view of
    // the program's (a damaged one) does: it is not passed over.
    Vindusarrangement skadet;
    skadet.LeggTil("class LengdeprofilView", "x");
    skadet.LeggTil("class LengdeprofilView", "PMCW ikke gyldig");
    EXPECT_THROW(Anvend(skadet, *Frame()->Klient(), Fabrikk()), std::exception);
    EXPECT_EQ(Vinduer().size(), 1u);
    Vindusarrangement ukjent;
    ukjent.LeggTil("class HorisontalplanView", "");
    ukjent.LeggTil("class UkjentView", "x");
    EXPECT_THROW(Anvend(ukjent, *Frame()->Klient(), Fabrikk()), std::exception);
}

// Fitting scales the union of the normal rectangles to the client.
TEST_F(ArrangementTest, FittingFillsTheClient) {
    Start();
    FireVinduer();
    TilpassVinduer(*Frame()->Klient());
    const QRect flate = Frame()->Klient()->viewport()->rect();
    QRect samlet;
    for (ArrangertVindu* v : Vinduer()) samlet = samlet.united(v->NormalRektangel());
    EXPECT_EQ(samlet.left(), 0);
    EXPECT_EQ(samlet.top(), 0);
    EXPECT_NEAR(samlet.width(), flate.width(), 1);
    EXPECT_NEAR(samlet.height(), flate.height(), 1);
    Frame()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "arrangement-fire.png").string()));
}

// The window commands: a new window of the active class, title bars off and on,
// the standard preset restored for a project without its own arrangement.
TEST_F(ArrangementTest, WindowCommands) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    auto& router = platform::CommandRouter::Instance();
    FireVinduer();
    Frame()->Klient()->setActiveSubWindow(Vinduer()[1]);
    ASSERT_TRUE(router.Route(Tavo::CM_NYTTVINDU, Frame()));
    ASSERT_EQ(Vinduer().size(), 5u);
    EXPECT_EQ(Vinduer()[4]->Klassenavn(), "class LengdeprofilView");
    ASSERT_TRUE(router.Route(Tavo::CM_TITTELFELT, Frame()));
    for (ArrangertVindu* v : Vinduer()) EXPECT_FALSE(v->HarTittelfelt());
    ASSERT_TRUE(router.Route(Tavo::CM_TITTELFELT, Frame()));
    for (ArrangertVindu* v : Vinduer()) EXPECT_TRUE(v->HarTittelfelt());
    ASSERT_TRUE(router.Route(Tavo::CM_STANDARDARRANGEMENT, Frame()));
    // A new project has no arrangement of its own: the standard one comes back.
    ASSERT_TRUE(router.Route(Tavo::CM_FILNY, Frame()));
    QCoreApplication::processEvents();
    EXPECT_EQ(Vinduer().size(), 5u);
    EXPECT_TRUE(bokser.Shown().empty());
}

// Torn off: the view in a window of its own, which takes no input while the main
// window is disabled during long work; returned: in an arranged window again.
TEST_F(ArrangementTest, TearOffAndReturn) {
    Start();
    auto& router = platform::CommandRouter::Instance();
    ArrangertVindu* barn = app_->VisVisning("class LengdeprofilView");
    ASSERT_NE(barn, nullptr);
    QWidget* visning = barn->widget();
    Frame()->Klient()->setActiveSubWindow(barn);
    ASSERT_TRUE(router.Route(Tavo::CM_RIVLOES, Frame()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Frame()->Klient()->subWindowList().isEmpty());
    auto* loes = dynamic_cast<LoesVindu*>(visning->window());
    ASSERT_NE(loes, nullptr);
    EXPECT_TRUE(loes->isVisible());
    EXPECT_EQ(loes->Klassenavn(), "class LengdeprofilView");
    Frame()->EnableMainWindow(false);
    EXPECT_FALSE(loes->isEnabled()) << "no input during long work";
    Frame()->EnableMainWindow(true);
    EXPECT_TRUE(loes->isEnabled());
    EXPECT_TRUE(TaArrangement(*Frame()->Klient()).ErTom()) << "not part of an arrangement";
    QApplication::setActiveWindow(loes);
    ASSERT_TRUE(router.Route(Tavo::CM_SETTTILBAKE, loes));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Vinduer().size(), 1u);
    EXPECT_EQ(Vinduer()[0]->widget(), visning);
    EXPECT_EQ(Vinduer()[0]->Klassenavn(), "class LengdeprofilView");
}

// The torn-off window of the active view, torn off as a user does it: Vindu/Riv løs
// vindu by keys. The view takes the keys.
LoesVindu* ArrangementTest::RivLoes(QWidget* visning) {
    visning->setFocusPolicy(Qt::StrongFocus);
    MenyTaster(Frame(), Meny("Vi&ndu"), Qt::Key_N, Qt::Key_R);
    auto* loes = dynamic_cast<LoesVindu*>(visning->window());
    if (!loes) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowActive(loes));
    EXPECT_EQ(QApplication::focusWidget(), visning);
    return loes;
}

// A torn-off view goes with its project, however the project is closed: no window
// of it stays open on a project that is gone.
TEST_F(ArrangementTest, TornOffWindowClosesWithItsProject) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    const fs::path annen = mappe_ / "annen.psl";
    Velg(annen);
    ASSERT_TRUE(app_->CmFilLagreSom());
    struct Tilfelle {
        const char* navn;
        std::function<void()> lukk;
    };
    const Tilfelle tilfeller[] = {
        {"Fil/Ny", [this] { MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_N); }},
        {"Fil/Åpne", [this, annen] {
             Velg(annen);
             MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_P);
         }},
        {"the project closed", [this] { app_->LukkParsell(); }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        if (!app_->GiParsell()) {
            ASSERT_TRUE(app_->NyttDokument());
        }
        const Parsell* prosjekt = app_->GiParsell();
        ArrangertVindu* barn = app_->VisVisning("class LengdeprofilView");
        ASSERT_NE(barn, nullptr);
        QPointer<QWidget> visning = barn->widget();
        QPointer<LoesVindu> loes = RivLoes(visning);
        ASSERT_NE(loes, nullptr);
        QApplication::setActiveWindow(Frame());
        t.lukk();
        EXPECT_NE(app_->GiParsell(), prosjekt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(loes.isNull()) << "the torn-off window stays open";
        EXPECT_TRUE(visning.isNull()) << "the view outlives its project";
        EXPECT_TRUE(Frame()->LoesVinduer().empty());
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// Fil/Ny started by a torn-off view's own key: the project closes with all its
// windows, that one too, but no window is deleted while its command is still at
// work. The view is there when its command returns, and gone, with its torn-off
// window, once the event loop comes round; also when the new project applies a
// standard arrangement within the same command.
TEST_F(ArrangementTest, AProjectClosedByAViewsOwnKeyDeletesItsWindowsAfterTheCommand) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    RegistrerVisning("class HorisontalplanView", [](platform::Document&) { return new NyFraVisning; });
    for (const bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "with a standard arrangement" : "without a standard arrangement");
        if (standard) {
            Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
            ASSERT_NE(app_->VisVisning("class LengdeprofilView"), nullptr);
            Oppsett::LagreStandard(TaArrangement(*Frame()->Klient()));
        }
        Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
        const Parsell* prosjekt = app_->GiParsell();
        ArrangertVindu* barn = app_->VisVisning("class HorisontalplanView");
        ASSERT_NE(barn, nullptr);
        QPointer<QWidget> visning = barn->widget();
        QPointer<LoesVindu> loes = RivLoes(visning);
        ASSERT_NE(loes, nullptr);
        NyFraVisning::fantesEtter = -1;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_NE(app_->GiParsell(), prosjekt) << "Fil/Ny";
        EXPECT_EQ(NyFraVisning::fantesEtter, 1) << "the view was deleted while its command ran";
        EXPECT_TRUE(Frame()->LoesVinduer().empty());
        EXPECT_EQ(Vinduer().size(), standard ? 1u : 0u) << "only the new project's windows are listed";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(loes.isNull()) << "the torn-off window stays";
        EXPECT_TRUE(visning.isNull()) << "the view outlives its project";
        QApplication::setActiveWindow(Frame());
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The torn-off window's way back and its closing, on its own menu and keys: F12
// and Vindu/Sett tilbake vindu dock the view again, Ctrl+F4 and Vindu/Lukk vindu
// close it.
TEST_F(ArrangementTest, TornOffWindowHasAMenuAndKeysOfItsOwn) {
    Start();
    struct Tilfelle {
        const char* navn;
        std::function<void(LoesVindu&)> gjoer;
        bool tilbake;
    };
    const auto meny = [](LoesVindu& l) { return l.Menylinje()->actions().value(0)->menu(); };
    const Tilfelle tilfeller[] = {
        {"F12", [](LoesVindu& l) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &l,
                                                  Qt::Key_F12); }, true},
        {"Vindu/Sett tilbake vindu", [&](LoesVindu& l) { MenyTaster(&l, meny(l), Qt::Key_N, Qt::Key_S); }, true},
        {"Ctrl+F4", [](LoesVindu& l) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &l,
                                                      Qt::Key_F4, Qt::ControlModifier); }, false},
        {"Vindu/Lukk vindu", [&](LoesVindu& l) { MenyTaster(&l, meny(l), Qt::Key_N, Qt::Key_L); }, false},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        Frame()->Klient()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setActiveWindow(Frame());
        ArrangertVindu* barn = app_->VisVisning("class LengdeprofilView");
        ASSERT_NE(barn, nullptr);
        QPointer<QWidget> visning = barn->widget();
        QPointer<LoesVindu> loes = RivLoes(visning);
        ASSERT_NE(loes, nullptr);
        // Its menu: the way back and closing, with their keys.
        QMenu* m = meny(*loes);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(platform::fromQt(m->title()), "Vi&ndu");
        std::vector<std::string> punkter;
        for (QAction* a : m->actions()) punkter.push_back(platform::fromQt(a->text()));
        EXPECT_EQ(punkter, (std::vector<std::string>{"&Sett tilbake vindu\tF12", "&Lukk vindu\tCtrl+F4"}));
        t.gjoer(*loes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(loes.isNull()) << "the torn-off window stays";
        if (t.tilbake) {
            ASSERT_EQ(Vinduer().size(), 1u);
            EXPECT_EQ(Vinduer()[0]->widget(), visning.data());
            EXPECT_EQ(Vinduer()[0]->Klassenavn(), "class LengdeprofilView");
        } else {
            EXPECT_TRUE(Vinduer().empty());
            EXPECT_TRUE(visning.isNull());
        }
    }
}

// Two projects of the same name in different folders keep an arrangement each; a
// project with none by its path yet reads the preset of its file's name, as it
// was once kept.
TEST_F(ArrangementTest, ArrangementsAreKeptByTheProjectsPath) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    const fs::path a = mappe_ / "a" / "veg.psl";
    const fs::path b = mappe_ / "b" / "veg.psl";
    const fs::path c = mappe_ / "c" / "veg.psl";
    for (const fs::path& fil : {a, b, c}) fs::create_directories(fil.parent_path());
    // Saved with no window open, so that the files hold no arrangement themselves.
    Velg(a);
    ASSERT_TRUE(app_->CmFilLagreSom());
    fs::copy_file(a, b);
    fs::copy_file(a, c);
    const auto klasser = [this] {
        std::vector<std::string> k;
        for (ArrangertVindu* v : Vinduer()) k.push_back(v->Klassenavn());
        return k;
    };
    ASSERT_NE(app_->VisVisning("class HorisontalplanView"), nullptr);
    app_->AapneParsell(b);
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), b);
    EXPECT_TRUE(klasser().empty()) << "the other veg.psl's windows";
    ASSERT_NE(app_->VisVisning("class LengdeprofilView"), nullptr);
    ASSERT_NE(app_->VisVisning("class LengdeprofilView"), nullptr);
    app_->AapneParsell(a);
    EXPECT_EQ(klasser(), (std::vector<std::string>{"class HorisontalplanView"}));
    app_->AapneParsell(b);
    EXPECT_EQ(klasser(), (std::vector<std::string>{"class LengdeprofilView", "class LengdeprofilView"}));
    EXPECT_TRUE(Oppsett::Finnes(ArrangementNavnForFil(a), "VARR"));
    EXPECT_TRUE(Oppsett::Finnes(ArrangementNavnForFil(b), "VARR"));

    // A preset of the first versions, by the file's name alone.
    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    ASSERT_NE(app_->VisVisning("class LengdeprofilView"), nullptr);
    ASSERT_NE(app_->VisVisning("class HorisontalplanView"), nullptr);
    const Vindusarrangement gammel = TaArrangement(*Frame()->Klient());
    Oppsett::Lagre(ArrangementNavnForFilstamme(c), gammel);
    app_->AapneParsell(c);
    EXPECT_EQ(klasser(), (std::vector<std::string>{"class LengdeprofilView", "class HorisontalplanView"}));
    Oppsett::Slett(ArrangementNavnForFilstamme(c), "VARR");
    EXPECT_TRUE(bokser.Shown().empty());
}

// A ".prv" file on the command line while GISLINE runs: the ".tit" file beside it
// gives the new project its alignment, and the windows come from the preset
// "GISLINE" (fitted when "TilpassArrangement" is on), or without one the four views
// 282, 290, 291 and 292 tiled side by side.
TEST_F(ArrangementTest, GislinePrvFileBringsItsAlignmentAndWindows) {
    RegistrerVisning("class HorisontalkurvaturDataView", [](platform::Document&) { return new PlanVisning; });
    RegistrerVisning("class GrafiskProfilView", [](platform::Document&) { return new ProfilVisning; });
    if (Oppsett::Finnes("GISLINE", "VARR")) Oppsett::Slett("GISLINE", "VARR");
    const fs::path mappe = mappe_ / "fra gisline";
    fs::create_directories(mappe);
    const fs::path prv = mappe / "veg.prv";
    fs::copy_file(tavo::test::dataDir() / "project/export/tverrprofiler.prv", prv);
    fs::copy_file(tavo::test::dataDir() / "alignment/horizontal/golden.tit", mappe / "veg.tit");
    const auto start = [&] {
        app_.reset();
        Start("\"" + prv.string() + "\"", [](Tavo& t) { t.SettGislinePrv(GislinePrvSteg); });
        QCoreApplication::processEvents();
        EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 3u) << "the alignment of veg.tit";
        EXPECT_GT(app_->GiAntallTverrprofiler(), 0) << "the cross-sections of veg.prv";
    };
    const auto klasser = [this] {
        std::vector<std::string> k;
        for (ArrangertVindu* v : Vinduer()) k.push_back(v->Klassenavn());
        return k;
    };
    {
        SCOPED_TRACE("no preset");
        platform::ScriptedMessageBoxes bokser;
        start();
        EXPECT_EQ(klasser(), (std::vector<std::string>{"class HorisontalkurvaturDataView", "class HorisontalplanView",
                                                       "class GrafiskProfilView", "class LengdeprofilView"}));
        // Tiled: side by side inside the client, none over another.
        const QRect flate = Frame()->Klient()->viewport()->rect();
        const auto v = Vinduer();
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_TRUE(flate.contains(v[i]->geometry())) << i;
            EXPECT_GT(v[i]->width(), 100) << i;
            for (std::size_t j = i + 1; j < v.size(); ++j) EXPECT_FALSE(v[i]->geometry().intersects(v[j]->geometry()));
        }
        ASSERT_EQ(bokser.Shown().size(), 2u);
        EXPECT_EQ(bokser.Shown()[0].text, "Tverrprofildata er vellykket importert.");
        EXPECT_EQ(bokser.Shown()[1].caption, "Import av horisontalkurvatur");
    }
    // The preset: two windows where they were saved.
    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    app_->VisVisning("class LengdeprofilView")->setGeometry(QRect(10, 20, 300, 200));
    app_->VisVisning("class HorisontalplanView")->setGeometry(QRect(320, 20, 250, 150));
    Oppsett::Lagre("GISLINE", TaArrangement(*Frame()->Klient()));
    for (const bool tilpass : {false, true}) {
        SCOPED_TRACE(tilpass ? "the preset, fitted" : "the preset");
        platform::ScriptedMessageBoxes bokser;
        platform::Profile("Alternativer", ini_).WriteInt("TilpassArrangement", tilpass ? 1 : 0);
        start();
        ASSERT_EQ(klasser(), (std::vector<std::string>{"class LengdeprofilView", "class HorisontalplanView"}));
        const auto v = Vinduer();
        if (!tilpass) {
            EXPECT_EQ(v[0]->NormalRektangel(), QRect(10, 20, 300, 200));
            EXPECT_EQ(v[1]->NormalRektangel(), QRect(320, 20, 250, 150));
        } else {
            const QRect flate = Frame()->Klient()->viewport()->rect();
            const QRect samlet = v[0]->NormalRektangel().united(v[1]->NormalRektangel());
            EXPECT_EQ(samlet.topLeft(), QPoint(0, 0));
            EXPECT_NEAR(samlet.width(), flate.width(), 1);
            EXPECT_NEAR(samlet.height(), flate.height(), 1);
        }
    }
    // A preset with a window that cannot be read: said, and the four views instead.
    {
        SCOPED_TRACE("a damaged preset");
        Vindusarrangement skadet = TaArrangement(*Frame()->Klient());
        skadet.LeggTil("class LengdeprofilView", "PMCW 1\nikke et tall\n");
        Oppsett::Lagre("GISLINE", skadet);
        platform::ScriptedMessageBoxes bokser;
        start();
        EXPECT_EQ(klasser(), (std::vector<std::string>{"class HorisontalkurvaturDataView", "class HorisontalplanView",
                                                       "class GrafiskProfilView", "class LengdeprofilView"}));
        ASSERT_EQ(bokser.Shown().size(), 3u);
        EXPECT_EQ(bokser.Shown()[2].caption, "Korrupt vindusarrangement");
        EXPECT_EQ(bokser.Shown()[2].text,
                  "Det oppsto en feil ved gjenoppretting av vindusarrangementet \xABGISLINE\xBB.\nDette oppsettet kan "
                  "derfor ikke benyttes, og standardvinduene brukes i stedet.");
    }
    Oppsett::Slett("GISLINE", "VARR");
    // A project that has a file keeps its own windows: the step opens none.
    {
        SCOPED_TRACE("a project with a file");
        platform::ScriptedMessageBoxes bokser;
        const fs::path veg = mappe_ / "veg.psl";
        Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
        Velg(veg);
        ASSERT_TRUE(app_->CmFilLagreSom());
        app_.reset();
        Start("\"" + veg.string() + "\" \"" + prv.string() + "\"",
              [](Tavo& t) { t.SettGislinePrv(GislinePrvSteg); });
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), veg);
        EXPECT_TRUE(Vinduer().empty());
    }
}

// 411: a preset whose window text is damaged gives 663/664; a good one is applied.
TEST_F(ArrangementTest, DamagedPresetIsReported) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    Vindusarrangement skadet;
    skadet.LeggTil("class LengdeprofilView", "PMCW 1\nikke et tall\n");
    Oppsett::Lagre("skadet", skadet);
    const auto velg = [](const char* navn) {
        return new modaltest::NesteModal([navn](QWidget* w) {
            auto* dlg = dynamic_cast<Oppsett::ValgDlg*>(w);
            ASSERT_NE(dlg, nullptr);
            const auto treff = dlg->Liste()->findItems(navn, Qt::MatchExactly);
            ASSERT_EQ(treff.size(), 1);
            dlg->Liste()->setCurrentItem(treff.front());
            dlg->Kommando(Oppsett::ValgBaseDlg::kBruk);
        });
    };
    velg("skadet");
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_VINDUSARRANGEMENT, Frame()));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Det oppsto en feil ved gjenoppretting av vindusarrangement.\nDette oppsettet kan derfor ikke benyttes.");
    EXPECT_EQ(bokser.Shown()[0].caption, "Korrupt vindusarrangement");
    EXPECT_EQ(Vinduer().size(), 1u) << "the window opened before the error stays";

    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    FireVinduer();
    Oppsett::Lagre("fire", TaArrangement(*Frame()->Klient()));
    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    velg("fire");
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_VINDUSARRANGEMENT, Frame()));
    EXPECT_EQ(Vinduer().size(), 4u);
    EXPECT_EQ(bokser.Shown().size(), 1u);
}

// "Lagre arrangement" (Ctrl+F9): the name is typed at once, into the name field, and
// the list shows the user's arrangements only, not those the program keeps for each
// project file.
TEST_F(ArrangementTest, SavingAnArrangementTakesTheTypedNameAndListsOnlyTheUsersOwn) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    FireVinduer();
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    const Vindusarrangement fire = TaArrangement(*Frame()->Klient());
    Oppsett::Lagre("Plan og profil", fire);
    Oppsett::Lagre(ArrangementNavnForFil(mappe_ / "eksempelveg.psl"), fire);
    if (Oppsett::Finnes("Mitt oppsett", "VARR")) Oppsett::Slett("Mitt oppsett", "VARR");
    QStringList listet;
    bool iNavnet = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<Oppsett::NyttOppsettDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        for (int i = 0; i < dlg->Liste()->count(); ++i) listet << dlg->Liste()->item(i)->text();
        QWidget* f = QApplication::focusWidget();
        iNavnet = f && f == dlg->NavnFelt();
        modaltest::Bilde(dlg, "lagre-arrangement");
        ASSERT_NE(f, nullptr);
        QTest::keyClicks(f, "Mitt oppsett");
        QTest::keyClick(f, Qt::Key_Return);
    });
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QWidget* mottaker = QApplication::focusWidget() ? QApplication::focusWidget() : Frame();
    QTest::keyClick(mottaker, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(modaltest::GlemVentende(), 0u) << "the dialog did not open";
    EXPECT_TRUE(iNavnet) << "the focus is not in the name field";
    EXPECT_TRUE(listet.contains("Plan og profil")) << listet.join(", ").toStdString();
    for (const QString& navn : listet) EXPECT_FALSE(navn.startsWith("__")) << navn.toStdString();
    Vindusarrangement lest;
    EXPECT_TRUE(Oppsett::Aapne("Mitt oppsett", lest));
    EXPECT_EQ(lest.Vinduer().size(), 4u);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    for (const char* navn : {"Mitt oppsett", "Plan og profil"})
        if (Oppsett::Finnes(navn, "VARR")) Oppsett::Slett(navn, "VARR");
}

// A standard arrangement that cannot be read is said when a new project would take
// it, as one whose window cannot be made is: cut short, with other line ends, with a
// line lost or one doubled (which would shift every value after it and open part of
// its windows). A sound one, also behind a byte order mark, brings its four windows
// without a word.
TEST_F(ArrangementTest, AStandardArrangementThatCannotBeReadIsSaid) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    FireVinduer();
    Oppsett::LagreStandard(TaArrangement(*Frame()->Klient()));
    const fs::path fil = Oppsett::GiFilnavn(Oppsett::kStandard, "VARR");
    const std::string sunn = tavo::test::readFile(fil);
    std::vector<std::string> linjer;
    for (std::size_t i = 0; i < sunn.size();) {
        const std::size_t slutt = sunn.find('\n', i);
        linjer.push_back(sunn.substr(i, slutt - i + 1));
        i = slutt + 1;
    }
    ASSERT_EQ(linjer.size(), 10u) << sunn;  // header, count, four windows of two lines
    struct Tilfelle {
        std::string hva;
        std::string innhold;
        bool lesbar;
    };
    std::vector<Tilfelle> tilfeller = {
        {"sound", sunn, true},
        {"a byte order mark in front", "\xEF\xBB\xBF" + sunn, true},
        {"cut in half", sunn.substr(0, sunn.size() / 2), false},
        {"cut in its last line", sunn.substr(0, sunn.size() - 10), false},
    };
    std::string cr = sunn;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    tilfeller.push_back({"carriage returns for line ends", cr, false});
    for (std::size_t n = 0; n < linjer.size(); ++n) {
        std::string uten, dobbel;
        for (std::size_t i = 0; i < linjer.size(); ++i) {
            if (i != n) uten += linjer[i];
            dobbel += linjer[i];
            if (i == n) dobbel += linjer[i];
        }
        tilfeller.push_back({"line " + std::to_string(n + 1) + " removed", uten, false});
        tilfeller.push_back({"line " + std::to_string(n + 1) + " doubled", dobbel, false});
    }
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        tavo::test::writeFile(fil, t.innhold);
        bokser.Clear();
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, Frame()));
        QCoreApplication::processEvents();
        if (t.lesbar) {
            EXPECT_EQ(Vinduer().size(), 4u);
            for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
            continue;
        }
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, "Korrupt vindusarrangement");
        EXPECT_EQ(bokser.Shown()[0].text, "Det oppsto en feil ved gjenoppretting av standardarrangementet.\nDette "
                                          "oppsettet kan derfor ikke benyttes, og standardvinduene brukes i stedet.");
        EXPECT_TRUE(Vinduer().empty()) << "part of the arrangement";
    }
    Oppsett::Slett(Oppsett::kStandard, "VARR");
}

// 411: a saved arrangement with a line doubled is refused as one that cannot be
// read, and the windows stay as they were; before, it opened part of its windows.
TEST_F(ArrangementTest, APresetWithALineDoubledIsRefused) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    FireVinduer();
    Oppsett::Lagre("doblet", TaArrangement(*Frame()->Klient()));
    const fs::path fil = Oppsett::GiFilnavn("doblet", "VARR");
    std::string tekst = tavo::test::readFile(fil);
    // The first window's text doubled: every name and text after it shifted by one.
    const std::size_t tredje = tekst.find('\n', tekst.find('\n', tekst.find('\n') + 1) + 1) + 1;
    const std::size_t fjerde = tekst.find('\n', tredje) + 1;
    tekst.insert(fjerde, tekst.substr(tredje, fjerde - tredje));
    tavo::test::writeFile(fil, tekst);
    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    ASSERT_NE(app_->VisVisning("class HorisontalplanView"), nullptr);
    new modaltest::NesteModal([](QWidget* w) {
        auto* dlg = dynamic_cast<Oppsett::ValgDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        const auto treff = dlg->Liste()->findItems("doblet", Qt::MatchExactly);
        ASSERT_EQ(treff.size(), 1);
        dlg->Liste()->setCurrentItem(treff.front());
        dlg->Kommando(Oppsett::ValgBaseDlg::kBruk);
        dlg->reject();
    });
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_VINDUSARRANGEMENT, Frame()));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, tkl::LoadStringA(6110));
    EXPECT_EQ(Vinduer().size(), 1u);
    Oppsett::Slett("doblet", "VARR");
}

// The presets the program reads by itself for a project: the arrangement kept for its
// file, and the one kept when it was last closed, newer than the file. One that is
// there but cannot be read is said as the other arrangements that cannot be used are,
// and none of its windows come: damaged (a window's class name, which would otherwise
// be passed over and open three of four windows), cut short, no regular file (a
// folder, a FIFO, a device, a link that leads nowhere), or beyond the size of any
// preset (a sparse file of 1 GiB, refused without being read).
TEST_F(ArrangementTest, AProjectsPresetThatCannotBeReadIsSaid) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    const fs::path annen = mappe_ / "annen.psl";
    const fs::path fil = mappe_ / "veg.psl";
    // Saved with no window open: the file holds no windows of its own.
    Velg(annen);
    ASSERT_TRUE(app_->CmFilLagreSom());
    fs::copy_file(annen, fil);
    const fs::path preset = Oppsett::GiFilnavn(ArrangementNavnForFil(fil), "VARR");
    FireVinduer();
    const Vindusarrangement fire = TaArrangement(*Frame()->Klient());
    Oppsett::Lagre("fire", fire);
    const std::string sunn = tavo::test::readFile(Oppsett::GiFilnavn("fire", "VARR"));
    Oppsett::Slett("fire", "VARR");
    // The last window's class name with a letter changed.
    std::string skadetNavn = sunn;
    const std::size_t sist = skadetNavn.rfind("class LengdeprofilView");
    ASSERT_NE(sist, std::string::npos);
    skadetNavn[sist + 18] = 'W';  // "class LengdeprofilWiew"
    struct Tilfelle {
        const char* hva;
        std::function<void()> lag;
    };
    const Tilfelle tilfeller[] = {
        {"sound", [&] { tavo::test::writeFile(preset, sunn); }},
        {"a window's class name damaged", [&] { tavo::test::writeFile(preset, skadetNavn); }},
        {"cut short", [&] { tavo::test::writeFile(preset, sunn.substr(0, sunn.size() / 2)); }},
        {"a folder", [&] { fs::create_directory(preset); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(preset.c_str(), 0600), 0); }},
        {"a device", [&] { fs::create_symlink("/dev/zero", preset); }},
        {"a link that leads nowhere", [&] { fs::create_symlink(mappe_ / "ingen", preset); }},
        {"1 GiB", [&] {
             tavo::test::writeFile(preset, sunn);
             fs::resize_file(preset, std::uintmax_t(1) << 30);
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        app_->AapneParsell(annen);
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), annen);
        fs::remove_all(preset);
        t.lag();
        bokser.Clear();
        app_->AapneParsell(fil);
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);
        if (std::string(t.hva) == "sound") {
            EXPECT_EQ(Vinduer().size(), 4u);
            for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
            continue;
        }
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, "Korrupt vindusarrangement");
        EXPECT_EQ(bokser.Shown()[0].text, "Det oppsto en feil ved gjenoppretting av vindusarrangementet til «" +
                                              app_->GiParsell()->GetTitle() +
                                              "».\nDette oppsettet kan derfor ikke benyttes, og standardvinduene "
                                              "brukes i stedet.");
        EXPECT_TRUE(Vinduer().empty()) << "part of the arrangement";
    }
    app_->AapneParsell(annen);
    fs::remove_all(preset);
}

// The arrangement kept when a project was closed, newer than its file, holds the
// windows as the user left them. Damaged, it is said as the other arrangements that
// cannot be used are, and the file's own windows do not come in its place without a
// word; older than the file, or gone, the file's own windows come.
TEST_F(ArrangementTest, TheArrangementKeptAtCloseThatCannotBeReadIsSaid) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    const fs::path annen = mappe_ / "annen.psl";
    const fs::path fil = mappe_ / "veg.psl";
    Velg(annen);
    ASSERT_TRUE(app_->CmFilLagreSom());
    // Opened from its file, the project keeps its windows in the file it saves: one
    // plan.
    app_->AapneParsell(annen);
    ASSERT_NE(app_->VisVisning("class HorisontalplanView"), nullptr);
    Velg(fil);
    ASSERT_TRUE(app_->CmFilLagreSom());
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);
    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    FireVinduer();
    app_->AapneParsell(annen);
    const fs::path preset = Oppsett::GiFilnavn(ArrangementNavnForFil(fil), "VARR");
    ASSERT_TRUE(fs::is_regular_file(preset));
    const std::string sunn = tavo::test::readFile(preset);
    // The preset as the case has it, an hour newer (or older) than the file.
    const auto lagre = [&](const std::string& tekst, int timer) {
        tavo::test::writeFile(preset, tekst);
        fs::last_write_time(preset, fs::last_write_time(fil) + std::chrono::hours(timer));
    };
    struct Tilfelle {
        const char* hva;
        std::function<void()> lag;
        std::size_t vinduer;  // none: the arrangement could not be used, and says so
    };
    const Tilfelle tilfeller[] = {
        {"sound", [&] { lagre(sunn, 1); }, 4},
        {"cut short", [&] { lagre(sunn.substr(0, sunn.size() / 2), 1); }, 0},
        {"its last bytes lost", [&] { lagre(sunn.substr(0, sunn.size() - 10), 1); }, 0},
        {"a folder",
         [&] {
             fs::create_directory(preset);
             fs::last_write_time(preset, fs::last_write_time(fil) + std::chrono::hours(1));
         },
         0},
        {"older than the file", [&] { lagre(sunn, -1); }, 1},
        {"gone", [] {}, 1},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        app_->AapneParsell(annen);
        fs::remove_all(preset);
        t.lag();
        bokser.Clear();
        app_->AapneParsell(fil);
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);
        EXPECT_EQ(Vinduer().size(), t.vinduer);
        if (t.vinduer) {
            for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
            continue;
        }
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, "Korrupt vindusarrangement");
        EXPECT_EQ(bokser.Shown()[0].text, "Det oppsto en feil ved gjenoppretting av vindusarrangementet til «" +
                                              app_->GiParsell()->GetTitle() +
                                              "».\nDette oppsettet kan derfor ikke benyttes, og standardvinduene "
                                              "brukes i stedet.");
    }
    app_->AapneParsell(annen);
    fs::remove_all(preset);
}

// A preset the user picks whose last window's class name was damaged: said, not
// three of its four windows without a word.
TEST_F(ArrangementTest, APresetWithAWindowThatCannotBeMadeIsSaid) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    FireVinduer();
    Oppsett::Lagre("skadet navn", TaArrangement(*Frame()->Klient()));
    const fs::path fil = Oppsett::GiFilnavn("skadet navn", "VARR");
    std::string tekst = tavo::test::readFile(fil);
    const std::size_t sist = tekst.rfind("class LengdeprofilView");
    ASSERT_NE(sist, std::string::npos);
    tekst[sist + 18] = 'W';  // "class LengdeprofilWiew"
    tavo::test::writeFile(fil, tekst);
    Anvend(Vindusarrangement(), *Frame()->Klient(), Fabrikk());
    new modaltest::NesteModal([](QWidget* w) {
        auto* dlg = dynamic_cast<Oppsett::ValgDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        const auto treff = dlg->Liste()->findItems("skadet navn", Qt::MatchExactly);
        ASSERT_EQ(treff.size(), 1);
        dlg->Liste()->setCurrentItem(treff.front());
        dlg->Kommando(Oppsett::ValgBaseDlg::kBruk);
    });
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_VINDUSARRANGEMENT, Frame()));
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Korrupt vindusarrangement");
    EXPECT_EQ(bokser.Shown()[0].text,
              "Det oppsto en feil ved gjenoppretting av vindusarrangement.\nDette oppsettet kan derfor ikke benyttes.");
    Oppsett::Slett("skadet navn", "VARR");
}
