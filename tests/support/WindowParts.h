#pragma once
// A window drawn again in part: strips of a box such a part can be, across and along
// it, for the tests that a part of a drawing writes what the whole writes there.

#include "ui/world/TWorldDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// The strips `hoeyde` high across the box, then those `bredde` wide along it; each
// runs the box's whole width or height.
inline std::vector<WorldBox> Strips(const WorldBox& boks, double bredde, double hoeyde) {
    std::vector<WorldBox> ut;
    for (double y = boks.y0; y < boks.y1; y += hoeyde) ut.push_back({boks.x0, y, boks.x1, std::min(y + hoeyde, boks.y1)});
    for (double x = boks.x0; x < boks.x1; x += bredde) ut.push_back({x, boks.y0, std::min(x + bredde, boks.x1), boks.y1});
    return ut;
}

// What `tegn` (a box drawn, and the whole window where the box is only a part of it;
// out: the labels it wrote) writes for the whole box, at least `minst` labels, and
// for each part, which must be the same.
template <class Tegn>
void ExpectEachPartWritesTheWholes(const WorldBox& helt, const std::vector<WorldBox>& deler, std::size_t minst,
                                   Tegn tegn) {
    const std::vector<std::string> alle = tegn(helt, nullptr);
    ASSERT_GE(alle.size(), minst);
    for (const WorldBox& del : deler) {
        SCOPED_TRACE(testing::Message() << del.x0 << "," << del.y0 << " - " << del.x1 << "," << del.y1);
        EXPECT_EQ(tegn(del, &helt), alle);
    }
}

}  // namespace testsupport
