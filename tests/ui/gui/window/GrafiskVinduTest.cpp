// The graphic window offscreen, with a test drawing: zoom by wheel about the
// pointer, pan by drag, fit, going back through the view history, rulers whose
// numbers stand at the grid values, synchronised windows, animation ends, and
// pictures at two zoom levels.
#include "ui/gui/window/GrafiskVindu.h"

#include "core/action/History.h"
#include "platform/RecordingDC.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"
#include "tests/ui/gui/window/TestVindu.h"
#include "tests/ui/window/TestSyncHub.h"
#include "ui/gui/window/Linjal.h"
#include "ui/gui/window/SyncWindowGui.h"
#include "ui/window/VisningsValg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

using namespace testsupport::tolerance;

using namespace GrafiskVindu;

namespace {

// World length of one pixel at scale s (96 dpi).
double piksel(double s) { return 0.0254 / 96.0 / s; }

::testing::AssertionResult naer(const Punkt& a, const Punkt& b, double tol) {
    // The tolerance holds for each axis by itself, not for the distance, and a difference equal to
    // it passes. A coordinate that is not a number fails, as its comparison is false.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                                         << "), tolerance " << tol;
}

// The event goes straight to the widget and is handled before the call returns. Modifiers are
// given per event, so a drag can begin with Shift and go on without it.
void mus(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton knapp, Qt::MouseButtons knapper,
         Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), knapp, knapper, mod);
    QCoreApplication::sendEvent(w, &e);
}

// A key sent this way reaches the widget's own key handling but does not go through Qt's shortcut
// map. Tests of shortcuts use QTest::keyClick instead.
void tast(QWidget* w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mod);
    QCoreApplication::sendEvent(w, &e);
}

struct Vindu_ : ::testing::Test {
    void SetUp() override {
        valg.animasjon = false;
        // The windows get a pointer to the fixture's own options, so a test can change valg
        // afterwards and the window follows. Animation is off by default so that a view change has
        // arrived when its call returns.
        InstallerValg(&valg);
    }
    // The options die with the fixture, so the pointer to them must be taken back first. The
    // windows are locals of the test body and are already gone by now.
    void TearDown() override { InstallerValg(nullptr); }

    // A shown window of 800 x 500 pixels at 1:2000 over the middle of the drawing.
    void vis(TestVindu& w) {
        w.resize(800, 500);
        w.show();
        // The show must be handled before the view is set. The repaint at the end draws
        // synchronously, so each test begins with a window that has been painted at this scale and
        // centre.
        QApplication::processEvents();
        w.SettMaalestokk(XYMaalestokk(0.0005, 0.0005), false);
        w.SettSenter(Punkt{1000, 500}, true, false);
        w.viewport()->repaint();
    }

    FasteVisningsValg valg;
};

TEST_F(Vindu_, SetUpMakesDefaultPropertiesRulersAndTheCornerScale) {
    TestVindu w;
    // Construction alone does not set the window up; that has happened once vis has shown it.
    EXPECT_FALSE(w.ErSattOpp());
    vis(w);
    ASSERT_TRUE(w.LinjalerFinnes());
    const Egenskaper& e = w.GiEgenskaper();
    EXPECT_TRUE(e.linjalerPaa);
    EXPECT_EQ(e.rutenett.alternativer & 0xFu, 0x9u);  // line style 1 and turned y labels
    // The corner shows the denominator of the x scale: 1 / 0.0005 = 2000.
    EXPECT_DOUBLE_EQ(w.GiHjoerne()->XNevner(), 2000);
    // Default labels of 3 mm: both rulers the height of "0000.00" plus 4 mm.
    int th = 0, tv = 0;
    w.BeregnLinjaltykkelse(th, tv);
    // Text of 3 mm and 4 mm of space make 7 mm, about 26 pixels at 96 dpi. The upper bound of 10
    // mm, about 37 pixels, leaves room for the font's own line height.
    EXPECT_GT(th, static_cast<int>(7 / 25.4 * 96));
    EXPECT_LT(th, static_cast<int>(10 / 25.4 * 96));
    EXPECT_EQ(tv, th);
    EXPECT_EQ(w.HLinjal()->height(), th);
    EXPECT_EQ(w.VLinjal()->width(), tv);
    EXPECT_EQ(w.GiHjoerne()->geometry(), QRect(0, 0, tv, th));
}

TEST_F(Vindu_, PropertiesSetBeforeSetUpStay) {
    TestVindu w;
    auto e = std::make_unique<Egenskaper>();
    e->linjalerPaa = false;
    e->maalestokk = XYMaalestokk(0.002, 0.002);
    // The window takes over the object, so e is empty from here on and the checks read the
    // properties back through the window.
    w.SettEgenskaper(std::move(e));
    w.resize(400, 300);
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.GiEgenskaper().linjalerPaa);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.002, kExact);
    EXPECT_FALSE(w.HLinjal()->isVisible());
}

TEST_F(Vindu_, AWindowTouchedBeforeItIsShownStartsWithTheStandardProperties) {
    // Every way of positioning a window or asking about its view before its first
    // show: the window still gets its grid and rulers with ticks, and keeps what the
    // call set.
    struct Tilfelle {
        const char* navn;
        std::function<void(TestVindu&)> roer;
    };
    const std::vector<Tilfelle> tilfeller{
        {"SettSenter", [](TestVindu& w) { w.SettSenter(Punkt{700, 300}, true, false); }},
        {"SettMaalestokk", [](TestVindu& w) { w.SettMaalestokk(XYMaalestokk(0.002, 0.001), false); }},
        {"KlientTilVerden", [](TestVindu& w) { w.KlientTilVerden(QPoint(10, 10)); }},
        {"GiVerdensutsnitt", [](TestVindu& w) { w.GiVerdensutsnitt(); }},
        {"GiEgenskaper", [](TestVindu& w) { w.GiEgenskaper(); }},
    };
    for (const Tilfelle& t : tilfeller) {
        // Each case needs a window of its own, since only the first call on a window that was not
        // shown yet is of interest.
        TestVindu w;
        t.roer(w);
        w.resize(600, 400);
        w.show();
        QApplication::processEvents();
        const Egenskaper& e = w.GiEgenskaper();
        EXPECT_TRUE(e.rutenettPaa) << t.navn;
        EXPECT_TRUE(e.linjalerPaa) << t.navn;
        EXPECT_EQ(e.rutenett.alternativer & 0xFu, 0x9u) << t.navn;
        EXPECT_EQ(e.rutenett.GiStrekTegner(0).GiPenn().GiStil(), platform::PS_DOT) << t.navn;
        // Rulers with ticks: thicker than the 8 pixels of rulers without labels.
        ASSERT_TRUE(w.LinjalerFinnes()) << t.navn;
        EXPECT_GT(w.HLinjal()->height(), 8) << t.navn;
        // The name is turned into a string because comparing two char pointers would compare
        // addresses, not text.
        if (std::string(t.navn) == "SettSenter") {
            EXPECT_EQ(w.GiSenter(), (Punkt{700, 300}));
        }
        if (std::string(t.navn) == "SettMaalestokk") {
            EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.002, 1e-12);
            EXPECT_NEAR(w.GiMaalestokk().y.verdi, 0.001, 1e-12);
            // The two axes differ here, 1:500 in x and 1:1000 in y, and the corner gives the one
            // for x.
            EXPECT_DOUBLE_EQ(w.GiHjoerne()->XNevner(), 500);
        }
    }
}

TEST_F(Vindu_, WheelZoomKeepsTheWorldPointUnderThePointer) {
    TestVindu w;
    vis(w);
    const QPoint p(200, 120);
    const Punkt P = w.KlientTilVerden(p);
    // An angle of 240 is two wheel notches of 120. Together they give the square root of 2, so
    // four notches double the scale.
    QWheelEvent hjul(QPointF(p), w.viewport()->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, 240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.viewport(), &hjul);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005 * std::sqrt(2.0), kExact);
    // The pointer and the scrolled view both stand on whole pixels, so the point may be off by a
    // little more than one pixel. The pixel is measured at the new scale, where it covers less of
    // the world.
    EXPECT_TRUE(naer(w.KlientTilVerden(p), P, 1.5 * piksel(w.GiMaalestokk().x.verdi)));
    EXPECT_EQ(w.Historie().Antall(), 1u);
    // Outside the client area, or on its right edge: nothing.
    const XYMaalestokk foer = w.GiMaalestokk();
    w.Hjul(120, QPoint(w.viewport()->width(), 10));
    w.Hjul(120, QPoint(-1, 10));
    EXPECT_EQ(w.GiMaalestokk(), foer);
}

TEST_F(Vindu_, DragPansWithThePointerAsOneHistoryEntry) {
    TestVindu w;
    vis(w);
    const Punkt senter = w.GiSenter();
    const QPoint a(300, 200), b(360, 240);
    const Punkt P = w.KlientTilVerden(a);
    mus(w.viewport(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    mus(w.viewport(), QEvent::MouseMove, QPoint(303, 201), Qt::NoButton, Qt::LeftButton);  // below the threshold
    EXPECT_EQ(w.GiSenter(), senter);
    // The way of (60, 40) is split into six moves. All of them must end up in one history entry,
    // whose undoing leads back to the centre before the press.
    for (int i = 1; i <= 6; ++i)
        mus(w.viewport(), QEvent::MouseMove, a + (b - a) * i / 6, Qt::NoButton, Qt::LeftButton);
    mus(w.viewport(), QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(naer(w.KlientTilVerden(b), P, 1.5 * piksel(0.0005)));
    EXPECT_EQ(w.Historie().Antall(), 1u);
    // The counter is -1 when no gesture is open. A gesture left open after the release could take
    // in later view changes.
    EXPECT_EQ(w.Historie().gestTeller, -1);
    w.ProcessCommand(CM_GAATILBAKE);
    EXPECT_TRUE(naer(w.GiSenter(), senter, kTight));
}

TEST_F(Vindu_, ShiftDragZoomsByTheVerticalMove) {
    TestVindu w;
    vis(w);
    const Punkt senter = w.GiSenter();
    mus(w.viewport(), QEvent::MouseButtonPress, QPoint(300, 100), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // Shift released during the drag: still a zoom.
    mus(w.viewport(), QEvent::MouseMove, QPoint(300, 200), Qt::NoButton, Qt::LeftButton);
    mus(w.viewport(), QEvent::MouseButtonRelease, QPoint(300, 200), Qt::LeftButton, Qt::NoButton);
    // The 100 pixels downwards give 1.5, which fits 2 - 1 / (1 + d / 100) for a move of d pixels.
    // The corner's steps of 50 pixels fit the same rule.
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005 * 1.5, kExact);
    EXPECT_EQ(w.GiSenter(), senter);
}

TEST_F(Vindu_, FitShowsTheWholeContentInBothMetricModes) {
    for (int mapMode : {platform::MM_LOMETRIC, platform::MM_HIMETRIC}) {
        // The mode is changed before the window is made, so the whole life of the window runs in
        // it.
        valg.mapMode = mapMode;
        TestVindu w;
        vis(w);
        w.ProcessCommand(CM_ZOOMHELTUT);
        // The part the rulers leave free.
        const WorldBox V = w.GiFrittUtsnitt();
        EXPECT_LE(V.x0, 0.0) << mapMode;
        EXPECT_GE(V.x1, 2000.0) << mapMode;
        EXPECT_LE(V.y0, 0.0) << mapMode;
        EXPECT_GE(V.y1, 1000.0) << mapMode;
        // Width-limited with 20 % margin: the box fills 1/1.2 of the width.
        EXPECT_NEAR(V.Width(), 2400.0, 2400.0 * 0.01) << mapMode;
        // The box's middle in the middle of the free part, not under the rulers.
        EXPECT_NEAR((V.x0 + V.x1) / 2, 1000.0, piksel(w.GiMaalestokk().x.verdi)) << mapMode;
        EXPECT_NEAR((V.y0 + V.y1) / 2, 500.0, piksel(w.GiMaalestokk().y.verdi)) << mapMode;
        // The rulers take space on the left and at the top. To centre the box in what is left, the
        // window's own centre must lie to the left of and above the box's middle, and world y
        // grows upwards.
        EXPECT_LT(w.GiSenter().x, 1000.0) << mapMode;
        EXPECT_GT(w.GiSenter().y, 500.0) << mapMode;
        // A short move scrolls by whole pixels in either mode.
        const double px = piksel(w.GiMaalestokk().x.verdi);
        // The call returns the move really made: 10.4 pixels become 10. A pixel is about 0.26 mm,
        // which is no whole number of units in either metric mode, so a move rounded to units
        // instead would miss the tolerance of 2 % of a pixel.
        const Vektor flyttet = w.FlyttSenter(w.GiSenter() + Vektor{10.4 * px, 0});
        EXPECT_NEAR(flyttet.x, 10 * px, px * 0.02) << mapMode;
    }
}

TEST_F(Vindu_, ScrollBarsFollowTheCentre) {
    TestVindu w;
    vis(w);
    w.SettSenter(Punkt{500, 750}, true, false);
    w.viewport()->repaint();
    // The bars run over 1000 steps. In x, 500 of 2000 m gives 250. The vertical bar counts from
    // the top, so y = 750 of 1000 m also gives 250.
    EXPECT_EQ(w.GiRullefelt(0).posisjon, 250);
    EXPECT_EQ(w.GiRullefelt(1).posisjon, 250);
    EXPECT_EQ(w.horizontalScrollBar()->value(), 250);
    // Arrow keys scroll by a tenth of the view and are recorded.
    const double bredde = w.GiVerdensutsnitt().Width();
    tast(&w, Qt::Key_Right);
    EXPECT_NEAR(w.GiSenter().x, 500 + bredde * 0.1, kTight);
    // Home goes to the left edge of the content, x = 0, not to an earlier view.
    tast(&w, Qt::Key_Home);
    EXPECT_NEAR(w.GiSenter().x, 0.0, kTight);
}

TEST_F(Vindu_, GoingBackRestoresTheViewsInOrderAndMergesQuickSteps) {
    TestVindu w;
    vis(w);
    std::uint32_t naa = 1000;
    // The history reads this clock through a reference, so raising naa lets time pass without
    // waiting. Steps 1000 apart stay separate, while one only 300 after the last joins it.
    w.Historie().SettKlokke([&naa] { return naa; });
    const std::size_t kommandoer = Action::GlobalHistory::Instance()->Size();
    const std::size_t posisjon = Action::GlobalHistory::Instance()->Position();
    platform::CommandEnabler e0(CM_GAATILBAKE);
    w.ProcessEnabler(e0);
    EXPECT_FALSE(e0.Enabled());

    struct Visningen {
        Punkt c;
        XYMaalestokk s;
    };
    // The first element is the view before any step. With three entries recorded, going back from
    // the last view must show elements 2, 1 and 0 in turn.
    std::vector<Visningen> visninger{{w.GiSenter(), w.GiMaalestokk()}};
    // The zoom command works about this point, so it moves the centre as well as the scale, and
    // going back has to restore both.
    w.referansepunkt = QPoint(100, 100);
    w.ProcessCommand(CM_ZOOMINN);
    visninger.push_back({w.GiSenter(), w.GiMaalestokk()});
    naa += 1000;
    w.Rull(0, SB_PAGEDOWN, 0);
    visninger.push_back({w.GiSenter(), w.GiMaalestokk()});
    naa += 1000;
    w.Hjul(120, QPoint(500, 300));
    naa += 300;  // a quick second notch merges into the first
    w.Hjul(120, QPoint(500, 300));
    visninger.push_back({w.GiSenter(), w.GiMaalestokk()});
    EXPECT_EQ(w.Historie().Antall(), 3u);

    platform::CommandEnabler e1(CM_GAATILBAKE);
    w.ProcessEnabler(e1);
    EXPECT_TRUE(e1.Enabled());
    for (int i = 2; i >= 0; --i) {
        w.ProcessCommand(CM_GAATILBAKE);
        EXPECT_TRUE(naer(w.GiSenter(), visninger[i].c, kTight)) << i;
        EXPECT_EQ(w.GiMaalestokk(), visninger[i].s) << i;
    }
    // An extra step back at the start must not change the position either, or the step forward
    // below would not land on element 1.
    w.ProcessCommand(CM_GAATILBAKE);  // at the beginning: nothing
    EXPECT_TRUE(naer(w.GiSenter(), visninger[0].c, kTight));
    // Alt+Right goes forward again.
    tast(&w, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(w.GiMaalestokk(), visninger[1].s);
    // View changes and going back stay out of the program's command history.
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), kommandoer);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), posisjon);
}

TEST_F(Vindu_, BackspaceGoesBackThroughTheAcceleratorTable) {
    TestVindu w;
    vis(w);
    // Shortcuts are matched only in the active window. Without these two lines the key click could
    // pass by the accelerator table.
    QApplication::setActiveWindow(&w);
    w.setFocus();
    const Punkt c = w.GiSenter();
    w.ProcessCommand(CM_ZOOMINN);
    ASSERT_EQ(w.Historie().Antall(), 1u);
    QTest::keyClick(&w, Qt::Key_Backspace);
    EXPECT_TRUE(naer(w.GiSenter(), c, kTight));
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005, kExact);
}

TEST_F(Vindu_, MenusKeysAndCommandsComeFromTheWindowsActionTable) {
    TestVindu w;
    vis(w);
    QApplication::setActiveWindow(&w);
    w.setFocus();
    // Reads the texts first, then closes the menu and lets its events run, and does not touch the
    // menu after that. Activation and focus go back to the window, since the key clicks further
    // down depend on them.
    auto tekster = [&w](QMenu* m) {
        std::vector<std::string> t;
        for (QAction* a : m->actions()) t.push_back(platform::fromQt(a->text()));
        m->close();
        QApplication::processEvents();
        QApplication::setActiveWindow(&w);
        w.setFocus();
        return t;
    };
    EXPECT_EQ(tekster(w.VisKontekstmeny(QPoint(100, 100))),
              (std::vector<std::string>{"Zoom &inn\tCtrl+I", "Zoom &ut\tCtrl+U", "Zoom &helt ut\tCtrl+H", "Se&ntrer",
                                        "Gå tilbake\tTilbaketast", "", "&Rutenett\tCtrl+R", "",
                                        "&Egenskaper...\tCtrl+E"}));
    // The ruler and the corner offer the window's scale dialog as the window
    // declares it.
    EXPECT_EQ(w.HLinjal()->Handlinger().Get(CM_MAALESTOKK).MenuText(), "Mål&estokk...\tCtrl+M");
    EXPECT_EQ(w.GiHjoerne()->Handlinger().Get(CM_ZOOMINN).MenuText(), "Zoom &inn\tCtrl+I");

    // A window kind adds a command of its own: bound, its key works, and its menu
    // lays it out beside the standard ones.
    int kjoert = 0;
    w.LeggTilHandling({7000, "&Mål avstand", {QKeySequence(Qt::CTRL | Qt::Key_T)}, "", [&] { ++kjoert; }});
    // The 0 in the layout makes a separator, which shows up as an empty text in the list of menu
    // entries.
    w.SettMenyoppsett(platform::ActionTable::Layout({7000, 0, CM_ZOOMINN}));
    EXPECT_EQ(tekster(w.VisKontekstmeny(QPoint(100, 100))),
              (std::vector<std::string>{"&Mål avstand\tCtrl+T", "", "Zoom &inn\tCtrl+I"}));
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(kjoert, 1);
    // Declared again with another key: the old key is gone.
    w.LeggTilHandling({7000, "&Mål avstand", {QKeySequence(Qt::CTRL | Qt::Key_D)}, "", [&] { kjoert += 10; }});
    QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
    // The sum tells the cases apart: 1 from the first declaration and 10 from Ctrl+D. Had Ctrl+T
    // still worked, it would be 12 with the old handler or 21 with the new one.
    EXPECT_EQ(kjoert, 11);
    // The standard keys still work: Ctrl+I zooms in.
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.001, 1e-12);
}

TEST_F(Vindu_, ThumbTrackingIsOneGestureAndEndsWithAFullRedraw) {
    TestVindu w;
    vis(w);
    const Punkt c = w.GiSenter();
    // Each tracking message moves the view and raises the gesture counter by one. The final
    // position message closes the gesture, so the four moves are undone in one step.
    for (int pos : {300, 320, 340, 360}) w.Rull(0, SB_THUMBTRACK, pos);
    EXPECT_EQ(w.Historie().gestTeller, 4);
    w.Rull(0, SB_THUMBPOSITION, 360);
    EXPECT_EQ(w.Historie().gestTeller, -1);
    EXPECT_EQ(w.Historie().Antall(), 1u);
    // The thumb at 360 of 1000 over the content's 2000 m: x = 720 m, to a pixel.
    EXPECT_NEAR(w.GiSenter().x, 720.0, piksel(0.0005));
    w.ProcessCommand(CM_GAATILBAKE);
    EXPECT_TRUE(naer(w.GiSenter(), c, kTight));
}

TEST_F(Vindu_, ShortMovesScrollWholePixelsLongMovesRepaint) {
    TestVindu w;
    vis(w);
    const Punkt c = w.GiSenter();
    // Less than a pixel: nothing moves.
    Vektor v = w.FlyttSenter(c + Vektor{0.4 * piksel(0.0005), -0.4 * piksel(0.0005)});
    // Moves are rounded to whole pixels, and 0.4 rounds to 0. The centre must then stay exactly as
    // it was: storing the wanted centre without scrolling would part the stored view from the
    // picture.
    EXPECT_EQ(v, (Vektor{0, 0}));
    EXPECT_EQ(w.GiSenter(), c);
    // Exactly the visible width is a long move: the whole way.
    const double bredde = w.GiVerdensutsnitt().Width();
    v = w.FlyttSenter(c + Vektor{bredde, 0});
    // A long move is not rounded to pixels, so the returned move and the new centre are compared
    // exactly with what was asked for.
    EXPECT_DOUBLE_EQ(v.x, bredde);
    EXPECT_DOUBLE_EQ(w.GiSenter().x, c.x + bredde);
}

TEST_F(Vindu_, CtrlF7TurnsTheYLabelsAndWidensTheVerticalRuler) {
    TestVindu w;
    vis(w);
    const int tv = w.VLinjal()->width();
    tast(&w, Qt::Key_F7, Qt::ControlModifier);
    // Bit 3 of the options holds the turned labels. It was set in the default value 9 (8 + 1), and
    // Ctrl+F7 clears it.
    EXPECT_FALSE((w.GiEgenskaper().rutenett.alternativer >> 3) & 1u);
    // Upright labels: the width of "0000.00" plus 1 mm, wider than turned ones.
    EXPECT_GT(w.VLinjal()->width(), tv);
    // The horizontal ruler begins where the vertical one ends, so it has to be placed again when
    // the labels change the width.
    EXPECT_EQ(w.HLinjal()->x(), w.VLinjal()->width());
    tast(&w, Qt::Key_F7);  // F7 alone does nothing
    EXPECT_FALSE((w.GiEgenskaper().rutenett.alternativer >> 3) & 1u);
}

TEST_F(Vindu_, TheMiddleButtonPansToo) {
    TestVindu w;
    vis(w);
    const QPoint a(300, 200), b(250, 260);
    const Punkt P = w.KlientTilVerden(a);
    mus(w.viewport(), QEvent::MouseButtonPress, a, Qt::MiddleButton, Qt::MiddleButton);
    mus(w.viewport(), QEvent::MouseMove, b, Qt::NoButton, Qt::MiddleButton);
    mus(w.viewport(), QEvent::MouseButtonRelease, b, Qt::MiddleButton, Qt::NoButton);
    EXPECT_TRUE(naer(w.KlientTilVerden(b), P, 1.5 * piksel(0.0005)));
}

TEST_F(Vindu_, AHiddenWindowOnlyStoresTheView) {
    TestVindu w;
    vis(w);
    w.hide();
    // Animation is asked for here, but a hidden window takes the new centre at once.
    w.SettSenter(Punkt{5, 6}, false, true);
    EXPECT_EQ(w.GiSenter(), (Punkt{5, 6}));
    EXPECT_TRUE(w.SettMaalestokk(XYMaalestokk(0.001, 0.001), true));
    EXPECT_FALSE(w.AnimasjonPaagaar());
    // The stored scale is now 1:1000, yet the corner keeps the 2000 it last showed.
    EXPECT_DOUBLE_EQ(w.GiHjoerne()->XNevner(), 2000);  // not shown while hidden
}

TEST_F(Vindu_, ZoomingInAtTheLargestScaleChangesNothing) {
    TestVindu w;
    vis(w);
    // A scale of 2.0 is the largest one the window takes, so the zoom that follows has no room
    // left.
    w.SettMaalestokk(XYMaalestokk(2.0, 2.0), false);
    const Punkt c = w.GiSenter();
    w.ProcessCommand(CM_ZOOMINN);  // about the centre: nothing changes at all
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 2.0, kExact);
    EXPECT_TRUE(naer(w.GiSenter(), c, piksel(2.0)));
}

TEST_F(Vindu_, ZoomingBeyondTheLargestScaleByWheelOrDragLeavesNoViewStep) {
    TestVindu w;
    vis(w);
    w.SettMaalestokk(XYMaalestokk(2.0, 2.0), false);
    const Punkt c = w.GiSenter();
    const QPoint midt(w.viewport()->width() / 2, w.viewport()->height() / 2);
    // The wheel turns over the window's middle, and this precondition makes sure that the centre
    // really stands there. Otherwise a zoom about the pointer could move the view although the
    // scale stays.
    ASSERT_TRUE(naer(w.KlientTilVerden(midt), c, piksel(2.0)));
    w.Hjul(120, w.VerdenTilKlient(c));
    EXPECT_EQ(w.Historie().Antall(), 0u) << "wheel";
    mus(w.viewport(), QEvent::MouseButtonPress, QPoint(300, 100), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    mus(w.viewport(), QEvent::MouseMove, QPoint(300, 200), Qt::NoButton, Qt::LeftButton);
    mus(w.viewport(), QEvent::MouseButtonRelease, QPoint(300, 200), Qt::LeftButton, Qt::NoButton);
    // The drag passes its threshold and would zoom by 1.5. As neither scale nor centre changes,
    // closing the gesture must leave nothing to go back to.
    EXPECT_EQ(w.Historie().Antall(), 0u) << "drag";
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 2.0, 1e-12);
}

TEST_F(Vindu_, RulerNumbersStandAtTheGridValues) {
    TestVindu w;
    vis(w);
    const double avstand = 10 * 0.001 / 0.0005;  // 10 mm of paper at 1:2000: 20 m
    for (Linjal* l : {w.HLinjal(), w.VLinjal()}) {
        platform::DeviceInfo d;
        d.widthPixels = l->width();
        d.heightPixels = l->height();
        // The ruler draws into a recorder of its own size, so the test can read the numbers and
        // their places from the calls instead of from pixels.
        platform::RecordingDC dc(d);
        l->TegnSkala(dc);
        int antall = 0;
        for (const auto& kall : dc.calls()) {
            if (kall.kind != platform::RecordedCall::Kind::TextOut) continue;
            const double verdi = std::strtod(kall.text.c_str(), nullptr);
            // std::remainder gives the signed distance to the nearest multiple of 20. A value a
            // hair below a multiple thus gives almost 0, where fmod would give almost 20.
            EXPECT_NEAR(std::remainder(verdi, avstand), 0.0, kTight) << kall.text;
            platform::Point p = kall.points.at(0);
            // The text's place was recorded in logical units. It is turned into pixels with the
            // mapping the ruler left in the device context, then moved by the ruler's position to
            // be comparable with the window's coordinates.
            dc.LPtoDP(std::span<platform::Point>(&p, 1));
            const QPoint i = QPoint(p.x, p.y) + l->pos();
            if (l->Orientering() == 0)
                EXPECT_NEAR(i.x(), w.VerdenTilKlient(Punkt{verdi, 0}).x(), 1.0) << kall.text;
            else
                EXPECT_NEAR(i.y(), w.VerdenTilKlient(Punkt{0, verdi}).y(), 1.0) << kall.text;
            ++antall;
        }
        // Without a least number of labels, a ruler that drew no text would pass, as the checks
        // above would not run.
        EXPECT_GE(antall, 5) << l->Orientering();
    }
}

TEST_F(Vindu_, RulerFontStepsAndShiftF7) {
    TestVindu w;
    vis(w);
    // A reference to the window's own properties: the heights set through it are the ones the
    // commands read and change.
    auto& g = w.GiEgenskaper().rutenett;
    for (int i = 0; i < 3; ++i) g.GiStrekTegner(i).GiSkrift().SettHoeyde(10);
    w.HLinjal()->ProcessCommand(CM_MINDRESKRIFT);
    // One step takes 5 off the height. From 10 it would end at 5, which is refused, so the height
    // stays; from 11 it ends at 6, which is still allowed.
    EXPECT_EQ(g.GiStrekTegner(0).GiSkrift().GiHoeyde(), 10);
    g.GiStrekTegner(0).GiSkrift().SettHoeyde(11);
    w.GiHjoerne()->ProcessCommand(CM_MINDRESKRIFT);  // passed on to the ruler
    EXPECT_EQ(g.GiStrekTegner(0).GiSkrift().GiHoeyde(), 6);
    const QRect foer = w.HLinjal()->geometry();
    tast(&w, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_FALSE(w.HLinjal()->isVisible());
    EXPECT_FALSE(w.GiHjoerne()->isVisible());
    tast(&w, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_TRUE(w.HLinjal()->isVisible());
    // Hiding the rulers must not lose their layout: shown again, the ruler has the same place and
    // size as before.
    EXPECT_EQ(w.HLinjal()->geometry(), foer);
    // Doubling the horizontal ruler's scale is a recorded zoom of x only.
    w.HLinjal()->ProcessCommand(CM_STOERREMAALESTOKK);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.001, kExact);
    EXPECT_NEAR(w.GiMaalestokk().y.verdi, 0.0005, kExact);
}

TEST_F(Vindu_, DraggingTheHorizontalRulerLeftMovesTheCentreRight) {
    TestVindu w;
    vis(w);
    const Punkt c = w.GiSenter();
    Linjal* l = w.HLinjal();
    mus(l, QEvent::MouseButtonPress, QPoint(300, 10), Qt::LeftButton, Qt::LeftButton);
    mus(l, QEvent::MouseMove, QPoint(250, 10), Qt::NoButton, Qt::LeftButton);
    mus(l, QEvent::MouseButtonRelease, QPoint(250, 10), Qt::LeftButton, Qt::NoButton);
    // The drawing follows the pointer 50 pixels to the left, so the centre moves 50 pixels to the
    // right in the world. Only x may change, hence the exact comparison of y.
    EXPECT_NEAR(w.GiSenter().x - c.x, 50 * piksel(0.0005), piksel(0.0005));
    EXPECT_DOUBLE_EQ(w.GiSenter().y, c.y);
}

TEST_F(Vindu_, DraggingTheCornerZoomsBothAxesAsOneEntry) {
    TestVindu w;
    vis(w);
    Hjoerne* h = w.GiHjoerne();
    mus(h, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    mus(h, QEvent::MouseMove, QPoint(5, 55), Qt::NoButton, Qt::LeftButton);
    mus(h, QEvent::MouseMove, QPoint(5, 105), Qt::NoButton, Qt::LeftButton);
    mus(h, QEvent::MouseButtonRelease, QPoint(5, 105), Qt::LeftButton, Qt::NoButton);
    // Two steps of 50 pixels down: (2 - 1/1.5) twice.
    const double f = (2 - 1 / 1.5) * (2 - 1 / 1.5);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005 * f, kExact);
    EXPECT_NEAR(w.GiMaalestokk().y.verdi, 0.0005 * f, kExact);
    EXPECT_NEAR(h->XNevner(), 1 / (0.0005 * f), kMicro);
    EXPECT_EQ(w.Historie().Antall(), 1u);
}

TEST_F(Vindu_, TheContextMenuMarkerIsDrawnAndRemoved) {
    TestVindu w;
    vis(w);
    w.GiEgenskaper().rutenettPaa = false;
    const QPoint p(400, 300);
    // Three pictures are compared: before the menu, while it is open and after it has closed. The
    // last one must equal the first at the tested places.
    const QImage foer = w.viewport()->grab().toImage();
    QMenu* m = w.VisKontekstmeny(p);
    ASSERT_TRUE(w.MarkoerVises());
    const QImage med = w.viewport()->grab().toImage();
    med.save(QString::fromStdString((tavo::test::artifactDir() / "graphic_window_marker.png").string()));
    m->close();
    QApplication::processEvents();
    const QImage etter = w.viewport()->grab().toImage();
    // The circle near its leftmost point and the left spoke are inverted, and
    // everything is back once the menu has closed.
    auto endret = [&](const QImage& a, QPoint q) {
        // Three pixels side by side are looked at, so the marker may stand one pixel off. For the
        // picture after closing, the rule is strict: none of the three may differ.
        for (int dx = -1; dx <= 1; ++dx)
            if (a.pixel(q + QPoint(dx, 0)) != foer.pixel(q + QPoint(dx, 0))) return true;
        return false;
    };
    for (QPoint q : {QPoint(p.x() - 10, p.y()), QPoint(p.x() - 6, p.y()), QPoint(p.x() + 6, p.y())}) {
        EXPECT_TRUE(endret(med, q)) << q.x();
        EXPECT_FALSE(endret(etter, q)) << q.x();
    }
}

TEST_F(Vindu_, ContextMenuZoomsAboutTheClickedPoint) {
    TestVindu w;
    vis(w);
    const QPoint p(200, 150);
    const Punkt P = w.KlientTilVerden(p);
    QMenu* m = w.VisKontekstmeny(p);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(w.MarkoerVises());
    w.viewport()->repaint();  // a paint while the menu is open keeps the point
    // The menu's commands read the point only when they are chosen, so a repaint in between must
    // not reset it.
    EXPECT_EQ(w.referansepunkt, p);
    for (QAction* a : m->actions())
        if (a->text().startsWith("Zoom &inn")) a->trigger();
    m->close();
    QApplication::processEvents();
    EXPECT_FALSE(w.MarkoerVises());
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.001, kExact);
    // The clicked point becomes the new centre. This differs from the wheel, which leaves the
    // point where it is under the pointer.
    EXPECT_TRUE(naer(w.GiSenter(), P, piksel(0.0005)));
}

TEST_F(Vindu_, AShortAnimatedMoveEndsExactlyAtItsTarget) {
    valg.animasjon = true;
    TestVindu w;
    vis(w);
    for (double piksler : {3.0, 0.5, 120.0}) {
        // The window animates only after a quick paint. Setting the last paint time to 0 keeps a
        // slow machine from turning the animation off, and it is done in each round because the
        // paints in between measure the time anew.
        w.sisteMaletid = 0;
        const Punkt maal = w.GiSenter() + Vektor{piksler * piksel(0.0005), -0.7 * piksel(0.0005)};
        w.SettSenter(maal, true, true);
        ASSERT_TRUE(w.AnimasjonPaagaar());
        // The steps are called by hand, without waiting for the timer. At most four are allowed,
        // so a short move that needs more fails on the next line.
        for (int i = 0; i < 4 && w.AnimasjonPaagaar(); ++i) w.AnimasjonsSteg();
        EXPECT_FALSE(w.AnimasjonPaagaar());
        // The comparison is exact. Targets of 0.5 and 0.7 pixels do not lie on whole pixels, so
        // the last step has to set the target itself rather than add up rounded moves.
        EXPECT_EQ(w.GiSenter(), maal) << piksler;
    }
}

TEST_F(Vindu_, TheAnimationRunsOnItsTimer) {
    valg.animasjon = true;
    TestVindu w;
    vis(w);
    w.sisteMaletid = 0;
    const Punkt maal = w.GiSenter() + Vektor{100.0, 20.0};
    w.ProcessCommand(CM_ZOOMHELTUT);
    // The pan comes right after the fit, without any events in between. Its target was worked out
    // before the fit, and the window must end there and not at the fit's centre.
    w.UtfoerPan(PanCommand(w, maal, w.GiSenter()));
    EXPECT_TRUE(w.AnimasjonPaagaar());
    // The timer's events drive it: wait for them, however long a busy machine takes.
    while (w.AnimasjonPaagaar()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(w.AnimasjonPaagaar());
    EXPECT_EQ(w.GiSenter(), maal);
}

// A view change animates only after a paint quicker than 50 ms, timed on the window's
// paint clock.
TEST_F(Vindu_, OnlyAfterAQuickPaintDoesAViewChangeAnimate) {
    valg.animasjon = true;
    const struct {
        int tegnetid;
        bool animerer;
    } tilfeller[] = {{0, true}, {49, true}, {50, false}, {400, false}};
    // The values 49 and 50 stand on either side of the limit, so 50 itself already counts as slow.
    for (const auto& t : tilfeller) {
        TestVindu w;
        vis(w);
        // The test window's paint clock reports this as the time a paint takes. The repaint is
        // needed to carry it over into sisteMaletid, which decides about the next view change.
        w.tegnetid = t.tegnetid;
        w.viewport()->repaint();
        EXPECT_EQ(w.sisteMaletid, t.tegnetid);
        const Punkt maal = w.GiSenter() + Vektor{50.0, 10.0};
        w.SettSenter(maal, true, true);
        EXPECT_EQ(w.AnimasjonPaagaar(), t.animerer) << t.tegnetid;
        while (w.AnimasjonPaagaar()) w.AnimasjonsSteg();
        // Both ways lead to the same centre: without animation the loop above is skipped and the
        // view is already there.
        EXPECT_EQ(w.GiSenter(), maal) << t.tegnetid;
    }
}

TEST_F(Vindu_, TheScrollBarsActionsScroll) {
    TestVindu w;
    vis(w);
    const Punkt c = w.GiSenter();
    const WorldBox V = w.GiVerdensutsnitt();
    std::uint32_t naa = 1000;
    w.Historie().SettKlokke([&naa] { return naa; });
    w.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_NEAR(w.GiSenter().x, c.x + V.Width() * 0.5, kTight);
    // The pause of 600 keeps the two scroll steps apart as separate entries.
    naa += 600;
    w.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // Stepping the vertical bar back moves the view up, and world y grows upwards, so y increases
    // by a tenth of the view's height.
    EXPECT_NEAR(w.GiSenter().y, c.y + V.Height() * 0.1, kTight);
    EXPECT_EQ(w.Historie().Antall(), 2u);
}

TEST_F(Vindu_, DuringAScaleAnimationTheTargetScaleIsKnown) {
    valg.animasjon = true;
    TestVindu w;
    vis(w);
    w.sisteMaletid = 0;
    w.SettMaalestokk(XYMaalestokk(0.004, 0.004), true);
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005, kExact);
    EXPECT_NEAR(w.MaalMaalestokk().x.verdi, 0.004, kExact);
    // The factor applies to the target, not to the scale shown at the moment: 2 * 0.004 = 0.008.
    // Zoom steps made during an animation therefore add up. The remembered scale below is the
    // target too.
    EXPECT_NEAR(w.SkalertMaalestokk(2).x.verdi, 0.008, kExact);
    w.HuskMaalestokk();
    ASSERT_EQ(w.GiMaalestokkCache().Antall(), 1u);
    EXPECT_NEAR(w.GiMaalestokkCache().Gi(0).x.verdi, 0.004, kExact);
    while (w.AnimasjonPaagaar()) w.AnimasjonsSteg();
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.004, kExact);
    // Here x lies just above the largest scale of 2.0, and the call answers false although y alone
    // would be allowed.
    EXPECT_FALSE(w.SettMaalestokk(XYMaalestokk(2.0000001, 0.01), false));
}

// A graphic window that follows the station as its centre's x.
class StasjonsVindu : public TestVindu, public SyncWindow, public platform::View {
public:
    explicit StasjonsVindu(TestSyncHub& hub) : TestVindu(4, 10) {
        // Joining the project as a view is what lets the window get the synchronising messages in
        // Notify. The hub must outlive the window, so the test declares it first.
        hub.prosjekt.AttachView(*this);
        BindSyncCommands(*this, *this);
    }
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        // The message counts as answered only if it was a known one and its answer was yes. The
        // order matters, as svar is filled in by the call on the left of &&.
        return BehandleVisningsmelding(event, item, svar) && svar;
    }
    // Runs when the centre changes and tells the other windows the new station, which is the
    // centre's x.
    void SenterEndret(const Punkt& p) override {
        SyncProfilnummer info(p.x);
        SendSync(info);
    }
    bool Svar(SyncInfo& info) override {
        // Only the exact type is answered, which also makes the cast below valid. For other kinds
        // the question stays open for another window.
        if (typeid(info) != typeid(SyncProfilnummer)) return false;
        static_cast<SyncProfilnummer&>(info).profilnummer = GiSenter().x;
        return true;
    }
    void Motta(const SyncInfo& info) override {
        // The pointer form of the cast gives null for other kinds of information, which are then
        // ignored. Only x is taken over; each window keeps its own y.
        if (const auto* p = dynamic_cast<const SyncProfilnummer*>(&info))
            SettSenter(Punkt{p->profilnummer, GiSenter().y}, true, false);
    }
    void Synkroniser() override {
        SyncProfilnummer info;
        // If no window answers, the view stays as it is, instead of jumping to the station of an
        // empty question.
        if (SpoerSync(info)) Motta(info);
    }
};

TEST_F(Vindu_, SynchronisedWindowsFollowEachOtherAndAFrozenOneDoesNot) {
    TestSyncHub hub;
    StasjonsVindu a(hub), b(hub);
    vis(a);
    vis(b);
    a.UtfoerPan(PanCommand(a, Punkt{1234, 500}, a.GiSenter()));
    EXPECT_DOUBLE_EQ(b.GiSenter().x, 1234);
    b.ProcessCommand(SyncWindow::kCmFrysVindu);
    platform::CommandEnabler e(SyncWindow::kCmFrysVindu);
    b.ProcessEnabler(e);
    EXPECT_EQ(e.Checked(), std::optional<bool>(true));
    a.UtfoerPan(PanCommand(a, Punkt{1500, 500}, a.GiSenter()));
    // The frozen window keeps the station of the last pan before the freeze.
    EXPECT_DOUBLE_EQ(b.GiSenter().x, 1234);
    b.UtfoerPan(PanCommand(b, Punkt{100, 500}, b.GiSenter()));
    // Freezing works both ways: the frozen window's own pan to 100 is not passed on, so the other
    // one stays at 1500.
    EXPECT_DOUBLE_EQ(a.GiSenter().x, 1500);
    // A new window takes over the others' place through the posted 5400.
    StasjonsVindu c(hub);
    c.resize(400, 300);
    c.show();
    QApplication::processEvents();
    // The request is only posted here; it is handled when the events are processed on the next
    // line.
    PostSynkroniser(&c);
    QApplication::processEvents();
    // The answer comes from the window that is not frozen. The frozen one stands at 100 and must
    // not be the one that replies.
    EXPECT_DOUBLE_EQ(c.GiSenter().x, 1500);
}

TEST_F(Vindu_, PicturesAtTwoZoomLevels) {
    TestVindu w;
    vis(w);
    w.GiEgenskaper().rutenett.GiStrekTegner(0).SettPenn(Penn(platform::PS_SOLID, platform::RGB(200, 200, 200), 0));
    for (double s : {0.0005, 0.004}) {
        w.SettMaalestokk(XYMaalestokk(s, s), false);
        w.SettSenter(Punkt{1000, 500}, true, false);
        const QImage bilde = w.grab().toImage();
        // The denominator is rounded, not cut off: the quotient may fall just below the whole
        // number, and the names should read 1to2000 and 1to250.
        const std::string navn = "graphic_window_1to" + std::to_string(static_cast<int>(std::lround(1 / s))) + ".png";
        bilde.save(QString::fromStdString((tavo::test::artifactDir() / navn).string()));
        EXPECT_GT(w.tegninger, 0);
        // The content is drawn: some dark blue pixels in the client area.
        int blaa = 0;
        // Every third pixel in each direction is enough. The borders of 40 and 30 pixels leave out
        // the rulers and the scroll bars, so only the drawing's own colours count.
        for (int y = 40; y < bilde.height() - 30; y += 3)
            for (int x = 40; x < bilde.width() - 30; x += 3) {
                const QColor c = bilde.pixelColor(x, y);
                // White and the light grey grid lines have too much red to pass, so the count
                // shows the content and not the background.
                if (c.blue() > 120 && c.red() < 80 && c.green() < 80) ++blaa;
            }
        EXPECT_GT(blaa, 20) << s;
    }
}

}  // namespace
