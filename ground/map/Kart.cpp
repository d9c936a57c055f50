// The map, its curves and their stored form.

#include "ground/map/Kart.h"

#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/persistent_geometry/PersistentPunkt3.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/RoadRange.h"
#include "core/registration/ClassTags.h"
#include "ground/map/PunktInt.h"
#include "ground/map/SegmentIndex.h"
#include "toolkit/busy/Busy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <optional>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

// The least number of bytes a stored item takes in the text form: a point record is
// at least "0 0" and a line feed, a curve at least its headers, code, count and one
// value each.
constexpr std::uint64_t kMinPoint2Bytes = 4;
constexpr std::uint64_t kMinPoint3Bytes = 6;
constexpr std::uint64_t kMinCurveBytes = 16;
// Room reserved before the points are read, whatever the count says.
constexpr std::size_t kReserveLimit = 1 << 16;

// A curve's points are read and written in steps of this many for the progress: a
// step of its own for every point costs more than the point itself, and a large
// curve still reports its progress and meets a cancellation as it goes.
constexpr std::size_t kPointsPerStep = 4096;

// Calls each(i) for i from 0 to count (at most INT_MAX, as stored), inside one
// section over all of them with a step section for every kPointsPerStep.
template <class Each>
void PointSteps(std::size_t count, Each each) {
    tkl::busy::Section points(100, 100);
    const int whole = static_cast<int>(count);
    for (std::size_t from = 0; from < count; from += kPointsPerStep) {
        const std::size_t to = std::min(count, from + kPointsPerStep);
        tkl::busy::Section step(static_cast<int>(to - from), whole);
        for (std::size_t i = from; i < to; ++i) each(i);
    }
}

// The whole centimetres of v when they give v back exactly (n / 100 is v, sign
// included) and fit in 32 bits; otherwise nothing. Inlined whole into the loops over a
// curve's points: left to the compiler, it was split and half of it called for every
// coordinate, which took as long as writing the point.
[[gnu::always_inline]] inline std::optional<std::int64_t> Centimetres(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double c = std::nearbyint(v * 100.0);
    if (!(c >= -2147483648.0 && c < 2147483648.0)) return std::nullopt;
    const auto n = static_cast<std::int64_t>(c);
    const double back = static_cast<double>(n) / 100.0;
    if (back != v || std::signbit(back) != std::signbit(v)) return std::nullopt;
    return n;
}

bool FitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// The value of a stored origin and difference.
double FromCentimetres(std::int32_t origin, std::int32_t difference) {
    return static_cast<double>(static_cast<std::int64_t>(origin) + difference) / 100.0;
}

int StoredCount(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("Kart: too many points to store");
    return static_cast<int>(n);
}

// A count read from the stream, checked against what remains of it.
std::size_t ReadCount(Persistent::TIStream& in, std::uint64_t minBytesPerItem) {
    // Written as an int without a sign: a signed count ("-0") is damage.
    const std::uint64_t count = in.ReadCount(minBytesPerItem);
    if (count > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) in.ThrowInputError();
    return static_cast<std::size_t>(count);
}

// A map's plan coordinates and heights keep their kinds' ranges, as every import of
// a map keeps them. A coordinate places a point that the map's lines join: at the
// end of its range the point would move along one axis only, as far as the range's
// end, and every segment to it across the map, so an opening refuses it. A height is
// the point's or the contour's value alone (as a cross-section's terrain height is).
// Each is told to whoever walks the readers by the line that checks it.
void CheckCoordinate(Persistent::TIStream& in, double& v,
                     std::source_location reader = std::source_location::current()) {
    PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, v, PSL::RoadValueRole::Geometry, reader);
}
void CheckHeight(Persistent::TIStream& in, double& v, std::source_location reader = std::source_location::current()) {
    PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Height, v, PSL::RoadValueRole::Alone, reader);
}

}  // namespace

// --- errors --------------------------------------------------------------------------

Kart::XSkjaering::XSkjaering(const std::string& kind, const tkl::geometry::Line& segment, int temakode)
    : std::runtime_error("Skjaeringsfeil: " + kind), segment_(segment), temakode_(temakode) {}

Kart::XLengdeprofil::XLengdeprofil(const tkl::geometry::Line& segment, int temakode)
    : XSkjaering("Lengdeprofil", segment, temakode) {}

Kart::XLengdeprofilEkstra::XLengdeprofilEkstra(const tkl::geometry::Line& segment, int temakode,
                                               const tkl::geometry::Line& ray)
    : XLengdeprofil(segment, temakode), ray_(ray) {}

Kart::XTverrprofil::XTverrprofil(const tkl::geometry::Line& segment, int temakode, const Point& punkt)
    : XSkjaering("Tverrprofil", segment, temakode), punkt_(punkt) {}

// --- the map ---------------------------------------------------------------------------

Kart::Kart() = default;
Kart::~Kart() = default;

void Kart::Toem() {
    kurver_.clear();
    Endret();
}

void Kart::TilfoeyKurve(std::unique_ptr<Kurve> kurve) {
    if (!kurve) throw std::invalid_argument("Kart::TilfoeyKurve: no curve");
    if (!kurve->ErUtstrekningBeregnet()) kurve->BeregnUtstrekning();
    kurver_.push_back(std::move(kurve));
    Endret();
}

void Kart::TilfoeyKurver(std::vector<std::unique_ptr<Kurve>> kurver, bool supplering) {
    for (const auto& kurve : kurver) {
        if (!kurve) throw std::invalid_argument("Kart::TilfoeyKurver: no curve");
    }
    for (const auto& kurve : kurver) {
        if (!kurve->ErUtstrekningBeregnet()) kurve->BeregnUtstrekning();
    }
    TaImotBoksede(std::move(kurver), supplering);
}

void Kart::TaImotBoksede(std::vector<std::unique_ptr<Kurve>> kurver, bool supplering) {
    if (supplering) {
        kurver_.reserve(kurver_.size() + kurver.size());
        for (auto& kurve : kurver) kurver_.push_back(std::move(kurve));
    } else {
        kurver_ = std::move(kurver);
    }
    Endret();
}

std::vector<std::unique_ptr<Kart::Kurve>> Kart::TaKurver() {
    std::vector<std::unique_ptr<Kurve>> kurver = std::move(kurver_);
    kurver_.clear();
    Endret();
    return kurver;
}

Kart::Omraade Kart::GiUtstrekning() const {
    if (utstrekning_) return *utstrekning_;
    // From the boxes side by side, which the plan window that asks for the extent
    // draws by as well: the curves are walked once.
    Omraade b{kMax, kMax, -kMax, -kMax};
    for (const Omraade& k : GiOmraader()) {
        b.minX = std::min(b.minX, k.minX);
        b.minY = std::min(b.minY, k.minY);
        b.maxX = std::max(b.maxX, k.maxX);
        b.maxY = std::max(b.maxY, k.maxY);
    }
    utstrekning_ = b.minX > b.maxX ? Omraade{} : b;
    return *utstrekning_;
}

void Kart::Endret() {
    indeks_.reset();
    utstrekning_.reset();
    std::vector<Omraade>().swap(omraader_);
}

const std::vector<Kart::Omraade>& Kart::GiOmraader() const {
    if (omraader_.size() != kurver_.size()) {
        omraader_.clear();
        omraader_.reserve(kurver_.size());
        for (const auto& kurve : kurver_) omraader_.push_back(kurve->GiOmraade());
    }
    return omraader_;
}

const SegmentIndex& Kart::Indeks() const {
    if (!indeks_) indeks_ = std::make_unique<SegmentIndex>(kurver_);
    return *indeks_;
}

void Kart::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    tkl::busy::Section whole(100, 100);
    out.BeginObject(header);
    const int count = StoredCount(kurver_.size());
    out << count;
    // A curve's text is its own: a large map's curves may be written side by side.
    out.WriteParts(static_cast<std::size_t>(count), [this](Persistent::TOStream& stream, std::size_t i) {
        Persistent::WritePointer(stream, kurver_[i].get());
    });
    out.EndObject(header);
}

void Kart::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    tkl::busy::Section whole(100, 100);
    in.ReadHeader(header);
    const std::size_t count = ReadCount(in, kMinCurveBytes);
    std::vector<std::unique_ptr<Kurve>> kurver;
    kurver.reserve(std::min(count, kReserveLimit));
    for (std::size_t i = 0; i < count; ++i) {
        tkl::busy::Section step(1, static_cast<int>(count));
        std::unique_ptr<Kurve> kurve = Persistent::ReadObjectAs<Kurve>(in);
        if (!kurve) throw Persistent::XType("NULL", std::string(Persistent::tags::KURV), in.LastField());
        kurver.push_back(std::move(kurve));
    }
    in.EndObject(header);
    kurver_ = std::move(kurver);
    Endret();
}

// --- curves --------------------------------------------------------------------------

Kart::Kurve::~Kurve() = default;

// Every curve carries, in front of it, the pool it came from (none: the heap); no
// curve asks for a stricter alignment than that pointer's.
namespace {

constexpr std::size_t kOriginBytes = sizeof(CurvePool*);
static_assert(alignof(Kart::Hoeydekurve) <= kOriginBytes && alignof(Kart::Terrenglinje) <= kOriginBytes);

void* AfterOrigin(void* block, CurvePool* pool) {
    *static_cast<CurvePool**>(block) = pool;
    return static_cast<char*>(block) + kOriginBytes;
}

}  // namespace

void* Kart::Kurve::operator new(std::size_t size) { return AfterOrigin(::operator new(size + kOriginBytes), nullptr); }

void* Kart::Kurve::operator new(std::size_t size, CurvePool& pool) {
    return AfterOrigin(pool.allocate(size + kOriginBytes, kOriginBytes), &pool);
}

void Kart::Kurve::operator delete(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - kOriginBytes;
    if (CurvePool* pool = *static_cast<CurvePool**>(block)) {
        // The pool counts what comes back; sizes play no part.
        pool->deallocate(block, 0, kOriginBytes);
    } else {
        ::operator delete(block);
    }
}

void Kart::Kurve::operator delete(void* p, CurvePool& pool) noexcept {
    pool.deallocate(static_cast<char*>(p) - kOriginBytes, 0, kOriginBytes);
}

double Kart::Kurve::GiHoeyde(std::size_t i, const Point& punkt) const {
    const Point3 a = GiPunkt(i - 1);
    const Point3 b = GiPunkt(i);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dd = dx * dx + dy * dy;
    if (dd == 0.0) return a.z;
    return a.z + ((punkt.x - a.x) * dx + (punkt.y - a.y) * dy) * (b.z - a.z) / dd;
}

namespace {

// The box of the points, each taken in order as the one before it left it.
template <class Points>
Kart::Omraade Box(const Points& points) {
    Kart::Omraade b{kMax, kMax, -kMax, -kMax};
    for (const auto& p : points) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

}  // namespace

void Kart::Kurve::BeregnUtstrekning() {
    Omraade b{kMax, kMax, -kMax, -kMax};
    bool hoeyder = true;
    const std::size_t n = GiAntallPunkter();
    for (std::size_t i = 0; i < n; ++i) {
        const Point3 p = GiPunkt(i);
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
        if (p.z == kNoHeight) hoeyder = false;
    }
    SettUtstrekning(b, hoeyder);
}

// The two kinds of curve walk their own points: no call per point.
void Kart::Hoeydekurve::BeregnUtstrekning() {
    SettUtstrekning(Box(punkter_), punkter_.empty() || hoeyde_ != kNoHeight);
}

void Kart::Terrenglinje::BeregnUtstrekning() {
    bool hoeyder = true;
    for (const Point3& p : punkter_) {
        if (p.z == kNoHeight) hoeyder = false;
    }
    SettUtstrekning(Box(punkter_), hoeyder);
}

void Kart::Kurve::SkrivKurvedel(Persistent::TOStream& out) const {
    const Persistent::Header header{std::string(Persistent::tags::KURV), 1};
    out.BeginObject(header);
    out << static_cast<unsigned int>(temakode_);
    out.EndObject(header);
}

void Kart::Kurve::LesKurvedel(Persistent::TIStream& in) {
    const Persistent::Header header{std::string(Persistent::tags::KURV), 1};
    in.ReadHeader(header);
    unsigned int kode = 0;
    in >> kode;
    in.EndObject(header);
    temakode_ = kode;
}

// --- contours --------------------------------------------------------------------------

std::unique_ptr<Kart::Kurve> Kart::Kurve::MedPlass(std::uint32_t temakode, bool flat, double hoeyde, std::size_t plass,
                                                   CurvePool& pool, CurvePool& punktpool) {
    if (flat) {
        std::pmr::vector<Point> punkter(&punktpool);
        punkter.reserve(plass);
        return MakeInPool<Hoeydekurve>(pool, temakode, hoeyde, std::move(punkter));
    }
    std::pmr::vector<Point3> punkter(&punktpool);
    punkter.reserve(plass);
    return MakeInPool<Terrenglinje>(pool, temakode, std::move(punkter));
}

Kart::Hoeydekurve::Hoeydekurve(std::uint32_t temakode, double hoeyde, std::span<const Point> punkter)
    : Kurve(temakode), hoeyde_(hoeyde), punkter_(punkter.begin(), punkter.end()) {}

Kart::Hoeydekurve::Hoeydekurve(std::uint32_t temakode, double hoeyde, std::pmr::vector<Point>&& punkter)
    : Kurve(temakode), hoeyde_(hoeyde), punkter_(std::move(punkter)) {}

void Kart::Hoeydekurve::Write(Persistent::TOStream& out) const {
    // Centimetres only when every coordinate comes back exactly from them.
    std::vector<std::int64_t> cm;
    cm.reserve(2 * punkter_.size());
    std::int64_t ox = 0;
    std::int64_t oy = 0;
    bool exact = true;
    for (const Point& p : punkter_) {
        const auto x = Centimetres(p.x);
        const auto y = Centimetres(p.y);
        if (!x || !y) {
            exact = false;
            break;
        }
        if (cm.empty() || *x < ox) ox = *x;
        if (cm.empty() || *y < oy) oy = *y;
        cm.push_back(*x);
        cm.push_back(*y);
    }
    for (std::size_t i = 0; exact && i < cm.size(); i += 2) {
        if (!FitsInt32(cm[i] - ox) || !FitsInt32(cm[i + 1] - oy)) exact = false;
    }

    const int count = StoredCount(punkter_.size());
    const Persistent::Header header{Tag(), exact ? 2 : 1};
    out.BeginObject(header);
    SkrivKurvedel(out);
    out << hoeyde_;
    if (exact) {
        PunktInt(static_cast<std::int32_t>(ox), static_cast<std::int32_t>(oy)).Write(out);
        out << count;
        PointSteps(punkter_.size(), [&](std::size_t i) {
            PunktInt(static_cast<std::int32_t>(cm[2 * i] - ox), static_cast<std::int32_t>(cm[2 * i + 1] - oy))
                .Write(out);
        });
    } else {
        out << count;
        PointSteps(punkter_.size(), [&](std::size_t i) { PersistentVektor::SkrivVerdi(out, punkter_[i]); });
    }
    out.EndObject(header);
}

void Kart::Hoeydekurve::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int stored = in.ReadHeader(header);
    LesKurvedel(in);
    double hoeyde = 0.0;
    in >> hoeyde;
    CheckHeight(in, hoeyde);
    std::pmr::vector<Point> punkter;
    if (stored >= 2) {
        PunktInt origin;
        origin.Read(in);
        const std::size_t count = ReadCount(in, kMinPoint2Bytes);
        punkter.reserve(std::min(count, kReserveLimit));
        PointSteps(count, [&](std::size_t) {
            PunktInt p;
            p.Read(in);
            punkter.emplace_back(FromCentimetres(origin.x, p.x), FromCentimetres(origin.y, p.y));
            CheckCoordinate(in, punkter.back().x);
            CheckCoordinate(in, punkter.back().y);
        });
    } else {
        const std::size_t count = ReadCount(in, kMinPoint2Bytes);
        punkter.reserve(std::min(count, kReserveLimit));
        PointSteps(count, [&](std::size_t) {
            Vector v;
            PersistentVektor::LesVerdi(in, v);
            CheckCoordinate(in, v.x);
            CheckCoordinate(in, v.y);
            punkter.emplace_back(v.x, v.y);
        });
    }
    in.EndObject(header);
    hoeyde_ = hoeyde;
    punkter_ = std::move(punkter);
    BeregnUtstrekning();
}

// --- terrain lines ---------------------------------------------------------------------

Kart::Terrenglinje::Terrenglinje(std::uint32_t temakode, std::span<const Point3> punkter)
    : Kurve(temakode), punkter_(punkter.begin(), punkter.end()) {}

Kart::Terrenglinje::Terrenglinje(std::uint32_t temakode, std::pmr::vector<Point3>&& punkter)
    : Kurve(temakode), punkter_(std::move(punkter)) {}

bool Kart::Terrenglinje::ErFlat() const {
    for (std::size_t i = 1; i < punkter_.size(); ++i) {
        if (!(punkter_[i].z == punkter_[i - 1].z)) return false;
    }
    return true;
}

std::unique_ptr<Kart::Hoeydekurve> Kart::Terrenglinje::TilHoeydekurve(double hoeyde) const {
    std::pmr::vector<Point> plan;
    plan.reserve(punkter_.size());
    for (const Point3& p : punkter_) plan.emplace_back(p.x, p.y);
    return std::make_unique<Hoeydekurve>(GiTemakode(), hoeyde, std::move(plan));
}

void Kart::Terrenglinje::Write(Persistent::TOStream& out) const {
    std::vector<std::int64_t> cm;
    cm.reserve(3 * punkter_.size());
    std::int64_t ox = 0;
    std::int64_t oy = 0;
    std::int64_t oz = 0;
    bool exact = true;
    for (const Point3& p : punkter_) {
        const auto x = Centimetres(p.x);
        const auto y = Centimetres(p.y);
        const auto z = Centimetres(p.z);
        if (!x || !y || !z) {
            exact = false;
            break;
        }
        if (cm.empty()) oz = *z;
        if (cm.empty() || *x < ox) ox = *x;
        if (cm.empty() || *y < oy) oy = *y;
        cm.push_back(*x);
        cm.push_back(*y);
        cm.push_back(*z);
    }
    for (std::size_t i = 0; exact && i < cm.size(); i += 3) {
        if (!FitsInt32(cm[i] - ox) || !FitsInt32(cm[i + 1] - oy) || !FitsInt32(cm[i + 2] - oz)) exact = false;
    }

    const int count = StoredCount(punkter_.size());
    const Persistent::Header header{Tag(), exact ? 2 : 1};
    out.BeginObject(header);
    SkrivKurvedel(out);
    if (exact) {
        PunktInt3(static_cast<std::int32_t>(ox), static_cast<std::int32_t>(oy), static_cast<std::int32_t>(oz))
            .Write(out);
        out << count;
        PointSteps(punkter_.size(), [&](std::size_t i) {
            PunktInt3(static_cast<std::int32_t>(cm[3 * i] - ox), static_cast<std::int32_t>(cm[3 * i + 1] - oy),
                      static_cast<std::int32_t>(cm[3 * i + 2] - oz))
                .Write(out);
        });
    } else {
        out << count;
        PointSteps(punkter_.size(), [&](std::size_t i) { PersistentPunkt3(punkter_[i]).Write(out); });
    }
    out.EndObject(header);
}

void Kart::Terrenglinje::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int stored = in.ReadHeader(header);
    LesKurvedel(in);
    std::pmr::vector<Point3> punkter;
    if (stored >= 2) {
        PunktInt3 origin;
        origin.Read(in);
        const std::size_t count = ReadCount(in, kMinPoint3Bytes);
        punkter.reserve(std::min(count, kReserveLimit));
        PointSteps(count, [&](std::size_t) {
            PunktInt3 p;
            p.Read(in);
            punkter.emplace_back(FromCentimetres(origin.x, p.x), FromCentimetres(origin.y, p.y),
                                 FromCentimetres(origin.z, p.z));
            CheckCoordinate(in, punkter.back().x);
            CheckCoordinate(in, punkter.back().y);
            CheckHeight(in, punkter.back().z);
        });
    } else {
        const std::size_t count = ReadCount(in, kMinPoint3Bytes);
        punkter.reserve(std::min(count, kReserveLimit));
        PointSteps(count, [&](std::size_t) {
            Point3 p;
            PersistentPunkt3::LesVerdi(in, p);
            CheckCoordinate(in, p.x);
            CheckCoordinate(in, p.y);
            CheckHeight(in, p.z);
            punkter.push_back(p);
        });
    }
    in.EndObject(header);
    punkter_ = std::move(punkter);
    BeregnUtstrekning();
}

// --- centimetre records ------------------------------------------------------------------

void PunktInt::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << static_cast<int>(x) << static_cast<int>(y);
    out.EndObject(header);
}

void PunktInt::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    int a = 0;
    int b = 0;
    in >> a >> b;
    in.EndObject(header);
    x = a;
    y = b;
}

void PunktInt3::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << static_cast<int>(x) << static_cast<int>(y) << static_cast<int>(z);
    out.EndObject(header);
}

void PunktInt3::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    int a = 0;
    int b = 0;
    int c = 0;
    in >> a >> b >> c;
    in.EndObject(header);
    x = a;
    y = b;
    z = c;
}
