// The example maps the program ships: the DXF and the SOSI file hold the same terrain.

#include "tests/ground/map/MapTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace maptest;

namespace {

std::filesystem::path Examples() { return std::filesystem::path(TAVO_SOURCE_DIR) / "examples"; }

TEST(ExampleMaps, DxfAndSosiGiveTheSameTerrain) {
    const FeatureCodeRanges codes = Kart::LesTemakodeIntervaller("4000-5999");
    Kart dxf;
    Kart::LesDxf(dxf, Examples() / "terreng.dxf", codes, 0.1, false);
    Kart sosi;
    // Binary mode hands the reader the bytes as stored, without line-end translation on Windows.
    std::ifstream in(Examples() / "terreng.sos", std::ios::binary);
    Kart::LesSosi(sosi, in, codes, std::filesystem::path(TAVO_SOURCE_DIR) / "resources/sosi", 0.1, false);
    // The fixed count comes first, since two maps that both came out empty would otherwise agree.
    ASSERT_EQ(dxf.GiAntall(), 12u);
    ASSERT_EQ(sosi.GiAntall(), dxf.GiAntall());
    const Kart::Omraade a = dxf.GiUtstrekning();
    const Kart::Omraade b = sosi.GiUtstrekning();
    EXPECT_NEAR(a.minX, b.minX, 1e-6);
    EXPECT_NEAR(a.maxY, b.maxY, 1e-6);
    // Comparing the maps cannot reveal a shift common to both, so these bounds pin the extent to
    // absolute coordinates.
    EXPECT_GE(a.minX, 598000);
    EXPECT_LT(a.maxY, 6612400);

    // Lines across the hill meet the same contours, track and brook in both.
    int crossings = 0;
    // Gives 18 lines, from y = 6612020 to 6612360.
    for (double y = 6612020; y < 6612380; y += 20) {
        PointProfile fromDxf;
        PointProfile fromSosi;
        dxf.BeregnTverrprofil(fromDxf, codes, {598200, y}, {1, 0}, -150, 150);
        sosi.BeregnTverrprofil(fromSosi, codes, {598200, y}, {1, 0}, -150, 150);
        // Stops the test on unequal counts, because the loop below indexes both profiles by the
        // first one's count.
        ASSERT_EQ(fromDxf.Count(), fromSosi.Count()) << y;
        for (std::size_t i = 0; i < fromDxf.Count(); ++i) {
            EXPECT_NEAR(fromDxf.At(i).x, fromSosi.At(i).x, 1e-6) << y;
            EXPECT_NEAR(fromDxf.At(i).y, fromSosi.At(i).y, 1e-6) << y;
        }
        crossings += static_cast<int>(fromDxf.Count());
    }
    // Empty profiles would match too; over 100 crossings means more than five per line on average.
    EXPECT_GT(crossings, 100);
}

}  // namespace
