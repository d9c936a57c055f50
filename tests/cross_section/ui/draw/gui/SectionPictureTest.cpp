// Pictures of the drawers rendered through QtDC, compared with golden images: a
// registered cross-section with every layer kind, its cut and fill areas, the road
// profile with pavement, kerbs and a pipe; the pipe in plan and in profile.

#include "cross_section/ui/draw/TverrprofilTegner.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "platform/gui/QtDC.h"
#include "tests/cross_section/ui/draw/SectionFixture.h"
#include "tests/platform/gui/GoldenImage.h"
#include "tests/platform/gui/ImageProbe.h"

using namespace cstest;

namespace {

constexpr int kW = 600;
constexpr int kH = 350;

// Renders `tegn` on a 600 x 350 white image, MM_LOMETRIC, the world box's lower
// left corner at the image's lower left corner, scaled to fill it.
template <class F>
QImage Bilde(const WorldBox& R, F tegn) {
    QImage img = tavo::test::WhiteImage(kW, kH);
    {
        platform::QtDC q(img);
        q.SetMapMode(platform::MM_LOMETRIC);
        q.SetViewportOrg(platform::Point{0, kH});
        TWorldDC dc(q);
        // 600 px at 96 dpi are 158.75 mm of paper.
        const double bredde = kW / 96.0 * 0.0254;
        const double hoeyde = kH / 96.0 * 0.0254;
        dc.SettMaalestokk(XYMaalestokk(bredde / R.Width(), hoeyde / R.Height()));
        dc.origo = TWorldDC::Punkt{R.x0, R.y0};
        tegn(dc);
    }
    return img;
}

}  // namespace

TEST_F(SectionTest, PictureOfASectionWithEveryLayerKind) {
    EnkeltTverrprofilTegner t(snitt.get());
    t.GiKonstruksjonsprofilTegner()->SettAlternativ(3, true);  // pipes
    t.GiLagTegner(kFjell)->SettAlternativ(6, true);          // shallow blasting
    const WorldBox R{-16, 94, 16, 102};
    const QImage img = Bilde(R, [&](TWorldDC& dc) { t.Tegn(dc, R); });
    EXPECT_TRUE(tavo::test::MatchesGolden(img, "cross_section/golden", "section_every_layer"));
}

TEST_F(SectionTest, PictureOfThePipeInPlanAndProfile) {
    LedningerTegner t(&ledninger);
    Ledning& l = ledninger.Element(0);
    // Manholes at both ends.
    for (unsigned i = 0; i < l.GiAntall(); ++i) {
        Ledningsknekk k = l.Element(i);
        k.SettNummer(i == 0 ? "K1" : "K2");
        k.SettDiameter(1000);
        k.SettHoeydeTopp(100.5);
        k.SettHoeydeBunn(96.8);
        unsigned at = i;
        ASSERT_TRUE(l.Endre(k, at));
    }
    const WorldBox plan{-20, 30, 30, 170};
    const QImage a = Bilde(plan, [&](TWorldDC& dc) { t.Tegn(dc, plan, 0, 0); });
    EXPECT_TRUE(tavo::test::MatchesGolden(a, "cross_section/golden", "pipe_plan"));
    const WorldBox profil{30, 95, 170, 102};
    const QImage b = Bilde(profil, [&](TWorldDC& dc) { t.Tegn(dc, profil, 1, 0); });
    EXPECT_TRUE(tavo::test::MatchesGolden(b, "cross_section/golden", "pipe_profile"));
}
