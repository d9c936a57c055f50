// The state rules every device context shares: mapping, save/restore, clipping,
// selection, system colours; checked on the recording DC.
#include "platform/DCColours.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// A round 96 pixels to the inch keeps the expected values exact: 254 units of MM_LOMETRIC or 2540
// of MM_HIMETRIC are one inch, so 96 pixels.
DeviceInfo device96() {
    DeviceInfo d;
    d.widthPixels = 1000;
    d.heightPixels = 800;
    d.dpiX = 96;
    d.dpiY = 96;
    return d;
}

// Takes the point by value, as LPtoDP converts the span in place: the one-point span covers the
// local copy, and the caller's point stays as it was.
Point lp2dp(const DC& dc, Point p) {
    dc.LPtoDP(std::span<Point>(&p, 1));
    return p;
}

Point dp2lp(const DC& dc, Point p) {
    dc.DPtoLP(std::span<Point>(&p, 1));
    return p;
}

}  // namespace

TEST(DCMapping, MetricModesPutOneInchOnDpiPixelsWithYUp) {
    RecordingDC dc(device96());
    dc.SetViewportOrg(Point{500, 400});
    struct Case {
        int mode;
        Point logical;
        Point device;
    };
    // With the origin at (500,400), 254 units in MM_LOMETRIC are 96 pixels, giving x 500 + 96 =
    // 596 and y 400 - 96 = 304, since y grows upwards. MM_TEXT adds one pixel a unit on both axes,
    // so y grows downwards there. The values are whole or half inches, so the way back loses
    // nothing to rounding.
    const Case cases[] = {
        {MM_TEXT, {254, 254}, {754, 654}},
        {MM_LOMETRIC, {254, 254}, {596, 304}},
        {MM_LOMETRIC, {-254, -127}, {404, 448}},
        {MM_HIMETRIC, {2540, 0}, {596, 400}},
        {MM_HIMETRIC, {0, -2540}, {500, 496}},
    };
    for (const Case& c : cases) {
        // The viewport origin is set once before the loop, so a mode change must leave it alone
        // for the later cases to hold.
        dc.SetMapMode(c.mode);
        EXPECT_EQ(lp2dp(dc, c.logical), c.device) << "mode " << c.mode;
        EXPECT_EQ(dp2lp(dc, c.device), c.logical) << "mode " << c.mode;
    }
}

TEST(DCMapping, WindowOriginLandsOnViewportOrigin) {
    RecordingDC dc(device96());
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetWindowOrg(Point{1000, 2000});
    dc.SetViewportOrg(Point{10, 20});
    EXPECT_EQ(lp2dp(dc, Point{1000, 2000}), (Point{10, 20}));
    dc.OffsetViewportOrg(Point{5, -5});
    EXPECT_EQ(dc.GetViewportOrg(), (Point{15, 15}));
    // The window origin is taken off first: 1254 - 1000 = 254 units, or 96 pixels, added to the
    // moved origin at 15 gives 111. y lies on the window origin and so lands on 15.
    EXPECT_EQ(lp2dp(dc, Point{1254, 2000}), (Point{111, 15}));
}

TEST(DCMapping, ExtentsGiveDevicePixelsPerLogicalUnit) {
    RecordingDC dc(device96());
    dc.SetMapMode(MM_LOMETRIC);
    const Size w = dc.GetWindowExt(), v = dc.GetViewportExt();
    // 40 logical units (4 mm) are 15 pixels at 96 dpi; y comes out negative.
    EXPECT_EQ(40 * v.cx / w.cx, 15);
    // Multiplying before dividing matters: the extents are integers with less than one pixel to a
    // unit, so v.cy / w.cy alone would be cut to 0.
    EXPECT_EQ(40 * v.cy / w.cy, -15);
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetWindowExt(), (Size{1, 1}));
    EXPECT_EQ(dc.GetViewportExt(), (Size{1, 1}));
}

TEST(DCMapping, UnknownMapModeIsRefused) {
    RecordingDC dc;
    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    // A mode that is set returns the one before it, so 0 can only mean refusal, and the mode in
    // force stays.
    EXPECT_EQ(dc.SetMapMode(7), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
}

TEST(DCDeviceCaps, SizeResolutionAndTechnology) {
    DeviceInfo d = device96();
    d.technology = DT_PLOTTER;
    RecordingDC dc(d);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 1000);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 800);
    // Rounded to the nearest millimetre, not cut: 1000 * 25.4 / 96 = 264.6 gives 265, and 800
    // pixels give 211.7, so 212.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 265);  // 1000 px at 96 dpi
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 212);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_PLOTTER);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 1000);
    EXPECT_EQ(dc.GetDeviceCaps(12345), 0);
}

// Each save returns its level, counted from 1. A negative argument to RestoreDC counts back from
// the newest save, a positive one names a level, and restoring a level removes it and those above
// it.
TEST(DCState, SaveAndRestoreLevels) {
    RecordingDC dc;
    Pen red{PS_SOLID, 3, RGB(255, 0, 0), {}};
    Pen blue{PS_DASH, 0, RGB(0, 0, 255), {}};
    dc.SelectPen(red);
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(dc.SaveDC(), 1);
    dc.SelectPen(blue);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(dc.SaveDC(), 3);

    EXPECT_TRUE(dc.RestoreDC(-1));  // back to level 3
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_TRUE(dc.RestoreDC(1));  // back to level 1, forgetting level 2
    EXPECT_EQ(dc.GetPen(), red);
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    // Level 1 was the last one left, so nothing remains to go back to, by number or relatively; 0
    // names no level.
    EXPECT_FALSE(dc.RestoreDC(2));
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(0));
}

// Selecting hands back the earlier object as a value, and equality goes by content, so a caller
// restores the old one by selecting what it got.
TEST(DCState, SelectReturnsWhatWasSelected) {
    RecordingDC dc;
    const Pen first{PS_GEOMETRIC | PS_USERSTYLE, 5, RGB(1, 2, 3), {20, 10}};
    const Pen original = dc.SelectPen(first);
    EXPECT_EQ(dc.SelectPen(original), first);
    EXPECT_EQ(dc.GetPen(), original);
    const Brush hatch = Brush::hatched(HS_CROSS, RGB(9, 9, 9));
    const Brush oldBrush = dc.SelectBrush(hatch);
    EXPECT_EQ(dc.SelectBrush(oldBrush), hatch);
    Font f;
    f.height = -30;
    f.face = "Arial";
    const Font oldFont = dc.SelectFont(f);
    EXPECT_EQ(dc.SelectFont(oldFont), f);
}

TEST(DCClip, ClipStaysOnTheDeviceAndReportsInLogicalUnits) {
    RecordingDC dc(device96());
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(Point{500, 400});
    // Whole device: top-left corner gives left and top, top above bottom.
    Rect whole = dc.GetClipBox();
    // The origin lies 500 pixels from the left edge and 400 from the top: 500 * 254 / 96 = 1322.9
    // rounds to 1323, and 400 pixels give 1058.
    EXPECT_EQ(whole.left, -1323);
    EXPECT_EQ(whole.top, 1058);
    EXPECT_EQ(whole.right, 1323);
    EXPECT_EQ(whole.bottom, -1058);

    dc.IntersectClipRect(Rect{-254, 254, 254, -254});
    EXPECT_EQ(dc.GetClipBox(), (Rect{-254, 254, 254, -254}));
    // Clips only narrow: the overlap of -254..254 with 0..508 is 0..254 on both axes.
    dc.IntersectClipRect(Rect{0, 508, 508, 0});
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 254, 254, 0}));

    const int level = dc.SaveDC();
    dc.SelectClipRect(nullptr);
    EXPECT_EQ(dc.GetClipBox(), whole);
    dc.RestoreDC(level);
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 254, 254, 0}));

    // Moving the origin afterwards moves the logical view of the same pixels.
    dc.SetViewportOrg(Point{596, 400});
    // The clip covers pixels 500 to 596 across. With the origin now at 596 they lie 96 to 0 pixels
    // left of it, which is -254 to 0 in logical units.
    EXPECT_EQ(dc.GetClipBox(), (Rect{-254, 254, 0, 0}));
}

TEST(RecordingDCTest, RecordsCallsWithTheirState) {
    RecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.SelectPen(Pen{PS_DOT, 0, RGB(255, 0, 0), {}});
    dc.MoveTo(Point{1, 2});
    dc.LineTo(Point{3, 4});
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.TextOut(Point{5, 6}, "abc");
    const Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
    dc.Polygon(tri);
    // One point makes no line, so the call fails and must not show up among the drawing calls
    // counted below.
    EXPECT_FALSE(dc.Polyline(std::span<const Point>(tri, 1)));

    const auto drawn = dc.drawingCalls();
    ASSERT_EQ(drawn.size(), 3u) << dc.describeAll();
    EXPECT_EQ(drawn[0].kind, RecordedCall::Kind::LineTo);
    // MoveTo is no drawing call of its own; its point comes back as the start of the line.
    EXPECT_EQ(drawn[0].points, (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_EQ(drawn[0].pen.style, PS_DOT);
    EXPECT_EQ(drawn[0].mapMode, MM_LOMETRIC);
    EXPECT_EQ(drawn[1].text, "abc");
    EXPECT_EQ(drawn[1].textAlign, TA_RIGHT | TA_BOTTOM);
    EXPECT_EQ(drawn[2].kind, RecordedCall::Kind::Polygon);
    // Neither the text nor the polygon moves the current position, which stays at the end of the
    // line.
    EXPECT_EQ(dc.GetCurrentPosition(), (Point{3, 4}));
}

TEST(RecordingDCTest, MeasuresTextByAFixedRule) {
    RecordingDC dc;
    Font f;
    f.height = -30;
    dc.SelectFont(f);
    // Seven characters at half the font height of 30 are 7 * 15 = 105. A negative height leaves
    // out the internal leading, so the full height is 30 + 6 = 36.
    EXPECT_EQ(dc.GetTextExtent("0000.00"), (Size{105, 36}));
    const TextMetrics m = dc.GetTextMetrics();
    EXPECT_EQ(m.height, 36);
    EXPECT_EQ(m.internalLeading, 6);
}

namespace {

// Puts the index in the red channel, so that a resolved colour shows which index was asked for.
class FixedColours : public SystemColours {
public:
    Colour rgbOf(int index) const override { return RGB(static_cast<unsigned>(index), 1, 2); }
};

}  // namespace

TEST(SystemColourTest, ResolvedThroughTheInstalledResolver) {
    EXPECT_EQ(resolveColour(RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(resolveColour(0x01000000u | RGB(10, 20, 30)), RGB(10, 20, 30)) << "top byte dropped";
    const FixedColours fixed;
    const SystemColours* before = setSystemColours(&fixed);
    EXPECT_EQ(resolveColour(systemColour(COLOR_BTNSHADOW)), RGB(16, 1, 2));
    // Without a resolver the built-in colours answer, and an unknown index gives black.
    setSystemColours(nullptr);
    EXPECT_EQ(resolveColour(systemColour(COLOR_BTNSHADOW)), RGB(128, 128, 128));
    EXPECT_EQ(resolveColour(systemColour(COLOR_WINDOW)), RGB(255, 255, 255));
    EXPECT_EQ(resolveColour(systemColour(999)), RGB(0, 0, 0));
    // The resolver is global and points at a local object, so the earlier one must be back before
    // the test ends. The checks above are EXPECT, not ASSERT, so a failure still reaches this
    // line.
    setSystemColours(before);
}

TEST(RecordingDCTest, RecordsWideTextReadably) {
    RecordingDC dc;
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    EXPECT_TRUE(dc.TextOutW(Point{7, 8}, u"R = \u221E"));
    const auto drawn = dc.drawingCalls();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, RecordedCall::Kind::TextOutW);
    EXPECT_EQ(drawn[0].wideText, u"R = \u221E");
    EXPECT_EQ(drawn[0].points, (std::vector<Point>{{7, 8}}));
    // rfind with position 0 matches only at the start, so this checks a prefix and leaves the rest
    // of the description free. The infinity sign must come out as an escape in plain ASCII, and 24
    // is TA_BASELINE, as TA_LEFT is 0.
    EXPECT_EQ(describe(drawn[0]).rfind("TextOutW (7,8) L\"R = \\u221E\" align=24", 0), 0u) << describe(drawn[0]);
}
