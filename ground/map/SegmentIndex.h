#pragma once
// A spatial index over the segments of a map's curves (the piece from point i - 1 to
// point i of a curve), for the terrain operations: which segments can a line cross,
// which can meet a box.
//
// The index only chooses candidates; the caller runs its own crossing test on each.
// Every answer is a superset of the segments whose box lies within a margin of the
// line or box asked about, and the margin is far above the rounding of any crossing
// test on the map's coordinates. So a segment that a crossing test would report is
// always among the candidates, and visiting the candidates in map order gives exactly
// what visiting every segment gives.
//
// It is a bounding-volume tree: the segments ordered along a space-filling curve,
// four to a leaf, four nodes to a parent. Building takes O(n) time (two passes over
// the points and a radix sort) and O(n) memory, every array sized once, whatever the
// shapes of the curves. A uniform grid answers a section line about as fast on an
// evenly filled map, but one stray vertex far off (a point at the origin of a map in
// national coordinates) stretches its cells until one holds most of the map; the tree
// keeps its speed there.

#include "ground/map/Kart.h"

#include <cstdint>
#include <memory>
#include <vector>

class SegmentIndex {
public:
    // A segment: its curve's index in the high 32 bits, the index of its end point in
    // the low 32 bits. Keys sort in map order.
    using Key = std::uint64_t;
    static Key MakeKey(std::size_t curve, std::size_t endPoint) {
        return (static_cast<Key>(curve) << 32) | static_cast<Key>(endPoint);
    }
    static std::size_t CurveOf(Key key) { return static_cast<std::size_t>(key >> 32); }
    static std::size_t EndPointOf(Key key) { return static_cast<std::size_t>(key & 0xffffffffu); }

    explicit SegmentIndex(const std::vector<std::unique_ptr<Kart::Kurve>>& curves);

    // Appends the segments whose box comes within the margin of the infinite line
    // through `point` along `direction`, and every segment with a coordinate that is
    // not finite. Nothing but those when the direction is zero or not finite.
    void NearLine(const tkl::linear_algebra::Point& point, const tkl::linear_algebra::Vector& direction,
                  std::vector<Key>& out) const;
    // Appends the segments whose box comes within the margin (plus `extra`) of the box,
    // and every segment with a coordinate that is not finite.
    void NearBox(const Kart::Omraade& box, double extra, std::vector<Key>& out) const;

    // Segments whose two ends coincide.
    const std::vector<Key>& ZeroLength() const { return zeroLength_; }
    std::size_t SegmentCount() const { return segmentCount_; }
    // The largest magnitude of a finite coordinate of the map (0 for an empty map).
    double Scale() const { return scale_; }
    // How far beyond a box the index looks, for a query whose values are about `scale`.
    double Margin(double scale) const;

private:
    struct Box {
        float minX, minY, maxX, maxY;
    };
    struct Node {
        Box box;
        std::uint32_t first;  // first item (leaf) or first child node
        std::uint32_t count;
    };

    template <class Test>
    void Collect(const Test& test, std::vector<Key>& out) const;

    std::vector<Key> keys_;    // the segments in leaf order
    std::vector<Box> boxes_;   // their boxes, relative to origin_
    std::vector<Node> nodes_;  // leaves first, the root last
    std::size_t leafCount_ = 0;
    std::vector<Key> notFinite_;
    std::vector<Key> zeroLength_;
    std::size_t segmentCount_ = 0;
    double originX_ = 0.0;
    double originY_ = 0.0;
    double scale_ = 0.0;
};
