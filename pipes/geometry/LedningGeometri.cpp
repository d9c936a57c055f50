// The geometry of a pipe: stretches, heights, gradients, lengths, angles, the cut of
// a cross-section, the polylines and the profile boxes.
//
// Lengths and angles are computed in working coordinates: the plan positions of the
// points when the alignment is usable, else (station, offset). Both give the same
// lengths and angles along a straight alignment.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/numformat/SamePoint.h"
#include "core/numformat/TallFormat.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "toolkit/geometry/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

namespace {

constexpr double kPi = 3.141592653589793;

// The angle of a cosine: 0 above 1 and pi below -1, where rounding puts a straight
// or a turning-back pipe.
double Vinkel(double c) {
    // Rounding can make the cosine of a straight pipe 1.0000000000000002, for which acos would
    // return NaN.
    if (c > 1.0) return 0.0;
    if (c < -1.0) return kPi;
    return std::acos(c);
}

}  // namespace

// Beregn has to succeed before HarKlotoide is asked. An alignment with a clothoid counts as
// unusable, and the callers then fall back to station and offset.
bool Ledning::KurvaturBrukbar() const {
    Horisontalkurvatur* kurvatur = GiHorisontalkurvatur();
    return kurvatur && kurvatur->GiAntall() > 0 && kurvatur->Beregn() && !kurvatur->HarKlotoide();
}

// The caller decides `brukbar` once and passes it for both ends of a stretch, because a difference
// between a plan position and a (station, offset) pair would mean nothing.
Point Ledning::Arbeidspunkt(unsigned i, bool brukbar) const {
    const Ledningsknekk& k = elementer_[i];
    if (brukbar) return k.GiPunkt();
    return Point(k.GiProfilnummer(), k.GiAvstand());
}

// Returns the index of the point that starts the stretch covering x, or GiAntall() when none does.
// Stations must ascend. With points at 0, 10 and 20, x = 10 belongs to the stretch from 0; if no
// pipe leaves 0, the stretch from 10 is taken instead.
unsigned Ledning::FinnStrekning(double x) const {
    const unsigned n = GiAntall();
    for (unsigned i = 0; i + 1 < n; ++i) {
        if (x > elementer_[i + 1].GiProfilnummer()) continue;
        // The stretch before this point has already been passed over, so x lies in a gap or ahead
        // of the first point, and later points cannot cover it.
        if (elementer_[i].GiProfilnummer() > x) return n;
        if (elementer_[i].HarPaafoelgendeLedning()) return i;
    }
    return n;
}

int Ledning::GiVerdi(double x) const {
    const unsigned i = FinnStrekning(x);
    if (i == GiAntall()) throw std::runtime_error("GiVerdi: Ingen ledning i gitt profilnummer");
    return elementer_[i].GiDimensjon();
}

// The last point starts no stretch even when its flag says a pipe follows, which keeps the reads
// of point i + 1 in the callers within the list.
void Ledning::SjekkStrekning(unsigned i) const {
    if (i + 1 >= GiAntall() || !elementer_[i].HarPaafoelgendeLedning())
        throw std::out_of_range("Ledning: no stretch starts at point " + std::to_string(i));
}

// The gradient is the height difference without sign over the plan length. It runs from the
// outgoing height of point i to the incoming height of the next, so a step inside a manhole is not
// counted. A plan vector of (3, 4) with a difference of 0.1 gives 0.1 / 5 = 0.02.
double Ledning::FallForStrekning(unsigned i) const {
    SjekkStrekning(i);
    const bool brukbar = KurvaturBrukbar();
    const Point p = Arbeidspunkt(i, brukbar);
    const Point q = Arbeidspunkt(i + 1, brukbar);
    const double dh = elementer_[i + 1].GiRoerhoeydeForegaaende() - elementer_[i].GiRoerhoeydePaafoelgende();
    return std::fabs(dh) / tkl::linear_algebra::Length(q - p);
}

// Unlike the gradient, this measures along the sloping pipe: a plan vector of (3, 4) and a height
// difference of 12 give 13.
double Ledning::RoerlengdeForStrekning(unsigned i) const {
    SjekkStrekning(i);
    const bool brukbar = KurvaturBrukbar();
    const Vector d = Arbeidspunkt(i + 1, brukbar) - Arbeidspunkt(i, brukbar);
    const double dh = elementer_[i + 1].GiRoerhoeydeForegaaende() - elementer_[i].GiRoerhoeydePaafoelgende();
    return std::sqrt(d.x * d.x + d.y * d.y + dh * dh);
}

double Ledning::GiFall(double x) const {
    const unsigned i = FinnStrekning(x);
    if (i == GiAntall()) throw std::runtime_error("Ledning::GiFall: Ingen ledning i gitt profilnummer");
    return FallForStrekning(i);
}

double Ledning::GiRoerlengde(double x) const {
    const unsigned i = FinnStrekning(x);
    if (i == GiAntall()) throw std::runtime_error("Ledning::GiRoerlengde: Ingen ledning i gitt profilnummer");
    return RoerlengdeForStrekning(i);
}

double Ledning::GiHoeyde(double x) const {
    // With a usable alignment the height is taken where the cross-section at x cuts the pipe,
    // which on a curve differs from interpolating by station. The fallback below is linear in
    // station: from 5.0 at 100 to 4.0 at 120, station 105 gives 4.75.
    if (KurvaturBrukbar()) return GiSnittSkjaering(x).hoeyde;
    const unsigned i = FinnStrekning(x);
    if (i == GiAntall()) throw std::runtime_error("Ledning::GiHoeyde: Ingen ledning i gitt profilnummer");
    const double s1 = elementer_[i].GiProfilnummer();
    const double h1 = elementer_[i].GiRoerhoeydePaafoelgende();
    const double s2 = elementer_[i + 1].GiProfilnummer();
    const double h2 = elementer_[i + 1].GiRoerhoeydeForegaaende();
    // Two points at one station leave no single height to interpolate, so this throws rather than
    // dividing by zero.
    if (s2 == s1) throw tkl::geometry::Line::XVertical();
    return h1 + (h2 - h1) / (s2 - s1) * (x - s1);
}

// The change of direction in plan only, in radians: 0 when the pipe goes straight on, pi/2 for a
// right-angled bend. It needs a pipe on both sides of the point, so end points and gaps throw.
double Ledning::GiRetningsendring(unsigned i) const {
    if (i == 0 || i + 1 >= GiAntall())
        throw std::runtime_error("Ledning::GiRetningsendring: Ingen retningsendring i endepunkt for ledning");
    if (!elementer_[i - 1].HarPaafoelgendeLedning() || !elementer_[i].HarPaafoelgendeLedning())
        throw std::runtime_error("Ledning::GiRetningsendring: Sprang i ledning");
    const bool brukbar = KurvaturBrukbar();
    const Point p0 = Arbeidspunkt(i - 1, brukbar);
    const Point p1 = Arbeidspunkt(i, brukbar);
    const Point p2 = Arbeidspunkt(i + 1, brukbar);
    const Vector u = p1 - p0;
    const Vector w = p2 - p1;
    using tkl::linear_algebra::Length;
    return Vinkel(tkl::linear_algebra::Dot(u, w) / (Length(u) * Length(w)));
}

double Ledning::GiVinkel(unsigned i) const {
    if (i == 0 || i + 1 >= GiAntall())
        throw std::runtime_error("Ledning::GiVinkel: Ingen vinkel i endepunkt for ledning");
    if (!elementer_[i - 1].HarPaafoelgendeLedning() || !elementer_[i].HarPaafoelgendeLedning())
        throw std::runtime_error("Ledning::GiVinkel: Sprang i ledning");
    const bool brukbar = KurvaturBrukbar();
    const Vector a = Arbeidspunkt(i, brukbar) - Arbeidspunkt(i - 1, brukbar);
    const Vector b = Arbeidspunkt(i + 1, brukbar) - Arbeidspunkt(i, brukbar);
    // The heights make this the angle in space, where GiRetningsendring ignores them. Each side
    // uses the height of its own pipe at the point, so a step between incoming and outgoing pipe
    // does not tilt either vector.
    const double ah = elementer_[i].GiRoerhoeydeForegaaende() - elementer_[i - 1].GiRoerhoeydePaafoelgende();
    const double bh = elementer_[i + 1].GiRoerhoeydeForegaaende() - elementer_[i].GiRoerhoeydePaafoelgende();
    const double prikk = a.x * b.x + a.y * b.y + ah * bh;
    const double lu = std::sqrt(a.x * a.x + a.y * a.y + ah * ah);
    const double lw = std::sqrt(b.x * b.x + b.y * b.y + bh * bh);
    return Vinkel(prikk / (lu * lw));
}

Snittpunkt Ledning::GiSnittSkjaering(double x) const {
    const unsigned i = FinnStrekning(x);
    if (i == GiAntall()) throw std::runtime_error("Ledning::GiSnittSkjaering: Ingen ledning i gitt profilnummer");
    const Horisontalkurvatur* kurvatur = GiHorisontalkurvatur();
    if (!kurvatur) throw Beregning::XOK("Ledning::GiSnittSkjaering");
    const Point p = elementer_[i].GiPunkt();
    const double hp = elementer_[i].GiRoerhoeydePaafoelgende();
    const Point q = elementer_[i + 1].GiPunkt();
    const double hq = elementer_[i + 1].GiRoerhoeydeForegaaende();
    const Vector d = q - p;
    const Vector n = kurvatur->GiNormal(x);
    const Point c = kurvatur->GiKoordinat(x, 0.0);
    // Solves for the t at which p + t * d lies on the line through c along the normal n. With c =
    // (0, 0), n = (0, 1), p = (-2, 3) and d = (4, 2), t is -2 / -4 = 0.5 and the cut is at (0, 4),
    // 4 along the normal.
    const double t = ((p.x - c.x) * n.y - (p.y - c.y) * n.x) / (d.y * n.x - d.x * n.y);
    const Point s = p + t * d;
    const Vector cs = s - c;
    Snittpunkt snitt;
    snitt.avstand = tkl::linear_algebra::Length(cs);
    // The length has no sign, so the side is taken from the normal: positive along it, negative
    // against it.
    if (tkl::linear_algebra::Dot(cs, n) < 0.0) snitt.avstand = -snitt.avstand;
    const double dd = tkl::linear_algebra::Dot(d, d);
    // The height follows the share of the plan length covered at the cut, 10 / 20 = 0.5 in the
    // example above. When both ends share a plan position there is no length to share out, and the
    // outgoing height of the first point is used.
    snitt.hoeyde = dd == 0.0 ? hp : hp + (hq - hp) * (tkl::linear_algebra::Dot(s - p, d) / dd);
    return snitt;
}

const Ledningsknekk* Ledning::FinnKnekk(double x) const {
    // The tolerance follows the station format as it is now.
    const double toleranse = std::pow(10.0, -HentTallFormat(Profilnummer)->Desimaler);
    // Finds the first point at or above x - toleranse, which is not necessarily the nearest. With
    // two decimals the tolerance is 0.01, so for x = 10.01 a point at 10.005 wins over one at
    // 10.01. The search needs ascending stations.
    const auto it = std::lower_bound(elementer_.begin(), elementer_.end(), x - toleranse,
                                     [](const Ledningsknekk& k, double s) { return k.GiProfilnummer() < s; });
    if (it != elementer_.end() && it->GiProfilnummer() - x <= toleranse) return &*it;
    return nullptr;
}

// Builds one line for each unbroken run of stretches. Every point offers its incoming height a and
// its outgoing height b at the same plan position.
std::vector<Polylinje> Ledning::GiPolylinjer() const {
    std::vector<Polylinje> linjer;
    Polylinje gjeldende;
    bool forrigeFortsetter = false;
    bool foerste = true;
    for (std::size_t i = 0; i < elementer_.size(); ++i) {
        const Ledningsknekk& k = elementer_[i];
        const Point plan = k.GiPunkt();
        const Point3 a(plan.x, plan.y, k.GiRoerhoeydeForegaaende());
        const Point3 b(plan.x, plan.y, k.GiRoerhoeydePaafoelgende());
        // A stretch starts here only when there is a next point: the last point of
        // a pipe ends its line at its incoming height whatever its flag says, and a
        // lone point draws nothing.
        const bool fortsetter = k.HarPaafoelgendeLedning() && i + 1 < elementer_.size();
        if (!foerste && forrigeFortsetter) {
            // When the pipe runs on at the same height, b alone is added below and the vertex is
            // not doubled. A pipe arriving at 5.0 and leaving at 4.8 gets both, which draws the
            // vertical step.
            if (!(fortsetter && SamePoint(a, b))) gjeldende.push_back(a);
        }
        if (fortsetter) {
            // A stretch that starts after a gap closes the line before it. The clear is needed
            // because a moved-from vector has no guaranteed content.
            if (!forrigeFortsetter && !gjeldende.empty()) {
                linjer.push_back(std::move(gjeldende));
                gjeldende.clear();
            }
            gjeldende.push_back(b);
        }
        forrigeFortsetter = fortsetter;
        foerste = false;
    }
    // The last run has no later stretch to close it, so it is added here.
    if (!gjeldende.empty()) linjer.push_back(std::move(gjeldende));
    return linjer;
}

ProfilOmraade Ledning::GiLengdeprofilUtstrekning(double fra, double til) const {
    if (elementer_.empty()) return ProfilOmraade{};
    double maks = -std::numeric_limits<double>::max();
    double min = std::numeric_limits<double>::max();
    const auto ta = [&](double h) {
        maks = std::max(maks, h);
        min = std::min(min, h);
    };
    // The edges are measured separately because a pipe can cross the window without a point inside
    // it: with points at 50 and 250, the window 100 to 200 gets its heights only from here.
    // HarLedning is asked first, as GiHoeyde throws where no stretch covers the station.
    if (HarLedning(fra)) ta(GiHoeyde(fra));
    if (HarLedning(til)) ta(GiHoeyde(til));
    for (const Ledningsknekk& k : elementer_) {
        if (k.GiProfilnummer() < fra) continue;
        if (k.GiProfilnummer() > til) break;
        ta(k.GiRoerhoeydeForegaaende());
        ta(k.GiRoerhoeydePaafoelgende());
        if (k.ErKum()) {
            ta(k.GiHoeydeTopp());
            ta(k.GiHoeydeBunn());
        }
    }
    // If no height was taken, the start values still have maks below min and the empty box is
    // returned. Otherwise the box spans the whole window asked for, even where the pipe covers
    // only part of it.
    if (maks >= min) return ProfilOmraade{fra, min, til, maks};
    return ProfilOmraade{};
}

// --- the pipes document's boxes ----------------------------------------------------------

namespace {

struct Union {
    double minStasjon = std::numeric_limits<double>::max();
    double minHoeyde = std::numeric_limits<double>::max();
    double maksStasjon = -std::numeric_limits<double>::max();
    double maksHoeyde = -std::numeric_limits<double>::max();

    void Ta(const ProfilOmraade& b) {
        // A pipe whose heights are all equal does not count.
        if (!(b.maksHoeyde - b.minHoeyde > 0.0)) return;
        minStasjon = std::min(minStasjon, b.minStasjon);
        minHoeyde = std::min(minHoeyde, b.minHoeyde);
        maksStasjon = std::max(maksStasjon, b.maksStasjon);
        maksHoeyde = std::max(maksHoeyde, b.maksHoeyde);
    }
    ProfilOmraade Resultat() const {
        // Without an accepted box the start values remain, the largest station below the smallest,
        // and the result is an empty box.
        if (maksStasjon >= minStasjon) return ProfilOmraade{minStasjon, minHoeyde, maksStasjon, maksHoeyde};
        return ProfilOmraade{};
    }
};

}  // namespace

ProfilOmraade Ledninger::GiLengdeprofilUtstrekning(double fra, double til) const {
    Union u;
    for (const Ledning* ledning : elementer_) u.Ta(ledning->GiLengdeprofilUtstrekning(fra, til));
    return u.Resultat();
}

// Each pipe is measured over its own first to last station. Pipes over 0 to 50 with heights 2 to 3
// and over 40 to 120 with heights 1 to 2 give stations 0 to 120 and heights 1 to 3.
ProfilOmraade Ledninger::GiLengdeprofilUtstrekning() const {
    Union u;
    for (const Ledning* ledning : elementer_) {
        if (ledning->GiAntall() == 0) continue;
        const double fra = ledning->Element(0).GiProfilnummer();
        const double til = ledning->Element(ledning->GiAntall() - 1).GiProfilnummer();
        u.Ta(ledning->GiLengdeprofilUtstrekning(fra, til));
    }
    return u.Resultat();
}
