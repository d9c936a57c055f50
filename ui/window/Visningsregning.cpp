/*
 * Calculates scales, centres and scroll-bar figures for a graphic window from the arguments alone,
 * without touching a window. A scale is window size divided by world size, so a larger scale shows
 * less of the world. The two fitting functions bring a newly computed scale into the permitted
 * range, whereas the zoom and interpolation helpers apply no limits of their own.
 */
#include "ui/window/Visningsregning.h"

#include <algorithm>
#include <cmath>

namespace GrafiskVindu {

namespace {
bool innenfor(double v) { return PSL::InRoadRange(PSL::RoadQuantity::WindowScale, v); }
}  // namespace

bool GyldigMaalestokk(const XYMaalestokk& s) { return innenfor(s.x.verdi) && innenfor(s.y.verdi); }

XYMaalestokk Gyldiggjoer(const XYMaalestokk& s) {
    // A zero, negative or NaN scale has no usable factor and is returned unchanged.
    if (GyldigMaalestokk(s) || !(s.x.verdi > 0) || !(s.y.verdi > 0)) return s;
    const double minst = std::min(s.x.verdi, s.y.verdi), stoerst = std::max(s.x.verdi, s.y.verdi);
    // One factor for both axes keeps their ratio: with an upper limit of 2.0, the pair 4.0 and 1.0
    // gets f = 0.5 and becomes 2.0 and 0.5.
    const double f = minst < kMinMaalestokk ? kMinMaalestokk / minst : kMaksMaalestokk / stoerst;
    XYMaalestokk r(s.x.verdi * f, s.y.verdi * f);
    // A ratio wider than the range itself: each axis at its nearest end.
    r.x.verdi = std::clamp(r.x.verdi, kMinMaalestokk, kMaksMaalestokk);
    r.y.verdi = std::clamp(r.y.verdi, kMinMaalestokk, kMaksMaalestokk);
    return r;
}

XYMaalestokk BeregnTilpassing(const WorldBox& boks, const XYMaalestokk& naa, double bredde, double hoeyde,
                              Punkt* senter) {
    const double A = (boks.x1 - boks.x0) * kTilpassingsmargin.x;
    const double B = (boks.y1 - boks.y0) * kTilpassingsmargin.y;
    // A box without extent gives nothing to fit, so the present scale is returned and *senter is
    // left untouched.
    if (A <= 0 && B <= 0) return naa;
    // The x to y ratio of the present scales is kept. With c = 2, A = 100 and B = 50, 200 > 50
    // lets x decide: a bredde of 0.2 gives x 0.002 and y 0.001.
    const double c = naa.x.verdi / naa.y.verdi;
    XYMaalestokk s;
    // Which axis limits depends only on the proportions of the box.
    if (c * A > B) {
        s.x.verdi = A > 0 ? bredde / A : 1.0;
        s.y.verdi = s.x.verdi / c;
    } else {
        s.y.verdi = B > 0 ? hoeyde / B : 1.0;
        s.x.verdi = s.y.verdi * c;
    }
    if (senter) *senter = Punkt{(boks.x0 + boks.x1) * 0.5, (boks.y0 + boks.y1) * 0.5};
    return Gyldiggjoer(s);
}

XYMaalestokk BeregnTilpassingHverAkse(const WorldBox& boks, const XYMaalestokk& naa, double bredde, double hoeyde,
                                      Punkt* senter) {
    const double A = (boks.x1 - boks.x0) * kTilpassingsmargin.x;
    const double B = (boks.y1 - boks.y0) * kTilpassingsmargin.y;
    // A flat box would cause a division by zero on one axis, so the fit with a common ratio takes
    // over.
    if (!(A > 0) || !(B > 0)) return BeregnTilpassing(boks, naa, bredde, hoeyde, senter);
    XYMaalestokk s;
    s.x.verdi = bredde / A;
    s.y.verdi = hoeyde / B;
    if (senter) *senter = Punkt{(boks.x0 + boks.x1) * 0.5, (boks.y0 + boks.y1) * 0.5};
    // The axes are apart: each is held at the end it passed.
    s.x.verdi = std::clamp(s.x.verdi, kMinMaalestokk, kMaksMaalestokk);
    s.y.verdi = std::clamp(s.y.verdi, kMinMaalestokk, kMaksMaalestokk);
    return s;
}

// Positions run from 0 to 1000 over the extent E. World y grows upwards but a vertical scroll bar
// counts downwards, so that axis is reversed: with E from 0 to 200, a centre at 50 gives 250
// horizontally and 750 vertically.
RullefeltInfo BeregnRullefelt(bool loddrett, const WorldBox& E, const WorldBox& V, const Punkt& c) {
    RullefeltInfo r;
    const double e0 = loddrett ? E.y0 : E.x0;
    const double e1 = loddrett ? E.y1 : E.x1;
    const double v = loddrett ? V.Height() : V.Width();
    const double cc = loddrett ? c.y : c.x;
    const double lengde = e1 - e0;
    double pos;
    if (cc < e0)
        pos = loddrett ? 1000 : 0;
    else if (cc > e1)
        pos = loddrett ? 0 : 1000;
    else if (lengde == 0)
        pos = 500;
    else if (loddrett)
        pos = (1.0 - (cc - e0) / lengde) * 1000.0;
    else
        pos = (cc - e0) * 1000.0 / lengde;
    r.posisjon = static_cast<int>(pos);
    r.side = lengde > 0 ? static_cast<int>(v * 1000.0 / lengde) : -1;
    r.minimum = 0;
    // A Windows scroll bar stops the thumb at maximum - page + 1, so the page size is added to
    // keep position 1000 within reach.
    r.maksimum = r.side + 1000;
    return r;
}

Punkt BeregnRullesenter(const Punkt& senter, int felt, int kode, int posisjon, const WorldBox& E, const WorldBox& V) {
    Punkt c = senter;
    // The inverse of BeregnRullefelt: vertical position 750 over 0 to 200 gives 200 - 150 = 50.
    if (kode == SB_THUMBTRACK) {
        if (felt == 0)
            c.x = E.x0 + E.Width() * posisjon / 1000.0;
        else
            c.y = E.y1 - E.Height() * posisjon / 1000.0;
        return c;
    }
    // Other codes, such as the end of scrolling, leave the centre where it is.
    if (kode < SB_LINEUP || kode > SB_PAGEDOWN) return c;
    // A line step moves a tenth of the visible extent, a page step half of it.
    const double andel = (kode == SB_LINEUP || kode == SB_LINEDOWN) ? 0.1 : 0.5;
    const bool opp = kode == SB_LINEUP || kode == SB_PAGEUP;
    if (felt == 0)
        c.x += (opp ? -1 : 1) * V.Width() * andel;
    else
        c.y += (opp ? 1 : -1) * V.Height() * andel;
    return c;
}

// One wheel notch is 120, so four notches double the scale and four the other way halve it.
double HjulFaktor(int delta) { return std::pow(std::pow(2.0, 0.25), delta / 120.0); }

// Keeps the world point p at the same place in the window, since (c - p) times the scale is
// unchanged. With c = 100, p = 60 and the scale going from 0.01 to 0.02, the new centre is 80.
Punkt HjulSenter(const Punkt& c, const Punkt& p, const XYMaalestokk& s, const XYMaalestokk& nyS) {
    return Punkt{p.x + (c.x - p.x) * s.x.verdi / nyS.x.verdi, p.y + (c.y - p.y) * s.y.verdi / nyS.y.verdi};
}

// The factor is 1 at rest and stays between 0 and 2: dy = 100 gives 1.5 and dy = -100 gives 0.5.
double DraZoomFaktor(int dy) {
    const double d = dy * 0.01;
    return d > 0 ? 2.0 - 1.0 / (d + 1.0) : 1.0 / (1.0 - d);
}

XYMaalestokk Skaler(const XYMaalestokk& s, double f) { return XYMaalestokk(s.x.verdi * f, s.y.verdi * f); }

// Cuts a world move down to whole pixels of size ex by ey and returns the move those pixels make.
// With scale 0.01 and ex 0.001, a move of 0.37 is 3.7 pixels, which becomes 3 and returns 0.3.
Vektor PikselFlytt(const Vektor& d, const XYMaalestokk& s, double ex, double ey, int* pikslerX, int* pikslerY) {
    // A move that is a whole number of pixels but for rounding noise counts as
    // that number, not one less.
    auto hele = [](double v) { return static_cast<int>(std::trunc(v + std::copysign(1e-7, v))); };
    const int fx = hele(d.x * s.x.verdi / ex);
    const int fy = hele(d.y * s.y.verdi / ey);
    if (pikslerX) *pikslerX = fx;
    if (pikslerY) *pikslerY = fy;
    return Vektor{fx * ex / s.x.verdi, fy * ey / s.y.verdi};
}

// t is not limited: 0 gives a, 1 gives b, and values beyond extrapolate.
Punkt Interpoler(const Punkt& a, const Punkt& b, double t) {
    return Punkt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

XYMaalestokk Interpoler(const XYMaalestokk& a, const XYMaalestokk& b, double t) {
    return XYMaalestokk(a.x.verdi + (b.x.verdi - a.x.verdi) * t, a.y.verdi + (b.y.verdi - a.y.verdi) * t);
}

}  // namespace GrafiskVindu
