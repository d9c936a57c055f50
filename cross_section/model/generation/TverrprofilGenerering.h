#pragma once
// The generation of the project's cross-sections along the alignment from the
// background map. It chooses the stations (the alignment's two ends, every multiple
// of a fixed distance, the stations where map lines cross the centre line, the ends
// of the alignment's elements), puts a new cross-section at each station that the
// station table does not hold yet, and takes the terrain, the bottom of the mass
// replacement and the top of the rock of every cross-section from the map lines with
// the given feature codes, as map-taken boundaries (KartLagskille).
//
// Work and progress come in three weighted stages, each showing its word as the
// progress message: "lengdeprofil" (2, only when the centre-line crossings or the
// centre height are asked for), "profilinndeling" (1) and "skjæringsberegning" (4).
// Change messages are stopped for the whole call; the channel sends invalidate all
// (101) when it starts again.
//
// All or nothing: everything that can fail or be cancelled (the map's crossing
// errors, the alignment's queries, the user's cancel through tkl::busy) runs before
// the station table is touched, and a failure leaves the table and every one of its
// cross-sections as they were. The new cross-sections and points are put in place
// afterwards, in one go.
//
// Where a cross-section's surface is held by a boundary of another kind (measured by
// levelling, drill depths, ...), that cross-section keeps it and the others still get
// the surface from the map. Every map-taken surface is taken again from the map as
// it is now: one for which the map gives nothing loses its boundary, whatever an
// earlier map gave it. A section's own crossings with the map lines are its points
// where they tell the ground within its widths: one lies within them, or they lie
// beyond both sides. The centre height is added only where the station lies between
// the longitudinal line's first and last point (the map reaches there along the
// road), and with it the section keeps its own crossings whatever side they lie on.
// A section that gets neither gets nothing of that surface, however near the one map
// line beyond one of its sides; where the map holds lines of the surface's codes, it
// is marked with why (EnkeltTverrprofil::GiKartfunn): it lies beyond the lines that
// cross the centre line (outside the map), or between two of them, where none
// crosses its widths; so that those who name the sections without terrain can say why.

#include "core/tables/ElementSkaper.h"
#include "ground/map/FeatureCodeRanges.h"

class Horisontalkurvatur;
class Kart;
class Profilinndeling;
class Tverrprofil;

// The choices of GenererTverrprofiler, bits of its `flagg`.
namespace CrossSectionGeneration {
// A cross-section at every multiple of the distance within the alignment.
inline constexpr unsigned kFixedDistance = 1;
// A cross-section wherever a map line of the three kinds crosses the centre line.
inline constexpr unsigned kCentreLineCrossings = 2;
// Keep the cross-sections the table holds (without it the table is emptied first).
inline constexpr unsigned kSupplement = 4;
// A point at the centre line, its height estimated from the map lines' crossings
// with the centre line and with the cross-section line.
inline constexpr unsigned kInterpolateCentreHeight = 8;
// A cross-section at the from-station of the first element and the to-station of
// every element of the alignment (its curve points).
inline constexpr unsigned kCurvePoints = 16;
}  // namespace CrossSectionGeneration

// Generates the cross-sections of `profilinndeling` (new ones made by `skaper`)
// along `kurvatur` from `kart`. The code lists choose the map lines of the terrain
// (surface 0), the mass-replacement bottom (1) and the rock top (2); an empty list
// leaves that surface alone. Map lines are taken from `breddeVenstre` metres left of
// the centre line to `breddeHoeyre` right of it (with the nearest one beyond each
// side). `avstand` is the spacing of kFixedDistance.
//
// With kFixedDistance a spacing that is not a finite number above 0 is refused
// (std::invalid_argument) before anything happens. Map errors (Kart::XLengdeprofil,
// Kart::XTverrprofil), errors of the alignment (an empty one, for instance) and
// tkl::busy::Cancellation pass through, the table unchanged.
void GenererTverrprofiler(const Kart& kart, Horisontalkurvatur& kurvatur, Profilinndeling& profilinndeling,
                          ElementSkaperT<Tverrprofil>& skaper, FeatureCodeRanges terrengkoder,
                          FeatureCodeRanges masseutskiftningskoder, FeatureCodeRanges fjellkoder, double breddeVenstre,
                          double breddeHoeyre, unsigned flagg, double avstand);
