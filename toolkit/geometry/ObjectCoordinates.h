#pragma once
// The object coordinate system of a DXF entity: LWPOLYLINE, 2-D POLYLINE (with its
// elevation and its vertices) and ARC are given in the plane whose normal is their
// extrusion direction (groups 210, 220, 230), with axes by the drawing format's
// arbitrary-axis rule. Every reader that turns such an entity into world coordinates
// goes through this one class.
//
// The rule: with N the unit extrusion direction, the object x axis is Wy x N when
// both |Nx| and |Ny| are below 1/64, else Wz x N (Wy, Wz the world axes), made a unit
// vector; the object y axis is N x (object x axis). A point (x, y, z) of the object
// system lies at x Ax + y Ay + z N in the world.
//
// For the extrusion (0, 0, 1) the object system is the world's, and for (0, 0, -1) it
// is the world's mirrored about the y axis: x and z turned round. Both are kept exact.

#include "toolkit/geometry/LinearAlgebra.h"

namespace tkl::geometry {

class ObjectCoordinates {
public:
    // The system of an extrusion direction; it need not be of unit length. A direction
    // of no length, or one that is not finite, has no system: Valid() is false and the
    // points are the world's.
    ObjectCoordinates(double nx, double ny, double nz);

    bool Valid() const { return valid_; }
    // The extrusion is (0, 0, k) with k > 0: points are the world's as they stand.
    bool IsWorld() const { return kind_ == Kind::World; }
    // The plane is horizontal within `tolerance` (the x and y of the unit extrusion
    // direction below it in magnitude): what a centre line, which lies in the plan,
    // accepts.
    bool IsHorizontal(double tolerance) const;
    // Seen from above the object system turns the other way (its normal points down):
    // a counter-clockwise arc in it runs clockwise in the plan.
    bool IsUpsideDown() const { return normal_.z < 0.0; }

    // The world point of a point of the object system.
    linear_algebra::Point3 ToWorld(const linear_algebra::Point3& p) const;

    const linear_algebra::Vector3& Normal() const { return normal_; }

private:
    enum class Kind { World, Mirrored, General };
    Kind kind_ = Kind::World;
    bool valid_ = true;
    linear_algebra::Vector3 ax_{1, 0, 0};
    linear_algebra::Vector3 ay_{0, 1, 0};
    linear_algebra::Vector3 normal_{0, 0, 1};
};

}  // namespace tkl::geometry
