/*
 * Does component-wise arithmetic on pairs and triples of doubles, and uses overload resolution to
 * keep positions apart from displacements. The point types derive from the vector types, so a
 * point goes wherever a vector is read, while the way back needs an explicit conversion. Vector
 * sums and scalings work on a by-value operand through the compound assignments; operators that
 * involve points build their result directly, so that its type is right.
 */
#pragma once
// Plane and space points and vectors: the coordinates of the map, the alignment,
// cross-section points (offset, height) and pipes. Plain values, copied by value.

#include <cmath>
#include <iosfwd>

namespace tkl::linear_algebra {

struct Vector {
    double x = 0;
    double y = 0;

    constexpr Vector() = default;
    constexpr Vector(double x_, double y_) : x(x_), y(y_) {}

    // On a Point these change the point itself but return it as a Vector&, so a chained result no
    // longer counts as a position.
    constexpr Vector& operator+=(const Vector& v) { x += v.x; y += v.y; return *this; }
    constexpr Vector& operator-=(const Vector& v) { x -= v.x; y -= v.y; return *this; }
    constexpr Vector& operator*=(double k) { x *= k; y *= k; return *this; }
    constexpr Vector& operator/=(double k) { x /= k; y /= k; return *this; }

    constexpr bool operator==(const Vector&) const = default;
};

// A position; a point minus a point is a vector, a point plus a vector a point.
struct Point : Vector {
    constexpr Point() = default;
    constexpr Point(double x_, double y_) : Vector(x_, y_) {}
    // Explicit, so scaling a point, which yields a plain Vector, gives a position again only where
    // the caller writes the conversion.
    constexpr explicit Point(const Vector& v) : Vector(v) {}
};

constexpr Vector operator+(Vector a, const Vector& b) { return a += b; }
constexpr Vector operator-(Vector a, const Vector& b) { return a -= b; }
constexpr Vector operator-(const Vector& v) { return {-v.x, -v.y}; }
constexpr Vector operator*(Vector v, double k) { return v *= k; }
constexpr Vector operator*(double k, Vector v) { return v *= k; }
constexpr Vector operator/(Vector v, double k) { return v /= k; }

// Both operands match exactly here, which beats the point-minus-vector overload below; without it
// the difference would come out as a Point. (5, 7) - (2, 3) gives the Vector (3, 4).
constexpr Vector operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Point operator+(const Point& p, const Vector& v) { return {p.x + v.x, p.y + v.y}; }
// With both orders overloaded, adding two plane points is ambiguous and does not compile.
constexpr Point operator+(const Vector& v, const Point& p) { return {p.x + v.x, p.y + v.y}; }
constexpr Point operator-(const Point& p, const Vector& v) { return {p.x - v.x, p.y - v.y}; }

constexpr double Dot(const Vector& u, const Vector& v) { return u.x * v.x + u.y * v.y; }
inline double Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// (3, 4) has length 5 and becomes (0.6, 0.8); a zero vector divides 0 by 0 and gives NaN in both
// components, so callers must rule it out.
inline Vector Unit(const Vector& v) { return v / Length(v); }
// Turned by +90 degrees (counter-clockwise with x to the right and y up).
constexpr Vector RotatedPlus90(const Vector& v) { return {-v.y, v.x}; }
// Turned by -90 degrees (clockwise).
constexpr Vector RotatedMinus90(const Vector& v) { return {v.y, -v.x}; }

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3& operator+=(const Vector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    constexpr Vector3& operator*=(double k) { x *= k; y *= k; z *= k; return *this; }

    constexpr bool operator==(const Vector3&) const = default;
};

struct Point3 : Vector3 {
    constexpr Point3() = default;
    constexpr Point3(double x_, double y_, double z_) : Vector3(x_, y_, z_) {}
    constexpr explicit Point3(const Vector3& v) : Vector3(v) {}
};

constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
constexpr Vector3 operator*(Vector3 v, double k) { return v *= k; }
constexpr Vector3 operator*(double k, Vector3 v) { return v *= k; }
constexpr Vector3 operator-(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Written for the point on the left only: with the vector first, the Vector3 sum above applies and
// the result is a Vector3.
constexpr Point3 operator+(const Point3& p, const Vector3& v) { return {p.x + v.x, p.y + v.y, p.z + v.z}; }
constexpr Point3 operator-(const Point3& p, const Vector3& v) { return {p.x - v.x, p.y - v.y, p.z - v.z}; }

constexpr double Dot(const Vector3& u, const Vector3& v) { return u.x * v.x + u.y * v.y + u.z * v.z; }
inline double Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }

// Readable test output (GoogleTest finds these by argument-dependent lookup).
void PrintTo(const Vector& v, std::ostream* os);
void PrintTo(const Point& p, std::ostream* os);
void PrintTo(const Vector3& v, std::ostream* os);
void PrintTo(const Point3& p, std::ostream* os);

}  // namespace tkl::linear_algebra
