// Terrain from the map: along the centre line and its continuations, and across a
// cross-section line.
//
// Both operations visit the curves in map order and, within a curve, its segments in
// order, because that order decides which of equal crossings is kept. The segment
// index only picks the segments a crossing test could report (SegmentIndex.h); they
// are sorted back into map order and tested exactly as a scan of every segment tests
// them. Where the alignment has an element the index cannot bound (a clothoid, or a
// point that is not finite), every segment is visited.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/numformat/Crossing.h"
#include "core/numformat/Stasjon.h"
#include "ground/map/Kart.h"
#include "ground/map/SegmentIndex.h"
#include "toolkit/busy/Busy.h"

#include <algorithm>
#include <cmath>
#include <optional>

using tkl::geometry::Line;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

namespace {

double Cross(const Vector& a, const Vector& b) { return a.x * b.y - a.y * b.x; }
Point Plan(const Point3& p) { return Point(p.x, p.y); }

// A map curve's points in the plan, for the crossing rule (core/numformat/Crossing.h).
class KurveKjede final : public PointChain {
public:
    explicit KurveKjede(const Kart::Kurve& kurve) : kurve_(kurve) {}
    std::size_t Count() const override { return kurve_.GiAntallPunkter(); }
    Point At(std::size_t i) const override { return Plan(kurve_.GiPunkt(i)); }

private:
    const Kart::Kurve& kurve_;
};

// Sorts candidate segments into map order, without repeats.
void ToMapOrder(std::vector<SegmentIndex::Key>& keys) {
    // One query's candidates come in map order already.
    if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

// Every segment of every curve, in map order.
std::vector<SegmentIndex::Key> AllSegments(const Kart& kart) {
    std::vector<SegmentIndex::Key> keys;
    for (std::size_t c = 0; c < kart.GiAntall(); ++c) {
        const std::size_t n = kart.GiKurve(c).GiAntallPunkter();
        for (std::size_t i = 1; i < n; ++i) keys.push_back(SegmentIndex::MakeKey(c, i));
    }
    return keys;
}

// Walks the segments curve by curve, one progress step per curve (curves without a
// segment to visit are stepped over together). `accept` decides once per curve,
// `visit` runs for each of its segments.
template <class Accept, class Visit>
void VisitInMapOrder(const Kart& kart, const std::vector<SegmentIndex::Key>& keys, Accept accept, Visit visit) {
    const auto curves = static_cast<int>(std::min<std::size_t>(kart.GiAntall(), 2147483647u));
    std::size_t done = 0;  // curves whose progress step is over
    std::size_t k = 0;
    while (k < keys.size()) {
        const std::size_t c = SegmentIndex::CurveOf(keys[k]);
        std::size_t end = k;
        while (end < keys.size() && SegmentIndex::CurveOf(keys[end]) == c) ++end;
        {
            tkl::busy::Section step(static_cast<int>(c + 1 - done), curves);
            const Kart::Kurve& kurve = kart.GiKurve(c);
            if (accept(kurve)) {
                for (std::size_t j = k; j < end; ++j) visit(kurve, SegmentIndex::EndPointOf(keys[j]));
            }
        }
        done = c + 1;
        k = end;
    }
}

// The box of what an alignment element's crossings can lie on, or nothing when it
// cannot have a crossing. A straight: its two ends. An arc: the arc's box, or the whole
// circle's when the chord is too short to tell the arc's side.
std::optional<Kart::Omraade> ElementBox(const hkurv::Element& e, double& size) {
    if (const auto* bue = dynamic_cast<const hkurv::Sirkelbue*>(&e)) {
        const Point c = bue->centre();
        const double r = std::fabs(bue->radius());
        size = r;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r)) return std::nullopt;
        if (!hkurv::SamePoint(bue->startPoint(), bue->endPoint())) {
            const hkurv::Box b = bue->GiOmraade(bue->fromStation(), bue->toStation());
            return Kart::Omraade{b.minX, b.minY, b.maxX, b.maxY};
        }
        return Kart::Omraade{c.x - r, c.y - r, c.x + r, c.y + r};
    }
    const Point& a = e.startPoint();
    const Point& b = e.endPoint();
    size = 0.0;
    return Kart::Omraade{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Finite(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A segment lying along a straight element's line, within rounding at both ends, may be
// found crossing it by rounding alone, however far along the line it lies: such
// segments are candidates too.
void AlongStraight(const Kart& kart, const SegmentIndex& index, const hkurv::Element& straight,
                   std::vector<SegmentIndex::Key>& keys) {
    const Point& a = straight.startPoint();
    const Vector d = straight.endPoint() - a;
    const double length = tkl::linear_algebra::Length(d);
    if (!(length > 0.0)) return;
    const Vector u = d / length;
    const double margin = index.Margin(std::max(std::fabs(a.x), std::fabs(a.y)));
    std::vector<SegmentIndex::Key> near;
    index.NearLine(a, d, near);
    for (const SegmentIndex::Key key : near) {
        const Kart::Kurve& kurve = kart.GiKurve(SegmentIndex::CurveOf(key));
        const std::size_t i = SegmentIndex::EndPointOf(key);
        if (std::fabs(Cross(u, Plan(kurve.GiPunkt(i - 1)) - a)) <= margin &&
            std::fabs(Cross(u, Plan(kurve.GiPunkt(i)) - a)) <= margin) {
            keys.push_back(key);
        }
    }
}

// What one longitudinal profile works with.
struct Langs {
    ProfileLine& result;
    const Horisontalkurvatur& kurvatur;
    double s0;
    double s1;
    Point p0;  // the centre line's start and end, and the continuations from there
    Vector t0;
    Point p1;
    Vector t1;
    std::vector<Point> found;
};

void AddStation(ProfileLine& result, double station, double height) {
    // A crossing whose numbers are not finite has no place in the ordered line.
    if (!std::isfinite(station) || !std::isfinite(height)) return;
    if (!result.HasX(station)) result.Insert(Point(station, height));
}

// The crossing of segment i of a curve with the straight continuation from p along t;
// the station runs from `station` away from the alignment (`sign` -1 before the start,
// +1 after the end). The continuation's start is the alignment's end, whose crossing
// is the alignment's own.
void Continuation(const Kart::Kurve& kurve, std::size_t i, const Point& p, const Vector& t, double station,
                  double sign, ProfileLine& result) {
    const std::optional<Point> crossing = CrossingWithLine(KurveKjede(kurve), i, p, t);
    if (!crossing) return;
    const double along = tkl::linear_algebra::Dot(*crossing - p, t) / tkl::linear_algebra::Length(t);
    if (!(along > 0.0) || WithinPointTolerance(along)) return;
    const double distance = tkl::linear_algebra::Length(*crossing - p);
    AddStation(result, station + sign * distance, kurve.GiHoeyde(i, *crossing));
}

void LangsSegment(Langs& l, const Kart::Kurve& kurve, std::size_t i) {
    const Point3 a = kurve.GiPunkt(i - 1);
    const Point3 b = kurve.GiPunkt(i);
    const Vector d(b.x - a.x, b.y - a.y);
    const Line segment(Plan(a), d);
    const int code = static_cast<int>(kurve.GiTemakode());
    try {
        l.found.clear();
        l.kurvatur.FinnSkjaeringer(l.found, KurveKjede(kurve), i);
        for (const Point& crossing : l.found)
            AddStation(l.result, l.kurvatur.FinnProfilnummer(crossing), kurve.GiHoeyde(i, crossing));
    } catch (const std::exception&) {
        throw Kart::XLengdeprofil(segment, code);
    }
    try {
        Continuation(kurve, i, l.p0, l.t0, l.s0, -1.0, l.result);
    } catch (const std::exception&) {
        throw Kart::XLengdeprofilEkstra(segment, code, Line(l.p0, l.t0));
    }
    try {
        Continuation(kurve, i, l.p1, l.t1, l.s1, 1.0, l.result);
    } catch (const std::exception&) {
        throw Kart::XLengdeprofilEkstra(segment, code, Line(l.p1, l.t1));
    }
}

// Whether the infinite line through p along d can cross a curve inside the box: it
// crosses or touches the box, the corners not all on one side of it beyond the point
// tolerance. A curve whose box the line only touches may meet it there, and the
// crossing rule tells whether it crosses.
bool LineCrossesBox(const Point& p, const Vector& d, const Kart::Omraade& b) {
    const double length = tkl::linear_algebra::Length(d);
    if (!(length > 0.0)) return false;
    const Vector u = d / length;
    const Point corners[4] = {{b.minX, b.minY}, {b.minX, b.maxY}, {b.maxX, b.maxY}, {b.maxX, b.minY}};
    int left = 0, right = 0;
    for (const Point& c : corners) {
        const int side = SideOf(Cross(u, c - p));
        left += side > 0;
        right += side < 0;
    }
    return left < 4 && right < 4;
}

}  // namespace

// --- across a cross-section line ---------------------------------------------------------

void Kart::Kurve::TilfoeySkjaeringer(const CrossingContext& snitt) const {
    const std::size_t n = GiAntallPunkter();
    for (std::size_t i = 1; i < n; ++i) TilfoeySkjaering(snitt, i);
}

void Kart::Kurve::TilfoeySkjaering(const CrossingContext& snitt, std::size_t i) const {
    const Point3 a3 = GiPunkt(i - 1);
    const Point3 b3 = GiPunkt(i);
    const Point a = Plan(a3);
    const Vector d(b3.x - a3.x, b3.y - a3.y);
    const Vector& dir = snitt.direction;
    const std::optional<Point> found = CrossingWithLine(KurveKjede(*this), i, snitt.point, dir);
    if (!found) return;
    const Point crossing = *found;
    const Vector fromP = crossing - snitt.point;
    double o = tkl::linear_algebra::Length(fromP);
    if (tkl::linear_algebra::Dot(fromP, dir) < 0.0) o = -o;
    try {
        const double h = GiHoeyde(i, crossing);
        // A crossing whose numbers are not finite has no place in the ordered line.
        if (!std::isfinite(o) || !std::isfinite(h)) return;
        ProfileLine& r = snitt.result;
        const Point p(o, h);
        const double lo = snitt.lower;
        const double hi = snitt.upper;
        if (lo < o && o < hi) {
            r.Insert(p);
        } else if (r.Count() == 0) {
            r.Insert(p);
        } else if (o <= lo) {
            // Beyond the lower limit only the crossing nearest to it stays.
            const double first = r.At(0).x;
            if (first > lo) {
                r.Insert(p);
            } else if (o > first) {
                r.Replace(0, p);
            }
        } else if (o >= hi) {
            const double last = r.At(r.Count() - 1).x;
            if (last < hi) {
                r.Insert(p);
            } else if (o < last) {
                r.Replace(r.Count() - 1, p);
            }
        }
    } catch (const std::exception&) {
        throw XTverrprofil(Line(a, d), static_cast<int>(GiTemakode()), snitt.point);
    }
}

void Kart::BeregnTverrprofil(ProfileLine& resultat, const FeatureCodeRanges& koder, const Point& punkt,
                             const Vector& retning, double nedre, double oevre) const {
    tkl::busy::Section whole(100, 100);
    if (kurver_.empty() || koder.empty()) return;
    const CrossingContext snitt{resultat, punkt, retning, nedre, oevre};
    std::vector<SegmentIndex::Key> keys;
    Indeks().NearLine(punkt, retning, keys);
    ToMapOrder(keys);
    VisitInMapOrder(
        *this, keys,
        [&](const Kurve& kurve) {
            return kurve.GiAntallPunkter() >= 2 && Passes(koder, kurve.GiTemakode()) && kurve.HarHoeyder() &&
                   LineCrossesBox(punkt, retning, kurve.GiOmraade());
        },
        [&](const Kurve& kurve, std::size_t i) { kurve.TilfoeySkjaering(snitt, i); });
}

// --- along the centre line -------------------------------------------------------------

void Kart::BeregnLengdeprofil(ProfileLine& resultat, const FeatureCodeRanges& koder,
                              const Horisontalkurvatur& kurvatur) const {
    tkl::busy::Section whole(100, 100);
    const double s0 = kurvatur.GiStartProfilnummer();
    const double s1 = kurvatur.GiSluttProfilnummer();
    const Point p0 = kurvatur.GiKoordinat(s0, 0.0);
    const Vector n0 = kurvatur.GiNormal(s0);
    const Point p1 = kurvatur.GiKoordinat(s1, 0.0);
    const Vector n1 = kurvatur.GiNormal(s1);
    Langs l{resultat, kurvatur, s0, s1, p0, Vector(n0.y, -n0.x), p1, Vector(-n1.y, n1.x), {}};

    if (!kurver_.empty() && !koder.empty()) {
        std::vector<SegmentIndex::Key> keys;
        bool bounded = !kurvatur.HarKlotoide();
        const SegmentIndex& index = Indeks();
        for (unsigned e = 0; bounded && e < kurvatur.GiAntall(); ++e) {
            const hkurv::Element& element = kurvatur.Element(e);
            if (!Finite(element.startPoint()) || !Finite(element.endPoint())) {
                bounded = false;
                break;
            }
            double size = 0.0;
            if (const auto box = ElementBox(element, size)) index.NearBox(*box, 1e-10 * size, keys);
            if (dynamic_cast<const hkurv::Rettlinje*>(&element)) AlongStraight(*this, index, element, keys);
        }
        if (bounded) {
            index.NearLine(l.p0, l.t0, keys);
            index.NearLine(l.p1, l.t1, keys);
            // A segment without length meets an arc's circle anywhere on it.
            keys.insert(keys.end(), index.ZeroLength().begin(), index.ZeroLength().end());
            ToMapOrder(keys);
        } else {
            keys = AllSegments(*this);
        }
        VisitInMapOrder(
            *this, keys,
            [&](const Kurve& kurve) {
                return kurve.GiAntallPunkter() >= 2 && Passes(koder, kurve.GiTemakode()) && kurve.HarHoeyder();
            },
            [&](const Kurve& kurve, std::size_t i) { LangsSegment(l, kurve, i); });
    }

    // At most one point at or beyond each end stays: the nearest.
    while (resultat.Count() > 2 && resultat.At(resultat.Count() - 2).x >= s1) resultat.Erase(resultat.Count() - 1);
    while (resultat.Count() > 2 && resultat.At(1).x <= s0) resultat.Erase(0);
}
