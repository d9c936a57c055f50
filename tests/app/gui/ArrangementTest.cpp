#include "app/gui/Arrangement.h"
#include "app/gui/Visningsfabrikk.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "ui/gui/presets/ValgDlg.h"
#include "ui/presets/Oppsett.h"

#include <QListWidget>
#include "tests/app/gui/TavoFixture.h"

#include <QMdiSubWindow>

#include <stdexcept>

namespace {

struct PlanVisning : QWidget {};
struct ProfilVisning : QWidget {};

class ArrangementTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        // No standard arrangement from another test.
        if (Oppsett::Finnes("__STANDARD__", "VARR")) Oppsett::Slett("__STANDARD__", "VARR");
        RegistrerVisning("class HorisontalplanView", [](Parsell&) { return new PlanVisning; });
        RegistrerVisning("class LengdeprofilView", [](Parsell&) { return new ProfilVisning; });
    }
    void TearDown() override {
        for (const std::string& navn : Visningsklasser()) RegistrerVisning(navn, {});
        TavoFixture::TearDown();
    }
    Vindusfabrikk Fabrikk() {
        return [this](const std::string& navn) { return app_->VisVisning(navn); };
    }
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
    // An unknown class is skipped; a damaged window text stops with an error.
    Vindusarrangement skadet;
    skadet.LeggTil("class UkjentView", "x");
    skadet.LeggTil("class LengdeprofilView", "PMCW ikke gyldig");
    EXPECT_THROW(Anvend(skadet, *Frame()->Klient(), Fabrikk()), std::exception);
    EXPECT_EQ(Vinduer().size(), 1u);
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
