#pragma once
// PolylinjeBuffer: draws long polylines through a TWorldDC, leaving out the parts
// beyond a world clip box before they reach the device. Segments are clipped with
// 4-bit outcodes (1 x < x0, 2 x > x1, 4 y < y0, 8 y > y1; a point on the border is
// inside): a segment with both ends beyond the same edge is dropped, one that
// crosses the border is cut there, and each piece inside becomes one device
// polyline. A segment whose ends lie beyond different edges is cut at both ends
// and drawn even when it passes outside a corner; the device clips the rest.
//
// The buffered points are drawn by Tegn, by a Start at another point and by the
// destructor, with the pen selected at that moment: keep the pen selected until
// the buffer is drawn out.

#include "ui/world/TWorldDC.h"

#include <vector>

class PolylinjeBuffer {
public:
    using Punkt = TWorldDC::Punkt;

    // Polylines go to utDC, points are converted by verdensDC (often the same
    // object); the start point becomes the current point.
    PolylinjeBuffer(platform::DC& utDC, TWorldDC& verdensDC, const WorldBox& klippeboks, const Punkt& start);
    PolylinjeBuffer(TWorldDC& dc, const WorldBox& klippeboks, const Punkt& start)
        : PolylinjeBuffer(dc, dc, klippeboks, start) {}
    ~PolylinjeBuffer();
    PolylinjeBuffer(const PolylinjeBuffer&) = delete;
    PolylinjeBuffer& operator=(const PolylinjeBuffer&) = delete;

    // Begins a new polyline at p; at the current point itself it does nothing, so
    // the polyline goes on.
    void Start(const Punkt& p);
    // Continues the polyline to p, clipped against the box when klipp is set.
    void LeggTil(const Punkt& p, bool klipp = true);
    // Draws what is buffered (two points or more) and empties the buffer.
    void Tegn();

    // Outcode of a point against the box.
    unsigned Kode(const Punkt& p) const;
    const Punkt& Gjeldende() const { return gjeldende_; }
    std::size_t AntallBufret() const { return punkter_.size(); }

private:
    void LeggTilLinjestykke(const Punkt& a, const Punkt& b);
    // q moved onto the box along the line from s in direction d.
    Punkt Klipp(Punkt q, const Punkt& s, const TWorldDC::Vektor& d) const;

    platform::DC& utDC_;
    TWorldDC& verdensDC_;
    WorldBox klippeboks_;
    std::vector<platform::Point> punkter_;
    Punkt gjeldende_;
    unsigned kode_ = 0;
};
