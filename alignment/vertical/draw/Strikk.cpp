#include "alignment/vertical/draw/Strikk.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

using tkl::geometry::Line;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

namespace {

bool Endelig(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The intersection of two lines, each through two points; false when they are
// parallel (or a point is not finite).
bool Skjaering(const Point& a0, const Point& a1, const Point& b0, const Point& b1, Point& ut) {
    const Vector da = a1 - a0;
    const Vector db = b1 - b0;
    const double det = da.x * db.y - da.y * db.x;
    if (det == 0.0 || !std::isfinite(det)) return false;
    const Vector w = b0 - a0;
    const double t = (w.x * db.y - w.y * db.x) / det;
    ut = Point(a0.x + t * da.x, a0.y + t * da.y);
    return Endelig(ut);
}

}  // namespace

Strikk::Strikk(const Vertikalkurvatur& dokument, int indeks)
    : strikk_(std::make_unique<Vertikalkurvatur>(nullptr, false, 8)) {
    if (indeks < 0 || static_cast<unsigned>(indeks) >= dokument.GiAntall())
        throw std::out_of_range("Strikk: Ugyldig indeks!");
    // The band is scratch: what the drag does to it is no change of the project
    // until its command runs.
    strikk_->SetChangesCounted(false);
    const int foerst = std::max(0, indeks - 3);
    const int sist = std::min(static_cast<int>(dokument.GiAntall()) - 1, indeks + 3);
    for (int i = foerst; i <= sist; ++i) {
        const Vinkelpunkt& v = dokument.Element(static_cast<unsigned>(i));
        auto kopi = std::make_unique<Vinkelpunkt>(v.GiPunkt(), v.GiRadius());
        unsigned at = static_cast<unsigned>(i - foerst);
        if (!strikk_->Tilfoey(kopi, at)) throw std::runtime_error("Strikk: Kopien ble avvist");
    }
    indeks_ = indeks - foerst;
    start_ = Vinkelpunkt(P().GiPunkt(), P().GiRadius());
    fra_ = -FLT_MAX;
    til_ = FLT_MAX;
    if (indeks_ >= 2) fra_ = strikk_->Element(static_cast<unsigned>(indeks_ - 2)).GiKurveslutt().x;
    if (static_cast<unsigned>(indeks_ + 2) < strikk_->GiAntall())
        til_ = strikk_->Element(static_cast<unsigned>(indeks_ + 2)).GiKurvestart().x;
}

bool Strikk::ErEndret() { return !(P().GiPunkt() == start_.GiPunkt()) || P().GiRadius() != start_.GiRadius(); }

bool Strikk::Erstatt(const Vinkelpunkt& ny) {
    if (!Endelig(ny.GiPunkt()) || !std::isfinite(ny.GiRadius()) || ny.GiRadius() < 0.0) return false;
    try {
        unsigned at = static_cast<unsigned>(indeks_);
        if (!strikk_->Endre(ny, at)) return false;
        indeks_ = static_cast<int>(at);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

bool Strikk::FlyttVinkelpunkt(const Point& m) {
    Vinkelpunkt ny(m, P().GiRadius());
    return Erstatt(ny);
}

bool Strikk::FlyttVinkelpunktLaast(const Point& m, bool valgt, const Point& v) {
    Vinkelpunkt& p = P();
    Vinkelpunkt* l = p.GiForrige();
    Vinkelpunkt* r = p.GiNeste();
    Point ny;
    if (!Endelig(m)) return false;
    if (l && r) {
        // Stays on one of its tangents; the other turns to pass through m.
        if (!valgt) {
            if (!Skjaering(l->GiPunkt(), m, v, r->GiPunkt(), ny)) return false;
        } else {
            if (!Skjaering(m, r->GiPunkt(), l->GiPunkt(), v, ny)) return false;
        }
    } else if (l) {
        // The last VPI slides along the extension of its left tangent.
        if (l->x == p.x) return false;
        ny = Point(m.x, Line::Through(l->GiPunkt(), p.GiPunkt()).Y(m.x));
    } else if (r) {
        if (!valgt) return false;
        if (r->x == p.x) return false;
        ny = Point(m.x, Line::Through(p.GiPunkt(), r->GiPunkt()).Y(m.x));
    } else {
        ny = Point(m.x, p.y);
    }
    return Erstatt(Vinkelpunkt(ny, p.GiRadius()));
}

bool Strikk::FlyttKurvepunkt(double s, bool start) {
    Vinkelpunkt& p = P();
    if (!std::isfinite(s) || !p.GiForrige() || !p.GiNeste()) return false;
    if (start ? !(s < p.x) : !(s > p.x)) return false;
    double r = 0.0;
    try {
        r = p.RadiusFraKurvepunkt(s);
    } catch (const std::runtime_error&) {
        return false;
    }
    return Erstatt(Vinkelpunkt(p.GiPunkt(), r));
}

bool Strikk::EndreRadius(const Point& m, double avstand) {
    Vinkelpunkt& p = P();
    if (!Endelig(m) || !std::isfinite(avstand) || !p.GiForrige() || !p.GiNeste()) return false;
    // The handle sits `avstand` outside the curve, so the pointer's height is
    // moved back by that much before it is measured against the VPI.
    const double y = p.ErLavbrekk() ? m.y - avstand : m.y + avstand;
    double r = 0.0;
    try {
        r = p.RadiusFraPilhoeyde(std::fabs(y - p.y));
    } catch (const std::runtime_error&) {
        return false;
    }
    return Erstatt(Vinkelpunkt(p.GiPunkt(), r));
}

bool Strikk::FlyttTangent(const Point& m) {
    Vinkelpunkt& p = P();
    Vinkelpunkt* r = p.GiNeste();
    if (!Endelig(m) || !r) return false;
    if (r->x == p.x) return false;
    const double g = (r->y - p.y) / (r->x - p.x);
    const Point p0 = p.GiPunkt();
    const Point r0 = r->GiPunkt();
    try {
        if (!strikk_->FlyttTangent(indeks_, Line(m, Vector(1.0, g)))) return false;
    } catch (const std::runtime_error&) {
        return false;
    }
    if (!Endelig(P().GiPunkt()) || !Endelig(P().GiNeste()->GiPunkt())) {
        // Never leave an undefined point behind: put the two VPIs back.
        unsigned i = static_cast<unsigned>(indeks_);
        strikk_->Endre(Vinkelpunkt(p0, P().GiRadius()), i);
        unsigned j = static_cast<unsigned>(indeks_ + 1);
        strikk_->Endre(Vinkelpunkt(r0, P().GiNeste()->GiRadius()), j);
        return false;
    }
    return true;
}
