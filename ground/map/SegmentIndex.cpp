#include "ground/map/SegmentIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

namespace {

constexpr std::uint32_t kPerNode = 4;
// Coordinates beyond this are kept out of the tree (their float boxes would not be
// finite); such segments are candidates of every query, like those that are not
// finite at all.
constexpr double kLargest = 1e30;

bool Usable(const Point3& p) { return std::fabs(p.x) < kLargest && std::fabs(p.y) < kLargest; }

// The float at or below v, and at or above v: boxes only ever grow.
float Down(double v) {
    float f = static_cast<float>(v);
    if (static_cast<double>(f) > v) f = std::nextafter(f, -std::numeric_limits<float>::infinity());
    return f;
}
float Up(double v) {
    float f = static_cast<float>(v);
    if (static_cast<double>(f) < v) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// Spreads the 16 low bits of v to the even bits of the result.
std::uint32_t Spread(std::uint32_t v) {
    v &= 0xffffu;
    v = (v | (v << 8)) & 0x00ff00ffu;
    v = (v | (v << 4)) & 0x0f0f0f0fu;
    v = (v | (v << 2)) & 0x33333333u;
    v = (v | (v << 1)) & 0x55555555u;
    return v;
}

// Sorts the values by their high 32 bits, keeping the order of equal ones: two passes
// of 16 bits.
void SortByHigh32(std::vector<std::uint64_t>& values) {
    std::vector<std::uint64_t> other(values.size());
    for (const int shift : {32, 48}) {
        std::vector<std::size_t> starts(65537, 0);
        for (const std::uint64_t v : values) ++starts[((v >> shift) & 0xffffu) + 1];
        for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
        for (const std::uint64_t v : values) other[starts[(v >> shift) & 0xffffu]++] = v;
        values.swap(other);
    }
}

}  // namespace

SegmentIndex::SegmentIndex(const std::vector<std::unique_ptr<Kart::Kurve>>& curves) {
    // First the extent of the segments that go into the tree, and those that do not.
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    std::size_t usable = 0;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const Kart::Kurve& curve = *curves[c];
        const std::size_t n = curve.GiAntallPunkter();
        if (n < 2) continue;
        segmentCount_ += n - 1;
        Point3 a = curve.GiPunkt(0);
        for (std::size_t i = 1; i < n; ++i) {
            const Point3 b = curve.GiPunkt(i);
            const Key key = MakeKey(c, i);
            if (!Usable(a) || !Usable(b)) {
                notFinite_.push_back(key);
            } else {
                if (a.x == b.x && a.y == b.y) zeroLength_.push_back(key);
                minX = std::min(minX, std::min(a.x, b.x));
                minY = std::min(minY, std::min(a.y, b.y));
                maxX = std::max(maxX, std::max(a.x, b.x));
                maxY = std::max(maxY, std::max(a.y, b.y));
                ++usable;
            }
            a = b;
        }
    }
    if (usable == 0) return;
    originX_ = minX;
    originY_ = minY;
    scale_ = std::max({std::fabs(minX), std::fabs(minY), std::fabs(maxX), std::fabs(maxY)});

    // Then, in map order, each segment's box and its place on a Morton curve of the
    // segments' centres, so that a leaf holds segments that lie close together. Every
    // array is sized once.
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    const double kx = spanX > 0.0 ? 65535.0 / spanX : 0.0;
    const double ky = spanY > 0.0 ? 65535.0 / spanY : 0.0;
    std::vector<std::uint64_t> order;
    std::vector<Key> keys;
    std::vector<Box> boxes;
    order.reserve(usable);
    keys.reserve(usable);
    boxes.reserve(usable);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const Kart::Kurve& curve = *curves[c];
        const std::size_t n = curve.GiAntallPunkter();
        if (n < 2) continue;
        Point3 a = curve.GiPunkt(0);
        for (std::size_t i = 1; i < n; ++i) {
            const Point3 b = curve.GiPunkt(i);
            if (Usable(a) && Usable(b)) {
                const double loX = std::min(a.x, b.x);
                const double loY = std::min(a.y, b.y);
                const double hiX = std::max(a.x, b.x);
                const double hiY = std::max(a.y, b.y);
                const auto qx = static_cast<std::uint32_t>(std::clamp((0.5 * (loX + hiX) - minX) * kx, 0.0, 65535.0));
                const auto qy = static_cast<std::uint32_t>(std::clamp((0.5 * (loY + hiY) - minY) * ky, 0.0, 65535.0));
                const std::uint64_t morton = Spread(qx) | (Spread(qy) << 1);
                order.push_back((morton << 32) | static_cast<std::uint64_t>(keys.size()));
                keys.push_back(MakeKey(c, i));
                boxes.push_back(Box{Down(loX - originX_), Down(loY - originY_), Up(hiX - originX_), Up(hiY - originY_)});
            }
            a = b;
        }
    }
    SortByHigh32(order);

    keys_.reserve(usable);
    boxes_.reserve(usable);
    for (const std::uint64_t o : order) {
        keys_.push_back(keys[o & 0xffffffffu]);
        boxes_.push_back(boxes[o & 0xffffffffu]);
    }

    auto unite = [](Box& into, const Box& b) {
        into.minX = std::min(into.minX, b.minX);
        into.minY = std::min(into.minY, b.minY);
        into.maxX = std::max(into.maxX, b.maxX);
        into.maxY = std::max(into.maxY, b.maxY);
    };
    std::size_t nodeCount = 0;
    for (std::size_t level = (usable + kPerNode - 1) / kPerNode;; level = (level + kPerNode - 1) / kPerNode) {
        nodeCount += level;
        if (level <= 1) break;
    }
    nodes_.reserve(nodeCount);
    const auto itemCount = static_cast<std::uint32_t>(usable);
    for (std::uint32_t first = 0; first < itemCount; first += kPerNode) {
        const std::uint32_t count = std::min(kPerNode, itemCount - first);
        Node node{boxes_[first], first, count};
        for (std::uint32_t j = 1; j < count; ++j) unite(node.box, boxes_[first + j]);
        nodes_.push_back(node);
    }
    leafCount_ = nodes_.size();
    std::size_t levelBegin = 0;
    std::size_t levelEnd = nodes_.size();
    while (levelEnd - levelBegin > 1) {
        for (std::size_t first = levelBegin; first < levelEnd; first += kPerNode) {
            const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(kPerNode, levelEnd - first));
            Node node{nodes_[first].box, static_cast<std::uint32_t>(first), count};
            for (std::uint32_t j = 1; j < count; ++j) unite(node.box, nodes_[first + j].box);
            nodes_.push_back(node);
        }
        levelBegin = levelEnd;
        levelEnd = nodes_.size();
    }
}

double SegmentIndex::Margin(double scale) const {
    // Crossing tests round at about 1e-16 of the values they work on; this is many
    // thousand times more, and still a fraction of a millimetre on national grids.
    return 1e-10 * (scale_ + std::fabs(scale) + 1.0);
}

template <class Test>
void SegmentIndex::Collect(const Test& test, std::vector<Key>& out) const {
    out.insert(out.end(), notFinite_.begin(), notFinite_.end());
    if (nodes_.empty()) return;
    std::vector<std::uint32_t> stack;
    stack.push_back(static_cast<std::uint32_t>(nodes_.size() - 1));
    while (!stack.empty()) {
        const Node& node = nodes_[stack.back()];
        const bool leaf = stack.back() < leafCount_;
        stack.pop_back();
        if (!test(node.box)) continue;
        for (std::uint32_t j = 0; j < node.count; ++j) {
            if (leaf) {
                if (test(boxes_[node.first + j])) out.push_back(keys_[node.first + j]);
            } else {
                stack.push_back(node.first + j);
            }
        }
    }
}

void SegmentIndex::NearLine(const Point& point, const Vector& direction, std::vector<Key>& out) const {
    const double length = std::hypot(direction.x, direction.y);
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(point.x) || !std::isfinite(point.y)) {
        out.insert(out.end(), notFinite_.begin(), notFinite_.end());
        return;
    }
    const double ux = direction.x / length;
    const double uy = direction.y / length;
    const double px = point.x - originX_;
    const double py = point.y - originY_;
    const double margin = Margin(std::max(std::fabs(point.x), std::fabs(point.y)));
    // The line meets the box grown by the margin when the distance of the box's
    // centre from the line is at most the box's half-width across the line.
    Collect(
        [&](const Box& b) {
            const double hx = 0.5 * (static_cast<double>(b.maxX) - b.minX) + margin;
            const double hy = 0.5 * (static_cast<double>(b.maxY) - b.minY) + margin;
            const double cx = 0.5 * (static_cast<double>(b.minX) + b.maxX) - px;
            const double cy = 0.5 * (static_cast<double>(b.minY) + b.maxY) - py;
            return std::fabs(ux * cy - uy * cx) <= std::fabs(ux) * hy + std::fabs(uy) * hx;
        },
        out);
}

void SegmentIndex::NearBox(const Kart::Omraade& box, double extra, std::vector<Key>& out) const {
    const double reach =
        Margin(std::max({std::fabs(box.minX), std::fabs(box.minY), std::fabs(box.maxX), std::fabs(box.maxY)})) +
        std::fabs(extra);
    const double minX = box.minX - originX_ - reach;
    const double minY = box.minY - originY_ - reach;
    const double maxX = box.maxX - originX_ + reach;
    const double maxY = box.maxY - originY_ + reach;
    if (!(minX <= maxX) || !(minY <= maxY)) {
        out.insert(out.end(), notFinite_.begin(), notFinite_.end());
        return;
    }
    Collect(
        [&](const Box& b) { return b.minX <= maxX && minX <= b.maxX && b.minY <= maxY && minY <= b.maxY; }, out);
}
