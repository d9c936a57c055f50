// The stored map: the golden text, exact round trips (centimetres only where they give
// every value back, doubles otherwise), hand-made files of both curve versions, damaged
// input refused without changing the map, and cancellation.

#include "core/persistent/Errors.h"
#include "core/psl/XRead.h"
#include "tests/ground/map/MapTestSupport.h"
#include "tests/support/PslText.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

using namespace maptest;
using testsupport::PslOf;
using testsupport::ReadPslInto;

namespace {

std::string Data(const char* name) { return tavo::test::readFile(tavo::test::dataDir() / "ground/map" / name); }

// The map of the golden file: a contour and a terrain line in whole centimetres, a
// contour and a terrain line that are not, and a contour without points.
void FillGolden(Kart& kart) {
    kart.TilfoeyKurve(Contour(5000, 12.5, {{100.45, 200.99}, {-3, 0.5}}));
    kart.TilfoeyKurve(Terrain(7001, {{10.5, 20.25, 3.1}, {10, 20, -1.07}}));
    kart.TilfoeyKurve(Contour(5001, 0.125, {{100.456, 200.999}, {1, 2}}));
    kart.TilfoeyKurve(Terrain(4294967295u, {{1, 2, 3.005}}));
    kart.TilfoeyKurve(Contour(0, -9999, {}));
}

class KartStream : public ::testing::Test {
protected:
    void SetUp() override { tkl::busy::ResetForTests(); }
    void TearDown() override { tkl::busy::ResetForTests(); }
};

TEST_F(KartStream, GoldenTextAndExactRoundTrip) {
    Kart kart;
    FillGolden(kart);
    const std::string text = PslOf(kart);
    EXPECT_EQ(text, Data("kart-golden.psl"));

    Kart back;
    // Asked before the reading, the extent and boxes are those of the curves read after
    // it.
    back.TilfoeyKurve(Contour(1, 0, {{-1e6, -1e6}}));
    EXPECT_EQ(back.GiUtstrekning(), (Kart::Omraade{-1e6, -1e6, -1e6, -1e6}));
    EXPECT_EQ(back.GiOmraader().size(), 1u);
    ReadPslInto(back, text);
    EXPECT_EQ(Curves(back), Curves(kart));
    EXPECT_EQ(back.GiUtstrekning(), kart.GiUtstrekning());
    EXPECT_EQ(back.GiOmraader(), kart.GiOmraader());
    for (std::size_t i = 0; i < kart.GiAntall(); ++i)
        EXPECT_EQ(back.GiKurve(i).GiOmraade(), kart.GiKurve(i).GiOmraade()) << i;
    EXPECT_EQ(PslOf(back), text);
}

TEST_F(KartStream, EmptyMap) {
    Kart kart;
    EXPECT_EQ(PslOf(kart), "KART 1\n0\n");
    Kart back;
    back.TilfoeyKurve(Contour(1, 1, {{0, 0}}));
    ReadPslInto(back, "KART 1\n0\n");
    EXPECT_EQ(back.GiAntall(), 0u);
    EXPECT_EQ(back.GiUtstrekning(), (Kart::Omraade{0, 0, 0, 0}));
}

// Centimetres are written only when every value comes back from them exactly, rounded
// and within 32 bits; anything else keeps its double. Either way the value read back
// is the value written.
TEST_F(KartStream, CentimetresOnlyWhereExact) {
    const struct {
        double x;
        bool centimetres;
    } cases[] = {
        {100.45, true},        {-0.12, true},        {-0.129, false},     {1234.5678, false}, {0.285, false},
        {21474836.47, true},   {-21474836.48, true}, {21474836.48, false}, {99999999.5, false},      {-0.0, false},
        {6612345.67, true},    {0.1, true},          {1e-7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.x));
        for (const int kind : {0, 1}) {
            Kart kart;
            if (kind == 0) {
                // The height stays in its range; the coordinates decide the form.
                const double z = std::fabs(c.x) <= 1e5 ? c.x : 100.45;
                kart.TilfoeyKurve(Terrain(1, {{c.x, c.x, z}, {c.x, c.x, z}}));
            } else {
                kart.TilfoeyKurve(Contour(1, 0.5, {{c.x, c.x}, {c.x, c.x}}));
            }
            const std::string text = PslOf(kart);
            EXPECT_EQ(text.find(kind == 0 ? "HKUR 2" : "KOTE 2") != std::string::npos, c.centimetres) << text;
            Kart back;
            ReadPslInto(back, text);
            for (std::size_t i = 0; i < 2; ++i) {
                const Point3 p = back.GiKurve(0).GiPunkt(i);
                EXPECT_EQ(p.x, c.x);
                EXPECT_EQ(p.y, c.x);
                EXPECT_EQ(std::signbit(p.x), std::signbit(c.x));
                if (kind == 0) {
                    EXPECT_EQ(p.z, std::fabs(c.x) <= 1e5 ? c.x : 100.45);
                }
            }
        }
    }
    // A span too wide for 32-bit differences from the origin.
    Kart wide;
    wide.TilfoeyKurve(Contour(1, 0, {{-20000000, 0}, {20000000, 0}}));
    EXPECT_NE(PslOf(wide).find("KOTE 1"), std::string::npos);
}

// Random maps of coordinates with up to three decimals and heights with up to two
// come back exactly, in whatever form they were written.
TEST_F(KartStream, RandomMapsComeBackExactly) {
    std::mt19937 random(17);
    std::uniform_int_distribution<long> coordinate(-2000000000, 2000000000);
    std::uniform_int_distribution<int> decimals(0, 3);
    auto value = [&] {
        const int d = decimals(random);
        return static_cast<double>(coordinate(random)) / std::pow(10.0, d + 2);
    };
    // Heights keep the range a project holds (±100 km), with up to two decimals.
    std::uniform_int_distribution<long> height(-10000000, 10000000);
    auto hoeyde = [&] { return static_cast<double>(height(random)) / std::pow(10.0, decimals(random) % 3 + 2); };
    for (int round = 0; round < 20; ++round) {
        Kart kart;
        for (int c = 0; c < 8; ++c) {
            std::vector<Point3> points;
            for (int i = 0; i < 6; ++i) points.emplace_back(value(), value(), hoeyde());
            if (c % 2) {
                kart.TilfoeyKurve(Terrain(static_cast<std::uint32_t>(c), points));
            } else {
                std::vector<Point> plan;
                for (const Point3& p : points) plan.emplace_back(p.x, p.y);
                kart.TilfoeyKurve(Contour(static_cast<std::uint32_t>(c), hoeyde(), plan));
            }
        }
        const std::string text = PslOf(kart);
        Kart back;
        ReadPslInto(back, text);
        ASSERT_EQ(Curves(back), Curves(kart)) << text;
        EXPECT_EQ(PslOf(back), text);
    }
}

// A map of many curves is written side by side, run by run: its text is still the
// head, the count and each curve's own text in order, and it reads back whole.
TEST_F(KartStream, ManyCurvesGiveTheTextOfEachInOrder) {
    std::mt19937 random(29);
    std::uniform_int_distribution<long> coordinate(-2000000000, 2000000000);
    std::uniform_int_distribution<int> decimals(0, 3);
    std::uniform_int_distribution<int> length(0, 40);
    auto value = [&] { return static_cast<double>(coordinate(random)) / std::pow(10.0, decimals(random) + 2); };
    std::uniform_int_distribution<long> height(-10000000, 10000000);
    auto hoeyde = [&] { return static_cast<double>(height(random)) / std::pow(10.0, decimals(random) % 3 + 2); };
    Kart kart;
    const int curves = 3 * static_cast<int>(PSL::TOStream_PSL::kPartsAside) + 5;
    for (int c = 0; c < curves; ++c) {
        const int n = length(random);
        std::vector<Point3> points;
        for (int i = 0; i < n; ++i) points.emplace_back(value(), value(), hoeyde());
        if (c % 3 == 0) {
            kart.TilfoeyKurve(Terrain(static_cast<std::uint32_t>(c), points));
        } else {
            std::vector<Point> plan;
            for (const Point3& p : points) plan.emplace_back(p.x, p.y);
            kart.TilfoeyKurve(Contour(static_cast<std::uint32_t>(c), hoeyde(), plan));
        }
    }
    std::string expected = "KART 1\n" + std::to_string(curves) + "\n";
    for (int c = 0; c < curves; ++c) expected += PslOf(kart.GiKurve(static_cast<std::size_t>(c)));
    const std::string text = PslOf(kart);
    ASSERT_EQ(text.size(), expected.size());
    EXPECT_TRUE(text == expected);
    Kart back;
    ReadPslInto(back, text);
    EXPECT_EQ(Curves(back), Curves(kart));
}

TEST_F(KartStream, HandMadeVersion1GivesTheStoredDoubles) {
    Kart kart;
    ReadPslInto(kart, Data("kart-version1.psl"));
    ASSERT_EQ(kart.GiAntall(), 2u);
    EXPECT_EQ(Of(kart.GiKurve(0)), (Curve{'K', 5001,
                                          {{598123.456789, 6612345.987654, 125.25},
                                           {598124.5, 6612346.25, 125.25},
                                           {-0.001, 1e-07, 125.25}}}));
    EXPECT_EQ(Of(kart.GiKurve(1)), (Curve{'T', 7001,
                                          {{598100.125, 6612300.0625, 45.678901}, {598101, 6612301, -12.5}}}));
    EXPECT_EQ(kart.GiKurve(0).GiOmraade(), (Kart::Omraade{-0.001, 1e-07, 598124.5, 6612346.25}));
}

TEST_F(KartStream, HandMadeVersion2GivesOriginPlusDifferences) {
    Kart kart;
    ReadPslInto(kart, Data("kart-version2.psl"));
    ASSERT_EQ(kart.GiAntall(), 2u);
    // The sum of origin and difference may pass 32 bits.
    EXPECT_EQ(Of(kart.GiKurve(0)), (Curve{'K', 5001,
                                          {{598123.45, 6612345.99, 125.25},
                                           {598124.5, 6612345.98, 125.25},
                                           {22072959.92, 6612345.93, 125.25}}}));
    // The height origin is the first point's; later differences may be negative.
    EXPECT_EQ(Of(kart.GiKurve(1)), (Curve{'T', 7001, {{-10, -20, 45.67}, {-9.9, -19.8, -1}, {-9.99, -19.99, 45.68}}}));
}

// Damaged stored maps are refused with the stream's errors; the map keeps its curves.
TEST_F(KartStream, DamagedInputIsRefusedAndChangesNothing) {
    const std::string kote = "KOTE 2\nKURV 1\n5\n1.5\n0 0\n1\n3 4\n";
    const std::string kPadding(20, '\n');
    const struct {
        const char* what;
        std::string text;
        const char* error;  // "XRead", "XType", "XVersion" or "XCreate"
    } cases[] = {
        {"negative count", "KART 1\n-1\n", "XRead"},
        {"count beyond the input", "KART 1\n1000000000\n" + kote, "XRead"},
        {"point count beyond the input", "KART 1\n1\nKOTE 2\nKURV 1\n5\n1.5\n0 0\n99999999\n3 4\n", "XRead"},
        {"negative point count", "KART 1\n1\nKOTE 2\nKURV 1\n5\n1.5\n0 0\n-2\n3 4\n", "XRead"},
        {"fewer curves than counted", "KART 1\n2\n" + kote, "XRead"},
        {"another tag", "KATR 1\n0\n", "XType"},
        {"newer map", "KART 2\n0\n", "XVersion"},
        {"newer curve", "KART 1\n1\nKOTE 3\nKURV 1\n5\n1.5\n0 0\n0\n", "XVersion"},
        {"newer curve part", "KART 1\n1\nKOTE 2\nKURV 2\n5\n1.5\n0 0\n0\n", "XVersion"},
        // (The code is taken for the part's tag, and the height for its version: a
        // decimal where the version's integer stands is no header.)
        {"curve part missing", "KART 1\n1\nKOTE 2\n5\n1.5\n0 0\n0\n", "XRead"},
        // (Padded: a count of curves that the rest of the input cannot hold is refused
        // before anything is read.)
        {"no curve", "KART 1\n1\nNULL\n" + kPadding, "XType"},
        {"not a curve", "KART 1\n1\nKART 1\n0\n" + kPadding, "XType"},
        {"unknown class", "KART 1\n1\nXXXX 1\n" + kPadding, "XCreate"},
        {"height not a number", "KART 1\n1\nKOTE 2\nKURV 1\n5\nnan\n0 0\n0\n", "XRead"},
        {"point not a number", "KART 1\n1\nKOTE 1\nKURV 1\n5\n1.5\n1\ninf 4\n", "XRead"},
        {"3-D point not a number", "KART 1\n1\nHKUR 1\nKURV 1\n5\n1\n1 2 nan\n", "XRead"},
        {"centimetres beyond 32 bits", "KART 1\n1\nKOTE 2\nKURV 1\n5\n1.5\n0 0\n1\n2147483648 4\n", "XRead"},
        {"code beyond 32 bits", "KART 1\n1\nKOTE 2\nKURV 1\n4294967296\n1.5\n0 0\n0\n", "XRead"},
        {"letters for a point", "KART 1\n1\nHKUR 2\nKURV 1\n5\n0 0 0\n1\n1 x 2\n", "XRead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kart kart;
        FillGolden(kart);
        const std::vector<Curve> before = Curves(kart);
        std::string error = "none";
        try {
            ReadPslInto(kart, c.text);
        } catch (const PSL::XRead&) {
            error = "XRead";
        } catch (const Persistent::XType&) {
            error = "XType";
        } catch (const Persistent::XVersion&) {
            error = "XVersion";
        } catch (const Persistent::XCreate&) {
            error = "XCreate";
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Curves(kart), before);
    }
}

// Every cut of the golden text before its last line feed is refused.
TEST_F(KartStream, EveryTruncationIsRefused) {
    const std::string golden = Data("kart-golden.psl");
    for (std::size_t cut = 0; cut + 1 < golden.size(); ++cut) {
        Kart kart;
        kart.TilfoeyKurve(Contour(3, 3, {{3, 3}}));
        EXPECT_ANY_THROW(ReadPslInto(kart, golden.substr(0, cut))) << "cut at " << cut;
        ASSERT_EQ(kart.GiAntall(), 1u) << "cut at " << cut;
        EXPECT_EQ(kart.GiKurve(0).GiTemakode(), 3u);
    }
}

// A cancellation stops the reading and the writing and leaves the map as it was: in a
// map of many small curves, and half way through one large curve, whose points report
// their progress as they go, in both stored forms (whole centimetres and plain values).
TEST_F(KartStream, CancellationStopsReadingAndWriting) {
    std::vector<std::pair<std::string, std::unique_ptr<Kart>>> maps;
    maps.emplace_back("ten small curves", std::make_unique<Kart>());
    for (int c = 0; c < 10; ++c)
        maps.back().second->TilfoeyKurve(Contour(static_cast<std::uint32_t>(c), c, {{0, 0}, {1, 1}, {2, 2}}));
    // Written side by side.
    maps.emplace_back("many small curves", std::make_unique<Kart>());
    for (int c = 0; c < 20000; ++c)
        maps.back().second->TilfoeyKurve(Contour(static_cast<std::uint32_t>(c), c, {{0, 0}, {1, 1}, {2, 2}}));
    for (const bool centimetres : {true, false}) {
        const double step = centimetres ? 0.25 : 0.1 / 3;
        std::vector<Point> plan;
        std::vector<Point3> space;
        for (int i = 0; i < 20000; ++i) {
            plan.emplace_back(step * i, 2 * step * i);
            space.emplace_back(step * i, 1, 100 + step * (i % 7));
        }
        const std::string form = centimetres ? " in centimetres" : " of plain values";
        maps.emplace_back("a large contour" + form, std::make_unique<Kart>());
        maps.back().second->TilfoeyKurve(Contour(4, 100, plan));
        maps.emplace_back("a large terrain line" + form, std::make_unique<Kart>());
        maps.back().second->TilfoeyKurve(Terrain(4, space));
    }
    for (const auto& [what, map] : maps) {
        SCOPED_TRACE(what);
        const std::string text = PslOf(*map);
        tkl::busy::ResetForTests();
        {
            CancelAt observer(50);
            EXPECT_THROW(PslOf(*map), tkl::busy::Cancellation);
        }
        tkl::busy::ResetForTests();
        {
            CancelAt observer(50);
            Kart kart;
            kart.TilfoeyKurve(Contour(99, 0, {{5, 5}}));
            EXPECT_THROW(ReadPslInto(kart, text), tkl::busy::Cancellation);
            ASSERT_EQ(kart.GiAntall(), 1u);
            EXPECT_EQ(kart.GiKurve(0).GiTemakode(), 99u);
        }
        tkl::busy::ResetForTests();
        // Uncancelled, the same text reads back whole.
        Kart back;
        ReadPslInto(back, text);
        ASSERT_EQ(back.GiAntall(), map->GiAntall());
        EXPECT_EQ(back.GiKurve(0).GiAntallPunkter(), map->GiKurve(0).GiAntallPunkter());
    }
}

}  // namespace
