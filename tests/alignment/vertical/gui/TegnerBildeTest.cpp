// The drawer rendered: a crest and a sag with marks, labels and gradient labels
// along the tangents, compared with a golden image.

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "platform/gui/QtDC.h"
#include "tests/alignment/vertical/gui/GuiFixture.h"
#include "tests/platform/gui/GoldenImage.h"

#include <QImage>

namespace {

using namespace vktest;

TEST(VertikalkurvaturTegnerBilde, CrestAndSag) {
    Vertikalkurvatur k;
    Fill(k, {{0, 10, 0}, {100, 12, 2000}, {200, 11, 3000}, {300, 13, 0}});
    QImage img(720, 330, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        platform::QtDC dc(img);
        dc.SetMapMode(platform::MM_LOMETRIC);
        dc.SetViewportOrg(platform::Point{360, 165});
        TWorldDC w(dc);
        w.SettMaalestokk(XYMaalestokk(0.0005, 0.005));
        w.origo = {150, 11.5};
        VertikalkurvaturTegner t(&k, 50, 250);
        t.SettAlternativ(VertikalkurvaturTegner::kEkstrapolering, true);
        t.SettAlternativ(VertikalkurvaturTegner::kLedetekstVinkelpunkt, true);
        t.Tegn(w, WorldBox{-20, 0, 320, 20});
    }
    EXPECT_TRUE(tavo::test::MatchesGolden(img, "alignment/vertical/golden", "crest-and-sag"));
}

}  // namespace
