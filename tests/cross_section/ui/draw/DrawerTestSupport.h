#pragma once
// A world DC over a recording DC for the drawer tests: MM_TEXT, scale 1:100 on
// both axes, origin (0, 0), so one metre is 100 logical units (y grows with the
// height, as the world DC does not turn axes); and the recorded shapes in a form
// that compares in one line.

#include "platform/RecordingDC.h"
#include "ui/world/TWorldDC.h"

#include <vector>

namespace cstest {

using platform::Point;
using Shapes = std::vector<std::vector<Point>>;

struct RecordingWorld {
    platform::RecordingDC rec;
    TWorldDC dc{rec};

    // The points of every polyline drawn, in order.
    Shapes Polylines() const {
        Shapes out;
        for (const auto& c : rec.callsOf(platform::RecordedCall::Kind::Polyline)) out.push_back(c.points);
        return out;
    }
    // The kinds of the drawing calls, in order, as text ("PaintRgn Polyline ...").
    std::string Order() const {
        std::string s;
        for (const auto& c : rec.drawingCalls()) {
            if (!s.empty()) s += ' ';
            s += platform::kindName(c.kind);
        }
        return s;
    }
};

}  // namespace cstest
