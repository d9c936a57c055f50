// The longitudinal profile in the running program, tried as a new user would on a
// small project with terrain, ground conditions, two pipes and two culverts:
// command 292 opens the window (and brings it forward again); Ctrl+click adds a
// VPI, a handle drag and 1705 change it, Ctrl+Z and Ctrl+Y undo and redo; the
// toggles and their enablers by their keys; stations received from the other
// windows inside and outside the construction extent; screenshots at 1280x720.

#include "tests/app/gui/TavoFixture.h"
#include "tests/support/WindowMouse.h"
#include "tests/project/profile/ProfileTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "alignment/horizontal/elements/Element.h"
#include "alignment/vertical/gui/VertikalkurvaturGripeboks.h"
#include "app/gui/Visninger.h"
#include "project/document/Parsell.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QWindow>

using Pkt = tkl::linear_algebra::Point;

namespace {

void LeggTilLedning(Parsell& p, unsigned i, double fra, double til, double h0, double h1) {
    Ledning& l = p.GiLedninger()->Element(i);
    for (const auto& [s, h] : {std::pair{fra, h0}, std::pair{til, h1}}) {
        auto k = std::make_unique<Ledningsknekk>();
        k->SettProfilnummer(s);
        k->SettRoerhoeydeForegaaende(h);
        k->SettRoerhoeydePaafoelgende(h);
        unsigned at = l.GiAntall();
        ASSERT_TRUE(l.Tilfoey(k, at));
    }
}

std::filesystem::path Bilde(QWidget* w, const std::string& navn) {
    const auto dir = tavo::test::artifactDir() / "lengdeprofil";
    std::filesystem::create_directories(dir);
    const auto fil = dir / (navn + ".png");
    w->grab().save(QString::fromStdString(fil.string()));
    return fil;
}

// The profile view among the frame's widgets (it has no meta-object of its own, so
// findChild cannot tell it from other scroll areas).
LengdeprofilView* FinnVindu(QWidget* w) { return FinnUnder<LengdeprofilView>(w); }

class LengdeprofilApp : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        HverKommandoEtSteg();
    }
    // A key as the user types it into the focused window of the active frame.
    void TastTil(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QApplication::setActiveWindow(Frame());
        w->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, m);
        QCoreApplication::processEvents();
    }
    void Angre() { TastTil(FinnVindu(Frame()), Qt::Key_Z); }
    void GjoerOm() { TastTil(FinnVindu(Frame()), Qt::Key_Y); }
    // The shipped sample opened as from the command line, in a frame shown at 1280x720.
    void AapneEksempelet() {
        RegistrerProgrammetsVisninger();
        const std::filesystem::path eksempel = Eksempel();
        Start("\"" + eksempel.string() + "\"");
        Frame()->resize(1280, 720);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        ASSERT_NE(app_->GiParsell(), nullptr);
    }
    std::vector<double> Hoeyder(Parsell& p) {
        std::vector<double> h;
        for (unsigned i = 0; i < p.GiVertikalkurvatur()->GiAntall(); ++i) h.push_back(p.GiVertikalkurvatur()->Element(i).y);
        return h;
    }
};

}  // namespace

TEST_F(LengdeprofilApp, OpenEditUndoToggleAndFollowStations) {
    RegistrerProgrammetsVisninger();
    Start();
    Parsell* p = app_->GiParsell();
    ASSERT_NE(p, nullptr);
    p->GiHorisontalkurvatur()->LeggTil(
        std::make_unique<hkurv::Rettlinje>(Pkt(0, -10), Pkt(0, 110), -10.0, 110.0));
    profiletest::FyllProsjekt(*p);
    profiletest::Importer(*p, profiletest::Prv({40, 50}, 98.5), 1);
    LeggTilLedning(*p, 0, 5, 75, 97.0, 96.2);
    LeggTilLedning(*p, 1, 10, 70, 96.5, 96.0);
    Action::GlobalHistory::Instance()->Clear();
    Frame()->resize(1280, 720);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));

    // 292 opens the window, maximised in the frame.
    auto& router = platform::CommandRouter::Instance();
    ASSERT_TRUE(router.IsEnabled(Tavo::CM_LENGDEPROFIL, Frame()));
    ASSERT_TRUE(router.Route(Tavo::CM_LENGDEPROFIL, Frame()));
    QCoreApplication::processEvents();
    LengdeprofilView* vindu = FinnVindu(Frame());
    ASSERT_NE(vindu, nullptr);
    QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
    ASSERT_NE(barn, nullptr);
    EXPECT_TRUE(barn->isAncestorOf(vindu));
    EXPECT_EQ(platform::fromQt(vindu->windowTitle()), "Lengdeprofil");
    // Again: the same window, no second one.
    const auto antall = Frame()->Klient()->subWindowList().size();
    ASSERT_TRUE(router.Route(Tavo::CM_LENGDEPROFIL, Frame()));
    EXPECT_EQ(Frame()->Klient()->subWindowList().size(), antall);
    EXPECT_EQ(FinnVindu(Frame()), vindu);
    barn->showMaximized();
    QCoreApplication::processEvents();

    // The first view: the whole road; then, moved, the whole profile again.
    ForventHeleInnholdet(*vindu);
    vindu->SettMaalestokk(XYMaalestokk(0.001, 0.005), false);
    vindu->SettSenter(Pkt(40, 99), true, false);
    QCoreApplication::processEvents();
    Bilde(Frame(), "lengdeprofil-1000-200");
    vindu->setFocus();
    TastTil(vindu, Qt::Key_H);
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    Bilde(Frame(), "lengdeprofil-helt-ut");
    const WorldBox utsnitt = vindu->GiVerdensutsnitt();
    EXPECT_LE(utsnitt.x0, 0.0);
    EXPECT_GE(utsnitt.x1, 80.0);

    // Ctrl+click adds a VPI.
    vindu->SettMaalestokk(XYMaalestokk(0.002, 0.01), false);
    vindu->SettSenter(Pkt(40, 100), true, false);
    QCoreApplication::processEvents();
    auto klient = [vindu](double s, double z) { return vindu->VerdenTilKlient(Pkt(s, z)); };
    const std::vector<double> start = Hoeyder(*p);
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, Qt::ControlModifier, klient(40, 104));
    ASSERT_EQ(p->GiVertikalkurvatur()->GiAntall(), 3u);
    const double lagt = p->GiVertikalkurvatur()->Element(1).y;
    EXPECT_NEAR(lagt, 104.0, 0.3);

    // A drag of the new VPI's handle 30 pixels down.
    const Vinkelpunkt& v1 = p->GiVertikalkurvatur()->Element(1);
    const double midt = (v1.y + p->GiVertikalkurvatur()->Element(2).y) / 2;
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, {}, klient((v1.x + 80) / 2, midt));
    ASSERT_FALSE(vindu->GiGripebokser().empty());
    VertikalkurvaturGripeboks* h = nullptr;
    for (const auto& g : vindu->GiGripebokser())
        if (g && dynamic_cast<VinkelpunktGripeboks*>(g.data()) && g->GiIndeks() == 1) h = g.data();
    ASSERT_NE(h, nullptr);
    {
        const QPoint fra = h->rect().center();
        const QPoint mål = h->mapFromGlobal(vindu->viewport()->mapToGlobal(klient(v1.x, v1.y) + QPoint(0, 30)));
        QTest::mousePress(h, Qt::LeftButton, {}, fra);
        QMouseEvent flytt(QEvent::MouseMove, mål, h->mapToGlobal(mål), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(h, &flytt);
        QTest::mouseRelease(h, Qt::LeftButton, {}, mål);
        QCoreApplication::processEvents();
    }
    const double dratt = p->GiVertikalkurvatur()->Element(1).y;
    EXPECT_LT(dratt, lagt - 0.5);

    // 1705 on the tangent after it: gradient -5 per mille.
    vindu->referansepunkt = klient(60, p->GiVertikalkurvatur()->GiHoeyde(60));
    modaltest::VedNesteModal([](QWidget* w) {
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, 101))->setText("-5");
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 1)), Qt::LeftButton);
    });
    ASSERT_TRUE(vindu->ProcessCommand(VertikalkurvaturVindu::CM_STIGNING));
    QCoreApplication::processEvents();
    EXPECT_NEAR(p->GiVertikalkurvatur()->Element(1).GiStigning(), -0.005, 1e-9);
    const std::vector<double> endret = Hoeyder(*p);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 3u);

    // Ctrl+Z three times: back to the start; Ctrl+Y redoes the add.
    Angre();
    Angre();
    Angre();
    EXPECT_EQ(Hoeyder(*p), start);
    GjoerOm();
    ASSERT_EQ(p->GiVertikalkurvatur()->GiAntall(), 3u);
    EXPECT_NEAR(p->GiVertikalkurvatur()->Element(1).y, lagt, 1e-9);
    GjoerOm();
    GjoerOm();
    EXPECT_EQ(Hoeyder(*p), endret);

    // The toggles by their keys, with their enablers.
    vindu->setFocus();
    auto enabler = [vindu](int id) {
        platform::CommandEnabler ce(id);
        vindu->ProcessEnabler(ce);
        return ce;
    };
    EXPECT_TRUE(enabler(LengdeprofilVindu::CM_LEDNINGER).Enabled());
    EXPECT_TRUE(enabler(LengdeprofilVindu::CM_LEDNINGER).Checked().value_or(false));
    const unsigned bits = vindu->GiProfilTegner().alternativer;
    TastTil(vindu, Qt::Key_L);
    EXPECT_EQ(vindu->GiProfilTegner().alternativer, bits ^ 2u);
    TastTil(vindu, Qt::Key_K);
    EXPECT_EQ(vindu->GiProfilTegner().alternativer, bits ^ 6u);
    TastTil(vindu, Qt::Key_G);
    EXPECT_EQ(vindu->GiProfilTegner().alternativer, bits ^ 14u);
    Bilde(Frame(), "lengdeprofil-uten-ledninger-stikkrenner-grunnforhold");
    TastTil(vindu, Qt::Key_T);
    EXPECT_FALSE(enabler(VertikalkurvaturVindu::CM_PAASKRIFT).Enabled());
    for (Qt::Key k : {Qt::Key_L, Qt::Key_K, Qt::Key_G, Qt::Key_T}) TastTil(vindu, k);
    EXPECT_EQ(vindu->GiProfilTegner().alternativer, bits);

    // Stations from the other windows: inside the extent (automatic: 0 to 80) on the
    // alignment, outside on the terrain.
    app_->GiInnstillinger().SettVinduSynkronisering(true);
    SyncProfilnummer inne(30);
    app_->Send(inne);
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    EXPECT_NEAR(vindu->GiSenter().x, 30.0, 1e-6);
    EXPECT_NEAR(vindu->GiSenter().y, p->GiVertikalkurvatur()->GiHoeyde(30), 1e-6);
    SyncProfilnummer ute(95);
    app_->Send(ute);
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    EXPECT_NEAR(vindu->GiSenter().x, 95.0, 1e-6);
    EXPECT_NEAR(vindu->GiSenter().y, 100.0, 1e-6);
    Bilde(Frame(), "lengdeprofil-stasjon-utenfor");
}

namespace {

// A left-button step through the top-level window.
void Mus(QTest::MouseAction handling, QWidget* i, QPoint global) { tavo::test::WindowMouse(handling, i, global); }

}  // namespace

// On the sample project, maximised and zoomed out (Ctrl+H): a click on the VPI at
// station 380 selects it, a drag of its circle upwards moves it with the mouse,
// the drop is one step that Angre undoes, and the clicks after it work as before.
TEST_F(LengdeprofilApp, TheSamplesVpiFollowsTheMouseAndDropsAsOneUndoableStep) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempelet());
    Parsell* p = app_->GiParsell();
    auto& router = platform::CommandRouter::Instance();
    ASSERT_TRUE(router.Route(Tavo::CM_LENGDEPROFIL, Frame()));
    LengdeprofilView* vindu = FinnVindu(Frame());
    ASSERT_NE(vindu, nullptr);
    Frame()->Klient()->activeSubWindow()->showMaximized();
    QCoreApplication::processEvents();
    TastTil(vindu, Qt::Key_H);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_ANGRE, vindu));

    const Vinkelpunkt& vp = p->GiVertikalkurvatur()->Element(1);
    ASSERT_DOUBLE_EQ(vp.x, 380.0);
    const double foer = vp.y;
    const QPoint sirkel = vindu->viewport()->mapToGlobal(vindu->VerdenTilKlient(vp.GiPunkt()));
    Mus(QTest::MousePress, Frame(), sirkel);
    Mus(QTest::MouseRelease, Frame(), sirkel);
    VertikalkurvaturGripeboks* h = nullptr;
    for (const auto& g : vindu->GiGripebokser())
        if (g && dynamic_cast<VinkelpunktGripeboks*>(g.data()) && g->GiIndeks() == 1) h = g.data();
    ASSERT_NE(h, nullptr) << "the click selects the VPI";
    const QPoint fra = h->mapToGlobal(h->rect().center());

    Mus(QTest::MousePress, Frame(), fra);
    const double trykk = vindu->KlientTilVerden(vindu->viewport()->mapFromGlobal(fra)).y;
    double hoeyde = foer;
    for (int steg = 1; steg <= 8; ++steg) {
        const QPoint g = fra - QPoint(0, 3 * steg);
        Mus(QTest::MouseMove, Frame(), g);
        if (3 * steg < h->Terskel()) continue;
        // The VPI moves as far as the pointer has moved since the press.
        const double mus = vindu->KlientTilVerden(vindu->viewport()->mapFromGlobal(g)).y;
        ASSERT_NE(vindu->GiForhaandsvisning(), nullptr) << "step " << steg;
        ASSERT_NE(h->GiStrikkData(), nullptr);
        EXPECT_NEAR(h->GiStrikkData()->P().y, foer + (mus - trykk), 1e-9) << "step " << steg;
        EXPECT_EQ(h->GiStrikkData()->P().x, 380.0) << "step " << steg;
        hoeyde = foer + (mus - trykk);
        if (steg == 8) Bilde(Frame(), "vinkelpunkt-dras");
    }
    Mus(QTest::MouseRelease, Frame(), fra - QPoint(0, 24));
    EXPECT_EQ(vindu->GiForhaandsvisning(), nullptr);
    EXPECT_FALSE(h->GiTips()->isVisible());
    EXPECT_GT(hoeyde, foer + 0.1);
    EXPECT_NEAR(p->GiVertikalkurvatur()->Element(1).y, hoeyde, 1e-9);
    EXPECT_EQ(p->GiVertikalkurvatur()->Element(1).x, 380.0);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_ANGRE, vindu));
    Bilde(Frame(), "vinkelpunkt-sluppet");

    // The next clicks: on the VPI again and away from the alignment.
    const QPoint igjen = vindu->viewport()->mapToGlobal(vindu->VerdenTilKlient(p->GiVertikalkurvatur()->Element(1).GiPunkt()));
    Mus(QTest::MousePress, Frame(), igjen);
    Mus(QTest::MouseRelease, Frame(), igjen);
    const QPoint bort = vindu->viewport()->mapToGlobal(vindu->VerdenTilKlient(Pkt(600, foer + 20)));
    Mus(QTest::MousePress, Frame(), bort);
    Mus(QTest::MouseRelease, Frame(), bort);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Frame()->grab().isNull());
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);

    // Angre (Ctrl+Z) puts the VPI back.
    Angre();
    EXPECT_NEAR(p->GiVertikalkurvatur()->Element(1).y, foer, 1e-9);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The sample's VPI at station 380, grabbed a few pixels off its point and dragged
// straight up, in the window maximised and tiled beside the VPI table: the drop
// keeps the station 380.00 and raises the VPI by the pointer's movement. Angre
// puts it back before the next case.
TEST_F(LengdeprofilApp, AVpiDraggedStraightUpKeepsItsStationMaximisedAndTiled) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempelet());
    Parsell* p = app_->GiParsell();
    auto& router = platform::CommandRouter::Instance();
    ASSERT_TRUE(router.Route(Tavo::CM_VERTIKALKURVATUR, Frame()));
    ASSERT_TRUE(router.Route(Tavo::CM_LENGDEPROFIL, Frame()));
    LengdeprofilView* vindu = FinnVindu(Frame());
    ASSERT_NE(vindu, nullptr);
    QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
    ASSERT_TRUE(barn && barn->isAncestorOf(vindu));
    ASSERT_DOUBLE_EQ(p->GiVertikalkurvatur()->Element(1).x, 380.0);
    const double foer = p->GiVertikalkurvatur()->Element(1).y;

    struct Tilfelle {
        const char* navn;
        bool maksimert;
        QPoint grep;  // from the centre of the handle
    };
    for (const Tilfelle& t : {Tilfelle{"maksimert", true, QPoint(-3, -2)}, Tilfelle{"maksimert", true, QPoint(2, 3)},
                              Tilfelle{"side ved side", false, QPoint(-3, -2)},
                              Tilfelle{"side ved side", false, QPoint(3, 3)}}) {
        SCOPED_TRACE(std::string(t.navn) + " " + std::to_string(t.grep.x()) + "," + std::to_string(t.grep.y()));
        if (t.maksimert) {
            barn->showMaximized();
        } else {
            barn->showNormal();
            Frame()->Klient()->tileSubWindows();
        }
        Frame()->Klient()->setActiveSubWindow(barn);
        QCoreApplication::processEvents();
        TastTil(vindu, Qt::Key_H);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
        const QPoint punkt =
            vindu->viewport()->mapToGlobal(vindu->VerdenTilKlient(p->GiVertikalkurvatur()->Element(1).GiPunkt()));
        Mus(QTest::MousePress, Frame(), punkt);
        Mus(QTest::MouseRelease, Frame(), punkt);
        VertikalkurvaturGripeboks* h = nullptr;
        for (const auto& g : vindu->GiGripebokser())
            if (g && dynamic_cast<VinkelpunktGripeboks*>(g.data()) && g->GiIndeks() == 1) h = g.data();
        ASSERT_NE(h, nullptr) << "the click selects the VPI";
        const QPoint fra = h->mapToGlobal(h->rect().center() + t.grep);
        const QPoint til = fra - QPoint(0, 24);
        auto hoeyde = [vindu](QPoint g) { return vindu->KlientTilVerden(vindu->viewport()->mapFromGlobal(g)).y; };
        Mus(QTest::MousePress, Frame(), fra);
        for (int dy = 3; dy <= 24; dy += 3) Mus(QTest::MouseMove, Frame(), fra - QPoint(0, dy));
        Mus(QTest::MouseRelease, Frame(), til);
        ASSERT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
        EXPECT_EQ(p->GiVertikalkurvatur()->Element(1).x, 380.0);
        EXPECT_NEAR(p->GiVertikalkurvatur()->Element(1).y, foer + (hoeyde(til) - hoeyde(fra)), 1e-9);
        EXPECT_GT(p->GiVertikalkurvatur()->Element(1).y, foer + 0.1);
        Angre();
        EXPECT_EQ(p->GiVertikalkurvatur()->Element(1).x, 380.0);
        EXPECT_NEAR(p->GiVertikalkurvatur()->Element(1).y, foer, 1e-9);
        Action::GlobalHistory::Instance()->Clear();
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The sample's road in a longitudinal profile opened from the menu and maximised:
// the window opens on its content, stations across and heights up, each with its
// margin (a tenth of the length each side, a quarter of the height above and
// below). Zoomed in and moved away, "Zoom helt ut" (Ctrl+H) shows the same again,
// not the heights many times over.
TEST_F(LengdeprofilApp, ZoomAllFitsTheRoadsLengthAndHeightsAsAtOpening) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempelet());
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_LENGDEPROFIL, Frame()));
    LengdeprofilView* vindu = FinnVindu(Frame());
    ASSERT_NE(vindu, nullptr);
    Frame()->Klient()->activeSubWindow()->showMaximized();
    QCoreApplication::processEvents();
    const WorldBox innhold = vindu->GiInnholdsomfang();
    ASSERT_GT(innhold.Width(), 100.0);
    ASSERT_GT(innhold.Height(), 1.0);
    auto forventTilpasset = [&](const char* når) {
        SCOPED_TRACE(når);
        // What the rulers leave free, to within the tenth of a millimetre of the
        // window's logical units (the view's corner stands on a whole one).
        const WorldBox v = vindu->GiFrittUtsnitt();
        const double dx = innhold.Width() * 0.1, dy = innhold.Height() * 0.25;
        const double ex = 1e-4 / vindu->GiMaalestokk().x.verdi, ey = 1e-4 / vindu->GiMaalestokk().y.verdi;
        EXPECT_NEAR(v.x0, innhold.x0 - dx, ex);
        EXPECT_NEAR(v.x1, innhold.x1 + dx, ex);
        EXPECT_NEAR(v.y0, innhold.y0 - dy, ey);
        EXPECT_NEAR(v.y1, innhold.y1 + dy, ey);
    };
    forventTilpasset("opened");
    Bilde(Frame(), "lengdeprofil-aapnet");

    // Zoomed in twice and moved, then zoom all by its key.
    TastTil(vindu, Qt::Key_I);
    TastTil(vindu, Qt::Key_I);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
    vindu->SettSenter(Pkt(innhold.x0, innhold.y1 + 40), true, false);
    QCoreApplication::processEvents();
    TastTil(vindu, Qt::Key_H);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
    forventTilpasset("zoom all");
    Bilde(Frame(), "lengdeprofil-zoom-helt-ut");
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}
