// The view history: going back and forward, merging of quick steps and of
// gestures, the limit of 101 entries.
#include "ui/window/VisningsKommandoer.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace testsupport::tolerance;

using namespace GrafiskVindu;

namespace {

// A view without a window: the primitives store what they are given.
struct TestVisning : Visning {
    void SettSenter(const Punkt& p, bool, bool) override {
        senter = p;
        kall.push_back('S');
    }
    bool SettMaalestokk(const XYMaalestokk& s, bool) override {
        maalestokk = s;
        kall.push_back('M');
        return true;
    }
    Punkt GiSenter() const override { return senter; }
    XYMaalestokk GiMaalestokk() const override { return maalestokk; }

    Punkt senter{0, 0};
    XYMaalestokk maalestokk{0.01, 0.01};
    std::string kall;
};

struct Historie : ::testing::Test {
    std::uint32_t naa = 10000;
    TestVisning v;
    CommandHistory h{[this] { return naa; }};

    // Records a pan from the view's centre to (x, y) and moves there, as the
    // window's UtfoerPan does.
    void pan(double x, double y) {
        PanCommand c(v, Punkt{x, y}, v.senter);
        if (!c.ErEndring()) return;
        auto k = c.Kopi();
        k->Utfoer();
        h.LeggTil(std::move(k));
    }
    void zoomOgPan(double s, double x, double y) {
        ZoomAndPanCommand c(v, XYMaalestokk(s, s), Punkt{x, y}, v.maalestokk, v.senter);
        auto k = c.Kopi();
        k->Utfoer();
        h.LeggTil(std::move(k));
    }
};

TEST_F(Historie, GoingBackRestoresTheViewsInOrderAndForwardAgain) {
    pan(10, 0);
    naa += 1000;
    zoomOgPan(0.02, 20, 5);
    naa += 1000;
    pan(30, 5);
    ASSERT_EQ(h.Antall(), 3u);
    EXPECT_TRUE(h.GaaTilbake());
    EXPECT_EQ(v.senter, (Punkt{20, 5}));
    EXPECT_TRUE(h.GaaTilbake());
    EXPECT_EQ(v.senter, (Punkt{10, 0}));
    EXPECT_NEAR(v.maalestokk.x.verdi, 0.01, kExact);
    // Zoom-and-pan goes back centre first, then scale.
    EXPECT_EQ(v.kall.substr(v.kall.size() - 2), "SM");
    EXPECT_TRUE(h.GaaTilbake());
    EXPECT_EQ(v.senter, (Punkt{0, 0}));
    EXPECT_FALSE(h.GaaTilbake());
    EXPECT_FALSE(h.KanGaaTilbake());
    EXPECT_TRUE(h.GaaFremover());
    EXPECT_EQ(v.senter, (Punkt{10, 0}));
    EXPECT_EQ(h.Posisjon(), 1u);
}

TEST_F(Historie, EmptyHistoryCannotGoBack) {
    EXPECT_FALSE(h.KanGaaTilbake());
    EXPECT_FALSE(h.GaaTilbake());
    EXPECT_FALSE(h.GaaFremover());
    EXPECT_EQ(v.kall, "");
}

TEST_F(Historie, ANewChangeForgetsTheViewsGoneBackFrom) {
    for (int i = 1; i <= 4; ++i) {
        naa += 1000;
        pan(i * 10, 0);
    }
    h.GaaTilbake();
    h.GaaTilbake();
    naa += 1000;
    pan(99, 0);
    EXPECT_EQ(h.Antall(), 3u);
    EXPECT_FALSE(h.KanGaaFremover());
    h.GaaTilbake();
    EXPECT_EQ(v.senter, (Punkt{20, 0}));
}

TEST_F(Historie, QuickStepsOfOneClassMergeUntilAPauseOfMoreThan500ms) {
    zoomOgPan(0.02, 1, 1);
    naa += 300;
    zoomOgPan(0.04, 2, 2);
    EXPECT_EQ(h.Antall(), 1u);
    const auto& c = dynamic_cast<const ZoomAndPanCommand&>(h.Gi(0));
    EXPECT_EQ(c.gammeltSenter, (Punkt{0, 0}));
    EXPECT_NEAR(c.gammelMaalestokk.x.verdi, 0.01, kExact);
    naa += 600;
    zoomOgPan(0.08, 3, 3);
    EXPECT_EQ(h.Antall(), 2u);
    // Exactly 500 ms still merges.
    naa += 500;
    zoomOgPan(0.16, 4, 4);
    EXPECT_EQ(h.Antall(), 2u);
    h.GaaTilbake();
    EXPECT_EQ(v.senter, (Punkt{2, 2}));
    EXPECT_NEAR(v.maalestokk.x.verdi, 0.04, kExact);
}

// Wheel turns without a pause merge for a bounded time from the first turn of the
// series: at the bound they still merge, a millisecond beyond it a new entry
// begins, whose own series merges again.
TEST_F(Historie, AQuickSeriesMergesOnlyForABoundedTime) {
    constexpr std::uint32_t kBound = CommandHistory::kMaksSerieTid;
    constexpr std::uint32_t kQuick = CommandHistory::kFletteTid;
    double s = 0.01;
    auto turn = [&](std::uint32_t after) {
        naa += after;
        s *= 1.1;
        zoomOgPan(s, s * 100, 0);
    };
    turn(1000);
    std::uint32_t elapsed = 0;
    while (elapsed + kQuick <= kBound) {
        turn(kQuick);
        elapsed += kQuick;
    }
    if (elapsed < kBound) turn(kBound - elapsed);
    EXPECT_EQ(h.Antall(), 1u);
    const Punkt endOfFirst = v.senter;
    turn(1);
    turn(100);
    ASSERT_EQ(h.Antall(), 2u);
    h.GaaTilbake();
    EXPECT_EQ(v.senter, endOfFirst);
    h.GaaTilbake();
    EXPECT_EQ(v.senter, (Punkt{0, 0}));
}

TEST_F(Historie, AnEndlessRunOfWheelTurnsBecomesEntriesOfBoundedSpan) {
    constexpr std::uint32_t kEvery = 250;
    constexpr std::size_t kPerEntry = CommandHistory::kMaksSerieTid / kEvery + 1;
    double s = 0.01;
    for (std::size_t i = 0; i < 4 * kPerEntry; ++i) {
        naa += kEvery;
        s *= 1.01;
        zoomOgPan(s, static_cast<double>(i), 0);
    }
    EXPECT_EQ(h.Antall(), 4u);
    h.GaaTilbake();
    EXPECT_EQ(v.senter, (Punkt{static_cast<double>(3 * kPerEntry - 1), 0}));
}

// A gesture is one movement of the user: it stays one entry however long it lasts.
TEST_F(Historie, AGestureStaysOneEntryBeyondTheBound) {
    naa += 1000;
    pan(1, 0);
    naa += 1000;
    h.gestTeller = 0;
    for (int i = 2; i <= 200; ++i) {
        naa += 50;  // 10 s of quick drag steps
        pan(i, 0);
    }
    h.gestTeller = -1;
    EXPECT_EQ(h.Antall(), 2u);
    h.GaaTilbake();
    EXPECT_EQ(v.senter, (Punkt{1, 0}));
}

TEST_F(Historie, DifferentClassesNeverMerge) {
    pan(5, 0);
    naa += 100;
    zoomOgPan(0.02, 5, 0);
    EXPECT_EQ(h.Antall(), 2u);
}

TEST_F(Historie, AQuickPanBackToTheStartLeavesNoEntry) {
    naa += 1000;
    pan(10, 0);
    naa += 100;
    pan(0, 0);
    EXPECT_EQ(h.Antall(), 0u);
    EXPECT_FALSE(h.KanGaaTilbake());
}

TEST_F(Historie, AGestureMergesFromItsSecondStepWhateverTheTime) {
    naa += 1000;
    pan(1, 0);  // an entry before the drag
    naa += 1000;
    h.gestTeller = 0;
    for (int i = 2; i <= 6; ++i) {
        naa += 2000;  // slow steps
        pan(i, 0);
    }
    h.gestTeller = -1;
    EXPECT_EQ(h.Antall(), 2u);
    h.GaaTilbake();
    EXPECT_EQ(v.senter, (Punkt{1, 0}));
}

TEST_F(Historie, TheFirstStepOfAGestureMergesOnlyWithin500ms) {
    naa += 1000;
    pan(1, 0);
    h.gestTeller = 0;
    naa += 200;
    pan(2, 0);
    EXPECT_EQ(h.Antall(), 1u);
}

TEST_F(Historie, The102ndEntryDropsTheOldest) {
    for (int i = 1; i <= 102; ++i) {
        naa += 1000;
        pan(i, 0);
    }
    EXPECT_EQ(h.Antall(), 101u);
    EXPECT_EQ(dynamic_cast<const PanCommand&>(h.Gi(0)).gammeltSenter, (Punkt{1, 0}));
}

TEST_F(Historie, TheClockMayWrap) {
    naa = 0xFFFFFF00u;
    pan(1, 0);
    naa = 100;  // 356 ms later
    pan(2, 0);
    EXPECT_EQ(h.Antall(), 1u);
}

TEST(VisningsKommando, ChangeTests) {
    TestVisning v;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(PanCommand(v, Punkt{1, 2}, Punkt{1, 2}).ErEndring());
    EXPECT_TRUE(PanCommand(v, Punkt{nan, 2}, Punkt{nan, 2}).ErEndring());
    EXPECT_FALSE(ZoomCommand(v, XYMaalestokk(0.01, 0.01), XYMaalestokk(0.01000000005, 0.01)).ErEndring());
    // 1:7512 and 1:7513 are two scales, as the scale dialog has them.
    EXPECT_TRUE(ZoomCommand(v, XYMaalestokk(1.0 / 7512, 1.0 / 7512), XYMaalestokk(1.0 / 7513, 1.0 / 7513)).ErEndring());
    EXPECT_TRUE(ZoomCommand(v, XYMaalestokk(0.01, 0.01), XYMaalestokk(0.01, 0.011)).ErEndring());
    EXPECT_TRUE(ZoomAndPanCommand(v, XYMaalestokk(0.01, 0.01), Punkt{0, 1}, XYMaalestokk(0.01, 0.01), Punkt{0, 0})
                    .ErEndring());
    EXPECT_FALSE(ZoomAndPanCommand(v, XYMaalestokk(0.01, 0.01), Punkt{0, 0}, XYMaalestokk(0.01, 0.01), Punkt{0, 0})
                     .ErEndring());
}

TEST_F(Historie, EmptyingForgetsEverything) {
    pan(1, 0);
    h.gestTeller = 3;
    h.Toem();
    EXPECT_EQ(h.Antall(), 0u);
    EXPECT_EQ(h.gestTeller, -1);
    naa += 10;  // right after emptying, nothing to merge with
    pan(2, 0);
    EXPECT_EQ(h.Antall(), 1u);
}

}  // namespace
