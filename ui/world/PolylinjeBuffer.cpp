/*
 * Turns a run of world points into device polylines, cutting away what lies outside the clip box.
 * LeggTil clips the segment from the current point to each new one and has its ends converted to
 * device units and buffered. Tegn hands the buffer to the device, while the current point and its
 * outcode carry over between calls.
 */
#include "ui/world/PolylinjeBuffer.h"

namespace {

using Punkt = PolylinjeBuffer::Punkt;
using Vektor = TWorldDC::Vektor;

// The point where the line s + u d meets the box edge from corner e in
// direction g.
Punkt skjaering(const Punkt& s, const Vektor& d, const Punkt& e, const Vektor& g) {
    // With s (0, 5), d (20, 0), e (10, 10) and g (0, -10), t is -100 / -200 = 0.5, which gives
    // (10, 5).
    const double t = ((e.x - s.x) * d.y - (e.y - s.y) * d.x) / (g.y * d.x - g.x * d.y);
    return Punkt{e.x + g.x * t, e.y + g.y * t};
}

}  // namespace

PolylinjeBuffer::PolylinjeBuffer(platform::DC& utDC, TWorldDC& verdensDC, const WorldBox& klippeboks,
                                 const Punkt& start)
    : utDC_(utDC), verdensDC_(verdensDC), klippeboks_(klippeboks), gjeldende_(start), kode_(Kode(start)) {}

PolylinjeBuffer::~PolylinjeBuffer() { Tegn(); }

unsigned PolylinjeBuffer::Kode(const Punkt& p) const {
    const WorldBox& b = klippeboks_;
    return (p.x < b.x0 ? 1u : 0u) | (p.x > b.x1 ? 2u : 0u) | (p.y < b.y0 ? 4u : 0u) | (p.y > b.y1 ? 8u : 0u);
}

void PolylinjeBuffer::Tegn() {
    if (punkter_.size() >= 2) utDC_.Polyline(punkter_);
    punkter_.clear();
}

void PolylinjeBuffer::Start(const Punkt& p) {
    if (p.x == gjeldende_.x && p.y == gjeldende_.y) return;
    Tegn();
    gjeldende_ = p;
    kode_ = Kode(p);
}

void PolylinjeBuffer::LeggTilLinjestykke(const Punkt& a, const Punkt& b) {
    if (punkter_.empty()) punkter_.push_back(verdensDC_.TilEnhet(a));
    const platform::Point q = verdensDC_.TilEnhet(b);
    // Compared in device units, so an end that lands on the same unit as the last point adds
    // nothing.
    if (!(q == punkter_.back())) punkter_.push_back(q);
}

PolylinjeBuffer::Punkt PolylinjeBuffer::Klipp(Punkt q, const Punkt& s, const Vektor& d) const {
    const WorldBox& b = klippeboks_;
    // The y test works on the result of the x cut: in a box from 0 to 10, the line from (5, 5) to
    // (15, 25) is cut to (10, 15), then to (7.5, 10).
    if (q.x < b.x0) q = skjaering(s, d, Punkt{b.x0, b.y0}, Vektor{0.0, b.y1 - b.y0});
    else if (q.x > b.x1) q = skjaering(s, d, Punkt{b.x1, b.y1}, Vektor{0.0, b.y0 - b.y1});
    if (q.y < b.y0) q = skjaering(s, d, Punkt{b.x0, b.y0}, Vektor{b.x1 - b.x0, 0.0});
    else if (q.y > b.y1) q = skjaering(s, d, Punkt{b.x1, b.y1}, Vektor{b.x0 - b.x1, 0.0});
    return q;
}

void PolylinjeBuffer::LeggTil(const Punkt& p, bool klipp) {
    if (!klipp) {
        LeggTilLinjestykke(gjeldende_, p);
        gjeldende_ = p;
        kode_ = 0;
        return;
    }
    const unsigned c = Kode(p);
    if ((c & kode_) != 0) {
        // Both ends beyond the same edge.
    } else if (c == 0 && kode_ == 0) {
        LeggTilLinjestykke(gjeldende_, p);
    } else {
        const Punkt s = gjeldende_;
        const Vektor d = p - gjeldende_;
        Punkt fra = gjeldende_;
        if (kode_ != 0) {
            // Coming in: the polyline that left the box ends here.
            Tegn();
            fra = Klipp(gjeldende_, s, d);
        }
        if (c != 0) LeggTilLinjestykke(fra, Klipp(p, s, d));
        else LeggTilLinjestykke(fra, p);
    }
    // The unclipped point is kept, so the next segment follows its true line.
    gjeldende_ = p;
    kode_ = c;
}
