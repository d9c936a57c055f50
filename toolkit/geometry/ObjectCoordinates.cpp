/*
 * Builds the axes of a plane once, in the constructor, and then turns points into world
 * coordinates as a weighted sum of those axes. The constructor sorts the direction into one of
 * three kinds and ToWorld follows the kind, so the two vertical cases only copy or flip signs and
 * bring in no rounding. A refused direction keeps the member defaults, which pass points through
 * unchanged.
 */
#include "toolkit/geometry/ObjectCoordinates.h"

#include <cmath>

namespace tkl::geometry {

using linear_algebra::Point3;
using linear_algebra::Vector3;

namespace {

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Unit(const Vector3& v) {
    const double length = linear_algebra::Length(v);
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

ObjectCoordinates::ObjectCoordinates(double nx, double ny, double nz) {
    if (!std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nz) || (nx == 0.0 && ny == 0.0 && nz == 0.0)) {
        valid_ = false;
        return;
    }
    if (nx == 0.0 && ny == 0.0) {
        kind_ = nz > 0.0 ? Kind::World : Kind::Mirrored;
        normal_ = Vector3(0, 0, nz > 0.0 ? 1.0 : -1.0);
        // ay_ keeps its default (0, 1, 0), which fits both cases; (0, 0, -5) gives the normal (0,
        // 0, -1) and the x axis (-1, 0, 0).
        ax_ = Vector3(nz > 0.0 ? 1.0 : -1.0, 0, 0);
        return;
    }
    kind_ = Kind::General;
    normal_ = Unit(Vector3(nx, ny, nz));
    constexpr double kLimit = 1.0 / 64.0;
    // Near the vertical, Wz x N would shrink towards zero length and lose its direction, hence Wy
    // there.
    const Vector3 world = std::fabs(normal_.x) < kLimit && std::fabs(normal_.y) < kLimit ? Vector3(0, 1, 0)
                                                                                          : Vector3(0, 0, 1);
    ax_ = Unit(Cross(world, normal_));
    ay_ = Unit(Cross(normal_, ax_));
}

bool ObjectCoordinates::IsHorizontal(double tolerance) const {
    return valid_ && std::fabs(normal_.x) < tolerance && std::fabs(normal_.y) < tolerance;
}

Point3 ObjectCoordinates::ToWorld(const Point3& p) const {
    switch (kind_) {
        case Kind::World: return p;
        case Kind::Mirrored: return Point3(-p.x, p.y, -p.z);
        case Kind::General: break;
    }
    return Point3(p.x * ax_.x + p.y * ay_.x + p.z * normal_.x, p.x * ax_.y + p.y * ay_.y + p.z * normal_.y,
                  p.x * ax_.z + p.y * ay_.z + p.z * normal_.z);
}

}  // namespace tkl::geometry
