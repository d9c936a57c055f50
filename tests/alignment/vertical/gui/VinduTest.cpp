// The graphic editor through a small subclass, with real mouse events: handles
// shown near a tangent, each kind dragged (the band stops at its last valid
// state, one command at the drop, none when nothing changed), Shift moves,
// Ctrl+click, double clicks, commands at the menu point, hit tests and enablers,
// the properties dialogs, and no echo of a received station.

#include "alignment/vertical/gui/VertikalVinkelpunktDlg.h"
#include "alignment/vertical/gui/VertikalkurvaturTegnerDlg.h"
#include "alignment/vertical/gui/VertikalkurvaturVindu.h"
#include "tests/alignment/vertical/gui/GuiFixture.h"
#include "tests/support/WindowMouse.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QLabel>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

using namespace vktest;

// The window as the longitudinal-profile window will use it, without that
// window's hooks: 6230 opens 1701, whose 106 opens 3000.
class TestVindu : public VertikalkurvaturVindu {
public:
    // KobleTil is called here and not left to the base constructor: while the base is being built
    // a virtual call cannot reach the override of GiVertikalkurvatur below, and k_ is not yet
    // bound.
    explicit TestVindu(Vertikalkurvatur& k) : VertikalkurvaturVindu(nullptr), k_(k) { KobleTil(); }
    Vertikalkurvatur* GiVertikalkurvatur() const override { return &k_; }

private:
    // Not owned. The alignment must outlive the window.
    Vertikalkurvatur& k_;
};

// The gradients are 0.02, -0.01 and 0.02, so VPI 1 is a crest and VPI 2 a sag, each with a change
// of 0.03. The tangent length is radius * change / 2: 2000 * 0.03 / 2 = 30 puts curve 1 at
// stations 70 to 130, and 3000 * 0.03 / 2 = 45 puts curve 2 at 155 to 245. Many stations used in
// the tests below follow from these numbers.
const std::initializer_list<Vp> kStart{{0, 10, 0}, {100, 12, 2000}, {200, 11, 3000}, {300, 13, 0}};

// Drives a TestVindu over the fixture's alignment k. Open comes first in a test, then usually
// ShowHandles, then a drag or click on a handle found by FirstOf or Handle, and last a look at k
// and the number of commands. Members are public because path functions in the tests reach them
// through a VinduTest reference.
class VinduTest : public GuiFixture {
public:
    // Expects k to be empty, so a test that opens several times deletes the points in between. A
    // failed ASSERT in here leaves this helper, not the calling test.
    void Open(std::initializer_list<Vp> vps = kStart) {
        Fill(k, vps);
        vindu = std::make_unique<TestVindu>(k);
        vindu->resize(700, 450);
        vindu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vindu.get()));
        // Scale and centre are set once the window has its real size on screen. Heights are drawn
        // ten times larger than lengths (0.005 against 0.0005), so a few pixels vertically are a
        // small height difference.
        vindu->SettMaalestokk(XYMaalestokk(0.0005, 0.005), false);
        vindu->SettSenter(Punkt(150, 11.5), true, false);
        // Handles pending events first, so that pixel positions computed afterwards hold.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The window goes first, while the alignment and the history it works with are still
        // intact.
        vindu.reset();
        GuiFixture::TearDown();
    }
    using Punkt = tkl::linear_algebra::Point;
    // World to viewport pixels. The result is rounded to whole pixels, so a click at a station
    // lands near it, not exactly on it, and such tests compare with a tolerance.
    QPoint Klient(double s, double z) const { return vindu->VerdenTilKlient(Punkt(s, z)); }
    QWidget* Flate() const { return vindu->viewport(); }
    bool Enabled(int id, QPoint p) {
        // The enablers judge the menu point, so it has to be set before they are asked. It keeps
        // this value afterwards.
        vindu->referansepunkt = p;
        platform::CommandEnabler ce(id);
        vindu->ProcessEnabler(ce);
        return ce.Enabled();
    }
    // Finds a handle by a part of its class name and its VPI or tangent index. flagg -1 takes the
    // first match, 1 insists on the first of its kind at that index, and 0 takes a later one. With
    // two curve points on VPI 1, flagg 1 gives the curve start and 0 the curve end.
    VertikalkurvaturGripeboks* Handle(const char* kind, int index, int flagg = -1) const {
        for (const auto& h : vindu->GiGripebokser()) {
            // Entries can be null, so they are tested before use.
            if (!h || h->GiIndeks() != index) continue;
            const std::string n = typeid(*h).name();
            if (n.find(kind) == std::string::npos) continue;
            if (flagg >= 0) {
                // Selected VPI / curve start have their handle first.
                const bool first = &*h == &*FirstOf(kind, index);
                // Skips the first handle when a later one is wanted, and later ones when the first
                // is wanted.
                if ((flagg == 1) != first) continue;
            }
            return h.data();
        }
        return nullptr;
    }
    // Relies on the order of the window's list: for a VPI with two curve points it returns the
    // curve start.
    VertikalkurvaturGripeboks* FirstOf(const char* kind, int index) const {
        for (const auto& h : vindu->GiGripebokser())
            if (h && h->GiIndeks() == index && std::string(typeid(*h).name()).find(kind) != std::string::npos)
                return h.data();
        return nullptr;
    }
    // A drag of a handle to client points of the viewport, step by step.
    void Drag(VertikalkurvaturGripeboks* h, std::vector<QPoint> path, Qt::KeyboardModifiers mods = {},
              std::string* tips = nullptr) {
        // Taken before the press, in the handle's own coordinates.
        const QPoint start = h->rect().center();
        QTest::mousePress(h, Qt::LeftButton, mods, start);
        for (const QPoint& p : path) {
            // Path points are viewport pixels while the event needs handle pixels. The conversion
            // is made anew at each step, so it stays right if the handle has moved meanwhile.
            const QPoint local = h->mapFromGlobal(Flate()->mapToGlobal(p));
            // Built by hand so that the move carries both the held left button and the modifiers,
            // which Shift drags depend on.
            QMouseEvent move(QEvent::MouseMove, local, h->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, mods);
            QCoreApplication::sendEvent(h, &move);
            // Must be read during the drag, since the tip is hidden after the drop. The last
            // visible text is the one kept.
            if (tips && h->GiTips()->isVisible()) *tips = platform::fromQt(h->GiTips()->text());
        }
        // The path must not be empty. Releasing at its last point means the drop adds no movement
        // of its own.
        const QPoint end = h->mapFromGlobal(Flate()->mapToGlobal(path.back()));
        QTest::mouseRelease(h, Qt::LeftButton, mods, end);
    }
    // Tangent i runs from VPI i to VPI i + 1, so tangent + 1 must exist and the midpoint between
    // them must be in view. For tangent 1 of kStart the click goes to (150, 11.5).
    void ShowHandles(int tangent) {
        const Vinkelpunkt& a = k.Element(static_cast<unsigned>(tangent));
        const Vinkelpunkt& b = k.Element(static_cast<unsigned>(tangent) + 1);
        QTest::mouseClick(Flate(), Qt::LeftButton, {}, Klient((a.x + b.x) / 2, (a.y + b.y) / 2));
        ASSERT_EQ(vindu->GiGripeTangent(), tangent);
    }
    // The history's position, which counts executed commands and goes down again on undo.
    std::size_t Commands() const { return Action::GlobalHistory::Instance()->Position(); }

    std::unique_ptr<TestVindu> vindu;
};

TEST_F(VinduTest, ClickNearATangentShowsItsHandlesElsewhereRemovesThemAndPans) {
    Open();
    ShowHandles(1);
    // VPI 1 with radius and two curve points, the tangent, VPI 2 with the same.
    EXPECT_EQ(vindu->GiGripebokser().size(), 9u);
    for (const auto& h : vindu->GiGripebokser()) EXPECT_TRUE(h->isVisible());
    VertikalkurvaturGripeboks* v = FirstOf("VinkelpunktGripeboks", 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->width(), 9);
    // Handles are placed in the window's coordinates, not the viewport's, so the viewport's offset
    // is added. The odd width of 9 gives the handle a true centre pixel.
    EXPECT_EQ(v->geometry().center(), Klient(100, 12) + Flate()->pos());
    EXPECT_EQ(FirstOf("RadiusGripeboks", 1)->width(), 7);
    // The cursors show which way a handle works: a curve point moves along the stations, a tangent
    // up and down.
    EXPECT_EQ(FirstOf("KurvepunktGripeboks", 1)->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(FirstOf("TangentGripeboks", 1)->cursor().shape(), Qt::SizeVerCursor);
    modaltest::Bilde(vindu.get(), "window-handles");
    Bilde(vindu.get(), "window-handles");
    // Far from the alignment: handles go, and a drag pans.
    const Punkt c0 = vindu->GiSenter();
    // At station 150 the alignment lies at about 11.5, so height 30 is far outside the reach of a
    // hit.
    const QPoint far = Klient(150, 30);
    QTest::mousePress(Flate(), Qt::LeftButton, {}, far);
    QTest::mouseMove(Flate(), far + QPoint(40, 0));
    QTest::mouseRelease(Flate(), Qt::LeftButton, {}, far + QPoint(40, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(vindu->GiGripebokser().empty());
    // Dragging the picture to the right brings lower stations to the centre.
    EXPECT_LT(vindu->GiSenter().x, c0.x);
}

TEST_F(VinduTest, CtrlClickAddsAVpiAndARefusedOneIsExplained) {
    Open();
    QTest::mouseClick(Flate(), Qt::LeftButton, Qt::ControlModifier, Klient(250, 12));
    ASSERT_EQ(k.GiAntall(), 5u);
    // Within 1 m because the click was rounded to a pixel. The new VPI lies between stations 200
    // and 300, so it takes index 3 and the old last one moves to 4.
    EXPECT_NEAR(k.Element(3).x, 250, 1.0);
    EXPECT_EQ(k.Element(3).GiRadius(), 0);
    EXPECT_EQ(Commands(), 1u);
    // At the station of an existing VPI.
    QTest::mouseClick(Flate(), Qt::LeftButton, Qt::ControlModifier, Klient(100, 20));
    // The clicked pixel may correspond to a station slightly off 100, where a VPI can be accepted.
    // The message is checked when the count shows that it was refused.
    if (k.GiAntall() == 5u) {
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // The alignment's reason, naming the VPI where it was clicked, then the advice.
        const std::string& tekst = boxes.Shown()[0].text;
        const std::string generell = tkl::LoadStringA(4209);
        // The advice is the part of the general text from its first blank line on, that line
        // included.
        const std::string raad = generell.substr(generell.find("\n\n"));
        EXPECT_EQ(tekst.rfind("Vinkelpunktet i profilnummer ", 0), 0u) << tekst;
        EXPECT_NE(tekst.find(" kan ikke brukes, fordi "), std::string::npos) << tekst;
        // Compares the end of the message with the advice. The min keeps substr within range if
        // the message is shorter than the advice.
        EXPECT_EQ(tekst.substr(tekst.size() - std::min(tekst.size(), raad.size())), raad) << tekst;
        EXPECT_EQ(boxes.Shown()[0].caption, tkl::LoadStringA(4208));
    }
}

TEST_F(VinduTest, VpiDraggedPastItsNeighbourCommitsTheLastValidPlaceAsOneCommand) {
    Open();
    ShowHandles(1);
    VertikalkurvaturGripeboks* h = FirstOf("VinkelpunktGripeboks", 1);
    std::string tips;
    std::vector<QPoint> path;
    // 81 positions from 100 to 260, running past VPI 2 at 200.
    for (double s = 100; s <= 260; s += 2) path.push_back(Klient(s, 12));
    Drag(h, path, {}, &tips);
    EXPECT_EQ(Commands(), 1u);
    const double s = k.Element(1).x;
    // Where exactly the band stops depends on the curves' room, so the test asks for a place that
    // has moved but not reached the neighbour.
    EXPECT_GT(s, 100);
    EXPECT_LT(s, 200);
    EXPECT_EQ(tips.rfind("pnr: ", 0), 0u) << tips;
    EXPECT_NE(tips.find(", høyde: "), std::string::npos) << tips;
    EXPECT_EQ(vindu->GiForhaandsvisning(), nullptr);
    // Handles came back at the document's positions.
    QCoreApplication::processEvents();
    // Exact equality holds because both sides go through the same conversion to pixels.
    EXPECT_EQ(FirstOf("VinkelpunktGripeboks", 1)->geometry().center(), Klient(k.Element(1).x, k.Element(1).y) + Flate()->pos());
    Action::GlobalHistory::Instance()->Undo();
    // Exactly 100: undo must bring back the stored value, not one recomputed from pixels.
    EXPECT_EQ(k.Element(1).x, 100);
}

TEST_F(VinduTest, EachKindDraggedGivesOneCommandOfItsKind) {
    struct Case {
        const char* kind;
        // A function and not a finished list, because Klient needs the window, which is opened
        // anew for each case.
        std::function<std::vector<QPoint>(VinduTest&)> path;
        const char* tag;
        std::function<void(Vertikalkurvatur&)> check;
    };
    // Pulling the curve start away from its VPI lengthens the tangent and so raises the radius: at
    // station 60 the tangent is 40 and the radius 2 * 40 / 0.03, about 2667.
    const std::vector<Case> cases{
        {"KurvepunktGripeboks",
         [](VinduTest& t) {
             std::vector<QPoint> p;
             for (double s = 70; s >= 40; s -= 2) p.push_back(t.Klient(s, 11));
             return p;
         },
         "CVKK", [](Vertikalkurvatur& k) { EXPECT_GT(k.Element(1).GiRadius(), 2000); }},
        {"RadiusGripeboks",
         [](VinduTest& t) {
             std::vector<QPoint> p;
             // Up towards the curve: a smaller vertical distance, a smaller radius.
             const QPoint a = t.Klient(100, 11.3);
             // One pixel upwards per step, since client y grows downwards.
             for (int dy = 0; dy >= -6; --dy) p.push_back(a + QPoint(0, dy));
             return p;
         },
         "CVKR", [](Vertikalkurvatur& k) { EXPECT_LT(k.Element(1).GiRadius(), 2000); }},
        {"TangentGripeboks",
         [](VinduTest& t) {
             std::vector<QPoint> p;
             // Raises the tangent by about half a metre in steps of 0.05, which lifts VPI 1 above
             // its 12.0.
             for (double z = 11.5; z <= 12.0; z += 0.05) p.push_back(t.Klient(150, z));
             return p;
         },
         "CVKF", [](Vertikalkurvatur& k) { EXPECT_GT(k.Element(1).y, 12.0); }},
    };
    for (const Case& c : cases) {
        Open();
        ShowHandles(1);
        VertikalkurvaturGripeboks* h = FirstOf(c.kind, 1);
        ASSERT_NE(h, nullptr) << c.kind;
        std::string tips;
        Drag(h, c.path(*this), {}, &tips);
        EXPECT_FALSE(tips.empty()) << c.kind;
        ASSERT_EQ(Commands(), 1u) << c.kind;
        // The command's kind is recognised by its tag in the saved form.
        EXPECT_NE(Psl(Action::GlobalHistory::Instance()->At(0)).find(c.tag), std::string::npos) << c.kind;
        c.check(k);
        if (std::string(c.kind) == "TangentGripeboks") {
            EXPECT_EQ(tips.rfind("forskyvning: +", 0), 0u) << tips;
        }
        // The window goes before the points, because its handles refer to the alignment by index.
        vindu.reset();
        Action::GlobalHistory::Instance()->Clear();
        // From the highest index down, so that a deletion does not shift the points still to be
        // deleted. The next Open then fills an empty alignment.
        k.Slett(3), k.Slett(2), k.Slett(1), k.Slett(0);
    }
}

// A VPI grabbed a few pixels off its point and dragged straight up keeps its
// station to the last digit; its height changes by the pointer's movement, not by
// the distance between the pointer and the point.
TEST_F(VinduTest, AVpiGrabbedOffItsPointAndDraggedStraightUpKeepsItsStation) {
    // Offsets from the handle's centre in pixels. The handle is 9 wide, so -4 is its left edge,
    // and (0, 0) is the plain case without an offset.
    for (const QPoint grep : {QPoint(-3, -3), QPoint(3, 2), QPoint(-4, 4), QPoint(0, 0)}) {
        SCOPED_TRACE(std::to_string(grep.x()) + "," + std::to_string(grep.y()));
        Open();
        ShowHandles(1);
        VertikalkurvaturGripeboks* h = FirstOf("VinkelpunktGripeboks", 1);
        ASSERT_NE(h, nullptr);
        // Handle pixels to world coordinates by way of the screen and the viewport.
        auto verden = [&](QPoint i) { return vindu->KlientTilVerden(Flate()->mapFromGlobal(h->mapToGlobal(i))); };
        const QPoint trykk = h->rect().center() + grep;
        // Must be read before the press, while the handle still stands where it was grabbed.
        const Punkt fra = verden(trykk);
        QTest::mousePress(h, Qt::LeftButton, {}, trykk);
        QPoint her = trykk;
        for (int dy = 2; dy <= 10; dy += 2) {
            her = trykk - QPoint(0, dy);
            QMouseEvent flytt(QEvent::MouseMove, her, h->mapToGlobal(her), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(h, &flytt);
        }
        const Punkt til = verden(her);
        ASSERT_NE(h->GiStrikkData(), nullptr);
        // Exact on purpose: a station that had passed through pixels and back would be slightly
        // off 100.
        EXPECT_EQ(h->GiStrikkData()->P().x, 100.0);
        QTest::mouseRelease(h, Qt::LeftButton, {}, her);
        ASSERT_EQ(Commands(), 1u);
        EXPECT_EQ(k.Element(1).x, 100.0);
        // The same difference as the pointer's, so the grip offset cancels out. Had the VPI jumped
        // to the pointer, the result would be til.y itself.
        EXPECT_NEAR(k.Element(1).y, 12.0 + (til.y - fra.y), 1e-9);
        // Makes sure that the 10 pixels really moved it, as the line above would also hold for no
        // movement.
        EXPECT_GT(k.Element(1).y, 12.1);
        vindu.reset();
        Action::GlobalHistory::Instance()->Clear();
        k.Slett(3), k.Slett(2), k.Slett(1), k.Slett(0);
    }
}

TEST_F(VinduTest, ADropWhereNothingChangedRecordsNothing) {
    Open();
    ShowHandles(1);
    VertikalkurvaturGripeboks* h = FirstOf("KurvepunktGripeboks", 1);  // the curve start
    std::vector<QPoint> path;
    // From the old curve start at 70 past the VPI at 100. A curve start cannot lie to the right of
    // its own VPI.
    for (double s = 70; s <= 140; s += 5) path.push_back(Klient(s, 11));  // only right of the VPI counts
    Drag(h, path);
    // From 70 to 100 it moved; make sure the test covers the never-accepted case too.
    Action::GlobalHistory::Instance()->Clear();
    // The first drag changed the curve, so the handles are asked for again before the second.
    ShowHandles(1);
    h = FirstOf("KurvepunktGripeboks", 1);
    const double s0 = k.Element(1).x;
    path.clear();
    // Starts 5 m to the right of the VPI, so no position on the path is valid and the band has
    // nothing to commit.
    for (double s = s0 + 5; s <= s0 + 40; s += 5) path.push_back(Klient(s, 11));
    Drag(h, path);
    EXPECT_EQ(Commands(), 0u);
}

TEST_F(VinduTest, ShiftMovesOfLastAndOnlyVpi) {
    Open();
    ShowHandles(2);
    VertikalkurvaturGripeboks* last = nullptr;
    for (const auto& g : vindu->GiGripebokser())
        if (g && g->GiIndeks() == 3 && std::string(typeid(*g).name()).find("VinkelpunktGripeboks") != std::string::npos)
            last = g.data();
    ASSERT_NE(last, nullptr);
    // The pointer drops far below the tangent on purpose. With Shift its height must not pull the
    // VPI off the line: at station 330 the height would be 11 + 0.02 * 130 = 13.6, not 0.
    Drag(last, {Klient(310, 5), Klient(330, 0)}, Qt::ShiftModifier);
    ASSERT_EQ(Commands(), 1u);
    // Still on the extension of its left tangent (0.02 from 200, 11).
    EXPECT_NEAR(k.Element(3).y, 11 + 0.02 * (k.Element(3).x - 200), 1e-9);
    EXPECT_GT(k.Element(3).x, 310);
}

TEST_F(VinduTest, CtrlClickOnAVpiHandleDeletesItOrExplains) {
    // Without VPI 2 the stretch from 100 to 200 becomes level and the gradient change at its
    // neighbours doubles from 0.01 to 0.02. Their tangent lengths grow from 5000 * 0.01 / 2 = 25
    // to 50, so the two curves would use up the whole 100 m between them, and the deletion is
    // refused.
    Open({{0, 0, 0}, {100, 2, 5000}, {150, 2.5, 0}, {200, 2, 5000}, {300, 0, 0}});
    // Open centres on height 11.5, while this alignment lies between 0 and 2.5.
    vindu->SettSenter(Punkt(150, 2), true, false);
    ShowHandles(1);
    VertikalkurvaturGripeboks* h = nullptr;
    for (const auto& g : vindu->GiGripebokser())
        if (g && g->GiIndeks() == 2 && std::string(typeid(*g).name()).find("VinkelpunktGripeboks") != std::string::npos)
            h = g.data();
    ASSERT_NE(h, nullptr);
    QTest::mouseClick(h, Qt::LeftButton, Qt::ControlModifier, h->rect().center());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(4207));
    EXPECT_EQ(k.GiAntall(), 5u);
    // The first VPI can go; the handles are removed with it.
    boxes.Clear();
    ShowHandles(0);
    // (4, 4) is the middle of the 9 pixel handle. An end VPI with radius 0 leaves no curves to
    // collide.
    QTest::mouseClick(FirstOf("VinkelpunktGripeboks", 0), Qt::LeftButton, Qt::ControlModifier, QPoint(4, 4));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(k.GiAntall(), 4u);
    EXPECT_TRUE(vindu->GiGripebokser().empty());
}

TEST_F(VinduTest, DoubleClickOnARadiusHandleOpensItsDialog) {
    Open();
    ShowHandles(1);
    // Set up before the double click, which does not return until the dialog has closed.
    modaltest::VedNesteModal([](QWidget* w) {
        // The pointer type tells which dialog opened, as fields 101 and 1 exist in several of
        // them.
        EXPECT_NE(dynamic_cast<RadiusDlg*>(w), nullptr);
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, 101))->setText("1500");
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 1)), Qt::LeftButton);
    });
    QTest::mouseDClick(FirstOf("RadiusGripeboks", 1), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(k.Element(1).GiRadius(), 1500);
    EXPECT_EQ(Commands(), 1u);
}

TEST_F(VinduTest, HitTestsAndEnablersAtPoints) {
    Open();
    // Deleting and changing need a VPI at the point itself. The other commands work on the nearest
    // VPI, tangent or curve point, so the middle of a tangent is enough for them, but a point far
    // above the line or outside it offers none.
    struct Row {
        double s, z;
        bool vpi, radius, stigning, kurvepunkt;
    } rows[] = {
        {100, 12, true, true, true, true},
        {150, 11.5, false, true, true, true},
        {150, 30, false, false, false, false},
        {-200, 0, false, false, false, false},
    };
    for (const Row& r : rows) {
        const QPoint p = Klient(r.s, r.z);
        EXPECT_EQ(Enabled(VertikalkurvaturVindu::CM_SLETT, p), r.vpi) << r.s << "," << r.z;
        EXPECT_EQ(Enabled(VertikalkurvaturVindu::CM_ENDRE, p), r.vpi) << r.s << "," << r.z;
        EXPECT_EQ(Enabled(VertikalkurvaturVindu::CM_RADIUS, p), r.radius) << r.s << "," << r.z;
        EXPECT_EQ(Enabled(VertikalkurvaturVindu::CM_STIGNING, p), r.stigning) << r.s << "," << r.z;
        EXPECT_EQ(Enabled(VertikalkurvaturVindu::CM_HOEYDEFORSKYVNING, p), r.stigning) << r.s << "," << r.z;
        EXPECT_EQ(Enabled(VertikalkurvaturVindu::CM_KURVEPUNKT, p), r.kurvepunkt) << r.s << "," << r.z;
        // Adding a VPI is possible anywhere, even where nothing is hit. The drawer's options are
        // not offered from this window at any of the points.
        EXPECT_TRUE(Enabled(VertikalkurvaturVindu::CM_TILFOEY, p));
        EXPECT_FALSE(Enabled(VertikalkurvaturVindu::CM_ALTERNATIVER, p));
    }
    // The tangent is chosen by station. A point before the first VPI counts to the first tangent,
    // and one beyond the last to the last, here 2.
    EXPECT_EQ(vindu->FinnTangent(Klient(150, 11)), 1);
    EXPECT_EQ(vindu->FinnTangent(Klient(-50, 11)), 0);
    EXPECT_EQ(vindu->FinnTangent(Klient(900, 11)), 2);
    // Curve points are numbered two for each VPI: 2 * i is the start and 2 * i + 1 the end.
    // Station 72 is nearest the start at 70 (2), 135 the end at 130 (3), and 160 the next start at
    // 155 (4).
    EXPECT_EQ(vindu->FinnKurvepunkt(Klient(72, 11)), 2);
    EXPECT_EQ(vindu->FinnKurvepunkt(Klient(135, 11)), 3);
    EXPECT_EQ(vindu->FinnKurvepunkt(Klient(160, 11)), 4);
    // The label and mark toggles are enabled and show their bit.
    platform::CommandEnabler ce(VertikalkurvaturVindu::CM_PAASKRIFT);
    vindu->ProcessEnabler(ce);
    EXPECT_TRUE(ce.Enabled());
    // Compared with an optional so that a toggle without any check state fails too.
    EXPECT_EQ(ce.Checked(), std::optional<bool>(true));
    vindu->ProcessCommand(VertikalkurvaturVindu::CM_PAASKRIFT);
    // Bit 5 holds the label setting, which the command has just flipped from on to off.
    EXPECT_FALSE((vindu->GiTegner().alternativer >> 5) & 1u);
    // With one VPI the gradient commands are off; with two the curve point stays off.
    Vertikalkurvatur en;
    Fill(en, {{0, 10, 0}, {100, 11, 0}});
    // Commands find their alignment through this name, so it follows the window under test.
    registry.Registrer(&en, "VKRV");
    TestVindu to(en);
    to.resize(700, 450);
    to.show();
    to.SettSenter(Punkt(50, 10.5), true, false);
    to.referansepunkt = to.VerdenTilKlient(Punkt(50, 10.5));
    platform::CommandEnabler s(VertikalkurvaturVindu::CM_STIGNING), kp(VertikalkurvaturVindu::CM_KURVEPUNKT);
    to.ProcessEnabler(s);
    to.ProcessEnabler(kp);
    // Two VPIs share one tangent, whose gradient can be set, but neither has a tangent on both
    // sides, so there is no curve to move.
    EXPECT_TRUE(s.Enabled());
    EXPECT_FALSE(kp.Enabled());
    // The local alignment ends with this test while the registry lives on in the fixture, so the
    // name must point at k again.
    registry.Registrer(&k, "VKRV");
}

TEST_F(VinduTest, MenuCommandsActAtTheMenuPoint) {
    Open();
    vindu->referansepunkt = Klient(150, 11.5);
    modaltest::VedNesteModal([](QWidget* w) {
        EXPECT_NE(dynamic_cast<TangentDlg*>(w), nullptr);
        // Per mille, so -5 becomes -0.005. The tangent's gradient was -0.01 before.
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, 101))->setText("-5");
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 1)), Qt::LeftButton);
    });
    vindu->ProcessCommand(VertikalkurvaturVindu::CM_STIGNING);
    EXPECT_NEAR(k.Element(1).GiStigning(), -0.005, 1e-12);
    EXPECT_EQ(Commands(), 1u);
    // 1701 adds at the point with radius 0.
    vindu->referansepunkt = Klient(-100, 9);
    // Station -100 lies before the first VPI, so the new one is put at index 0 and the others move
    // up by one.
    vindu->ProcessCommand(VertikalkurvaturVindu::CM_TILFOEY);
    EXPECT_EQ(k.GiAntall(), 5u);
    // A cancelled dialog does nothing.
    vindu->referansepunkt = Klient(100, 12);
    modaltest::VedNesteModal([](QWidget* w) {
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 2)), Qt::LeftButton);
    });
    vindu->ProcessCommand(VertikalkurvaturVindu::CM_RADIUS);
    // The gradient and the added VPI, nothing from the cancelled dialog.
    EXPECT_EQ(Commands(), 2u);
}

TEST_F(VinduTest, PropertiesDialogAndDrawerDialog) {
    Open();
    // Scripts for nested dialogs go from the outside in: the inner one must be in place before the
    // click on 106, since that click returns once the inner dialog is closed.
    modaltest::VedNesteModal([this](QWidget* w) {
        auto* dlg = dynamic_cast<VertikalkurvaturVinduEgenskaperDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), platform::toQt("Egenskaper for vertikalkurvatur"));
        Bilde(dlg, "dialog1701");
        modaltest::VedNesteModal([this](QWidget* w2) {
            auto* t = dynamic_cast<VertikalkurvaturTegnerDlg*>(w2);
            ASSERT_NE(t, nullptr);
            Bilde(t, "dialog3000");
            // Enabling rules: labels off disables every label control.
            EXPECT_TRUE(t->Kontroll(131)->isEnabled() == false);  // the VPI prefix is off by default
            // Turns the labels off. Controls 112 and 116 belong to them and follow, while 104 does
            // not and stays enabled.
            static_cast<QAbstractButton*>(t->Kontroll(109))->click();
            EXPECT_FALSE(t->Kontroll(112)->isEnabled());
            EXPECT_FALSE(t->Kontroll(116)->isEnabled());
            EXPECT_TRUE(t->Kontroll(104)->isEnabled());
            QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w2, 1)), Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 106)), Qt::LeftButton);
        // Both dialogs are accepted, so the change made in the inner one has to travel through the
        // outer one to the window's drawer.
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 1)), Qt::LeftButton);
    });
    vindu->ProcessCommand(GrafiskVindu::CM_EGENSKAPER);
    EXPECT_FALSE((vindu->GiTegner().alternativer >> 5) & 1u);
}

// Records what the windows send each other.
class RecordingHub : public SyncMaster {
public:
    bool Spoer(SyncInfo&) override { return false; }
    void Send(SyncInfo& info) override {
        // Keeps the stations and lets other kinds of message pass unrecorded.
        if (auto* p = dynamic_cast<SyncProfilnummer*>(&info)) sent.push_back(p->profilnummer);
    }
    // Nothing is blocked, so an empty list means that the window did not send.
    bool Sperret(const SyncInfo&) override { return false; }
    std::vector<double> sent;
};

TEST_F(VinduTest, AReceivedStationIsNotEchoed) {
    Open();
    // Constructing the hub is enough to put it in place: the station sent further down arrives
    // here without any other connection.
    RecordingHub hub;
    vindu->Motta(SyncProfilnummer(120));
    // The target centre is set at once, while the visible centre gets there through an animation
    // that has to be waited for.
    EXPECT_NEAR(vindu->MaalSenter().x, 120, 1e-9);
    EXPECT_NEAR(vindu->MaalSenter().y, k.GiHoeyde(120), 1e-9);
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    EXPECT_NEAR(vindu->GiSenter().x, 120, 1e-9);
    // Checked after the animation has ended, so that a message sent along the way would also be
    // caught.
    EXPECT_TRUE(hub.sent.empty());
    EXPECT_FALSE(vindu->GiEkko());
    // A move of its own is announced.
    vindu->UtfoerPan(GrafiskVindu::PanCommand(*vindu, Punkt(130, 12), vindu->GiSenter()));
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    // One message for the whole move, however many steps the animation took.
    ASSERT_EQ(hub.sent.size(), 1u);
    EXPECT_NEAR(hub.sent[0], 130, 1e-9);
}

}  // namespace

namespace {

TEST_F(VinduTest, ShiftMoveOfAMiddleVpiKeepsItOnItsRightTangent) {
    Open();
    ShowHandles(1);
    VertikalkurvaturGripeboks* right = nullptr;
    for (const auto& g : vindu->GiGripebokser())
        if (g && g->GiIndeks() == 2 && std::string(typeid(*g).name()).find("VinkelpunktGripeboks") != std::string::npos)
            right = g.data();
    ASSERT_NE(right, nullptr);
    // The pointer goes straight up at station 200, yet with Shift the VPI must slide along the
    // tangent to its right. At height 11.4, for instance, that line is at station 220.
    Drag(right, {Klient(200, 11.4), Klient(200, 11.6), Klient(200, 11.8)}, Qt::ShiftModifier);
    ASSERT_EQ(Commands(), 1u);
    // On the line from the VPI's old place to its right neighbour.
    const Vinkelpunkt& v = k.Element(2);
    EXPECT_NEAR(v.y, 11 + 0.02 * (v.x - 200), 1e-9);
    // The line above would also hold for a VPI that had not moved.
    EXPECT_NE(v.x, 200);
}

TEST_F(VinduTest, ShiftMoveOfTheOnlyVpiChangesItsStationOnly) {
    Open({{100, 10, 0}});
    // ShowHandles needs two VPIs to find a midpoint, so the click goes to the point itself.
    QTest::mouseClick(Flate(), Qt::LeftButton, {}, Klient(100, 10));
    ASSERT_FALSE(vindu->GiGripebokser().empty());
    Drag(FirstOf("VinkelpunktGripeboks", 0), {Klient(110, 11), Klient(120, 12)}, Qt::ShiftModifier);
    ASSERT_EQ(Commands(), 1u);
    // The pointer rose from 10 to 12. With no tangent to follow, the height is kept exactly.
    EXPECT_EQ(k.Element(0).y, 10);
    EXPECT_GT(k.Element(0).x, 110);
}

TEST_F(VinduTest, MenuAndDefaults) {
    Open();
    const platform::MenuDescription m = vindu->Handlinger().Menu(VertikalkurvaturVindu::Menyoppsett());
    // Checked before the entries are indexed, as a shorter menu would be read out of range.
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0].text, "Tilføy &vinkelpunkt");
    EXPECT_EQ(m[1].text, "Re&digering");
    ASSERT_EQ(m[1].items.size(), 7u);
    EXPECT_EQ(m[1].items[5].text, "&Høydeforskyvning...");
    EXPECT_EQ(m[1].items[6].text, "&Alternativer...");
    EXPECT_EQ(m.back().id, GrafiskVindu::CM_EGENSKAPER);
    // New properties: the drawer's defined range 0..100, the grid's second style
    // every 100 m by 10 m.
    EXPECT_EQ(vindu->GiTegner().intervallFra, 0);
    EXPECT_EQ(vindu->GiTegner().intervallTil, 100);
    EXPECT_TRUE(dynamic_cast<VertikalkurvaturVinduEgenskaper*>(&vindu->GiEgenskaper()) != nullptr);
    // The preview drawer has no labels and a thin line.
    EXPECT_FALSE((vindu->GiForhaandsvisningsTegner().alternativer >> 5) & 1u);
    EXPECT_EQ(vindu->GiForhaandsvisningsTegner().GiOppsett().penn[0].GiBredde(), 0);
    // The ten scale pairs seeded, 1:10000/1:2000 first.
    EXPECT_GE(vindu->GiMaalestokkCache().Antall(), 10u);
}

TEST_F(VinduTest, CtrlScrollJumpsBetweenVpis) {
    Open();
    vindu->SettSenter(Punkt(100, 12), true, false);
    QTest::keyPress(vindu.get(), Qt::Key_Control, Qt::ControlModifier);
    Punkt c = vindu->GiSenter();
    // Works on the copy c and moves that, so the window's own centre is unchanged for the second
    // half of the test.
    vindu->BeregnRullesenter(c, 0, GrafiskVindu::SB_LINEDOWN, 0);
    // A simulated key press does not set the application's modifier state on all platforms, and
    // the jump can be expected only where it does.
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    if (ctrl) {
        // One line down from VPI 1 at 100 goes straight to VPI 2, with the height taken from the
        // alignment there.
        EXPECT_EQ(c.x, 200);
        EXPECT_NEAR(c.y, k.GiHoeyde(200), 1e-9);
        // From the last VPI the centre stays.
        Punkt last(300, 13);
        vindu->BeregnRullesenter(last, 0, GrafiskVindu::SB_LINEDOWN, 0);
        EXPECT_EQ(last.x, 300);
    }
    // Released before the plain scroll below, which must move by an ordinary step and not land on
    // the next VPI.
    QTest::keyRelease(vindu.get(), Qt::Key_Control);
    Punkt d = vindu->GiSenter();
    vindu->BeregnRullesenter(d, 0, GrafiskVindu::SB_LINEDOWN, 0);
    EXPECT_NE(d.x, 200);
    // Comes last so that the scroll without Ctrl has been tested before the test is reported as
    // skipped.
    if (!ctrl) GTEST_SKIP() << "the platform does not report the held Ctrl key";
}

}  // namespace

namespace {

TEST_F(VinduTest, HandleMenuRaisesTheLastTangentAlone) {
    Open();
    ShowHandles(2);
    VertikalkurvaturGripeboks* t = FirstOf("TangentGripeboks", 2);
    ASSERT_NE(t, nullptr);
    modaltest::VedNesteModal([](QWidget* w) {
        EXPECT_NE(dynamic_cast<HoeydeforskyvningDlg*>(w), nullptr);
        // The box for the whole alignment is left unticked, so the tangent alone is raised.
        static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, 102))->setText("0.5");
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, 1)), Qt::LeftButton);
    });
    EXPECT_TRUE(t->ProcessCommand(TangentGripeboks::CM_HOEYDEFORSKYVNING));
    ASSERT_EQ(Commands(), 1u);
    // The last VPI rises vertically; its left VPI slides along its left tangent.
    EXPECT_EQ(k.Element(3).x, 300);
    EXPECT_NEAR(k.Element(3).y, 13.5, 1e-9);
    // The raised tangent 11.5 + 0.02 * (x - 200) meets the left one 12 - 0.01 * (x - 100) at
    // station 183.33 and height 11.17. VPI 2 must move there for the gradient of 0.02 to be kept.
    const Vinkelpunkt& v = k.Element(2);
    EXPECT_NEAR(v.y, 12 - 0.01 * (v.x - 100), 1e-9);
    EXPECT_NEAR((k.Element(3).y - v.y) / (300 - v.x), 0.02, 1e-9);
}

TEST_F(VinduTest, HandleErrorsNameTheirOperation) {
    Open();
    VertikalkurvaturTegner t;
    // Tangent 3 would need a VPI 4, and the last index is 3. The handle can be built all the same;
    // the error comes when its position is asked for.
    TangentGripeboks last(*vindu, k, 3, t);
    try {
        last.GiVerdensposisjon();
        // Reached when nothing was thrown, which would otherwise pass unnoticed.
        FAIL();
    } catch (const XVertikalkurvaturGripeboks& e) {
        EXPECT_STREQ(e.what(), "TangentGripeboks::GetPosition: Mangler høyre punkt!");
    }
    // Index 9 is far beyond the four points, so there is no VPI to return.
    VinkelpunktGripeboks gone(*vindu, k, 9, t, true);
    try {
        gone.GiVinkelpunkt();
        FAIL();
    } catch (const XVertikalkurvaturGripeboks& e) {
        EXPECT_STREQ(e.what(), "VertikalkurvaturGripeboks::GiVinkelpunkt: Ugyldig indeks!");
    }
}

}  // namespace

namespace {

TEST_F(VinduTest, TheRubberBandIsDrawnWhileDragging) {
    Open();
    vindu->GiTegner().SettAlternativ(VertikalkurvaturTegner::kEkstrapolering, true);
    ShowHandles(1);
    VertikalkurvaturGripeboks* h = FirstOf("VinkelpunktGripeboks", 1);
    // No release until after the checks, so the state in the middle of a drag can be examined.
    QTest::mousePress(h, Qt::LeftButton, {}, h->rect().center());
    for (double z = 12; z <= 13; z += 0.1) {
        const QPoint local = h->mapFromGlobal(Flate()->mapToGlobal(Klient(110, z)));
        QMouseEvent move(QEvent::MouseMove, local, h->mapToGlobal(local), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(h, &move);
    }
    ASSERT_NE(vindu->GiForhaandsvisning(), nullptr);
    // The dragged handle is hidden as well, though it still receives the moves and the release.
    for (const auto& g : vindu->GiGripebokser()) EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(h->GiTips()->isVisible());
    Bilde(vindu.get(), "window-dragging");
    QTest::mouseRelease(h, Qt::LeftButton, {}, h->mapFromGlobal(Flate()->mapToGlobal(Klient(110, 13))));
    EXPECT_EQ(vindu->GiForhaandsvisning(), nullptr);
    EXPECT_FALSE(h->GiTips()->isVisible());
    EXPECT_EQ(Commands(), 1u);
}

}  // namespace

namespace {

// A left-button step through the top-level window.
void Mus(QTest::MouseAction handling, QWidget* i, QPoint global) { tavo::test::WindowMouse(handling, i, global); }

// The handle hides when its drag starts; the moves and the release must still
// reach it, so the VPI follows the mouse (by as much as the mouse moved since the
// press), the drop is one command, and a click after it finds the window working
// (the removed handles take their band along).
TEST_F(VinduTest, AVpiDraggedThroughTheWindowFollowsTheMouseAndDropsOnce) {
    Open();
    ShowHandles(1);
    VertikalkurvaturGripeboks* h = Handle("VinkelpunktGripeboks", 1, 1);
    ASSERT_NE(h, nullptr);
    // Becomes null when the handle is destroyed, which a plain pointer could not show.
    const QPointer<VertikalkurvaturGripeboks> vakt(h);
    // Screen coordinates taken before the press, as the handle is hidden once the drag begins.
    const QPoint start = h->mapToGlobal(h->rect().center());
    const Punkt trykk = vindu->KlientTilVerden(Flate()->mapFromGlobal(start));
    Mus(QTest::MousePress, vindu.get(), start);
    Punkt sist;
    for (int steg = 1; steg <= 6; ++steg) {
        const QPoint g = start + QPoint(0, 4 * steg);
        Mus(QTest::MouseMove, vindu.get(), g);
        // The expected place is the start height plus the pointer's own movement since the press,
        // with the station held at 100 because the mouse moves straight down.
        sist = Punkt(100.0, 12.0 + (vindu->KlientTilVerden(Flate()->mapFromGlobal(g)).y - trykk.y));
        ASSERT_NE(vindu->GiForhaandsvisning(), nullptr) << "step " << steg;
        ASSERT_NE(h->GiStrikkData(), nullptr);
        EXPECT_NEAR(h->GiStrikkData()->P().y, sist.y, 1e-9) << "step " << steg;
        EXPECT_EQ(h->GiStrikkData()->P().x, 100.0) << "step " << steg;
        EXPECT_FALSE(h->isVisible());
        EXPECT_TRUE(h->GiTips()->isVisible());
    }
    char tips[64];
    std::snprintf(tips, sizeof tips, "pnr: %.2f, høyde: %.2f", sist.x, sist.y);
    EXPECT_EQ(platform::fromQt(h->GiTips()->text()), tips);
    // 24 pixels is where the sixth step ended (4 * 6), so the release changes nothing.
    Mus(QTest::MouseRelease, vindu.get(), start + QPoint(0, 24));
    EXPECT_EQ(vindu->GiForhaandsvisning(), nullptr);
    EXPECT_FALSE(h->GiTips()->isVisible());
    // A grab left behind would keep later clicks from reaching the window.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(Commands(), 1u);
    EXPECT_NEAR(k.Element(1).y, sist.y, 1e-9);
    EXPECT_TRUE(h->isVisible());

    // A click away from the alignment removes the handles; the window paints on.
    const QPoint bort = Flate()->mapToGlobal(Klient(250, 15));
    Mus(QTest::MousePress, vindu.get(), bort);
    Mus(QTest::MouseRelease, vindu.get(), bort);
    EXPECT_TRUE(vindu->GiGripebokser().empty());
    // The handles leave the list at once but are destroyed later from the event loop, so the test
    // waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return vakt.isNull(); }));
    EXPECT_EQ(vindu->GiForhaandsvisning(), nullptr);
    // Grabbing makes the window paint once more, now that the handles and their band are gone.
    EXPECT_FALSE(vindu->grab().isNull());
    EXPECT_EQ(Commands(), 1u);
}

}  // namespace
