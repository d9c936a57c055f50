#pragma once
// Points as the user meets them: two points closer together than the station
// tolerance are one point, in the plan and in space, as two stations that close are
// one station (WithinPointTolerance). The centre line, the map and the pipes all ask
// here, so that what one of them takes for one point no other takes for two.

#include "core/numformat/Stasjon.h"
#include "toolkit/geometry/LinearAlgebra.h"

// Whether a and b are one point.
bool SamePoint(const tkl::linear_algebra::Point& a, const tkl::linear_algebra::Point& b);
bool SamePoint(const tkl::linear_algebra::Point3& a, const tkl::linear_algebra::Point3& b);
