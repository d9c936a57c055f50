// The active view in the running program on the sample project: the main menu
// opened with the mouse and with the keys enables and runs the commands the view
// answers itself (cut, copy, freeze), and the cross-section window opened beside
// the station views (alignment tables, culverts, longitudinal profile) takes its
// height from the road, not from a view that knows only a station.

#include "tests/app/gui/TavoFixture.h"

#include "alignment/vertical/gui/VertikalkurvaturDataView.h"

#include "app/gui/Visninger.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "project/document/Parsell.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

namespace fs = std::filesystem;

class ActiveViewTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        const fs::path eksempel = Eksempel();
        Start("\"" + eksempel.string() + "\"", [](Tavo&) { RegistrerProgrammetsVisninger(); });
        ASSERT_NE(app_->GiParsell(), nullptr);
        Frame()->resize(1280, 900);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        QApplication::setActiveWindow(Frame());
    }
    template <class T>
    T* Visning() const {
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            if (auto* v = dynamic_cast<T*>(b->widget())) return v;
        return nullptr;
    }
    bool Kommando(int id) { return platform::CommandRouter::Instance().Route(id, Frame()); }

    platform::ScriptedMessageBoxes bokser_;
};

// "Klipp ut" and "Kopier" (Rediger) and "Frys vindu" (Vindu) belong to the table
// with the focus. The menu bar opened with the mouse leaves the focus there; walked
// with the keys it takes the focus itself, and the commands must still be the
// view's.
TEST_F(ActiveViewTest, MenusOpenedByMouseOrKeysOfferTheFocusedViewsCommands) {
    ASSERT_TRUE(Kommando(Tavo::CM_VERTIKALKURVATUR));
    // The table the command brought forward (an arrangement may have opened others).
    QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
    ASSERT_NE(barn, nullptr);
    auto* tabell = dynamic_cast<VertikalkurvaturDataView*>(barn->widget());
    ASSERT_NE(tabell, nullptr);
    barn->showMaximized();
    QApplication::setActiveWindow(Frame());
    Frame()->Klient()->setActiveSubWindow(barn);
    tabell->GetList()->setFocus();
    tabell->GetList()->SetSelIndex(1);
    tabell->SetCurrentColumn(1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tabell->isAncestorOf(QApplication::focusWidget()));

    auto& router = platform::CommandRouter::Instance();
    struct Menyvalg {
        const char* tekst;
        Qt::Key tast;
        std::vector<int> kommandoer;
    };
    const Menyvalg menyer[] = {
        {"&Rediger", Qt::Key_R, {Tavo::CM_KLIPPUT, Tavo::CM_KOPIER}},
        {"Vi&ndu", Qt::Key_N, {Tavo::CM_FRYSVINDU}},
    };
    enum Vei { kTaster, kMus };
    for (const Menyvalg& m : menyer) {
        for (Vei vei : {kTaster, kMus}) {
            SCOPED_TRACE(std::string(m.tekst) + (vei == kMus ? " by mouse" : " by keys"));
            QApplication::setActiveWindow(Frame());
            tabell->GetList()->setFocus();
            QCoreApplication::processEvents();
            QMenu* meny = Meny(m.tekst);
            ASSERT_NE(meny, nullptr);
            for (int id : m.kommandoer) router.Action(id)->setEnabled(false);
            if (vei == kMus) {
                QMenuBar* linje = Frame()->menuBar();
                QTest::mouseClick(linje, Qt::LeftButton, {}, linje->actionGeometry(meny->menuAction()).center());
            } else {
                QTest::keyClick(QApplication::focusWidget(), m.tast, Qt::AltModifier);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return meny->isVisible(); }));
            // The enablers run again when the program is idle after the keys.
            QCoreApplication::processEvents();
            for (int id : m.kommandoer)
                EXPECT_TRUE(router.Action(id)->isEnabled()) << platform::fromQt(router.Action(id)->text());
            QTest::keyClick(meny, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !meny->isVisible(); }));
            // Out of the menu bar: the focus goes back to the table.
            if (!tabell->isAncestorOf(QApplication::focusWidget()))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return tabell->isAncestorOf(QApplication::focusWidget()); }));
        }
    }

    // Picked with the keys, "Frys vindu" freezes the table, not the menu bar.
    ASSERT_FALSE(tabell->ErFrosset());
    QApplication::setActiveWindow(Frame());
    tabell->GetList()->setFocus();
    QCoreApplication::processEvents();
    QMenu* vindu = Meny("Vi&ndu");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vindu->isVisible(); }));
    vindu->setActiveAction(router.Action(Tavo::CM_FRYSVINDU));
    QTest::keyClick(vindu, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->isVisible(); }));
    EXPECT_TRUE(tabell->ErFrosset());
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// Vis/Tverrprofil beside each station view: the cross-section window asks where
// the others stand for a point (offset and height); a view that knows only a
// station must leave that question to the ones that know, or the window opens at
// height 0 under the ground.
TEST_F(ActiveViewTest, TheCrossSectionWindowOpensAtTheRoadBesideStationViews) {
    struct Tilfelle {
        const char* navn;
        int visning;
    };
    const Tilfelle tilfeller[] = {
        {"no other view opened", 0},
        {"vertical alignment table", Tavo::CM_VERTIKALKURVATUR},
        {"horizontal alignment table", Tavo::CM_HORISONTALKURVATUR},
        {"culvert list", Tavo::CM_STIKKRENNER},
        {"longitudinal profile", Tavo::CM_LENGDEPROFIL},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        if (t.visning) {
            ASSERT_TRUE(Kommando(t.visning));
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(Kommando(Tavo::CM_TVERRPROFIL));
        auto* profil = Visning<GrafiskProfilView>();
        ASSERT_NE(profil, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return profil->GiTverrprofilView() != nullptr; }));
        TverrprofilView* vindu = profil->GiTverrprofilView();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
        // The sample's ground and road lie between 99 and 109 m.
        EXPECT_GT(vindu->GiSenter().y, 95.0);
        EXPECT_LT(vindu->GiSenter().y, 115.0);
        EXPECT_LT(std::abs(vindu->GiSenter().x), 30.0);
        Frame()->Klient()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
