// The coordinate grid rendered into an image at 1:500 and 1:5000: the lines fall
// where the world DC puts the grid values, and the picture is kept as a golden
// image.
#include "platform/gui/QtDC.h"
#include "tests/platform/gui/GoldenImage.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/world/TWorldDC.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 500;
constexpr double kPixelsPerUnit = 96.0 / 254.0;  // MM_LOMETRIC at 96 dpi

struct Rendered {
    QImage image;
    WorldBox box;
};

// A map grid around a centre, as a plan window shows it at the given scale.
Rendered render(double scale, bool turnedYLabels) {
    QImage img(kWidth, kHeight, QImage::Format_ARGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    RutenettSystemTegner grid;
    grid.SettAlternativ(0, true);
    grid.SettAlternativ(1, true);
    grid.SettAlternativ(3, turnedYLabels);
    grid.SettAlternativ(4, true);
    // Style 0: fine lines every 4 mm, lighter, without labels; style 1 the main
    // lines every 20 mm with labels, drawn over the fine ones. Turned y labels
    // stand at the right edge: turned clockwise their tops face right, so their
    // glyphs lie to the left of the reference point.
    grid.GiStrekGenerator(0) = RutenettGenerator(1, 4, 4);
    grid.GiStrekGenerator(1) = RutenettGenerator(1, 20, 20);
    grid.GiStrekTegner(1).SettAlternativ(2, turnedYLabels);
    grid.GiStrekTegner(0).SettPenn(Penn(RGB(228, 228, 228), 0));
    grid.GiStrekTegner(0).SettAlternativ(0, false);
    Rendered out;
    {
        QtDC qdc(img);
        qdc.SetMapMode(MM_LOMETRIC);
        qdc.SetViewportOrg(Point{kWidth / 2, kHeight / 2});
        TWorldDC dc(qdc);
        dc.origo = TWorldDC::Punkt{598765.4, 6643210.7};
        const XYMaalestokk maalestokk(scale, scale);
        dc.SettMaalestokk(maalestokk);
        out.box = dc.RektangelTilVerden(qdc.GetClipBox());
        grid.Tegn(dc, out.box, maalestokk);
    }
    out.image = img;
    return out;
}

int deviceX(double worldX, double scale) {
    return static_cast<int>(std::floor(kWidth / 2 + (worldX - 598765.4) * scale * 10000 * kPixelsPerUnit));
}

int deviceY(double worldY, double scale) {
    return static_cast<int>(std::floor(kHeight / 2 - (worldY - 6643210.7) * scale * 10000 * kPixelsPerUnit));
}

// The darkest grey of the pixels at and beside (x, y) along a row or a column.
int darkest(const QImage& img, int x, int y, bool alongRow) {
    int g = 255;
    for (int d = -1; d <= 1; ++d) {
        const int px = alongRow ? x + d : x, py = alongRow ? y : y + d;
        if (px >= 0 && py >= 0 && px < img.width() && py < img.height()) g = std::min(g, qGray(img.pixel(px, py)));
    }
    return g;
}

}  // namespace

TEST(GridRender, LinesAtTheGridValuesAtTwoScales) {
    struct Case {
        double scale;
        double step;
        bool turned;
        const char* name;
    };
    for (const Case& c : {Case{0.002, 10, false, "grid-1-500"}, Case{0.0002, 100, true, "grid-1-5000"}}) {
        SCOPED_TRACE(c.name);
        const Rendered r = render(c.scale, c.turned);
        // 800 pixels at 96 dpi are 211.7 mm of paper: 105.8 m at 1:500.
        EXPECT_NEAR(r.box.Width(), 800 / kPixelsPerUnit / 10000 / c.scale, 2 / kPixelsPerUnit / 10000 / c.scale);
        // Every main line: dark on its column, halfway to the next fine line white.
        const double firstX = std::ceil(r.box.x0 / c.step) * c.step;
        const double firstY = std::ceil(r.box.y0 / c.step) * c.step;
        const double fine = c.step / 5;
        const int midY = deviceY(firstY + 2.5 * fine, c.scale);
        int vertical = 0;
        for (double x = firstX; x <= r.box.x1; x += c.step) {
            const int px = deviceX(x, c.scale);
            if (px < 2 || px > kWidth - 3) continue;
            EXPECT_LT(darkest(r.image, px, midY, true), 200) << "line at x " << x;
            EXPECT_EQ(qGray(r.image.pixel(deviceX(x + fine / 2, c.scale), midY)), 255) << "between lines at x " << x;
            ++vertical;
        }
        EXPECT_GE(vertical, 9);
        const int midX = deviceX(firstX + 2.5 * fine, c.scale);
        int horizontal = 0;
        for (double y = firstY; y <= r.box.y1; y += c.step) {
            const int py = deviceY(y, c.scale);
            if (py < 2 || py > kHeight - 3) continue;
            EXPECT_LT(darkest(r.image, midX, py, false), 200) << "line at y " << y;
            ++horizontal;
        }
        EXPECT_GE(horizontal, 5);
        EXPECT_TRUE(tavo::test::MatchesGolden(r.image, "ui/golden", c.name));
    }
}
