// Pictures whose look matters, kept as golden images: dashed geometric pens,
// hatched brushes over an opaque background, and turned labels with each text
// alignment at its reference point.
#include "platform/gui/QtDC.h"
#include "tests/platform/gui/ImageProbe.h"
#include "tests/platform/gui/GoldenImage.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace platform;

namespace {

using tavo::test::WhiteImage;

bool inked(QRgb c) { return qGray(c) < 128; }

// Runs of inked / blank pixels along a row, from x0 to x1.
std::vector<int> runs(const QImage& img, int y, int x0, int x1) { return tavo::test::InkRuns(img, y, x0, x1, inked); }

}  // namespace

TEST(QtDCGolden, DashedGeometricPens) {
    QImage img = WhiteImage(420, 160);
    {
        QtDC dc(img);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetViewportOrg(Point{10, 0});
        // 1 mm wide with 5 mm dashes and 3 mm gaps; the predefined kinds in pen
        // widths; a dash-dot user pattern on an opaque background.
        dc.SelectPen(Pen{PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 10, RGB(0, 0, 0), {50, 30}});
        dc.MoveTo(Point{0, -60});
        dc.LineTo(Point{1000, -60});
        dc.SelectPen(Pen{PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 8, RGB(200, 0, 0), {}});
        dc.MoveTo(Point{0, -160});
        dc.LineTo(Point{1000, -160});
        dc.SelectPen(Pen{PS_GEOMETRIC | PS_DASHDOT | PS_ENDCAP_FLAT, 6, RGB(0, 0, 200), {}});
        dc.MoveTo(Point{0, -260});
        dc.LineTo(Point{1000, -260});
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(255, 220, 0));
        dc.SelectPen(Pen{PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 10, RGB(0, 120, 0), {60, 20, 10, 20}});
        dc.MoveTo(Point{0, -360});
        dc.LineTo(Point{900, -360});
        dc.LineTo(Point{900, -200});
    }
    // The first row: 5 mm = 18.9 px on, 3 mm = 11.3 px off at 96 dpi.
    const int row = static_cast<int>(std::lround(60 * 96 / 254.0));
    const std::vector<int> r = runs(img, row, 10, 10 + 378);
    ASSERT_GE(r.size(), 20u);
    for (std::size_t i = 0; i + 2 < r.size(); ++i) EXPECT_NEAR(r[i], i % 2 == 0 ? 18.9 : 11.3, 1.6) << i;
    // The red PS_DASH pen: dashes three widths long (2.4 mm = 9.1 px), gaps one.
    const int redRow = static_cast<int>(std::lround(160 * 96 / 254.0));
    const std::vector<int> red = runs(img, redRow, 10, 200);
    for (std::size_t i = 0; i + 2 < red.size(); ++i) EXPECT_NEAR(red[i], i % 2 == 0 ? 9.1 : 3.0, 1.6) << i;
    EXPECT_TRUE(tavo::test::MatchesGolden(img, "platform/golden", "dashed-geometric-pens"));
}

TEST(QtDCGolden, HatchedBrushesOverAnOpaqueBackground) {
    QImage img = WhiteImage(330, 120);
    img.fill(QColor(255, 0, 0));
    {
        QtDC dc(img);
        dc.SelectPen(Pen{PS_SOLID, 0, RGB(0, 0, 0), {}});
        dc.SetBkColor(RGB(255, 255, 0));
        dc.SetBkMode(OPAQUE);
        for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
            dc.SelectBrush(Brush::hatched(hatch, RGB(0, 0, 160)));
            const int x = 10 + hatch * 53;
            dc.Rectangle(Rect{x, 10, x + 45, 55});
        }
        // The same hatch on a transparent background lets the red through.
        dc.SetBkMode(TRANSPARENT);
        dc.SelectBrush(Brush::hatched(HS_DIAGCROSS, RGB(0, 0, 160)));
        dc.Rectangle(Rect{10, 65, 320, 110});
    }
    int red = 0, yellow = 0;
    for (int y = 15; y < 50; ++y)
        for (int x = 15; x < 320; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c == QColor(255, 0, 0) && (x - 10) % 53 < 44) ++red;
            if (c == QColor(255, 255, 0)) ++yellow;
        }
    EXPECT_EQ(red, 0) << "an opaque background fills between the hatch lines";
    EXPECT_GT(yellow, 5000);
    int redBehindTransparent = 0;
    for (int y = 70; y < 105; ++y)
        for (int x = 15; x < 315; ++x) redBehindTransparent += img.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
    EXPECT_GT(redBehindTransparent, 5000);
    EXPECT_TRUE(tavo::test::MatchesGolden(img, "platform/golden", "hatched-brushes-opaque"));
}

namespace {

struct InkFrame {
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;  // text frame: x along, y down
    bool any = false;
};

// The ink of one cell, turned back into the text's own frame around the
// reference point (cx, cy): x along the text, y from its top towards its bottom.
InkFrame inkInTextFrame(const QImage& img, QRect cell, int cx, int cy, double degrees) {
    InkFrame f;
    const double a = degrees * std::numbers::pi / 180.0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The text is blue; the reference crosses are red.
            if (!(c.blue() > 128 && c.red() < 128)) continue;
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            // Counter-clockwise on the screen by a is (cos a, -sin a) along the text.
            const double u = dx * std::cos(a) - dy * std::sin(a);
            const double v = dx * std::sin(a) + dy * std::cos(a);
            f.left = std::min(f.left, u);
            f.right = std::max(f.right, u);
            f.top = std::min(f.top, v);
            f.bottom = std::max(f.bottom, v);
            f.any = true;
        }
    return f;
}

}  // namespace

TEST(QtDCGolden, TurnedLabelsAtEachAlignment) {
    const unsigned horizontal[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
    const unsigned vertical[] = {TA_TOP, TA_BASELINE, TA_BOTTOM};
    const int cellW = 200, cellH = 200, escapement = 300;  // 30 degrees
    QImage img = WhiteImage(3 * cellW, 3 * cellH);
    struct Ref {
        unsigned align;
        QRect cell;
        QPoint device;
    };
    std::vector<Ref> refs;
    {
        QtDC dc(img);
        dc.SetMapMode(MM_LOMETRIC);
        Font f;
        f.face = "Arial";
        f.height = -60;  // 6 mm
        f.escapement = escapement;
        f.orientation = escapement;
        dc.SelectFont(f);
        dc.SetTextColor(RGB(0, 0, 255));
        dc.SetBkMode(TRANSPARENT);
        dc.SelectPen(Pen{PS_SOLID, 0, RGB(255, 0, 0), {}});
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const QPoint centre(col * cellW + cellW / 2, row * cellH + cellH / 2);
                Point p{centre.x(), centre.y()};
                dc.DPtoLP(std::span<Point>(&p, 1));
                dc.SetTextAlign(horizontal[col] | vertical[row]);
                dc.TextOut(p, "Tavo");
                // A small red cross on the reference point.
                dc.MoveTo(Point{p.x - 25, p.y});
                dc.LineTo(Point{p.x + 25, p.y});
                dc.MoveTo(Point{p.x, p.y - 25});
                dc.LineTo(Point{p.x, p.y + 25});
                refs.push_back(Ref{horizontal[col] | vertical[row], QRect(col * cellW, row * cellH, cellW, cellH), centre});
            }
    }
    for (const Ref& r : refs) {
        SCOPED_TRACE(testing::Message() << "align " << r.align);
        const InkFrame f = inkInTextFrame(img, r.cell, r.device.x(), r.device.y(), escapement / 10.0);
        ASSERT_TRUE(f.any);
        const double slack = 3;
        switch (r.align & TA_HORIZONTAL_MASK) {
            case TA_LEFT: EXPECT_GE(f.left, -slack); break;
            case TA_RIGHT: EXPECT_LE(f.right, slack); break;
            default: EXPECT_NEAR((f.left + f.right) / 2, 0, slack); break;
        }
        switch (r.align & TA_VERTICAL_MASK) {
            case TA_TOP: EXPECT_GE(f.top, -slack); break;
            case TA_BOTTOM: EXPECT_LE(f.bottom, slack); break;
            default:  // base line: "Tavo" has no descender, the ink ends on it
                EXPECT_NEAR(f.bottom, 0, slack);
                break;
        }
        // Along the text the ink is wider than high: the turn is 30 degrees
        // counter-clockwise, not clockwise.
        EXPECT_GT(f.right - f.left, 1.5 * (f.bottom - f.top));
    }
    EXPECT_TRUE(tavo::test::MatchesGolden(img, "platform/golden", "turned-labels-alignment"));
}
