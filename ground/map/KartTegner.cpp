/*
 * Draws the background map's curves in the plan, each with a pen picked by feature code, and loads
 * and stores those pen settings. A drawing pass drops curves by their boxes, picks a pen, thins
 * the points to the tolerance at the current scale and hands what is left to a polyline buffer.
 * The map is borrowed: it is neither stored nor copied with the settings, and without one nothing
 * is drawn. Loading fills a copy and assigns it at the end, so it relies on assignment leaving the
 * map pointer alone.
 */
#include "ground/map/KartTegner.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "ground/map/Kart.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/PolylinjeBuffer.h"

#include <stdexcept>

using Punkt = tkl::linear_algebra::Point;

KartTegner::KartTegner(const Kart* kart)
    : Tegner((1u << kUspesifiserte) | (1u << kEgnePenner)),
      kart_(kart),
      standardpenn_(platform::PS_SOLID, platform::RGB(128, 128, 128), 0) {
    tabell_[kStandardTemakode] = Post{Penn(platform::PS_SOLID, platform::RGB(0, 255, 0), 0), true};
}

KartTegner::KartTegner(const KartTegner& other)
    : Tegner(other.alternativer),
      tabell_(other.tabell_),
      standardpenn_(other.standardpenn_),
      toleranse_(other.toleranse_) {}

KartTegner& KartTegner::operator=(const KartTegner& other) {
    if (this == &other) return *this;
    alternativer = other.alternativer;
    tabell_ = other.tabell_;
    standardpenn_ = other.standardpenn_;
    toleranse_ = other.toleranse_;
    return *this;
}

KartTegner::~KartTegner() = default;

// The order here must match Read. The entries follow the hash table's own order, so equal tables
// may be written differently.
void KartTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << static_cast<std::uint64_t>(tabell_.size());
    for (const auto& [kode, post] : tabell_) out << static_cast<unsigned>(kode) << post.penn << post.tegnes;
    out << standardpenn_;
    out << toleranse_;
    out.EndObject(header);
}

void KartTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    if (v < 2) throw std::runtime_error("Prerelease-format!");
    Tegner bits;
    bits.Read(in);
    // A throw further down leaves this drawer as it was, since only the copy is filled.
    KartTegner ny(*this);
    ny.alternativer = bits.alternativer;
    ny.tabell_.clear();
    // An entry holds at least a code, a pen object and a flag.
    const std::uint64_t n = in.ReadCount(8);
    for (std::uint64_t i = 0; i < n; ++i) {
        unsigned kode = 0;
        Post post;
        in >> kode >> post.penn >> post.tegnes;
        // If a code occurs twice, the later entry wins.
        ny.tabell_[kode] = post;
    }
    in >> ny.standardpenn_;
    // Millimetres on the drawing, as its field (KartTegnerDlg) keeps it.
    if (v >= 4) ny.toleranse_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::PaperLength, PSL::RoadValueRole::Alone);
    else ny.toleranse_ = kStandardToleranse;
    in.EndObject(header);
    if (v == 2) ny.VekslAlternativ(kUspesifiserte);
    *this = ny;
}

const KartTegner::Post* KartTegner::FinnPost(std::uint32_t kode) const {
    auto it = tabell_.find(kode);
    return it == tabell_.end() ? nullptr : &it->second;
}

// An entry that is switched off hides its curves whatever the option bits say. The result points
// into this drawer and is valid only while the entry stays in the table.
const Penn* KartTegner::VelgPenn(std::uint32_t temakode) const {
    const Post* post = FinnPost(temakode);
    if (!post) return Bit(kUspesifiserte) ? &standardpenn_ : nullptr;
    if (!post->tegnes) return nullptr;
    return Bit(kEgnePenner) ? &post->penn : &standardpenn_;
}

double KartTegner::Tynningsgrense(double toleranse, double maalestokkX) {
    // The negated tests also catch NaN, and a zero scale never reaches the division.
    if (!(maalestokkX > 0.0) || !(toleranse > 0.0)) return 0.0;
    // 0.1 mm at 1:1000 (scale 0.001) gives 0.0001 / 0.001 = 0.1 m, so the bound is 0.01.
    const double d = (toleranse / 1000.0) / maalestokkX;
    return d * d;
}

namespace {

// Squared distance of q from the infinite line through a and b (from a when the
// two coincide).
double kvadratAvstand(const Punkt& q, const Punkt& a, const Punkt& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double qx = q.x - a.x;
    const double qy = q.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 == 0.0) return qx * qx + qy * qy;
    // Cross product over length: for a (0,0), b (2,0) and q (1,1), k is -2 and the result 4 / 4 =
    // 1.
    const double k = qx * dy - qy * dx;
    return k * k / l2;
}

// The running-sum thinning over points given one at a time.
class Tynner {
public:
    // Points already in ut lie before start_ and are neither measured nor removed.
    Tynner(double B, std::vector<Punkt>& ut) : B_(B), ut_(ut), start_(ut.size()) {}
    void Legg(const Punkt& p) {
        if (ut_.size() - start_ >= 2) {
            // The newest kept point is judged against the line from its predecessor to p. The sum
            // runs on over dropped points and restarts when one is kept, so many small deviations
            // cannot add up unnoticed.
            sum_ += kvadratAvstand(ut_.back(), ut_[ut_.size() - 2], p);
            if (sum_ <= B_) ut_.pop_back();
            else sum_ = 0.0;
        }
        // p always goes in, so the last point given survives.
        ut_.push_back(p);
    }

private:
    double B_;
    std::vector<Punkt>& ut_;
    std::size_t start_;
    double sum_ = 0.0;
};

}  // namespace

void KartTegner::Tynn(const std::vector<Punkt>& inn, double B, std::vector<Punkt>& ut) {
    Tynner t(B, ut);
    for (const Punkt& p : inn) t.Legg(p);
}

void KartTegner::Tegn(TWorldDC& dc, const WorldBox& R) const {
    if (!kart_) return;
    const int forrigeModus = dc.SetBkMode(platform::TRANSPARENT);
    {
        ValgtPenn standard(dc, standardpenn_);
        const double B = Tynningsgrense(toleranse_, dc.maalestokk.x.verdi);
        std::vector<Punkt> punkter;
        // The boxes side by side: a curve outside the window is dropped without a look
        // at the curve itself.
        const std::vector<Kart::Omraade>& bokser = kart_->GiOmraader();
        for (std::size_t k = 0; k < bokser.size(); ++k) {
            const Kart::Omraade& o = bokser[k];
            // Strict comparisons keep a curve whose box only touches the window.
            if (R.x0 > o.maxX || R.y0 > o.maxY || o.minX > R.x1 || o.minY > R.y1) continue;
            const Kart::Kurve& kurve = kart_->GiKurve(k);
            const std::size_t n = kurve.GiAntallPunkter();
            if (n < 2) continue;
            const Penn* penn = VelgPenn(kurve.GiTemakode());
            if (!penn) continue;
            ValgtPenn valgt(dc, *penn);
            // Clipping is skipped only when the whole box lies inside the window.
            const bool klipp = !(R.x1 >= o.maxX && R.y1 >= o.maxY && o.minX >= R.x0 && o.minY >= R.y0);
            punkter.clear();
            if (B > 0.0) {
                // A new thinner for each curve starts its sum at zero.
                Tynner t(B, punkter);
                for (std::size_t i = 0; i < n; ++i) {
                    const auto p = kurve.GiPunkt(i);
                    t.Legg(Punkt{p.x, p.y});
                }
            } else {
                punkter.reserve(n);
                for (std::size_t i = 0; i < n; ++i) {
                    const auto p = kurve.GiPunkt(i);
                    punkter.push_back(Punkt{p.x, p.y});
                }
            }
            // The first point starts the buffer, so the loop begins at 1; n >= 2 and the thinning
            // ensure that it exists.
            PolylinjeBuffer buffer(dc, R, punkter.front());
            for (std::size_t i = 1; i < punkter.size(); ++i) buffer.LeggTil(punkter[i], klipp);
            buffer.Tegn();
        }
    }
    if (forrigeModus != 0) dc.SetBkMode(forrigeModus);
}
