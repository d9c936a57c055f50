#pragma once
// Strikk: the rubber band of a drag in the vertical-alignment window. It holds a
// scratch alignment of copies of the dragged VPI and up to three VPIs on each
// side, which are all the VPIs whose validity the edit can affect, so the band's
// own checks are complete. Every step goes through the band's checked
// operations; a refused step (an invalid VPI, parallel lines, equal gradients, a
// value that is not finite) leaves the band as it was, so it always shows the
// last valid state. Nothing here knows of windows: the handles feed it world
// points.

#include "alignment/vertical/model/Vertikalkurvatur.h"

#include <memory>

class Strikk {
public:
    // Copies around VPI `indeks` of the document (which must exist).
    Strikk(const Vertikalkurvatur& dokument, int indeks);

    Vertikalkurvatur& GiKurvatur() { return *strikk_; }
    int GiIndeks() const { return indeks_; }
    // The dragged VPI's copy in the band (P).
    Vinkelpunkt& P() { return strikk_->Element(static_cast<unsigned>(indeks_)); }
    // The station interval to draw: from the curve end of the VPI two to the left
    // (or -FLT_MAX) to the curve start of the VPI two to the right (or FLT_MAX).
    double GiFra() const { return fra_; }
    double GiTil() const { return til_; }
    // Whether P differs from the VPI the drag started with.
    bool ErEndret();

    // Each step returns whether the band changed.
    // P placed at m.
    bool FlyttVinkelpunkt(const tkl::linear_algebra::Point& m);
    // The constrained (Shift) move. valgt: the selected VPI's handle (else the
    // handle of the VPI right of it); v: the VPI as it stands in the document.
    bool FlyttVinkelpunktLaast(const tkl::linear_algebra::Point& m, bool valgt,
                               const tkl::linear_algebra::Point& v);
    // The radius that puts P's curve start (start) or end at station s.
    bool FlyttKurvepunkt(double s, bool start);
    // The radius from the vertical distance between P and the point m moved by
    // `avstand` (world metres) towards the curve's outside.
    bool EndreRadius(const tkl::linear_algebra::Point& m, double avstand);
    // The tangent from P to its right neighbour moved parallel through m.
    bool FlyttTangent(const tkl::linear_algebra::Point& m);

private:
    bool Erstatt(const Vinkelpunkt& ny);

    std::unique_ptr<Vertikalkurvatur> strikk_;
    int indeks_ = 0;
    Vinkelpunkt start_;
    double fra_ = 0.0;
    double til_ = 0.0;
};
