#pragma once
// The boxes of the texts a drawer wrote on the recording DC, worked out from the
// recorded calls by the recording DC's own measure (a character half the
// character height wide, the cell 6/5 of that height, 4/5 of the cell above the
// baseline), and whether two of them cover each other. For the tests that labels
// keep clear of each other; worked out apart from the drawers' own placing.

#include "platform/RecordingDC.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct LabelBox {
    std::string text;  // wide texts with '?' for what Windows-1252 lacks
    platform::Point anchor;
    platform::Font font;
    std::array<std::array<double, 2>, 4> corners{};  // in turn round the box
};

inline std::ostream& operator<<(std::ostream& out, const LabelBox& b) {
    return out << '"' << b.text << "\" at (" << b.anchor.x << ", " << b.anchor.y << ")";
}

inline LabelBox LabelBoxOf(const platform::RecordedCall& c) {
    LabelBox b;
    b.anchor = c.points.at(0);
    b.font = c.font;
    if (c.kind == platform::RecordedCall::Kind::TextOutW) {
        for (char16_t ch : c.wideText) b.text += ch < 0x100 ? static_cast<char>(ch) : '?';
    } else {
        b.text = c.text;
    }
    const int hoeyde = c.font.height == 0 ? 16 : std::abs(c.font.height);
    const int tegn = c.font.height > 0 ? hoeyde * 5 / 6 : hoeyde;
    const int celle = c.font.height > 0 ? hoeyde : hoeyde * 6 / 5;
    const double w = static_cast<int>(b.text.size()) * tegn / 2;
    const int over = celle * 4 / 5;
    const double under = celle - over;
    double x0 = 0.0;
    if ((c.textAlign & platform::TA_HORIZONTAL_MASK) == platform::TA_CENTER) x0 = -w / 2.0;
    else if ((c.textAlign & platform::TA_HORIZONTAL_MASK) == platform::TA_RIGHT) x0 = -w;
    double y0 = -under;
    if ((c.textAlign & platform::TA_VERTICAL_MASK) == platform::TA_TOP) y0 = -celle;
    else if ((c.textAlign & platform::TA_VERTICAL_MASK) == platform::TA_BOTTOM) y0 = 0.0;
    // Turned counter-clockwise as seen; y grows upwards as seen but in MM_TEXT.
    const double v = c.font.escapement * std::numbers::pi / 1800.0;
    const double opp = c.mapMode == platform::MM_TEXT ? -1.0 : 1.0;
    const double lokal[4][2] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + celle}, {x0, y0 + celle}};
    for (int i = 0; i < 4; ++i) {
        const double x = lokal[i][0] * std::cos(v) - lokal[i][1] * std::sin(v);
        const double y = lokal[i][0] * std::sin(v) + lokal[i][1] * std::cos(v);
        b.corners[i] = {b.anchor.x + x, b.anchor.y + opp * y};
    }
    return b;
}

// Every text written on the DC, in the order written.
inline std::vector<LabelBox> LabelBoxes(const platform::RecordingDC& dc) {
    std::vector<LabelBox> ut;
    for (const auto& c : dc.calls())
        if (c.kind == platform::RecordedCall::Kind::TextOut || c.kind == platform::RecordedCall::Kind::TextOutW)
            ut.push_back(LabelBoxOf(c));
    return ut;
}

// Whether the two boxes, each drawn in by one unit, still meet: an edge of one
// crosses an edge of the other, or a corner of one lies inside the other.
// Each text written, in order, with where it stands ("text @x,y"): what a drawing of
// part of a window must write as a drawing of the whole does.
inline std::vector<std::string> LabelsWhere(const platform::RecordingDC& dc) {
    std::vector<std::string> out;
    for (const LabelBox& b : LabelBoxes(dc))
        out.push_back(b.text + " @" + std::to_string(b.anchor.x) + "," + std::to_string(b.anchor.y));
    return out;
}

inline bool LabelBoxesOverlap(const LabelBox& a, const LabelBox& b) {
    auto innover = [](const LabelBox& x) {
        double cx = 0, cy = 0;
        for (const auto& p : x.corners) cx += p[0] / 4, cy += p[1] / 4;
        std::array<std::array<double, 2>, 4> ut = x.corners;
        for (auto& p : ut) {
            const double dx = cx - p[0], dy = cy - p[1];
            const double l = std::hypot(dx, dy);
            if (l > 1.5) p = {p[0] + 1.5 * dx / l, p[1] + 1.5 * dy / l};
            else p = {cx, cy};
        }
        return ut;
    };
    const auto p = innover(a);
    const auto q = innover(b);
    auto kryss = [](const std::array<double, 2>& o, const std::array<double, 2>& s, const std::array<double, 2>& t) {
        return (s[0] - o[0]) * (t[1] - o[1]) - (s[1] - o[1]) * (t[0] - o[0]);
    };
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const auto &a0 = p[i], &a1 = p[(i + 1) % 4], &b0 = q[j], &b1 = q[(j + 1) % 4];
            const double d1 = kryss(a0, a1, b0), d2 = kryss(a0, a1, b1);
            const double d3 = kryss(b0, b1, a0), d4 = kryss(b0, b1, a1);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                return true;
        }
    }
    auto inni = [&](const std::array<double, 2>& pt, const std::array<std::array<double, 2>, 4>& r) {
        bool pos = false, neg = false;
        for (int i = 0; i < 4; ++i) {
            const double k = kryss(r[i], r[(i + 1) % 4], pt);
            pos = pos || k > 0;
            neg = neg || k < 0;
        }
        return !(pos && neg);
    };
    return inni(p[0], q) || inni(q[0], p);
}

// The pairs of texts that cover each other, for a failure message; empty when none.
// Texts that a drawer lays out round one point as one label (a main point's station
// and radii) are told by sammeEtikett and not checked against each other.
template <typename SammeEtikett>
std::string OverlappingLabels(const std::vector<LabelBox>& bokser, SammeEtikett sammeEtikett) {
    std::string ut;
    for (std::size_t i = 0; i < bokser.size(); ++i)
        for (std::size_t j = i + 1; j < bokser.size(); ++j)
            if (!sammeEtikett(bokser[i], bokser[j]) && LabelBoxesOverlap(bokser[i], bokser[j])) {
                std::ostringstream linje;
                linje << bokser[i] << " and " << bokser[j] << "\n";
                ut += linje.str();
            }
    return ut;
}

inline std::string OverlappingLabels(const std::vector<LabelBox>& bokser) {
    return OverlappingLabels(bokser, [](const LabelBox&, const LabelBox&) { return false; });
}

}  // namespace testsupport
