#include "ground/boundaries/Skillelinje.h"

#include "core/numformat/Stasjon.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

// The ray tests tell +0 from -0 and rely on IEEE arithmetic throughout.
#ifdef __FAST_MATH__
#error "Skillelinje needs IEEE signed zeros: build it without -ffast-math"
#endif

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Vector;

namespace {

double Cross(const Vector& u, const Vector& v) { return u.x * v.y - u.y * v.x; }

// Of the other sign by the sign bits, so that +0 counts as positive and -0 as
// negative.
bool OtherSign(double a, double b) { return std::signbit(a) != std::signbit(b); }

using Intersection = Skillelinje::Intersection;

Intersection Hit(const Point& p) { return Intersection{p.x, p.y, true}; }

// The ray R + tD (t > 0) against the whole line through P with direction E.
Intersection CarrierLineTest(const Point& r, const Vector& d, const Point& p, const Vector& e) {
    const double ed = Cross(e, d);
    if (ed == 0) return {};
    const double q = Cross(e, r - p);
    if (!OtherSign(q, ed)) return {};
    const double t = -q / ed;
    return Hit(r + d * t);
}

// The ray against the segment P0 -> P1: the start strictly on one side of the ray's
// carrier, the end on the other side or on it, and the hit ahead of the origin.
Intersection SegmentTest(const Point& r, const Vector& d, const Point& p0, const Point& p1) {
    const Vector s = p1 - p0;
    const double ds = Cross(d, s);
    if (ds == 0) return {};
    const double m = Cross(d, p0 - r);
    if (m == 0) return {};
    if (!OtherSign(Cross(d, p1 - r), m)) return {};
    if (!OtherSign(Cross(p0 - r, s), Cross(s, d))) return {};
    const double u = Cross(p0 - r, d) / ds;
    return Hit(p0 + s * u);
}

// The ray against the half-line from the end point Pe in direction E.
Intersection HalfLineTest(const Point& r, const Vector& d, const Point& pe, const Vector& e) {
    const double de = Cross(d, e);
    if (de == 0) return {};
    if (!OtherSign(Cross(d, pe - r), de)) return {};
    if (!OtherSign(Cross(pe - r, e), Cross(e, d))) return {};
    const double s = Cross(pe - r, d) / de;
    return Hit(pe + e * s);
}

bool OffsetBelow(const Point& p, double x) { return p.x < x; }

}  // namespace

// --- VektetHoeyde --------------------------------------------------------------------

VektetHoeyde& VektetHoeyde::Kombiner(const VektetHoeyde& other) {
    if (eksakt && other.eksakt) {
        sum = (sum + other.sum) * 0.5;
    } else if (other.eksakt) {
        *this = other;
    } else if (!eksakt) {
        sum += other.sum;
        vekt += other.vekt;
    }
    return *this;
}

// --- Skillelinje ---------------------------------------------------------------------

Skillelinje::Skillelinje(bool uendelig) : uendelig_(uendelig) {}

Skillelinje::~Skillelinje() = default;

namespace {

// The walk from the second point that steps on while x lies beyond the current point
// and the current point is not the last: a lower bound over the points from the
// second to the one before the last (x > offset is offset < x, also for a NaN x,
// which stops at once).
std::size_t SegmentSluttI(const std::vector<Point>& punkter, double x) {
    const auto first = punkter.begin() + 1;
    const auto last = punkter.end() - 1;
    return static_cast<std::size_t>(std::lower_bound(first, last, x, OffsetBelow) - punkter.begin());
}

}  // namespace

std::size_t Skillelinje::SegmentSlutt(double x) const { return SegmentSluttI(punkter_, x); }

double Skillelinje::GiHoeyde(double x) const { return Hoeyde(punkter_, x); }

double Skillelinje::Hoeyde(const std::vector<Punkt>& punkter, double x) {
    const std::size_t n = punkter.size();
    if (n == 0) throw std::logic_error("Skillelinje::GiHoeyde: linjen har ingen punkter");
    if (n == 1) return punkter[0].y;
    const std::size_t k = SegmentSluttI(punkter, x);
    const Point& p1 = punkter[k];
    const Point& p0 = punkter[k - 1];
    if (x == p1.x) return p1.y;
    if (x == p0.x) return p0.y;
    if (p0.x == p1.x) throw tkl::geometry::Line::XVertical();
    const double slope = (p1.y - p0.y) / (p1.x - p0.x);
    return p0.y - slope * p0.x + slope * x;
}

std::pair<double, double> Skillelinje::GiUtstrekningY(double a, double b) const {
    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    const auto take = [&](double y) {
        if (y < lo) lo = y;
        if (y > hi) hi = y;
    };
    if (GiMinX() < a && a < GiMaxX()) take(GiHoeyde(a));
    // The points before the lower bound of a lie below a and contribute nothing, so
    // the scan in offset order may start there; it stops at the first offset above b.
    auto it = std::lower_bound(punkter_.begin(), punkter_.end(), a, OffsetBelow);
    for (; it != punkter_.end(); ++it) {
        if (it->x > b) break;
        if (it->x >= a) take(it->y);
    }
    if (GiMinX() < b && b < GiMaxX()) take(GiHoeyde(b));
    return {lo, hi};
}

double Skillelinje::GiMinX() const {
    if (uendelig_) return -kNotGiven;
    if (punkter_.empty()) throw std::logic_error("Skillelinje::GiMinX: linjen har ingen punkter");
    return punkter_.front().x;
}

double Skillelinje::GiMaxX() const {
    if (uendelig_) return kNotGiven;
    if (punkter_.empty()) throw std::logic_error("Skillelinje::GiMaxX: linjen har ingen punkter");
    return punkter_.back().x;
}

Skillelinje::Intersection Skillelinje::GiSkjaeringspunkt(const tkl::geometry::Line& ray) const {
    const Point& r = ray.point;
    const Vector& d = ray.direction;
    const std::size_t n = punkter_.size();
    if (n == 0) return {};
    if (n == 1) return CarrierLineTest(r, d, punkter_[0], Vector(1, 0));
    if (n == 2) {
        if (uendelig_) return CarrierLineTest(r, d, punkter_[0], punkter_[1] - punkter_[0]);
        return SegmentTest(r, d, punkter_[0], punkter_[1]);
    }
    const std::size_t start = SegmentSlutt(r.x);
    if (d.x > 0) {
        for (std::size_t k = start; k < n; ++k) {
            const Intersection hit = SegmentTest(r, d, punkter_[k - 1], punkter_[k]);
            if (hit.funnet) return hit;
        }
    } else {
        for (std::size_t k = start; k >= 1; --k) {
            const Intersection hit = SegmentTest(r, d, punkter_[k - 1], punkter_[k]);
            if (hit.funnet) return hit;
        }
    }
    if (!uendelig_) return {};
    const Intersection first = HalfLineTest(r, d, punkter_[0], punkter_[0] - punkter_[1]);
    if (first.funnet) return first;
    return HalfLineTest(r, d, punkter_[n - 1], punkter_[n - 1] - punkter_[n - 2]);
}

const std::vector<Skillelinje::Punkt>& Skillelinje::GiPunkter() const { return punkter_; }

int Skillelinje::TilfoeyPunkt(const Punkt& p) {
    const auto it = std::lower_bound(punkter_.begin(), punkter_.end(), p.x, OffsetBelow);
    const auto at = punkter_.insert(it, p);
    return static_cast<int>(at - punkter_.begin());
}

bool Skillelinje::HarPunkt(const Punkt& p) const {
    const auto it = std::lower_bound(punkter_.begin(), punkter_.end(), p.x, OffsetBelow);
    return it != punkter_.end() && it->x == p.x;
}

void Skillelinje::SlettPunkt(int i) { punkter_.erase(punkter_.begin() + i); }

void Skillelinje::ErstattPunkt(int i, const Punkt& p) { punkter_[static_cast<std::size_t>(i)] = p; }

void Skillelinje::Toem() { punkter_.clear(); }

VektetHoeyde Skillelinje::GiVektetHoeyde(double x) const {
    const std::size_t i = static_cast<std::size_t>(
        std::lower_bound(punkter_.begin(), punkter_.end(), x, OffsetBelow) - punkter_.begin());
    const auto estimate = [x](const Point& p) {
        const double d = std::fabs(x - p.x);
        if (WithinPointTolerance(d)) return VektetHoeyde{p.y, 1.0, true};
        return VektetHoeyde{p.y / d, 1.0 / d, false};
    };
    VektetHoeyde result;
    if (i > 0) result = estimate(punkter_[i - 1]);
    if (i < punkter_.size()) result.Kombiner(estimate(punkter_[i]));
    return result;
}

// --- SkillelinjeFletter --------------------------------------------------------------

SkillelinjeFletter::SkillelinjeFletter(const std::vector<const Skillelinje*>& linjer) : antall_(linjer.size()) {
    if (antall_ <= kFaste) {
        cursors_ = faste_.data();
    } else {
        flere_.resize(antall_);
        cursors_ = flere_.data();
    }
    for (std::size_t c = 0; c < antall_; ++c) cursors_[c] = Cursor{linjer[c], 0};
    Choose();
}

void SkillelinjeFletter::Choose() {
    valgt_ = antall_;
    double best = 0.0;
    for (std::size_t c = 0; c < antall_; ++c) {
        const std::vector<Skillelinje::Punkt>& punkter = cursors_[c].linje->GiPunkter();
        if (cursors_[c].indeks >= punkter.size()) continue;
        const double x = punkter[cursors_[c].indeks].x;
        if (valgt_ == antall_ || x < best) {
            valgt_ = c;
            best = x;
        }
    }
}

Skillelinje::Punkt SkillelinjeFletter::Neste() {
    if (valgt_ >= antall_) throw std::out_of_range("SkillelinjeFletter::Neste");
    Cursor& cursor = cursors_[valgt_];
    const Skillelinje::Punkt p = cursor.linje->GiPunkter()[cursor.indeks];
    ++cursor.indeks;
    Choose();
    return p;
}
