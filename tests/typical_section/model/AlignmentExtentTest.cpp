// The typical section gives the horizontal alignment its construction extent, over
// which the alignment of the oldest project files (a station-to-radius table) is laid
// out.

#include "tests/support/Tolerances.h"
#include "tests/typical_section/model/TypicalSectionFixture.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"

#include <cmath>

using namespace testsupport::tolerance;

namespace {

using namespace typsec_test;

class AlignmentExtentTest : public ChannelTest {};

TEST_F(AlignmentExtentTest, OldRadiusTableIsLaidOutOverTheBoundedExtent) {
    Normalprofil doc;
    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    doc.SettUtstrekning(0, 300);
    const hkurv::Konstruksjonsutstrekning& extent = doc;
    EXPECT_EQ(extent.GiStartprofil(), 0);
    EXPECT_EQ(extent.GiSluttprofil(), 300);

    Horisontalkurvatur alignment;
    for (const auto& [station, radius] : {std::pair{0.0, 0.0}, std::pair{120.0, -500.0}}) {
        auto point = std::make_unique<VariabelPunkt>(VariabelPunkt{station, radius});
        unsigned index = 0;
        ASSERT_TRUE(alignment.GiKrumningsvariabel().Tilfoey(point, index));
    }
    alignment.FullfoerGammeltFormat(doc);
    ASSERT_EQ(alignment.GiAntall(), 2u);
    EXPECT_NEAR(alignment.GiStartProfilnummer(), 0, kTight);
    EXPECT_NEAR(alignment.GiSluttProfilnummer(), 300, kTight);

    // A straight north from the origin, then a left-turning arc of radius 500.
    const hkurv::Point p120 = alignment.GiKoordinat(120);
    EXPECT_NEAR(p120.x, 0, kMicro);
    EXPECT_NEAR(p120.y, 120, kMicro);
    const double angle = 180.0 / 500.0;
    const hkurv::Point p300 = alignment.GiKoordinat(300);
    EXPECT_NEAR(p300.x, -500 + 500 * std::cos(angle), kMicro);
    EXPECT_NEAR(p300.y, 120 + 500 * std::sin(angle), kMicro);
}

TEST_F(AlignmentExtentTest, WithoutAnExtentTheEndsAreOpen) {
    Normalprofil doc;
    doc.SettUtstrekningsmodus(UtstrekningIngen);
    const hkurv::Konstruksjonsutstrekning& extent = doc;
    EXPECT_EQ(extent.GiStartprofil(), 3.4028234663852886e38);
    EXPECT_EQ(extent.GiSluttprofil(), -3.4028234663852886e38);
}

}  // namespace
