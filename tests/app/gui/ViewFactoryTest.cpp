#include "ui/gui/services/Visningsregister.h"
#include "tests/app/gui/TavoFixture.h"

#include <QMdiSubWindow>

#include <map>
#include <stdexcept>
#include <string>

namespace {

// Views of the test: a plain one, one derived from it, and one of another class.
struct TestVisning : QWidget {
    Parsell* parsell = nullptr;
};
struct AvledetVisning : TestVisning {};
struct AnnenVisning : QWidget {};

// Each test starts with no maker registered and gives the program's makers back at
// its end, so that the tests before and after it, in any order, find the views the
// program registered at start.
class ViewFactoryTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        for (const std::string& navn : Visningsklasser()) {
            if (const Visningslager* lag = FinnVisning(navn)) programmets_[navn] = *lag;
            RegistrerVisning(navn, {});
        }
    }
    void TearDown() override {
        for (const std::string& navn : Visningsklasser()) RegistrerVisning(navn, {});
        for (const auto& [navn, lag] : programmets_) RegistrerVisning(navn, lag);
        TavoFixture::TearDown();
    }
    int Antall() { return static_cast<int>(Frame()->Klient()->subWindowList().size()); }
    bool Paa(int id) { return platform::CommandRouter::Instance().IsEnabled(id, Frame()); }
    void Kjoer(int id) {
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(id, Frame()));
        QCoreApplication::processEvents();
    }

    std::map<std::string, Visningslager> programmets_;
};

}  // namespace

// The names the subsystems registered; a name without a maker gives nothing and its
// command is off; a name that is no view class name is refused.
TEST_F(ViewFactoryTest, OnlyRegisteredNamesMakeViews) {
    Start();
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(Visningsklasser().size(), 14u);
    for (const char* navn : {"ProfilinndelingView", "class ", "class Profil View"})
        EXPECT_THROW(RegistrerVisning(navn, [](platform::Document&) { return new QWidget; }), std::invalid_argument)
            << navn;
    EXPECT_FALSE(Paa(Tavo::CM_PROFILINNDELING));
    EXPECT_EQ(app_->VisVisning("class ProfilinndelingView"), nullptr);
    EXPECT_EQ(app_->VisVisning("class UkjentView"), nullptr);

    platform::Document* gitt = nullptr;
    RegistrerVisning("class ProfilinndelingView", [&](platform::Document& p) {
        gitt = &p;
        return new TestVisning;
    });
    EXPECT_TRUE(Paa(Tavo::CM_PROFILINNDELING));
    EXPECT_FALSE(Paa(Tavo::CM_LENGDEPROFIL)) << "still no maker";
    ArrangertVindu* vindu = app_->VisVisning("class ProfilinndelingView");
    ASSERT_NE(vindu, nullptr);
    EXPECT_EQ(gitt, app_->GiParsell());
    EXPECT_EQ(vindu->Klassenavn(), "class ProfilinndelingView");
    EXPECT_NE(dynamic_cast<TestVisning*>(vindu->widget()), nullptr);
    EXPECT_FALSE(vindu->windowIcon().isNull());

    // A view that is not usable: nothing is made.
    RegistrerVisning("class KostnaderView", [](platform::Document&) { return nullptr; });
    EXPECT_EQ(app_->VisVisning("class KostnaderView"), nullptr);
    EXPECT_EQ(Antall(), 1);

    // Without a project: nothing, and the commands are off.
    app_->LukkParsell();
    EXPECT_EQ(app_->VisVisning("class ProfilinndelingView"), nullptr);
    EXPECT_FALSE(app_->AktiverVisning("class ProfilinndelingView"));
    EXPECT_FALSE(Paa(Tavo::CM_PROFILINNDELING));
}

// A "Vis" command opens at most one window of its kind, toggles the one in front
// between maximised and normal, and brings a window behind forward.
TEST_F(ViewFactoryTest, ViewCommandsOpenOnceToggleAndBringForward) {
    Start();
    RegistrerVisning("class ProfilinndelingView", [](platform::Document&) { return new TestVisning; });
    RegistrerVisning("class LengdeprofilView", [](platform::Document&) { return new AnnenVisning; });
    KlientVindu* klient = Frame()->Klient();

    Kjoer(Tavo::CM_PROFILINNDELING);
    ASSERT_EQ(Antall(), 1);
    QMdiSubWindow* foerste = klient->activeSubWindow();
    ASSERT_NE(foerste, nullptr);
    EXPECT_FALSE(foerste->isMaximized());
    Kjoer(Tavo::CM_PROFILINNDELING);
    EXPECT_EQ(Antall(), 1);
    EXPECT_TRUE(foerste->isMaximized()) << "the window in front is maximised";
    Kjoer(Tavo::CM_PROFILINNDELING);
    EXPECT_FALSE(foerste->isMaximized()) << "and restored";

    Kjoer(Tavo::CM_LENGDEPROFIL);
    ASSERT_EQ(Antall(), 2);
    QMdiSubWindow* andre = klient->activeSubWindow();
    EXPECT_NE(andre, foerste);
    EXPECT_FALSE(andre->isMaximized());
    // The other window, minimised, comes back normal and active.
    foerste->showMinimized();
    klient->setActiveSubWindow(andre);
    QCoreApplication::processEvents();
    ASSERT_EQ(klient->activeSubWindow(), andre);
    EXPECT_FALSE(andre->isMaximized());
    EXPECT_TRUE(foerste->isMinimized());
    Kjoer(Tavo::CM_PROFILINNDELING);
    EXPECT_EQ(Antall(), 2);
    EXPECT_EQ(klient->activeSubWindow(), foerste);
    EXPECT_FALSE(foerste->isMinimized());
    EXPECT_FALSE(foerste->isMaximized());
}

// The search is by exact run-time type, and begins after the active child.
TEST_F(ViewFactoryTest, ActivationMatchesTheExactTypeAndWalksCircularly) {
    Start();
    int n = 0;
    RegistrerVisning("class ProfilinndelingView", [&](platform::Document&) -> QWidget* {
        return ++n == 2 ? new AvledetVisning : new TestVisning;
    });
    KlientVindu* klient = Frame()->Klient();
    ArrangertVindu* a = app_->VisVisning("class ProfilinndelingView");
    ArrangertVindu* b = app_->VisVisning("class ProfilinndelingView");
    ArrangertVindu* c = app_->VisVisning("class ProfilinndelingView");
    ASSERT_TRUE(a && b && c);
    klient->setActiveSubWindow(a);
    EXPECT_FALSE(app_->AktiverVisning(typeid(AnnenVisning)));
    ASSERT_TRUE(app_->AktiverVisning(typeid(TestVisning)));
    EXPECT_EQ(klient->activeSubWindow(), c) << "b is derived, not the type asked for";
    ASSERT_TRUE(app_->AktiverVisning(typeid(TestVisning)));
    EXPECT_EQ(klient->activeSubWindow(), a) << "the walk wraps round";
    ASSERT_TRUE(app_->AktiverVisning(typeid(AvledetVisning)));
    EXPECT_EQ(klient->activeSubWindow(), b);
    // By name the walk starts after the active child too.
    ASSERT_TRUE(app_->AktiverVisning("class ProfilinndelingView"));
    EXPECT_EQ(klient->activeSubWindow(), c);
}
