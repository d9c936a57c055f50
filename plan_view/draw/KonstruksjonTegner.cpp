/*
 * Turns a calculated project into pen strokes in plan, and stores and restores the settings that
 * steer it. Tegn draws the project's finished curves first, asking VelgPenn for the pen of each,
 * and then hands the hatching to a walk over the station table. That walk calls back into
 * StrekTegner, which fetches heights and offsets from the road profile, places them by the centre
 * line and lets LagStrek decide what is drawn. A missing table or centre line ends the hatching
 * quietly, while a station without a usable profile throws.
 */
#include "plan_view/draw/KonstruksjonTegner.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "cross_section/model/road_profile/ConstructionCalculation.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "project/document/Parsell.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/PolylinjeBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

using Punkt = TWorldDC::Punkt;

namespace {

const platform::Colour kGraa = platform::RGB(128, 128, 128);

// The theme points of the ten pens of the oldest stored form, in their order.
constexpr std::array<int, 10> kGamleTemapunkter = {23, 4, 6, 16, 17, 18, 19, 20, 21, 22};

// The theme-point pairs the hatching strokes join, in drawing order.
constexpr std::array<std::pair<int, int>, 7> kStrekpar = {
    {{23, 4}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}, {21, 22}}};

// Selects no pen of its own: the stroke takes the one the caller has selected, which TegnSymbolikk
// does once for the whole walk.
void TegnLinje(TWorldDC& dc, const WorldBox& R, const Punkt& a, const Punkt& b) {
    PolylinjeBuffer buffer(dc, R, a);
    buffer.LeggTil(b, true);
    buffer.Tegn();
}

}  // namespace

KonstruksjonTegner::KonstruksjonTegner(Parsell* parsell)
    : Tegner((1u << kSymbolikk) | (1u << kUspesifiserte) | (1u << kEgnePenner)),
      parsell_(parsell),
      standardpenn_(platform::PS_SOLID, kGraa, 0),
      symbolpenn_(platform::PS_SOLID, kGraa, 0) {}

// The order here is the one Read expects. The key goes out as a theme code number, not as the
// table's index, and Read translates it back.
void KonstruksjonTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << static_cast<std::uint64_t>(tabell_.size());
    for (const auto& [indeks, post] : tabell_) out << Vegprofil::TemakodeNummer(indeks) << post.penn << post.vises;
    out << standardpenn_ << symbolpenn_ << intervall_;
    out.EndObject(header);
}

void KonstruksjonTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    // Everything is read into a copy, so an exception part-way leaves this object as it was. The
    // copy also carries over parsell_, which is not stored.
    KonstruksjonTegner ny(*this);
    ny.Tegner::Read(in);
    if (v < 2) {
        ny.SettInnAlternativer(1, 2);
        ny.SettAlternativ(kUspesifiserte, false);
        ny.SettAlternativ(kEgnePenner, true);
        for (std::size_t i = 0; i < kGamleTemapunkter.size(); ++i) {
            Penn penn;
            in >> penn;
            ny.SettPenn(kGamleTemapunkter[i], penn, true);
            // The oldest form had one pen for the shoulder and the sidewalk.
            if (i == 2) ny.SettPenn(12, penn, true);
        }
        // The oldest form holds neither a standard pen nor an interval. Both are set here, since
        // the copy would otherwise keep the values this object had before reading.
        ny.standardpenn_ = Penn(platform::PS_SOLID, kGraa, 0);
        in >> ny.symbolpenn_;
        ny.intervall_ = kStandardIntervall;
    } else {
        // The copy starts with this object's entries; without clearing, those whose keys are not
        // in the stream would survive the read.
        ny.tabell_.clear();
        // An entry holds at least a key, a pen object and a flag.
        const std::uint64_t n = in.ReadCount(8);
        for (std::uint64_t i = 0; i < n; ++i) {
            int indeks = 0;
            if (v <= 3) {
                std::string navn;
                in >> navn;
                indeks = Vegprofil::TemakodeIndeks(navn);
            } else {
                int kode = 0;
                in >> kode;
                indeks = Vegprofil::TemakodeIndeksFraNummer(kode);
            }
            Post post;
            in >> post.penn >> post.vises;
            // A key that names no theme point is read and dropped.
            if (indeks >= 0 && indeks <= Vegprofil::kSenterlinje) ny.tabell_[indeks] = post;
        }
        in >> ny.standardpenn_ >> ny.symbolpenn_;
        // Metres along the road, as its field (PlanDialoger) keeps it.
        if (v >= 3) ny.intervall_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Length, PSL::RoadValueRole::Alone);
        else ny.intervall_ = kStandardIntervall;
    }
    in.EndObject(header);
    // Before version 5 bit 1 was stored with the opposite sense, so it is flipped once here.
    // Version 1, given a clear bit above, therefore ends with it set, and a version 4 object
    // stored with it set ends with it clear.
    if (v < 5) ny.VekslAlternativ(kUspesifiserte);
    *this = ny;
}

// The pointer leads into the map: it stays valid while other entries come and go, but not after
// its own entry is erased.
const KonstruksjonTegner::Post* KonstruksjonTegner::FinnPost(int indeks) const {
    auto it = tabell_.find(indeks);
    return it == tabell_.end() ? nullptr : &it->second;
}

// An entry with vises false hides its line even when bit 1 is set; bit 1 counts only for theme
// points without an entry. The result points into this object, so it must not be kept past a
// change of the table.
const Penn* KonstruksjonTegner::VelgPenn(int temaindeks) const {
    const Post* post = FinnPost(temaindeks);
    if (!post) return Bit(kUspesifiserte) ? &standardpenn_ : nullptr;
    if (!post->vises) return nullptr;
    return Bit(kEgnePenner) ? &post->penn : &standardpenn_;
}

// ErBeregnet may run the project's calculation, which is why the plan window switches this layer
// off while painting until the results are ready.
void KonstruksjonTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    if (!parsell_ || !parsell_->IsOpen() || !parsell_->ErBeregnet()) return;
    TegnLinjer(dc, R);
    if (Bit(kSymbolikk)) TegnSymbolikk(dc, R);
}

void KonstruksjonTegner::TegnLinjer(TWorldDC& dc, const WorldBox& R) {
    for (const Konstruksjonskurve& kurve : parsell_->GiKonstruksjon()) {
        if (kurve.punkter.size() < 2) continue;
        const Penn* penn = VelgPenn(kurve.temaindeks);
        if (!penn) continue;
        ValgtPenn valgt(dc, *penn);
        PolylinjeBuffer buffer(dc, R, Punkt{kurve.punkter.front().x, kurve.punkter.front().y});
        for (std::size_t i = 1; i < kurve.punkter.size(); ++i)
            buffer.LeggTil(Punkt{kurve.punkter[i].x, kurve.punkter[i].y}, true);
        buffer.Tegn();
    }
}

// The lower limit also catches odd settings: 0, a negative number and NaN all become 0.01, while
// 10 stays 10. A walk that reports failure becomes an exception.
void KonstruksjonTegner::Gaa(Gang& gang, double s, double e, double intervall) {
    if (!WalkSlopeTicks(gang, s, e, std::max(kMinsteIntervall, intervall))) throw XIngenTverrprofil();
}

// With P at (0, 0) height 5 and Q at (4, 0) height 3, the long stroke runs to (4, 0) and the short
// one from (0, 0) to (2, 0). At equal heights only the long one remains. The comparisons are
// exact, without tolerance.
std::optional<KonstruksjonTegner::Strek> KonstruksjonTegner::LagStrek(const Punkt& P, double hP, const Punkt& Q,
                                                                     double hQ, bool lang) {
    if (P.x == Q.x && P.y == Q.y && hP == hQ) return std::nullopt;
    if (lang) return Strek{P, Q};
    if (hP == hQ) return std::nullopt;
    const Punkt midt{(P.x + Q.x) / 2.0, (P.y + Q.y) / 2.0};
    return Strek{hP > hQ ? P : Q, midt};
}

namespace {

// The walk over the project's station table, drawing the strokes of each road profile.
class StrekTegner : public KonstruksjonTegner::Gang {
public:
    StrekTegner(TWorldDC& dc, const WorldBox& R, Profilinndeling& tabell, Horisontalkurvatur& h)
        : dc_(dc), R_(R), tabell_(tabell), h_(h) {}

    int Naermeste(double s) override {
        // Asked once for every stroke along the road: the row itself, not a walk
        // over the table for the cross-section's row.
        const int rad = tabell_.FinnNaermesteRad(s);
        return rad == kNotFound ? -1 : rad;
    }
    bool Beregnet(int rad) override { return Profil(rad).Beregn(); }
    double Stasjon(int rad) override { return Profil(rad).GiProfilnummer(); }
    // The negative test must come first: -1 cast to unsigned plus 1 wraps to 0 and would pass as a
    // valid row. In a table of 5 rows, row 4 has no next station.
    std::optional<double> NesteStasjon(int rad) override {
        if (rad < 0 || static_cast<unsigned>(rad) + 1 >= tabell_.GiAntall()) return std::nullopt;
        return Profil(rad + 1).GiProfilnummer();
    }
    // Gives at most 14 strokes a station, seven pairs on each of two sides. In a theme point x is
    // the offset from the centre line, which GiKoordinat turns into a plan position at station s,
    // and y is the height that LagStrek compares.
    void Tegn(int rad, bool lang) override {
        auto* vp = dynamic_cast<Vegprofil*>(Profil(rad).GiKonstruksjonsprofil());
        if (!vp || !vp->Beregn()) throw KonstruksjonTegner::XVegprofil();
        const double s = vp->GiProfilnummer();
        for (int side = 0; side < 2; ++side) {
            for (const auto& [a, b] : kStrekpar) {
                const auto pa = vp->GiTemapunkt(a, side);
                const auto pb = vp->GiTemapunkt(b, side);
                const auto ka = h_.GiKoordinat(s, pa.x);
                const auto kb = h_.GiKoordinat(s, pb.x);
                const auto strek = KonstruksjonTegner::LagStrek(Punkt{ka.x, ka.y}, pa.y, Punkt{kb.x, kb.y}, pb.y, lang);
                if (strek) TegnLinje(dc_, R_, strek->fra, strek->til);
            }
        }
    }

private:
    Tverrprofil& Profil(int rad) { return const_cast<Tverrprofil&>(tabell_.Element(static_cast<unsigned>(rad))); }

    TWorldDC& dc_;
    WorldBox R_;
    Profilinndeling& tabell_;
    Horisontalkurvatur& h_;
};

}  // namespace

KonstruksjonTegner::XIngenTverrprofil::XIngenTverrprofil() : std::runtime_error("ForTverrprofilIntervaller") {}

KonstruksjonTegner::XVegprofil::XVegprofil()
    : std::runtime_error("SymbolikkGenerator<class `anonymous namespace'::StrekTegner>::operator ()") {}

// The empty table must be turned away before the walk, which reads the first row and row
// GiAntall() - 1. A centre line with a clothoid gets no hatching.
void KonstruksjonTegner::TegnSymbolikk(TWorldDC& dc, const WorldBox& R) {
    Profilinndeling* tabell = parsell_->GiProfilinndeling();
    if (!tabell || tabell->GiAntall() == 0 || !tabell->Beregn()) return;
    Horisontalkurvatur* h = parsell_->GiHorisontalkurvatur();
    if (!h || h->GiAntall() == 0 || h->HarKlotoide() || !h->Beregn()) return;
    ValgtPenn valgt(dc, symbolpenn_);
    StrekTegner tegner(dc, R, *tabell, *h);
    Gaa(tegner, tabell->Element(0).GiProfilnummer(), tabell->Element(tabell->GiAntall() - 1).GiProfilnummer(),
        intervall_);
}
