// Regions: polygon regions, union, intersection with a rectangle and the
// bounding box; the recording DC keeps what was painted and framed.
#include "platform/RecordingDC.h"
#include "platform/Region.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

const std::vector<Point> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

}  // namespace

TEST(Region, FewerThanThreePointsIsEmpty) {
    const std::vector<Point> two{{0, 0}, {10, 10}};
    EXPECT_TRUE(Region::FromPolygon(two).IsEmpty());
    EXPECT_TRUE(Region().IsEmpty());
    EXPECT_FALSE(Region::FromPolygon(kSquare).IsEmpty());
}

TEST(Region, CollinearPolygonIsEmpty) {
    const std::vector<Point> flat{{0, 5}, {50, 5}, {100, 5}};
    EXPECT_TRUE(Region::FromPolygon(flat).IsEmpty());
}

TEST(Region, PolygonRunningBackAlongItselfIsEmpty) {
    // A layer of no thickness: along the top and back along the same line.
    const std::vector<Point> retraced{{0, 0}, {50, 10}, {100, 0}, {50, 10}};
    EXPECT_TRUE(Region::FromPolygon(retraced).IsEmpty());
}

TEST(Region, IntersectCutsEachPolygonAtTheRectangle) {
    // A triangle cut by a rectangle given with y up (top above bottom).
    const std::vector<Point> tri{{0, 0}, {200, 0}, {0, 200}};
    Region r = Region::FromPolygon(tri);
    r.Intersect(Rect{50, 150, 300, -10});
    ASSERT_EQ(r.Polygons().size(), 1u);
    EXPECT_EQ(r.GetBox(), (Rect{50, 0, 200, 150}));
    // Every corner lies inside the rectangle and on or under the hypotenuse.
    for (const Point& p : r.Polygons()[0]) {
        EXPECT_GE(p.x, 50);
        EXPECT_LE(p.y, 150);
        EXPECT_LE(p.x + p.y, 200);
    }
}

TEST(Region, IntersectOutsideLeavesNothing) {
    Region r = Region::FromPolygon(kSquare);
    r.Intersect(Rect{200, 200, 300, 300});
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(r.Polygons().empty());
}

TEST(Region, UnionKeepsBothAndBoxSpansThem) {
    Region a = Region::FromPolygon(kSquare);
    const std::vector<Point> right{{100, 0}, {250, 0}, {250, 40}, {100, 40}};
    a.Union(Region::FromPolygon(right));
    EXPECT_EQ(a.Polygons().size(), 2u);
    EXPECT_EQ(a.GetBox(), (Rect{0, 0, 250, 100}));
    a.Intersect(Rect{50, 20, 200, 200});
    EXPECT_EQ(a.GetBox(), (Rect{50, 20, 200, 100}));
}

TEST(Region, RecordingDCKeepsPaintAndFrame) {
    RecordingDC dc;
    const Region r = Region::FromPolygon(kSquare);
    EXPECT_TRUE(dc.PaintRgn(r));
    EXPECT_TRUE(dc.FrameRgn(r, Brush::solid(RGB(1, 2, 3)), 2, 3));
    EXPECT_FALSE(dc.PaintRgn(Region()));
    const auto calls = dc.drawingCalls();
    ASSERT_EQ(calls.size(), 2u) << dc.describeAll();
    EXPECT_EQ(calls[0].kind, RecordedCall::Kind::PaintRgn);
    EXPECT_EQ(calls[0].polygons, std::vector<std::vector<Point>>{kSquare});
    EXPECT_EQ(calls[1].kind, RecordedCall::Kind::FrameRgn);
    EXPECT_EQ(calls[1].frameSize, (Size{2, 3}));
    EXPECT_EQ(calls[1].brush.colour, RGB(1, 2, 3));
}
