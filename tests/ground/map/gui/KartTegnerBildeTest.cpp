// The map drawer rendered: a few contour lines and terrain lines with their pens
// per feature code, one code not drawn, one line leaving the picture and coming
// back, compared with a golden image.

#include "ground/map/KartTegner.h"
#include "platform/gui/QtDC.h"
#include "tests/ground/map/MapTestSupport.h"
#include "tests/platform/gui/GoldenImage.h"

#include <QImage>

#include <cmath>

using namespace maptest;

TEST(KartTegnerBilde, SmallMap) {
    Kart kart;
    // Rings round a hill: code 2001 (green), 5000 (red dashes), 9 (no entry: grey).
    for (int i = 0; i < 4; ++i) {
        std::vector<Point> ring;
        const double r = 40.0 + 25.0 * i;
        for (int k = 0; k <= 72; ++k) {
            const double a = k * 3.141592653589793 / 36.0;
            ring.push_back({150.0 + r * std::cos(a) * 1.3, 100.0 + r * std::sin(a) * (0.8 + 0.05 * std::sin(3 * a))});
        }
        kart.TilfoeyKurve(Contour(i % 2 == 0 ? 2001 : 5000, 100.0 - 5 * i, std::move(ring)));
    }
    kart.TilfoeyKurve(Terrain(9, {{-20, 20, 0}, {100, 30, 0}, {200, 10, 0}, {340, 60, 0}}));
    // Leaves the picture at the top and comes back.
    kart.TilfoeyKurve(Terrain(9, {{20, 150, 0}, {60, 260, 0}, {120, 250, 0}, {160, 170, 0}, {280, 190, 0}}));
    // Code 7: listed, not drawn.
    kart.TilfoeyKurve(Contour(7, 90, {{0, 0}, {300, 200}}));
    KartTegner t(&kart);
    t.SettPost(5000, KartTegner::Post{Penn(platform::PS_DASH, platform::RGB(200, 0, 0), 3), true});
    t.SettPost(7, KartTegner::Post{Penn(platform::PS_SOLID, platform::RGB(0, 0, 255), 5), false});

    QImage img(600, 400, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        platform::QtDC dc(img);
        dc.SetMapMode(platform::MM_LOMETRIC);
        dc.SetViewportOrg(platform::Point{300, 200});
        TWorldDC w(dc);
        // 1:1000 on a 96 dpi picture: 300 m across about 1134 pixels; 1:2000 fits.
        w.SettMaalestokk(XYMaalestokk(0.0005, 0.0005));
        w.origo = {150, 100};
        const double halvB = 300.0 / 96.0 * 0.0254 / 0.0005;
        const double halvH = 200.0 / 96.0 * 0.0254 / 0.0005;
        t.Tegn(w, WorldBox{150 - halvB, 100 - halvH, 150 + halvB, 100 + halvH});
    }
    EXPECT_TRUE(tavo::test::MatchesGolden(img, "ground/golden", "small-map"));
}
