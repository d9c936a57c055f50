/*
 * Closeness does not chain: a may match b and b match c while a and c remain different points.
 */
#include "core/numformat/SamePoint.h"

bool SamePoint(const tkl::linear_algebra::Point& a, const tkl::linear_algebra::Point& b) {
    return WithinPointTolerance(tkl::linear_algebra::Length(a - b));
}

bool SamePoint(const tkl::linear_algebra::Point3& a, const tkl::linear_algebra::Point3& b) {
    return WithinPointTolerance(tkl::linear_algebra::Length(a - b));
}
