// Editing tools driven through the window with real mouse and key events: the
// current tool gets them first, draws over the content, and ends its gesture when
// another tool takes over; the navigation drags are tools a window kind can set.
#include "ui/gui/window/Tool.h"

#include "platform/DC.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/window/TestVindu.h"
#include "ui/gui/window/Linjal.h"
#include "ui/gui/window/NavigationTools.h"
#include "ui/window/VisningsValg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace GrafiskVindu;

namespace {

double piksel(double s) { return 0.0254 / 96.0 / s; }

std::string knapp(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return "L";
    case Qt::RightButton: return "R";
    case Qt::MiddleButton: return "M";
    default: return "-";
    }
}

// Writes down what it gets; takes Escape and the wheel, leaves other keys and
// presses of the right button to the window. Draws a red square around a world
// point over the content.
class LoggVerktoey : public Tool {
public:
    LoggVerktoey(std::vector<std::string>& logg, Punkt merke = {}) : logg_(logg), merke_(merke) {}

    void Activate() override { logg_.push_back("activate"); }
    void Deactivate() override { logg_.push_back("deactivate"); }
    bool Press(QMouseEvent& e) override {
        logg_.push_back("press " + knapp(e.button()) + " " + punkt(e) +
                        ((e.modifiers() & Qt::ShiftModifier) ? " shift" : ""));
        return e.button() != Qt::RightButton;
    }
    bool Move(QMouseEvent& e) override {
        logg_.push_back(std::string("move ") + ((e.buttons() & Qt::LeftButton) ? "L " : "") + punkt(e));
        return true;
    }
    bool Release(QMouseEvent& e) override {
        logg_.push_back("release " + knapp(e.button()) + " " + punkt(e));
        return true;
    }
    bool Wheel(QWheelEvent& e) override {
        logg_.push_back("wheel " + std::to_string(e.angleDelta().y()));
        return true;
    }
    bool Key(QKeyEvent& e) override {
        logg_.push_back("key " + std::to_string(e.key()));
        return e.key() == Qt::Key_Escape;
    }
    void PaintOverlay(TWorldDC& dc, const QRect&) override {
        // Ten pixels around the point, whatever the scale.
        platform::Point p = dc.TilEnhet(merke_);
        platform::Point hj[2] = {{0, 0}, {10, 10}};
        dc.DPtoLP(hj);
        const int d = std::abs(hj[1].x - hj[0].x);
        platform::Pen ingen;
        ingen.style = platform::PS_NULL;
        dc.SelectPen(ingen);
        dc.SelectBrush(platform::Brush::solid(platform::RGB(255, 0, 0)));
        dc.Rectangle(platform::Rect{p.x - d, p.y + d, p.x + d, p.y - d});
    }

private:
    static std::string punkt(const QMouseEvent& e) {
        const QPoint p = e.position().toPoint();
        return std::to_string(p.x()) + "," + std::to_string(p.y());
    }
    std::vector<std::string>& logg_;
    Punkt merke_;
};

struct Verktoey_ : ::testing::Test {
    void SetUp() override {
        valg.animasjon = false;
        InstallerValg(&valg);
    }
    void TearDown() override { InstallerValg(nullptr); }

    void vis(TestVindu& w) {
        w.resize(800, 500);
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        w.SettMaalestokk(XYMaalestokk(0.0005, 0.0005), false);
        w.SettSenter(Punkt{1000, 500}, true, false);
        w.viewport()->repaint();
        w.setFocus();
    }

    FasteVisningsValg valg;
};

TEST_F(Verktoey_, TheCurrentToolGetsTheMouseAndKeysFirst) {
    TestVindu w;
    vis(w);
    std::vector<std::string> logg;
    w.SettVerktoey(std::make_unique<LoggVerktoey>(logg));
    const Punkt c = w.GiSenter();
    const XYMaalestokk s = w.GiMaalestokk();
    QWidget* flate = w.viewport();
    QTest::mousePress(flate, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 120));
    QTest::mouseMove(flate, QPoint(180, 200));
    QTest::mouseRelease(flate, Qt::LeftButton, Qt::NoModifier, QPoint(180, 200));
    QWheelEvent hjul(QPointF(300, 200), flate->mapToGlobal(QPointF(300, 200)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(flate, &hjul);
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Home);  // left to the window: pans to the left edge
    EXPECT_EQ(logg, (std::vector<std::string>{"activate", "press L 100,120 shift", "move L 180,200",
                                              "release L 180,200", "wheel 120",
                                              "key " + std::to_string(Qt::Key_Escape),
                                              "key " + std::to_string(Qt::Key_Home)}));
    // The tool took the drag and the wheel: the view did not zoom.
    EXPECT_EQ(w.GiMaalestokk(), s);
    EXPECT_DOUBLE_EQ(w.GiSenter().x, 0.0);
    EXPECT_DOUBLE_EQ(w.GiSenter().y, c.y);

    // Back to the standard tool: the old one is told, and a drag pans again.
    logg.clear();
    w.SettVerktoey(nullptr);
    EXPECT_EQ(logg, std::vector<std::string>{"deactivate"});
    const Punkt foer = w.GiSenter();
    QTest::mousePress(flate, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseMove(flate, QPoint(340, 200));
    QTest::mouseRelease(flate, Qt::LeftButton, Qt::NoModifier, QPoint(340, 200));
    EXPECT_NEAR(w.GiSenter().x, foer.x - 40 * piksel(0.0005), 1.5 * piksel(0.0005));
    EXPECT_EQ(logg.size(), 1u);
}

TEST_F(Verktoey_, ARightPressTheToolLeavesActivatesTheWindow) {
    TestVindu w;
    vis(w);
    std::vector<std::string> logg;
    w.SettVerktoey(std::make_unique<LoggVerktoey>(logg));
    w.clearFocus();
    QTest::mousePress(w.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(50, 60));
    QTest::mouseRelease(w.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(50, 60));
    ASSERT_GE(logg.size(), 2u);
    EXPECT_EQ(logg[1], "press R 50,60");
    EXPECT_TRUE(w.hasFocus());
}

TEST_F(Verktoey_, TheToolsOverlayIsDrawnOverTheContent) {
    TestVindu w;
    vis(w);
    std::vector<std::string> logg;
    const Punkt merke{900, 450};
    w.SettVerktoey(std::make_unique<LoggVerktoey>(logg, merke));
    w.viewport()->repaint();
    const QImage bilde = w.viewport()->grab().toImage();
    bilde.save(QString::fromStdString((tavo::test::artifactDir() / "graphic_window_tool_overlay.png").string()));
    const QPoint p = w.VerdenTilKlient(merke);
    EXPECT_EQ(bilde.pixelColor(p), QColor(255, 0, 0));
    EXPECT_EQ(bilde.pixelColor(p + QPoint(7, -7)), QColor(255, 0, 0));
    EXPECT_NE(bilde.pixelColor(p + QPoint(14, 0)), QColor(255, 0, 0));
    EXPECT_GT(w.tegninger, 0);  // the content was drawn under it
}

TEST_F(Verktoey_, ANewToolEndsTheDragOfTheOldOne) {
    TestVindu w;
    vis(w);
    QWidget* flate = w.viewport();
    QTest::mousePress(flate, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseMove(flate, QPoint(360, 230));
    ASSERT_EQ(w.Historie().gestTeller, 1);  // dragging, one pan recorded
    const Punkt underveis = w.GiSenter();
    std::vector<std::string> logg;
    w.SettVerktoey(std::make_unique<LoggVerktoey>(logg));
    EXPECT_EQ(w.Historie().gestTeller, -1);
    EXPECT_EQ(w.Historie().Antall(), 1u);
    // The rest of the gesture is the new tool's; the view stays.
    QTest::mouseMove(flate, QPoint(400, 260));
    QTest::mouseRelease(flate, Qt::LeftButton, Qt::NoModifier, QPoint(400, 260));
    EXPECT_EQ(w.GiSenter(), underveis);
    EXPECT_EQ(logg, (std::vector<std::string>{"activate", "move L 400,260", "release L 400,260"}));
}

TEST_F(Verktoey_, TheNavigationDragsAreToolsAWindowKindCanSet) {
    TestVindu w;
    vis(w);
    QWidget* flate = w.viewport();
    // A zoom drag without Shift.
    w.SettVerktoey(std::make_unique<ZoomDragTool>(w, flate, ViewTool::kTerskel));
    QTest::mousePress(flate, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QTest::mouseMove(flate, QPoint(300, 200));
    QTest::mouseRelease(flate, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_NEAR(w.GiMaalestokk().x.verdi, 0.0005 * 1.5, 1e-12);
    EXPECT_EQ(w.Historie().Antall(), 1u);
    // A pan with the left button only: the middle button does nothing.
    w.SettVerktoey(std::make_unique<PanDragTool>(w, Qt::LeftButton));
    const Punkt c = w.GiSenter();
    QTest::mousePress(flate, Qt::MiddleButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseMove(flate, QPoint(200, 200));
    QTest::mouseRelease(flate, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_EQ(w.GiSenter(), c);
    QTest::mousePress(flate, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseMove(flate, QPoint(200, 200));
    QTest::mouseRelease(flate, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_NEAR(w.GiSenter().x, c.x + 100 * piksel(0.00075), 1.5 * piksel(0.00075));
}

TEST_F(Verktoey_, RulersAndTheCornerHandTheirMouseToTheirTools) {
    TestVindu w;
    vis(w);
    // The ruler's own tool pans along its axis.
    const Punkt c = w.GiSenter();
    Linjal* v = w.VLinjal();
    QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, QPoint(10, 200));
    QTest::mouseMove(v, QPoint(10, 260));
    QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, QPoint(10, 260));
    EXPECT_NEAR(w.GiSenter().y - c.y, 60 * piksel(0.0005), piksel(0.0005));
    EXPECT_DOUBLE_EQ(w.GiSenter().x, c.x);
    // Another tool on the corner gets its events instead of the zoom drag.
    std::vector<std::string> logg;
    w.GiHjoerne()->SettVerktoey(std::make_unique<LoggVerktoey>(logg));
    const XYMaalestokk s = w.GiMaalestokk();
    QTest::mousePress(w.GiHjoerne(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseMove(w.GiHjoerne(), QPoint(5, 25));
    QTest::mouseRelease(w.GiHjoerne(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 25));
    EXPECT_EQ(w.GiMaalestokk(), s);
    EXPECT_EQ(logg, (std::vector<std::string>{"activate", "press L 5,5", "move L 5,25", "release L 5,25"}));
}

}  // namespace
