/*
 * Finds the VPI, tangent or curve point that a world point picks out, by scanning the table from
 * its first VPI. Station alone decides the choice; height enters only in the distance given back
 * through avstand, so that distance, and not the index, tells whether the pointer was close.
 */
#include "alignment/vertical/draw/Treff.h"

#include <climits>
#include <cmath>

namespace vktreff {

int NaermesteVinkelpunkt(const Vertikalkurvatur& k, double x) {
    int best = -1;
    double d = 0.0;
    for (unsigned i = 0; i < k.GiAntall(); ++i) {
        const double di = std::fabs(k.Element(i).x - x);
        if (best < 0 || di < d) {
            best = static_cast<int>(i);
            d = di;
        }
    }
    return best;
}

int FinnVinkelpunkt(const Vertikalkurvatur& k, const TWorldDC& dc, const Punkt& p, int* avstand) {
    const int i = NaermesteVinkelpunkt(k, p.x);
    if (avstand) {
        *avstand = INT_MAX;
        if (i >= 0) {
            const Vinkelpunkt& v = k.Element(static_cast<unsigned>(i));
            const double dx = dc.LengdeTilEnhetX(std::fabs(p.x - v.x));
            const double dy = dc.LengdeTilEnhetY(std::fabs(p.y - v.y));
            *avstand = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
        }
    }
    return i;
}

int FinnTangent(Vertikalkurvatur& k, const TWorldDC& dc, const Punkt& p, int* avstand) {
    if (avstand) *avstand = INT_MAX;
    const unsigned n = k.GiAntall();
    if (n == 0) return -1;
    // With stations 0, 100 and 200, x = 150 stops at tangent 1, and x = 250 does too.
    int i = 0;
    while (static_cast<unsigned>(i) + 2 < n && k.Element(static_cast<unsigned>(i) + 1).x < p.x) ++i;
    if (avstand) {
        double d = INFINITY;
        // When the alignment gives no height here, d stays infinite and the straight tangent alone
        // decides.
        try {
            d = std::fabs(p.y - k.GiHoeyde(p.x));
        } catch (const std::runtime_error&) {
        }
        if (static_cast<unsigned>(i) + 1 < n) {
            const Vinkelpunkt& a = k.Element(static_cast<unsigned>(i));
            const Vinkelpunkt& b = k.Element(static_cast<unsigned>(i) + 1);
            d = std::min(d, std::fabs(p.y - tkl::geometry::Line::Through(a, b).Y(p.x)));
        }
        // With no finite height from either source the distance stays INT_MAX, which reads as a
        // miss.
        if (std::isfinite(d)) *avstand = dc.LengdeTilEnhetY(d);
    }
    return i;
}

int FinnKurvepunkt(Vertikalkurvatur& k, double x) {
    int best = -1;
    double d = 0.0;
    for (unsigned i = 0; i < k.GiAntall(); ++i) {
        Vinkelpunkt& v = k.Element(i);
        if (!v.GiForrige() || !v.GiNeste()) continue;
        const double s[2] = {v.GiKurvestart().x, v.GiKurveslutt().x};
        for (int j = 0; j < 2; ++j) {
            const double dj = std::fabs(s[j] - x);
            if (best < 0 || dj < d) {
                // The end of VPI 3 gives 7; halving gives back the VPI, and the remainder tells
                // start from end.
                best = static_cast<int>(2 * i) + j;
                d = dj;
            }
        }
    }
    return best;
}

}  // namespace vktreff
