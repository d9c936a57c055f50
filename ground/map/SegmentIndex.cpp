#include "ground/map/SegmentIndex.h"

#include "core/numformat/Stasjon.h"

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

SegmentIndex::SegmentIndex(const std::vector<std::unique_ptr<Kart::Kurve>>& curves) : curves_(&curves) {
    // First the extent of the segments that go into the index, and those that do not.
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

    // Each usable segment, in map order, as (ax, ay, bx, by) relative to the origin.
    auto eachSegment = [&](auto visit) {
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const Kart::Kurve& curve = *curves[c];
            const std::size_t n = curve.GiAntallPunkter();
            if (n < 2) continue;
            Point3 a = curve.GiPunkt(0);
            for (std::size_t i = 1; i < n; ++i) {
                const Point3 b = curve.GiPunkt(i);
                if (Usable(a) && Usable(b)) visit(MakeKey(c, i), a.x - originX_, a.y - originY_, b.x - originX_, b.y - originY_);
                a = b;
            }
        }
    };
    if (usable >= kGridMinimum) PlanGrid(usable, eachSegment);

    // The grid takes the segments that lie within it; the tree takes the rest.
    std::vector<Key> treeKeys;
    std::vector<Box> treeBoxes;
    if (!cellStart_.empty()) {
        std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
        cellItems_.resize(cellStart_.back());
        gridKeys_.reserve(usable);
        eachSegment([&](Key key, double ax, double ay, double bx, double by) {
            if (InGrid(ax, ay, bx, by)) {
                const auto item = static_cast<std::uint32_t>(gridKeys_.size());
                gridKeys_.push_back(key);
                Rasterize(ax - gridX_, ay - gridY_, bx - gridX_, by - gridY_,
                          [&](std::size_t cell) { cellItems_[next[cell]++] = item; });
            } else {
                treeKeys.push_back(key);
                treeBoxes.push_back(Box{Down(std::min(ax, bx)), Down(std::min(ay, by)), Up(std::max(ax, bx)),
                                        Up(std::max(ay, by))});
            }
        });
    } else {
        treeKeys.reserve(usable);
        treeBoxes.reserve(usable);
        eachSegment([&](Key key, double ax, double ay, double bx, double by) {
            treeKeys.push_back(key);
            treeBoxes.push_back(
                Box{Down(std::min(ax, bx)), Down(std::min(ay, by)), Up(std::max(ax, bx)), Up(std::max(ay, by))});
        });
    }
    BuildTree(treeKeys, treeBoxes);
}

template <class EachSegment>
void SegmentIndex::PlanGrid(std::size_t usable, EachSegment eachSegment) {
    double length = 0.0;
    // The grid covers where most segments lie: between the 0.5 % and 99.5 % quantiles
    // of their centres, one segment length wider on each side, so that a few
    // stray ones far off do not stretch it.
    std::vector<float> xs;
    std::vector<float> ys;
    xs.reserve(usable);
    ys.reserve(usable);
    eachSegment([&](Key, double ax, double ay, double bx, double by) {
        xs.push_back(static_cast<float>(0.5 * (ax + bx)));
        ys.push_back(static_cast<float>(0.5 * (ay + by)));
    });
    // The cells as wide as the median segment is long (the longer of its two spans):
    // a few long lines do not widen them.
    {
        std::vector<float> lengths;
        lengths.reserve(usable);
        eachSegment([&](Key, double ax, double ay, double bx, double by) {
            lengths.push_back(static_cast<float>(std::max(std::fabs(bx - ax), std::fabs(by - ay))));
        });
        std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(usable / 2), lengths.end());
        length = lengths[usable / 2];
    }
    const std::size_t q = usable / 200;
    auto quantiles = [&](std::vector<float>& v, double& lo, double& hi) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(q), v.end());
        lo = v[q];
        std::nth_element(v.begin(), v.end() - 1 - static_cast<std::ptrdiff_t>(q), v.end());
        hi = v[v.size() - 1 - q];
    };
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    quantiles(xs, x0, x1);
    quantiles(ys, y0, y1);
    std::vector<float>().swap(xs);
    std::vector<float>().swap(ys);
    if (!(std::isfinite(length) && length > 0.0)) return;
    x0 -= length;
    y0 -= length;
    x1 += length;
    y1 += length;
    // Cells as wide as a segment is long, narrower where the segments lie closer
    // together than that, at most two cells for each segment.
    double cell = std::min(length, std::sqrt((x1 - x0) * (y1 - y0) / static_cast<double>(usable)));
    if (!(cell > 1e-9 * length)) cell = length;
    auto cells = [&](double c) { return (std::floor((x1 - x0) / c) + 1) * (std::floor((y1 - y0) / c) + 1); };
    while (cells(cell) > 2.0 * static_cast<double>(usable)) cell *= 1.25;
    cell_ = cell;
    gridX_ = x0;
    gridY_ = y0;
    nx_ = static_cast<std::size_t>(std::floor((x1 - x0) / cell)) + 1;
    ny_ = static_cast<std::size_t>(std::floor((y1 - y0) / cell)) + 1;
    // Far beyond the rounding of coordinates relative to the origin and of the cell
    // arithmetic; a wider slack only gives more candidates.
    slack_ = 1e-6 * cell + 1e-9 * (scale_ + (x1 - x0) + (y1 - y0) + 1.0);

    std::vector<std::uint32_t> starts(nx_ * ny_ + 1, 0);
    std::uint64_t entries = 0;
    std::size_t inside = 0;
    eachSegment([&](Key, double ax, double ay, double bx, double by) {
        if (!InGrid(ax, ay, bx, by)) return;
        ++inside;
        Rasterize(ax - gridX_, ay - gridY_, bx - gridX_, by - gridY_, [&](std::size_t c) {
            ++starts[c + 1];
            ++entries;
        });
    });
    std::size_t filled = 0;
    for (std::size_t c = 1; c < starts.size(); ++c) filled += starts[c] != 0;
    // A grid pays only where the segments spread over it: crowded into a few cells (a
    // map of far-apart clusters) or crossing many (long lines), the tree does better.
    if (inside == 0 || entries > 8 * static_cast<std::uint64_t>(inside) || entries > 16 * static_cast<std::uint64_t>(filled) ||
        entries >= std::numeric_limits<std::uint32_t>::max()) {
        nx_ = ny_ = 0;
        return;
    }
    for (std::size_t c = 1; c < starts.size(); ++c) starts[c] += starts[c - 1];
    cellStart_ = std::move(starts);
}

bool SegmentIndex::InGrid(double ax, double ay, double bx, double by) const {
    const double x1 = gridX_ + static_cast<double>(nx_) * cell_;
    const double y1 = gridY_ + static_cast<double>(ny_) * cell_;
    return std::min(ax, bx) >= gridX_ && std::max(ax, bx) <= x1 && std::min(ay, by) >= gridY_ && std::max(ay, by) <= y1;
}

std::size_t SegmentIndex::Column(double x) const {
    const double c = std::floor(x / cell_);
    if (!(c > 0.0)) return 0;
    return c >= static_cast<double>(nx_ - 1) ? nx_ - 1 : static_cast<std::size_t>(c);
}

std::size_t SegmentIndex::Row(double y) const {
    const double c = std::floor(y / cell_);
    if (!(c > 0.0)) return 0;
    return c >= static_cast<double>(ny_ - 1) ? ny_ - 1 : static_cast<std::size_t>(c);
}

template <class Visit>
void SegmentIndex::Rasterize(double ax, double ay, double bx, double by, Visit visit) const {
    // Along the longer direction of the segment, column by column (or row by row):
    // the stretch of the segment over it, grown by the slack, covers the cells.
    const double s = slack_;
    const double dx = bx - ax;
    const double dy = by - ay;
    if (std::fabs(dx) >= std::fabs(dy)) {
        const double lo = std::min(ax, bx);
        const double hi = std::max(ax, bx);
        const double t = dx != 0.0 ? dy / dx : 0.0;
        for (std::size_t ix = Column(lo - s), end = Column(hi + s); ix <= end; ++ix) {
            const double xa = std::clamp(static_cast<double>(ix) * cell_, lo, hi);
            const double xb = std::clamp(static_cast<double>(ix + 1) * cell_, lo, hi);
            const double ya = ay + (xa - ax) * t;
            const double yb = ay + (xb - ax) * t;
            for (std::size_t iy = Row(std::min(ya, yb) - s), last = Row(std::max(ya, yb) + s); iy <= last; ++iy)
                visit(iy * nx_ + ix);
        }
    } else {
        const double lo = std::min(ay, by);
        const double hi = std::max(ay, by);
        const double t = dx / dy;
        for (std::size_t iy = Row(lo - s), end = Row(hi + s); iy <= end; ++iy) {
            const double ya = std::clamp(static_cast<double>(iy) * cell_, lo, hi);
            const double yb = std::clamp(static_cast<double>(iy + 1) * cell_, lo, hi);
            const double xa = ax + (ya - ay) * t;
            const double xb = ax + (yb - ay) * t;
            for (std::size_t ix = Column(std::min(xa, xb) - s), last = Column(std::max(xa, xb) + s); ix <= last; ++ix)
                visit(iy * nx_ + ix);
        }
    }
}

void SegmentIndex::BuildTree(const std::vector<Key>& keys, const std::vector<Box>& boxes) {
    const std::size_t count = keys.size();
    if (count == 0) return;
    // Ordered along a Morton curve of the boxes' centres, so that a leaf holds
    // segments that lie close together.
    float minX = boxes[0].minX, minY = boxes[0].minY, maxX = boxes[0].maxX, maxY = boxes[0].maxY;
    for (const Box& b : boxes) {
        minX = std::min(minX, b.minX);
        minY = std::min(minY, b.minY);
        maxX = std::max(maxX, b.maxX);
        maxY = std::max(maxY, b.maxY);
    }
    const double spanX = static_cast<double>(maxX) - minX;
    const double spanY = static_cast<double>(maxY) - minY;
    const double kx = spanX > 0.0 ? 65535.0 / spanX : 0.0;
    const double ky = spanY > 0.0 ? 65535.0 / spanY : 0.0;
    std::vector<std::uint64_t> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Box& b = boxes[i];
        const double cx = 0.5 * (static_cast<double>(b.minX) + b.maxX) - minX;
        const double cy = 0.5 * (static_cast<double>(b.minY) + b.maxY) - minY;
        const auto qx = static_cast<std::uint32_t>(std::clamp(cx * kx, 0.0, 65535.0));
        const auto qy = static_cast<std::uint32_t>(std::clamp(cy * ky, 0.0, 65535.0));
        const std::uint64_t morton = Spread(qx) | (Spread(qy) << 1);
        order.push_back((morton << 32) | static_cast<std::uint64_t>(i));
    }
    SortByHigh32(order);

    keys_.reserve(count);
    boxes_.reserve(count);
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
    for (std::size_t level = (count + kPerNode - 1) / kPerNode;; level = (level + kPerNode - 1) / kPerNode) {
        nodeCount += level;
        if (level <= 1) break;
    }
    nodes_.reserve(nodeCount);
    const auto itemCount = static_cast<std::uint32_t>(count);
    for (std::uint32_t first = 0; first < itemCount; first += kPerNode) {
        const std::uint32_t n = std::min(kPerNode, itemCount - first);
        Node node{boxes_[first], first, n};
        for (std::uint32_t j = 1; j < n; ++j) unite(node.box, boxes_[first + j]);
        nodes_.push_back(node);
    }
    leafCount_ = nodes_.size();
    std::size_t levelBegin = 0;
    std::size_t levelEnd = nodes_.size();
    while (levelEnd - levelBegin > 1) {
        for (std::size_t first = levelBegin; first < levelEnd; first += kPerNode) {
            const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(kPerNode, levelEnd - first));
            Node node{nodes_[first].box, static_cast<std::uint32_t>(first), n};
            for (std::uint32_t j = 1; j < n; ++j) unite(node.box, nodes_[first + j].box);
            nodes_.push_back(node);
        }
        levelBegin = levelEnd;
        levelEnd = nodes_.size();
    }
}

double SegmentIndex::Margin(double scale) const {
    // A point within the point tolerance of a line lies on it (core/numformat/Crossing.h);
    // beyond that, crossing tests round at about 1e-16 of the values they work on, and
    // this is many thousand times more, still a fraction of a millimetre on national
    // grids.
    return kStasjonToleranse + 1e-10 * (scale_ + std::fabs(scale) + 1.0);
}

template <class Test>
void SegmentIndex::CollectTree(const Test& test, std::vector<Key>& out) const {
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

void SegmentIndex::CollectCells(std::size_t ix0, std::size_t ix1, std::size_t iy0, std::size_t iy1,
                                std::vector<std::uint32_t>& items) const {
    for (std::size_t iy = iy0; iy <= iy1; ++iy) {
        const std::size_t row = iy * nx_;
        for (std::uint32_t j = cellStart_[row + ix0], end = cellStart_[row + ix1 + 1]; j < end; ++j)
            items.push_back(cellItems_[j]);
    }
}

template <class Keep>
void SegmentIndex::EmitItems(std::vector<std::uint32_t>& items, std::vector<Key>& out, Keep keep) const {
    // A segment crossing several cells is found in each: sorted (radix, 11 bits a
    // pass, passes over digits that never change skipped) and taken once, in map order.
    std::uint32_t all = 0;
    std::uint32_t any = 0xffffffffu;
    for (const std::uint32_t v : items) {
        all |= v;
        any &= v;
    }
    const std::uint32_t varying = all ^ any;
    std::vector<std::uint32_t> other(items.size());
    for (int shift = 0; shift < 32; shift += 11) {
        if (((varying >> shift) & 0x7ffu) == 0) continue;
        std::uint32_t starts[2049] = {};
        for (const std::uint32_t v : items) ++starts[((v >> shift) & 0x7ffu) + 1];
        for (int i = 1; i < 2049; ++i) starts[i] += starts[i - 1];
        for (const std::uint32_t v : items) other[starts[(v >> shift) & 0x7ffu]++] = v;
        items.swap(other);
    }
    const auto end = std::unique(items.begin(), items.end());
    out.reserve(out.size() + static_cast<std::size_t>(end - items.begin()));
    for (auto it = items.begin(); it != end; ++it) {
        if (keep(gridKeys_[*it])) out.push_back(gridKeys_[*it]);
    }
}

void SegmentIndex::MergeInOrder(std::vector<Key>& out, std::size_t begin, std::size_t gridEnd) {
    // notFinite_ and the grid's keys come sorted; the tree's are sorted here and the
    // runs merged, so that what one query appends is in map order.
    const auto first = out.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto middle = out.begin() + static_cast<std::ptrdiff_t>(gridEnd);
    std::sort(middle, out.end());
    std::inplace_merge(first, middle, out.end());
}

void SegmentIndex::NearLine(const Point& point, const Vector& direction, std::vector<Key>& out) const {
    const std::size_t begin = out.size();
    out.insert(out.end(), notFinite_.begin(), notFinite_.end());
    const double length = std::hypot(direction.x, direction.y);
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
    const double ux = direction.x / length;
    const double uy = direction.y / length;
    const double px = point.x - originX_;
    const double py = point.y - originY_;
    const double margin = Margin(std::max(std::fabs(point.x), std::fabs(point.y)));
    if (!cellStart_.empty()) {
        // Column by column along the line's longer direction (row by row when it is
        // steep): the cells of the line's stretch over it, grown by the margin and the
        // slack (twice, for the slant), hold every segment that passes that near.
        std::vector<std::uint32_t> items;
        items.reserve(4 * (nx_ + ny_));
        const double w = 2.0 * (margin + slack_);
        const double gx = px - gridX_;
        const double gy = py - gridY_;
        if (std::fabs(ux) >= std::fabs(uy)) {
            const double t = uy / ux;
            const double top = static_cast<double>(ny_) * cell_;
            for (std::size_t ix = 0; ix < nx_; ++ix) {
                const double ya = gy + (static_cast<double>(ix) * cell_ - gx) * t;
                const double yb = gy + (static_cast<double>(ix + 1) * cell_ - gx) * t;
                const double lo = std::min(ya, yb) - w;
                const double hi = std::max(ya, yb) + w;
                if (hi < 0.0 || lo > top) continue;
                CollectCells(ix, ix, Row(lo), Row(hi), items);
            }
        } else {
            const double t = ux / uy;
            const double right = static_cast<double>(nx_) * cell_;
            for (std::size_t iy = 0; iy < ny_; ++iy) {
                const double xa = gx + (static_cast<double>(iy) * cell_ - gy) * t;
                const double xb = gx + (static_cast<double>(iy + 1) * cell_ - gy) * t;
                const double lo = std::min(xa, xb) - w;
                const double hi = std::max(xa, xb) + w;
                if (hi < 0.0 || lo > right) continue;
                CollectCells(Column(lo), Column(hi), iy, iy, items);
            }
        }
        // A cell reaches beyond the line: only segments whose own box comes within the
        // margin of it are handed out, as the tree hands them out.
        EmitItems(items, out, [&](Key key) {
            const Kart::Kurve& curve = *(*curves_)[CurveOf(key)];
            const Point3 a = curve.GiPunkt(EndPointOf(key) - 1);
            const Point3 b = curve.GiPunkt(EndPointOf(key));
            const double hx = 0.5 * std::fabs(b.x - a.x) + margin;
            const double hy = 0.5 * std::fabs(b.y - a.y) + margin;
            const double cx = 0.5 * (a.x + b.x) - point.x;
            const double cy = 0.5 * (a.y + b.y) - point.y;
            return std::fabs(ux * cy - uy * cx) <= std::fabs(ux) * hy + std::fabs(uy) * hx + 2.0 * slack_;
        });
    }
    const std::size_t gridEnd = out.size();
    // The line meets the box grown by the margin when the distance of the box's
    // centre from the line is at most the box's half-width across the line.
    CollectTree(
        [&](const Box& b) {
            const double hx = 0.5 * (static_cast<double>(b.maxX) - b.minX) + margin;
            const double hy = 0.5 * (static_cast<double>(b.maxY) - b.minY) + margin;
            const double cx = 0.5 * (static_cast<double>(b.minX) + b.maxX) - px;
            const double cy = 0.5 * (static_cast<double>(b.minY) + b.maxY) - py;
            return std::fabs(ux * cy - uy * cx) <= std::fabs(ux) * hy + std::fabs(uy) * hx;
        },
        out);
    MergeInOrder(out, begin, gridEnd);
}

void SegmentIndex::NearBox(const Kart::Omraade& box, double extra, std::vector<Key>& out) const {
    const std::size_t begin = out.size();
    out.insert(out.end(), notFinite_.begin(), notFinite_.end());
    const double reach =
        Margin(std::max({std::fabs(box.minX), std::fabs(box.minY), std::fabs(box.maxX), std::fabs(box.maxY)})) +
        std::fabs(extra);
    const double minX = box.minX - originX_ - reach;
    const double minY = box.minY - originY_ - reach;
    const double maxX = box.maxX - originX_ + reach;
    const double maxY = box.maxY - originY_ + reach;
    if (!(minX <= maxX) || !(minY <= maxY)) return;
    if (!cellStart_.empty()) {
        const double x0 = minX - gridX_ - slack_;
        const double y0 = minY - gridY_ - slack_;
        const double x1 = maxX - gridX_ + slack_;
        const double y1 = maxY - gridY_ + slack_;
        if (x1 >= 0.0 && y1 >= 0.0 && x0 <= static_cast<double>(nx_) * cell_ && y0 <= static_cast<double>(ny_) * cell_) {
            std::vector<std::uint32_t> items;
            CollectCells(Column(x0), Column(x1), Row(y0), Row(y1), items);
            // A cell reaches beyond the box: only segments whose own box comes within
            // reach of it are handed out, as the tree hands them out.
            const double left = box.minX - reach;
            const double bottom = box.minY - reach;
            const double right = box.maxX + reach;
            const double top = box.maxY + reach;
            EmitItems(items, out, [&](Key key) {
                const Kart::Kurve& curve = *(*curves_)[CurveOf(key)];
                const Point3 a = curve.GiPunkt(EndPointOf(key) - 1);
                const Point3 b = curve.GiPunkt(EndPointOf(key));
                return std::min(a.x, b.x) <= right && left <= std::max(a.x, b.x) && std::min(a.y, b.y) <= top &&
                       bottom <= std::max(a.y, b.y);
            });
        }
    }
    const std::size_t gridEnd = out.size();
    CollectTree(
        [&](const Box& b) { return b.minX <= maxX && minX <= b.maxX && b.minY <= maxY && minY <= b.maxY; }, out);
    MergeInOrder(out, begin, gridEnd);
}
