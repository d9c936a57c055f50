// The one rule for where a line crosses another at a vertex or a joint: the sides of a
// chain's points (a point within the point tolerance lies on the line) decide which
// segment has the crossing, once for a crossing, never for a touch, however the chain
// was drawn; at a joint the directions decide.

#include "core/numformat/Crossing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

namespace {

// Points at (i, y) along the x axis; the line is y = 0.
class Heights final : public PointChain {
public:
    explicit Heights(std::vector<double> y) : y_(std::move(y)) {}
    std::size_t Count() const override { return y_.size(); }
    Point At(std::size_t i) const override { return Point(static_cast<double>(i), y_[i]); }

private:
    std::vector<double> y_;
};

// The segments that have a crossing, and where: "2" inside segment 2, "2>" at its end,
// "<2" at its start.
std::string Meetings(const std::vector<double>& y) {
    const Heights chain(y);
    std::string s;
    for (std::size_t i = 1; i < chain.Count(); ++i) {
        const Meeting m = SegmentMeeting(chain, i, [](const Point& p) { return SideOf(p.y); });
        if (m == Meeting::None) continue;
        if (!s.empty()) s += " ";
        s += (m == Meeting::AtStart ? "<" : "") + std::to_string(i) + (m == Meeting::AtEnd ? ">" : "");
    }
    return s;
}

}  // namespace

TEST(Crossing, AChainCrossesOnceAtAVertexAndNeverWhereItTouches) {
    struct Case {
        const char* name;
        std::vector<double> y;
        const char* meetings;
    };
    const Case cases[] = {
        {"inside a segment", {-1, 1}, "1"},
        {"at a vertex", {-1, 0, 1}, "1>"},
        {"at a vertex within the tolerance", {-1, 0.0009, 1}, "1>"},
        {"a thousandth off is off the line", {-1, 0.001, 1}, "1"},
        {"a thousandth below is off the line", {-1, -0.001, 1}, "2"},
        {"touching from below", {-1, 0, -1}, ""},
        {"touching from above", {1, 0, 1}, ""},
        {"along the line, then across", {-1, 0, 0, 0, 1}, "1>"},
        {"along the line, then back", {-1, 0, 0, 0, -1}, ""},
        {"ending on the line", {-1, 0}, "1>"},
        {"ending along the line", {-1, 0, 0}, "1>"},
        {"beginning on the line", {0, 1}, "<1"},
        {"beginning along the line", {0, 0, 1}, "<2"},
        {"on the line all along", {0, 0, 0}, ""},
        {"a point repeated on the line", {-1, 0, 0, 1}, "1>"},
        {"twice across", {-1, 1, 0, 1, -1}, "1 4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Meetings(c.y), c.meetings) << c.name;
        // Drawn the other way, the same crossings: the count, not the segment.
        std::vector<double> back(c.y.rbegin(), c.y.rend());
        const std::string forward = Meetings(c.y);
        const std::string backward = Meetings(back);
        EXPECT_EQ(std::count(forward.begin(), forward.end(), ' '), std::count(backward.begin(), backward.end(), ' '))
            << c.name;
        EXPECT_EQ(forward.empty(), backward.empty()) << c.name;
        // The other side up: the same.
        std::vector<double> flipped;
        for (double v : c.y) flipped.push_back(-v);
        EXPECT_EQ(Meetings(flipped), c.meetings) << c.name << ", upside down";
    }
}

TEST(Crossing, AtAJointTheDirectionsDecide) {
    struct Case {
        const char* name;
        Vector in, out, otherIn, otherOut;
        bool crosses;
    };
    const Case cases[] = {
        {"straight across straight", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, true},
        {"a corner across a straight", {-1, 0}, {1, 1}, {0, -1}, {0, 1}, true},
        {"a corner touching a straight", {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, false},
        {"a corner inside a corner", {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, false},
        {"a corner through a corner", {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, true},
        {"an end, going on straight", {}, {1, 0}, {0, -1}, {0, 1}, true},
        {"an end on the other's end", {}, {1, 0}, {0, -1}, {}, true},
        {"along the other", {-1, 0}, {1, 0}, {-1, 0}, {1, 0}, false},
        {"no direction at all", {}, {}, {0, -1}, {0, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrossesAt(c.in, c.out, c.otherIn, c.otherOut), c.crosses) << c.name;
        // Either line drawn the other way, or the two asked the other way round.
        EXPECT_EQ(CrossesAt(c.out, c.in, c.otherIn, c.otherOut), c.crosses) << c.name << ", reversed";
        EXPECT_EQ(CrossesAt(c.in, c.out, c.otherOut, c.otherIn), c.crosses) << c.name << ", other reversed";
        EXPECT_EQ(CrossesAt(c.otherIn, c.otherOut, c.in, c.out), c.crosses) << c.name << ", swapped";
    }
}

// A joint on a segment belongs to the segment that has it inside or at its end; at a
// vertex between two segments only the one arriving has it.
TEST(Crossing, AJointOnAVertexBelongsToTheSegmentThatArrives) {
    const Heights chain({-1, 0, 1});
    // The chain runs (0, -1), (1, 0), (2, 1); the joint at (1, 0) of a line along y = 0.
    EXPECT_TRUE(CrossesAtJoint(Point(1, 0), Vector(-1, 0), Vector(1, 0), chain, 1));
    EXPECT_FALSE(CrossesAtJoint(Point(1, 0), Vector(-1, 0), Vector(1, 0), chain, 2));
    // At the chain's first point its first segment has it.
    EXPECT_TRUE(CrossesAtJoint(Point(0, -1), Vector(-1, -1), Vector(1, -1), Heights({-1, 1}), 1));
    // A joint more than the tolerance off the segment is not on it.
    EXPECT_FALSE(CrossesAtJoint(Point(1, 0.002), Vector(-1, 0), Vector(1, 0), chain, 1));
}
