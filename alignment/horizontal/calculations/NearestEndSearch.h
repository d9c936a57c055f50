#pragma once
// The search that re-stationing asks twice for every element it adds to the chain:
// which end of the elements not yet in the chain lies nearest to a point. The answer
// must be the one a scan of those elements in their list order gives when it looks at
// each element's start point before its end point and keeps only a strictly nearer
// end: the least distance, ties going to the earlier element and then to its start
// point. A scan per question makes re-stationing quadratic. Here:
//
// - Ends that lie exactly on the point asked about are found in groups of the ends
//   with equal coordinates (made through a hash table, numbered along the list, so
//   that a chain that follows the list reads them in order). Where elements join,
//   that is every question: distance 0, and the first such end in list order wins,
//   as in the scan. (Only when no coordinate is so small that two different
//   coordinates could be a distance 0 apart in floating point; otherwise every
//   question goes to the tree.)
// - Other questions go to a k-d tree over all ends, made when first needed, whose
//   nodes keep the bounding box and the first list position of the ends still
//   present below them; a search opens only nodes that could hold a nearer end, or
//   an equally near but earlier one. A question may say that only ends nearer than
//   a given distance matter (re-stationing asks at the chain's start only for ends
//   nearer than the best at its end), which spares most of the search.
//
// An element leaves in O(log n). Distances are computed exactly as the scan computes
// them (the length of the difference of the two points), so equal distances tie in
// the same places. An end with a coordinate that is not finite, and an end whose
// distance is not below the largest double, is never the answer, as in the scan.

#include "alignment/horizontal/elements/Element.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace hkurv {

class NearestEndSearch {
public:
    struct Result {
        std::size_t element = 0;  // position in the list given at construction
        bool end = false;         // the element's end point (else its start point)
        double distance = 0.0;
    };

    // The ends of `points[i]` (start, end) for every i; all present at first.
    explicit NearestEndSearch(const std::vector<std::pair<Point, Point>>& points);

    // The nearest end of the elements present to p, among those nearer than `below`
    // (the largest double when not given); false when there is none.
    bool Find(const Point& p, Result& result, double below = kLargest);
    // The same for the point of an end of element i (present or not).
    bool FindFrom(std::size_t i, bool end, Result& result, double below = kLargest);

    // Takes element i (both its ends) out of the search.
    void Remove(std::size_t i);

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    static constexpr double kLargest = std::numeric_limits<double>::max();

    // An end's key is 2 * element + (1 for the end point): keys order ends as the
    // scan meets them.

    // What the search keeps of an element's two ends, in one cache line: each
    // end's point, the group of ends at that point, the other end of the group when
    // it has two (kNone when it has one, kMany when more), the next end of the group
    // and whether it is still present (finite and not taken out).
    struct alignas(64) Ends {
        Point point[2];
        std::uint32_t group[2] = {kNone, kNone};
        std::uint32_t mate[2] = {kNone, kNone};
        std::uint32_t next[2] = {kNone, kNone};
        bool present[2] = {false, false};
    };
    static constexpr std::uint32_t kMany = 0xfffffffeu;

    // The finite ends at one point, numbered in the order of their first end: the
    // point, the number of ends, and for a group of more than two the first end still
    // present in key order (kNone when all have left), the others following through
    // Ends::next. (Where two ends meet, each end names the other, so that a chain
    // walking along joints never reads the group.)
    struct Group {
        Point point;
        std::uint32_t count = 0;
        std::uint32_t first = kNone;
        std::uint32_t last = kNone;  // while the groups are made
    };

    // One point of the tree: node `mid` of the range [lo, hi) holds the point at
    // position mid; its left subtree is [lo, mid), its right (mid, hi).
    struct Node {
        Point point;
        std::uint32_t key = kNone;
        bool present = false;
        std::uint8_t axis = 0;  // 0 splits on x, 1 on y
        // Over the present points of the subtree: their box and least key.
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        std::uint32_t minKey = kNone;
    };

    const Point& PointOf(std::uint32_t key) const { return ends_[key >> 1].point[key & 1]; }
    bool Present(std::uint32_t key) const { return ends_[key >> 1].present[key & 1]; }

    // The hash table from a point to its group: where the search for a point begins,
    // and the slot of the point (a free one, kNone, when no end lies there).
    std::size_t Home(const Point& p) const;
    std::size_t SlotOf(const Point& p, std::size_t home) const;
    // The answer of the group of ends at a point, if any is present: of a group that
    // `key` belongs to (with `mate` its mate), or of a group by number.
    bool FromMates(std::uint32_t key, std::uint32_t mate, Result& result) const;
    bool FromGroup(std::uint32_t group, Result& result) const;
    bool FromTree(const Point& p, Result& result, double below);

    void BuildTree();
    void Build(std::size_t lo, std::size_t hi);
    void Update(std::size_t lo, std::size_t hi, std::size_t mid);
    void Search(std::size_t lo, std::size_t hi, const Point& p, double& best, std::uint32_t& bestKey) const;
    void RemovePoint(std::size_t position);

    std::vector<Ends> ends_;  // by element
    bool exactFirst_ = true;  // whether the groups may answer
    std::vector<Group> groups_;
    std::vector<std::uint32_t> slots_;  // group ids
    bool built_ = false;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> positions_;  // by key: the node holding it
};

}  // namespace hkurv
