/*
 * Checks how item state flags become theme states, how the hot state follows the pointer, and how
 * a tool button's bitmap loses its grey. The state test puts a push button and a tool button
 * through the same GetThemePart call, so one table compares both. The pointer test works through a
 * subclass that records what painting hands to DrawContent, so a grab must come before the
 * recorded values are read.
 */
#include "toolkit/controls/ThemeButton.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace tkl::owl;

TEST(ThemeButton, ThemeStateFromItemState) {
    QWidget parent;
    ThemeButton push(&parent, 501);
    ToolButton tool(&parent, 502, QImage(), "Verktøy", 0, 0, 24, 24);
    struct Case {
        unsigned itemState;
        int push;
        int tool;
    };
    // Columns are the flags, the push button's state and the tool button's. Only ODS_DEFAULT alone
    // tells the two apart, 5 against 1, and it gives way to hot: ODS_HOTLIGHT | ODS_DEFAULT is 2
    // for both.
    const Case cases[] = {
        {0, 1, 1},
        {ODS_DISABLED | ODS_HOTLIGHT | ODS_SELECTED, 4, 4},  // disabled wins over hot
        {ODS_SELECTED | ODS_HOTLIGHT, 3, 3},
        {ODS_HOTLIGHT | ODS_DEFAULT, 2, 2},
        {ODS_DEFAULT, 5, 1},
        {ODS_FOCUS, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemState);
        EXPECT_EQ(push.GetThemePart(c.itemState).state, c.push);
        EXPECT_EQ(tool.GetThemePart(c.itemState).state, c.tool);
    }
    EXPECT_EQ(push.GetThemePart(0).themeClass, "BUTTON");
    EXPECT_EQ(tool.GetThemePart(0).themeClass, "TOOLBAR");
    EXPECT_EQ(tool.geometry(), QRect(0, 0, 24, 24));
}

// A sample button: its content is a colour swatch, as the attribute dialogs have.
struct Swatch : ThemeButton {
    using ThemeButton::ThemeButton;
    // Written by DrawContent, so these hold the latest paint and stay zero and empty until the
    // first one.
    unsigned lastState = 0;
    QRect lastContent;
    void DrawContent(QPainter& p, const QRect& content, unsigned itemState) override {
        lastState = itemState;
        lastContent = content;
        p.fillRect(content.adjusted(3, 3, -3, -3), Qt::red);
    }
};

TEST(ThemeButton, LightsUpUnderThePointerAndDrawsItsContent) {
    QWidget parent;
    parent.resize(200, 100);
    Swatch swatch(&parent, 501);
    swatch.setGeometry(10, 10, 80, 30);
    QWidget other(&parent);
    other.setGeometry(120, 10, 60, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    QTest::mouseMove(&swatch, QPoint(40, 15));
    EXPECT_TRUE(swatch.IsHot());
    // grab() paints before it returns, so lastState and lastContent are filled for the checks
    // below.
    swatch.grab();
    EXPECT_TRUE(swatch.lastState & ODS_HOTLIGHT);
    EXPECT_FALSE(swatch.lastContent.isEmpty());
    const QImage image = swatch.grab().toImage();
    EXPECT_EQ(image.pixelColor(swatch.lastContent.center()), QColor(Qt::red));

    QTest::mouseMove(&other, QPoint(10, 10));
    // sendEvent delivers at once, so the hot state is settled by the next line whether or not the
    // simulated move produced a Leave itself.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&swatch, &leave);
    EXPECT_FALSE(swatch.IsHot());

    swatch.setEnabled(false);
    // Without a new paint, lastState would still hold the flags of the hot one.
    swatch.grab();
    EXPECT_EQ(swatch.GetThemePart(swatch.lastState).state, 4);
}

TEST(ToolButton, LightGreyOfTheBitmapIsTransparent) {
    QImage bitmap(16, 16, QImage::Format_RGB32);
    bitmap.fill(QColor(192, 192, 192));
    // The blue square covers 4 to 11 both ways, so (0, 0) samples the grey and (8, 8) the blue.
    for (int i = 4; i < 12; ++i)
        for (int j = 4; j < 12; ++j) bitmap.setPixelColor(i, j, Qt::blue);
    QWidget parent;
    ToolButton tool(&parent, 502, bitmap, "Zoom", 0, 0, 24, 24);
    const QImage shown = tool.Bitmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::blue));
}

}  // namespace
