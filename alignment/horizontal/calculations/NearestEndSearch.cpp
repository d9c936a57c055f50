#include "alignment/horizontal/calculations/NearestEndSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace hkurv {

namespace {

// A node's least possible distance is shrunk by this much before it is compared, so
// that no rounding difference can ever leave out an end that the scan would find.
constexpr double kBoundShrink = 1.0 - 1e-12;

bool Finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A coordinate so near zero (and not zero) that it and another could differ and yet
// be a distance 0 apart, the squares of their difference rounding to zero.
bool Tiny(double c) { return c != 0.0 && std::fabs(c) < 1e-100; }

// The bits of a coordinate, the same for 0 and -0 (which are equal).
std::uint64_t HashBits(double c) { return std::bit_cast<std::uint64_t>(c == 0.0 ? 0.0 : c); }

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

NearestEndSearch::NearestEndSearch(const std::vector<std::pair<Point, Point>>& points) : ends_(points.size()) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Ends& e = ends_[i];
        e.point[0] = points[i].first;
        e.point[1] = points[i].second;
        for (std::size_t k = 0; k < 2; ++k) {
            // Such an end is never nearer than the largest double, nor a number at all.
            if (!Finite(e.point[k])) continue;
            e.present[k] = true;
            ++count;
            if (Tiny(e.point[k].x) || Tiny(e.point[k].y)) exactFirst_ = false;
        }
    }
    if (!exactFirst_) return;
    std::size_t size = 16;
    while (size < 2 * count) size *= 2;
    slots_.assign(size, kNone);
    groups_.reserve(count);
    // The slots are scattered over a large table: the first slot of each end is
    // computed beforehand, and it and the group it names are fetched a few ends ahead.
    const std::size_t keys = 2 * ends_.size();
    std::vector<std::uint32_t> home(keys);
    for (std::uint32_t key = 0; key < keys; ++key) home[key] = static_cast<std::uint32_t>(Home(PointOf(key)));
    constexpr std::size_t kAhead = 16;
    for (std::uint32_t key = 0; key < keys; ++key) {
        if (key + kAhead < keys) __builtin_prefetch(&slots_[home[key + kAhead]]);
        if (key + kAhead / 2 < keys) {
            const std::uint32_t there = slots_[home[key + kAhead / 2]];
            if (there != kNone) __builtin_prefetch(&groups_[there]);
        }
        if (!Present(key)) continue;
        Ends& e = ends_[key >> 1];
        const std::size_t s = SlotOf(PointOf(key), home[key]);
        if (slots_[s] == kNone) {
            slots_[s] = static_cast<std::uint32_t>(groups_.size());
            groups_.push_back({PointOf(key), 1, key, key});
        } else {
            Group& g = groups_[slots_[s]];
            ends_[g.last >> 1].next[g.last & 1] = key;
            ++g.count;
            if (g.count == 2) {
                e.mate[key & 1] = g.first;
                ends_[g.first >> 1].mate[g.first & 1] = key;
            } else {
                if (g.count == 3) {
                    ends_[g.first >> 1].mate[g.first & 1] = kMany;
                    ends_[g.last >> 1].mate[g.last & 1] = kMany;
                }
                e.mate[key & 1] = kMany;
            }
            g.last = key;
        }
        e.group[key & 1] = slots_[s];
    }
}

std::size_t NearestEndSearch::Home(const Point& p) const {
    return static_cast<std::size_t>(Mix(HashBits(p.x) ^ Mix(HashBits(p.y)))) & (slots_.size() - 1);
}

std::size_t NearestEndSearch::SlotOf(const Point& p, std::size_t home) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = home;; s = (s + 1) & mask) {
        if (slots_[s] == kNone) return s;
        const Point& q = groups_[slots_[s]].point;
        if (q.x == p.x && q.y == p.y) return s;
    }
}

void NearestEndSearch::BuildTree() {
    built_ = true;
    positions_.assign(2 * ends_.size(), kNone);
    for (std::uint32_t key = 0; key < positions_.size(); ++key) {
        if (!Present(key)) continue;
        Node node;
        node.point = PointOf(key);
        node.key = key;
        node.present = true;
        nodes_.push_back(node);
    }
    Build(0, nodes_.size());
    for (std::size_t k = 0; k < nodes_.size(); ++k) positions_[nodes_[k].key] = static_cast<std::uint32_t>(k);
}

void NearestEndSearch::Build(std::size_t lo, std::size_t hi) {
    if (lo >= hi) return;
    double minX = kLargest, minY = kLargest, maxX = -kLargest, maxY = -kLargest;
    for (std::size_t k = lo; k < hi; ++k) {
        const Point& p = nodes_[k].point;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const std::uint8_t axis = (maxX - minX) >= (maxY - minY) ? 0 : 1;
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(nodes_.begin() + static_cast<std::ptrdiff_t>(lo), nodes_.begin() + static_cast<std::ptrdiff_t>(mid),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(hi), [axis](const Node& a, const Node& b) {
                         return axis == 0 ? a.point.x < b.point.x : a.point.y < b.point.y;
                     });
    nodes_[mid].axis = axis;
    Build(lo, mid);
    Build(mid + 1, hi);
    Update(lo, hi, mid);
}

void NearestEndSearch::Update(std::size_t lo, std::size_t hi, std::size_t mid) {
    Node& node = nodes_[mid];
    node.minKey = kNone;
    auto take = [&node](double x0, double y0, double x1, double y1, std::uint32_t key) {
        if (node.minKey == kNone) {
            node.minX = x0;
            node.minY = y0;
            node.maxX = x1;
            node.maxY = y1;
            node.minKey = key;
            return;
        }
        node.minX = std::min(node.minX, x0);
        node.minY = std::min(node.minY, y0);
        node.maxX = std::max(node.maxX, x1);
        node.maxY = std::max(node.maxY, y1);
        node.minKey = std::min(node.minKey, key);
    };
    if (node.present) take(node.point.x, node.point.y, node.point.x, node.point.y, node.key);
    constexpr std::size_t kNoChild = static_cast<std::size_t>(-1);
    const std::size_t children[2] = {lo < mid ? lo + (mid - lo) / 2 : kNoChild,
                                     mid + 1 < hi ? mid + 1 + (hi - mid - 1) / 2 : kNoChild};
    for (std::size_t c : children) {
        if (c == kNoChild) continue;
        const Node& child = nodes_[c];
        if (child.minKey != kNone) take(child.minX, child.minY, child.maxX, child.maxY, child.minKey);
    }
}

bool NearestEndSearch::Find(const Point& p, Result& result, double below) {
    // From a point that is not finite every distance is infinite or not a number.
    if (!Finite(p)) return false;
    if (exactFirst_ && !Tiny(p.x) && !Tiny(p.y) && below > 0.0) {
        const std::uint32_t group = slots_[SlotOf(p, Home(p))];
        if (group != kNone && FromGroup(group, result)) return true;
    }
    return FromTree(p, result, below);
}

bool NearestEndSearch::FindFrom(std::size_t i, bool end, Result& result, double below) {
    const std::size_t k = end ? 1 : 0;
    const Point& p = ends_[i].point[k];
    if (!Finite(p)) return false;
    // A finite end is in the group of its point.
    if (exactFirst_ && below > 0.0) {
        const std::uint32_t mate = ends_[i].mate[k];
        const bool found = mate == kMany ? FromGroup(ends_[i].group[k], result)
                                         : FromMates(static_cast<std::uint32_t>(2 * i + k), mate, result);
        if (found) return true;
    }
    return FromTree(p, result, below);
}

bool NearestEndSearch::FromMates(std::uint32_t key, std::uint32_t mate, Result& result) const {
    std::uint32_t first = kNone;
    if (Present(key)) first = key;
    if (mate != kNone && Present(mate) && mate < first) first = mate;
    if (first == kNone) return false;
    result.element = first / 2;
    result.end = (first & 1u) != 0;
    result.distance = 0.0;
    return true;
}

bool NearestEndSearch::FromGroup(std::uint32_t group, Result& result) const {
    const Group& g = groups_[group];
    if (g.count <= 2) return FromMates(g.first, g.count == 2 ? g.last : kNone, result);
    if (g.first == kNone) return false;
    result.element = g.first / 2;
    result.end = (g.first & 1u) != 0;
    result.distance = 0.0;
    return true;
}

bool NearestEndSearch::FromTree(const Point& p, Result& result, double below) {
    if (!built_) BuildTree();
    // Only a strictly nearer end than `below` counts: with the key 0 as the best so
    // far, an end exactly that far never wins. (Without a limit, every end counts
    // whose distance is below the largest double, as in the scan.)
    double best = below;
    std::uint32_t bestKey = below < kLargest ? 0 : kNone;
    Search(0, nodes_.size(), p, best, bestKey);
    if (!(best < below)) return false;
    result.element = bestKey / 2;
    result.end = (bestKey & 1u) != 0;
    result.distance = best;
    return true;
}

void NearestEndSearch::Search(std::size_t lo, std::size_t hi, const Point& p, double& best,
                              std::uint32_t& bestKey) const {
    if (lo >= hi) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const Node& node = nodes_[mid];
    if (node.minKey == kNone) return;
    // The least distance any present end below could have, computed as the distance
    // itself is (so never above it), then shrunk for safety.
    const double dx = node.minX > p.x ? node.minX - p.x : (p.x > node.maxX ? p.x - node.maxX : 0.0);
    const double dy = node.minY > p.y ? node.minY - p.y : (p.y > node.maxY ? p.y - node.maxY : 0.0);
    const double bound = std::sqrt(dx * dx + dy * dy) * kBoundShrink;
    if (bound > best) return;
    // Nothing nearer below, and every end there comes later in the list.
    if (bound >= best && node.minKey > bestKey) return;
    if (node.present) {
        const double d = tkl::linear_algebra::Length(node.point - p);
        if (d < kLargest && (d < best || (d == best && node.key < bestKey))) {
            best = d;
            bestKey = node.key;
        }
    }
    const double side = node.axis == 0 ? p.x - node.point.x : p.y - node.point.y;
    if (side < 0) {
        Search(lo, mid, p, best, bestKey);
        Search(mid + 1, hi, p, best, bestKey);
    } else {
        Search(mid + 1, hi, p, best, bestKey);
        Search(lo, mid, p, best, bestKey);
    }
}

void NearestEndSearch::Remove(std::size_t i) {
    if (i >= ends_.size()) return;
    Ends& e = ends_[i];
    for (std::size_t k = 0; k < 2; ++k) {
        if (!e.present[k]) continue;
        e.present[k] = false;
        if (built_) RemovePoint(positions_[2 * i + k]);
        // Only a group of more than two keeps its first present end.
        if (exactFirst_ && e.mate[k] == kMany) {
            std::uint32_t& first = groups_[e.group[k]].first;
            while (first != kNone && !Present(first)) first = ends_[first >> 1].next[first & 1];
        }
    }
}

void NearestEndSearch::RemovePoint(std::size_t position) {
    nodes_[position].present = false;
    // The ranges from the root down to the point's node, then their summaries again
    // from the bottom up.
    struct Range {
        std::size_t lo, hi, mid;
    };
    Range path[64];
    std::size_t depth = 0;
    std::size_t lo = 0;
    std::size_t hi = nodes_.size();
    while (true) {
        const std::size_t mid = lo + (hi - lo) / 2;
        path[depth++] = {lo, hi, mid};
        if (mid == position) break;
        if (position < mid)
            hi = mid;
        else
            lo = mid + 1;
    }
    // A node whose summary stays as it was leaves those above it as they were too.
    while (depth > 0) {
        const Range& r = path[--depth];
        const Node before = nodes_[r.mid];
        Update(r.lo, r.hi, r.mid);
        const Node& after = nodes_[r.mid];
        if (r.mid != position && after.minKey == before.minKey && after.minX == before.minX &&
            after.minY == before.minY && after.maxX == before.maxX && after.maxY == before.maxY)
            break;
    }
}

}  // namespace hkurv
