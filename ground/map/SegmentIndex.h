#pragma once
// A spatial index over the segments of a map's curves (the piece from point i - 1 to
// point i of a curve), for the terrain operations: which segments can a line cross,
// which can meet a box.
//
// The index only chooses candidates; the caller runs its own crossing test on each.
// Every answer is a superset of the segments that pass within a margin of the line or
// box asked about, and the margin is far above the rounding of any crossing test on
// the map's coordinates. So a segment that a crossing test would report is always
// among the candidates, and visiting the candidates in map order gives exactly what
// visiting every segment gives. What one query appends comes in map order, without
// repeats.
//
// Most maps fill their area evenly: there a uniform grid answers a section line
// fastest. Its cells are as wide as the map's median segment (narrower where the
// segments lie closer together), and each segment is entered in every cell its path
// comes within a slack of; a line collects the cells along it, column by column. The
// grid covers where 99 % of the segments lie, so that a few strays far off (a point
// at the origin of a map in national coordinates) do not stretch it; those go into a
// bounding-volume tree (the segments ordered along a space-filling curve, four to a
// leaf, four nodes to a parent). A map that a grid serves badly (far-apart clusters,
// lines crossing many cells) is left to the tree as a whole. Building takes O(n) time
// and memory, every array sized once.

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

    // The curves must outlive the index, unchanged.
    explicit SegmentIndex(const std::vector<std::unique_ptr<Kart::Kurve>>& curves);

    // Appends the segments that pass within the margin of the infinite line through
    // `point` along `direction`, and every segment with a coordinate that is not
    // finite. Nothing but those when the direction is zero or not finite.
    void NearLine(const tkl::linear_algebra::Point& point, const tkl::linear_algebra::Vector& direction,
                  std::vector<Key>& out) const;
    // Appends the segments that pass within the margin (plus `extra`) of the box, and
    // every segment with a coordinate that is not finite.
    void NearBox(const Kart::Omraade& box, double extra, std::vector<Key>& out) const;

    // Segments whose two ends coincide.
    const std::vector<Key>& ZeroLength() const { return zeroLength_; }
    std::size_t SegmentCount() const { return segmentCount_; }
    // The largest magnitude of a finite coordinate of the map (0 for an empty map).
    double Scale() const { return scale_; }
    // How far beyond a box the index looks, for a query whose values are about `scale`.
    double Margin(double scale) const;

    // Whether a uniform grid holds most of the segments (see the top of the file).
    bool HasGrid() const { return !cellStart_.empty(); }

private:
    struct Box {
        float minX, minY, maxX, maxY;
    };
    struct Node {
        Box box;
        std::uint32_t first;  // first item (leaf) or first child node
        std::uint32_t count;
    };
    // Maps with fewer segments keep them all in the tree.
    static constexpr std::size_t kGridMinimum = 256;

    template <class EachSegment>
    void PlanGrid(std::size_t usable, EachSegment eachSegment);
    // Whether a segment (relative to the origin) lies within the grid.
    bool InGrid(double ax, double ay, double bx, double by) const;
    // The cell column and row of a coordinate relative to the grid, clamped to it.
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;
    // Every cell that a segment (relative to the grid) passes within the slack of,
    // some maybe more than once.
    template <class Visit>
    void Rasterize(double ax, double ay, double bx, double by, Visit visit) const;
    void BuildTree(const std::vector<Key>& keys, const std::vector<Box>& boxes);
    template <class Test>
    void CollectTree(const Test& test, std::vector<Key>& out) const;
    // Appends the grid items of the cells (columns ix0..ix1 of rows iy0..iy1).
    void CollectCells(std::size_t ix0, std::size_t ix1, std::size_t iy0, std::size_t iy1,
                      std::vector<std::uint32_t>& items) const;
    // Appends the keys of the items that `keep` keeps, each once, in map order.
    template <class Keep>
    void EmitItems(std::vector<std::uint32_t>& items, std::vector<Key>& out, Keep keep) const;
    // Puts what a query appended from `begin` in map order (the grid's part ends at
    // `gridEnd`); a segment both in notFinite_ and found again cannot occur.
    static void MergeInOrder(std::vector<Key>& out, std::size_t begin, std::size_t gridEnd);

    // The tree over the segments outside the grid (all when there is none).
    std::vector<Key> keys_;    // the segments in leaf order
    std::vector<Box> boxes_;   // their boxes, relative to origin_
    std::vector<Node> nodes_;  // leaves first, the root last
    std::size_t leafCount_ = 0;
    // The grid: cells of cell_ by cell_ from (gridX_, gridY_) relative to origin_, row
    // by row; a cell's segments are cellItems_[cellStart_[c] .. cellStart_[c + 1]),
    // indexes into gridKeys_ (map order).
    double cell_ = 0.0;
    double gridX_ = 0.0;
    double gridY_ = 0.0;
    double slack_ = 0.0;
    std::size_t nx_ = 0;
    std::size_t ny_ = 0;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellItems_;
    std::vector<Key> gridKeys_;

    const std::vector<std::unique_ptr<Kart::Kurve>>* curves_;
    std::vector<Key> notFinite_;
    std::vector<Key> zeroLength_;
    std::size_t segmentCount_ = 0;
    double originX_ = 0.0;
    double originY_ = 0.0;
    double scale_ = 0.0;
};
