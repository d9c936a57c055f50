#pragma once
// Where the terrain operations of the map put their points: a line of (x, height)
// points kept in ascending order of x, x being the station along the centre line or
// the offset across it. The cross-section's boundary polyline is such a line; the
// map only needs these few operations of it, so it asks for them through this
// interface and PointProfile gives a plain one.

#include "toolkit/geometry/LinearAlgebra.h"

#include <cstddef>
#include <vector>

class ProfileLine {
public:
    virtual ~ProfileLine() = default;

    virtual std::size_t Count() const = 0;
    // Point i (0 <= i < Count()).
    virtual tkl::linear_algebra::Point At(std::size_t i) const = 0;
    // Inserts p before the first point whose x is not below p.x: a point at an x
    // already present goes in front of it; nothing is replaced.
    virtual void Insert(const tkl::linear_algebra::Point& p) = 0;
    // Whether a point has exactly this x.
    virtual bool HasX(double x) const = 0;
    virtual void Erase(std::size_t i) = 0;
    // Puts p in place of point i; the caller keeps the order.
    virtual void Replace(std::size_t i, const tkl::linear_algebra::Point& p) = 0;
};

// A ProfileLine over a vector of points.
class PointProfile final : public ProfileLine {
public:
    std::size_t Count() const override { return points_.size(); }
    tkl::linear_algebra::Point At(std::size_t i) const override { return points_[i]; }
    void Insert(const tkl::linear_algebra::Point& p) override;
    bool HasX(double x) const override;
    void Erase(std::size_t i) override;
    void Replace(std::size_t i, const tkl::linear_algebra::Point& p) override { points_[i] = p; }

    const std::vector<tkl::linear_algebra::Point>& Points() const { return points_; }

private:
    std::vector<tkl::linear_algebra::Point> points_;
};
