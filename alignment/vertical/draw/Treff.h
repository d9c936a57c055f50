#pragma once
// Hit tests of the vertical-alignment window, on world points (station,
// elevation). Distances are logical units of a world DC set up as for painting
// (0.1 mm with the usual mapping); the DC only converts lengths.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "ui/world/TWorldDC.h"

namespace vktreff {

using Punkt = tkl::linear_algebra::Point;

// The VPI with the smallest |station - x| (the first on equal distances); -1
// for an empty table.
int NaermesteVinkelpunkt(const Vertikalkurvatur& k, double x);
// That VPI for the point, with floor(sqrt(dx^2 + dy^2)) of the device lengths.
int FinnVinkelpunkt(const Vertikalkurvatur& k, const TWorldDC& dc, const Punkt& p, int* avstand = nullptr);
// The tangent under the point: -1 for an empty table, 0 for one VPI, else the
// first i whose next VPI's station is >= x, at most count - 2. The distance is
// the device y length to the nearer of the alignment and the straight tangent.
int FinnTangent(Vertikalkurvatur& k, const TWorldDC& dc, const Punkt& p, int* avstand = nullptr);
// The nearest curve start or end of a VPI with both neighbours: 2 i for a
// start, 2 i + 1 for an end; -1 when there is none.
int FinnKurvepunkt(Vertikalkurvatur& k, double x);

}  // namespace vktreff
