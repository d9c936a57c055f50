/*
 * Turns the lines around a cross-section layer into trapezoids and sums these into areas, widths
 * and moments. A query calls Beregn, which runs the class's UtfoerBeregning; this checks that the
 * needed lines calculate before BeregnTrapeser reads them. BeregnTrapeser cuts the offsets at the
 * points of the lines from SamleLinjer and hands each stretch to LeggTilIntervall, which in the
 * construction areas splits it again and lets KlassifiserDel choose top and bottom. The pieces
 * meet in TilfoeyTrapes, which fills a buffer shared per thread. The sums are made later, on
 * demand, and are dropped whenever the result is set.
 */
#include "cross_section/model/areas/Tverrflate.h"

#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/profile/Konstruksjonsprofil.h"
#include "ground/boundaries/Lagskille.h"
#include "ground/boundaries/Skillelinje.h"
#include "toolkit/util/Laant.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinDel = 0.001;  // parts of a split stretch this short are dropped

// The trapezoids of one calculation are gathered in a buffer that the calculations
// hand on to each other and then copied into the area at their exact count: an area
// is allocated once, not once per doubling. A calculation that starts inside another
// (a line that calculates when first asked) takes a buffer of its own from the pool,
// and TilfoeyTrapes adds to the buffer of the area whose calculation runs innermost.
class TrapesBuffer {
public:
    // Remembers the collection that was active and puts this one in its place, so nested
    // calculations form a stack. The objects must therefore end in the reverse order of their
    // start, as local variables do.
    explicit TrapesBuffer(const Tverrflate* eier) : forrige_(Aktiv()) {
        auto& ledige = Ledige();
        if (!ledige.empty()) {
            buffer_ = std::move(ledige.back());
            ledige.pop_back();
        }
        // A list from the pool still holds the trapezoids of its last use; clearing removes them
        // but keeps the capacity, which is what the pool is for.
        buffer_.clear();
        Aktiv() = {eier, &buffer_};
    }
    ~TrapesBuffer() {
        // Gives the outer calculation its buffer back, also when this one ends by an exception.
        Aktiv() = forrige_;
        Ledige().push_back(std::move(buffer_));
    }
    // Aktiv holds a pointer to the member buffer_, so a copied object would leave it pointing at
    // the wrong list.
    TrapesBuffer(const TrapesBuffer&) = delete;
    TrapesBuffer& operator=(const TrapesBuffer&) = delete;

    const std::vector<Tverrflate::Trapes>& Innhold() const { return buffer_; }

    // The buffer that the area's calculation fills, or null when it is not calculating.
    static std::vector<Tverrflate::Trapes>* For(const Tverrflate* flate) {
        const Samling& aktiv = Aktiv();
        return aktiv.eier == flate ? aktiv.buffer : nullptr;
    }

private:
    struct Samling {
        const Tverrflate* eier = nullptr;
        std::vector<Tverrflate::Trapes>* buffer = nullptr;
    };
    static Samling& Aktiv() {
        // One collection and one pool per thread, so calculations on different threads do not mix
        // their trapezoids.
        thread_local Samling aktiv;
        return aktiv;
    }
    static std::vector<std::vector<Tverrflate::Trapes>>& Ledige() {
        thread_local std::vector<std::vector<Tverrflate::Trapes>> ledige;
        return ledige;
    }
    Samling forrige_;
    std::vector<Tverrflate::Trapes> buffer_;
};

// The lines whose points break a calculation's stretches are borrowed (Laant) in the
// same way, so that a calculation of an area allocates nothing for them once the pool
// holds a list.
using LinjeListe = Laant<std::vector<const Skillelinje*>>;

}  // namespace

// --- Tverrflate --------------------------------------------------------------------

Tverrflate::Tverrflate(Lag& lag) : lag_(lag) {}

Tverrflate::~Tverrflate() = default;

double Tverrflate::Areal(const Trapes& t) {
    return (t.TykkelseA() + t.TykkelseB()) / 2.0 * (t.b() - t.a());
}

// The integral of offset times thickness over [a, b], with the thickness running linearly from ta
// to tb. With a = 0, b = 3, ta = 0 and tb = 3 it gives (2 * 3 + 0) * 9 / 6 = 9. Offsets are
// signed, so a trapezoid on the negative side counts negative.
double Tverrflate::Moment(const Trapes& t) {
    const double a = t.a();
    const double b = t.b();
    const double ta = t.TykkelseA();
    const double tb = t.TykkelseB();
    return ((2.0 * tb + ta) * b * b - (2.0 * ta + tb) * a * a + (ta - tb) * a * b) / 6.0;
}

double Tverrflate::HorisontalBredde(const Trapes& t) { return t.b() - t.a(); }

// The integral of the offset itself over [a, b]; from -1 to 3 it gives (9 - 1) / 2 = 4.
double Tverrflate::HorisontaltMoment(const Trapes& t) { return (t.b() * t.b() - t.a() * t.a()) / 2.0; }

bool Tverrflate::BeregnSummer(unsigned bits) {
    // Answers without asking Beregn, which holds only because SettResultat and BeregnTrapeser
    // clear the bits whenever the trapezoids may change.
    if ((beregnet_ & bits) == bits) return true;
    if (!Beregn()) return false;
    // Taken after Beregn, since a new calculation clears beregnet_ and the sums made earlier must
    // then be made again. With bits = 3 and beregnet_ = 1 only the moment (2) is missing.
    const unsigned mangler = bits & ~beregnet_;
    const auto sum = [this](double (*ledd)(const Trapes&)) {
        double s = 0.0;
        for (const Trapes& t : trapeser_) s += ledd(t);
        return s;
    };
    if (mangler & kAreal) areal_ = sum(&Areal);
    if (mangler & kMoment) moment_ = sum(&Moment);
    if (mangler & kHorisontalBredde) horisontalBredde_ = sum(&HorisontalBredde);
    if (mangler & kHorisontaltMoment) horisontaltMoment_ = sum(&HorisontaltMoment);
    beregnet_ |= mangler;
    return true;
}

// The moment is summed only when the curvature calls for it. With area 10, moment 20, k = 0.01 and
// L = 5 the result is (10 - 0.2) * 5 = 49.
double Tverrflate::GiAreal(double k, double L) {
    if (!BeregnSummer(kAreal)) throw XOK("Tverrflate::GiAreal");
    if (k == 0.0) return areal_ * L;
    if (!BeregnSummer(kMoment)) throw XOK("Tverrflate::GiMoment");
    return (areal_ - k * moment_) * L;
}

double Tverrflate::GiHorisontalBredde(double k, double L) {
    if (!BeregnSummer(kHorisontalBredde)) throw XOK("Tverrflate::GiHorisontalBredde");
    if (k == 0.0) return horisontalBredde_ * L;
    if (!BeregnSummer(kHorisontaltMoment)) throw XOK("Tverrflate::GiHorisontalMoment");
    return (horisontalBredde_ - k * horisontaltMoment_) * L;
}

// The reference is to the area's own list, which the next calculation clears and fills again, so a
// caller should not keep it across an invalidation.
const std::vector<Tverrflate::Trapes>& Tverrflate::GiGeometri() {
    if (!Beregn()) throw XOK("Tverrflate::GiGeometri");
    return trapeser_;
}

void Tverrflate::SettResultat(bool resultat) {
    Beregning::SettResultat(resultat);
    beregnet_ = 0;
}

Lagskille* Tverrflate::Oevre() const { return lag_.GiOevreLagskille(); }

Lagskille* Tverrflate::Nedre() const { return lag_.GiNedreLagskille(); }

bool Tverrflate::UtfoerBeregning() { return BeregnTrapeser(); }

bool Tverrflate::BeregnTrapeser() {
    Lagskille* oevre = Oevre();
    Lagskille* nedre = Nedre();
    if (oevre && !oevre->Beregn()) return false;
    if (nedre && !nedre->Beregn()) return false;
    // Old trapezoids go before anything below can throw, so a failed calculation leaves an empty
    // list and not the previous geometry.
    trapeser_.clear();
    beregnet_ = 0;
    LinjeListe laant;
    std::vector<const Skillelinje*>& linjer = *laant;
    linjer.reserve(4);
    double lo = -kUbegrenset;
    double hi = kUbegrenset;
    SamleLinjer(linjer, lo, hi);
    SkillelinjeFletter fletter(linjer);
    // Without break offsets there is nothing to cut; the calculation still succeeds, and all sums
    // become 0.
    if (!fletter.HarNeste()) return true;
    const TrapesBuffer buffer(this);
    double a = fletter.Neste().x;
    // Each round takes the stretch from a to the next break offset and clips it to [lo, hi]. With
    // breaks -5, 0, 5 and the range -2 to 3 the stretches are [-2, 0] and [0, 3].
    while (fletter.HarNeste()) {
        if (a >= hi) break;
        const double c = fletter.Neste().x;
        // The stretch ends before the range begins, so only its start moves on.
        if (c <= lo) {
            a = c;
            continue;
        }
        const double d = std::max(lo, a);
        const double e = std::min(hi, c);
        // Equal offsets, as when two lines have a point at the same place, would give a stretch
        // without width.
        if (e != d) LeggTilIntervall(d, e);
        a = e;
    }
    trapeser_.assign(buffer.Innhold().begin(), buffer.Innhold().end());
    return true;
}

// Intersects the ranges, so heights are asked only where the layer and all the given lines exist.
// Lines without a common range give lo > hi, and the walk then adds nothing.
void Tverrflate::Grenser(const std::vector<const Skillelinje*>& linjer, double& lo, double& hi) const {
    lo = lag_.GiMinX();
    hi = lag_.GiMaxX();
    for (const Skillelinje* linje : linjer) {
        lo = std::max(lo, linje->GiMinX());
        hi = std::min(hi, linje->GiMaxX());
    }
}

void Tverrflate::SamleLinjer(std::vector<const Skillelinje*>& linjer, double& lo, double& hi) {
    if (Lagskille* oevre = Oevre()) linjer.push_back(oevre);
    if (Lagskille* nedre = Nedre()) linjer.push_back(nedre);
    Grenser(linjer, lo, hi);
}

void Tverrflate::LeggTilIntervall(double a, double b) {
    Lagskille* oevre = Oevre();
    Lagskille* nedre = Nedre();
    // Without both lines the layer has no thickness to take.
    if (oevre && nedre) TilfoeyTrapes(a, b, *oevre, *nedre);
}

void Tverrflate::TilfoeyTrapes(double a, double b, const Skillelinje& topp, const Skillelinje& bunn) {
    const double toppA = topp.GiHoeyde(a);
    const double toppB = topp.GiHoeyde(b);
    double bunnA = bunn.GiHoeyde(a);
    double bunnB = bunn.GiHoeyde(b);
    double ta = toppA - bunnA;
    double tb = toppB - bunnB;
    // Snapping comes before the sign test, so rounding noise where two lines meet does not count
    // as invalid geometry: -0.00005 becomes 0, while -0.001 throws. The bottom moves to the top's
    // height so that the corner points agree with the thickness 0.
    if (std::fabs(ta) < kMinTykkelse) {
        ta = 0.0;
        bunnA = toppA;
    }
    if (std::fabs(tb) < kMinTykkelse) {
        tb = 0.0;
        bunnB = toppB;
    }
    if (ta < 0.0 || tb < 0.0) throw XError("Tverrflate::TilfoeyTrapes: Ugyldig geometri.");
    // With one thickness 0 the piece is a triangle and is kept; only a piece that is flat at both
    // ends is dropped.
    if (ta == 0.0 && tb == 0.0) return;
    std::vector<Trapes>* buffer = TrapesBuffer::For(this);
    (buffer ? *buffer : trapeser_).push_back(Trapes{{{{a, toppA}, {a, bunnA}, {b, bunnB}, {b, toppB}}}});
}

// --- KonstruertTverrflate ---------------------------------------------------------------

KonstruertTverrflate::KonstruertTverrflate(Lag& lag, Konstruksjonsprofil* profil)
    : Tverrflate(lag), profil_(profil) {}

KonstruertTverrflate::~KonstruertTverrflate() = default;

void KonstruertTverrflate::SettKonstruksjonsprofil(Konstruksjonsprofil* profil) {
    profil_ = profil;
    SettResultat(false);
}

// Interpolates linearly, so it is exact only when both lines are straight between a and b, as
// between neighbouring break offsets. With a = 0, b = 4, da = 1 and db = -3 the crossing is at 0 +
// 4 * 1 / 4 = 1. Lines that just touch at an end do not count as crossing, so da - db is never 0
// in the division.
double KonstruertTverrflate::Kryssing(const Skillelinje& x, const Skillelinje& y, double a, double b) {
    const double da = x.GiHoeyde(a) - y.GiHoeyde(a);
    const double db = x.GiHoeyde(b) - y.GiHoeyde(b);
    if ((da < 0.0 && db > 0.0) || (da > 0.0 && db < 0.0)) return a + (b - a) * da / (da - db);
    return a;
}

// Subclasses call this before BeregnTrapeser because their SamleLinjer and KlassifiserDel use the
// profile and the upper boundary without testing for null.
bool KonstruertTverrflate::OevreOgProfil() {
    Lagskille* oevre = Oevre();
    return oevre && oevre->Beregn() && profil_ && profil_->Beregn();
}

void KonstruertTverrflate::SamleLinjer(std::vector<const Skillelinje*>& linjer, double& lo, double& hi) {
    Tverrflate::SamleLinjer(linjer, lo, hi);
    const Planum& planum = profil_->GiPlanum();
    linjer.push_back(&planum);
    // The base call set the range before the formation level was added to the list, so its limits
    // are applied here.
    lo = std::max(lo, planum.GiMinX());
    hi = std::min(hi, planum.GiMaxX());
}

void KonstruertTverrflate::SplittPunkter(double a, double b, double& f, double& g) {
    const Planum& planum = profil_->GiPlanum();
    const Lagskille* oevre = Oevre();
    const Lagskille* nedre = Nedre();
    f = oevre ? Kryssing(*oevre, planum, a, b) : a;
    g = nedre ? Kryssing(*nedre, planum, a, b) : a;
}

// Makes up to three pieces. On [0, 10] with one crossing at 6 and none for the other line, f = 6
// and g = 0 are swapped; the first piece is empty and [0, 6] and [6, 10] are classified. Once
// split, the order of the compared lines at the midpoint holds for the whole piece.
void KonstruertTverrflate::LeggTilIntervall(double a, double b) {
    double f = a;
    double g = a;
    SplittPunkter(a, b, f, g);
    if (f > g) std::swap(f, g);
    if (f - a > kMinDel) KlassifiserDel(a, f);
    if (g - f > kMinDel) KlassifiserDel(f, g);
    if (b - g > kMinDel) KlassifiserDel(g, b);
}

// --- Skjaeringsflate ----------------------------------------------------------------------

Skjaeringsflate::~Skjaeringsflate() = default;

bool Skjaeringsflate::UtfoerBeregning() { return OevreOgProfil() && BeregnTrapeser(); }

// Adds nothing where the upper boundary is at or below the formation level. With U at 12, P at 10
// and N at 11 the piece runs from U to N; with N at 8 it stops at P.
void Skjaeringsflate::KlassifiserDel(double a, double b) {
    const double m = (a + b) * 0.5;
    const Planum& P = GiKonstruksjonsprofil()->GiPlanum();
    const Lagskille& U = *Oevre();
    const Lagskille* N = Nedre();
    if (N && N->GiHoeyde(m) > P.GiHoeyde(m)) {
        TilfoeyTrapes(a, b, U, *N);  // the whole layer lies above the formation level
    } else if (U.GiHoeyde(m) > P.GiHoeyde(m)) {
        TilfoeyTrapes(a, b, U, P);
    }
}

// --- Utskiftningsflate --------------------------------------------------------------------

Utskiftningsflate::~Utskiftningsflate() = default;

// Requires the lower boundary instead of the upper one, since N closes every piece here from
// below; KlassifiserDel dereferences it untested.
bool Utskiftningsflate::UtfoerBeregning() {
    Lagskille* nedre = Nedre();
    Konstruksjonsprofil* profil = GiKonstruksjonsprofil();
    return nedre && nedre->Beregn() && profil && profil->Beregn() && BeregnTrapeser();
}

void Utskiftningsflate::KlassifiserDel(double a, double b) {
    const double m = (a + b) * 0.5;
    const Planum& P = GiKonstruksjonsprofil()->GiPlanum();
    const NavnOgKode* materiale = GiLag().GiMateriale();
    // A layer is replaced only where its material ranks below the zone.
    if (!materiale || !(materiale->kode < P.GiSone(m))) return;
    const Lagskille* U = Oevre();
    const Lagskille& N = *Nedre();
    // With P at 10, U at 8 and N at 6 the piece is U to N; with U at 12, or no upper boundary, it
    // is P to N. Where P is at or below N nothing is added.
    if (U && P.GiHoeyde(m) > U->GiHoeyde(m)) {
        TilfoeyTrapes(a, b, *U, N);  // the whole layer lies below the formation level
    } else if (P.GiHoeyde(m) > N.GiHoeyde(m)) {
        TilfoeyTrapes(a, b, P, N);
    }
}

// --- FjellflateBase ------------------------------------------------------------------------

FjellflateBase::~FjellflateBase() = default;

bool FjellflateBase::UtfoerBeregning() { return OevreOgProfil() && BeregnTrapeser(); }

void FjellflateBase::SamleLinjer(std::vector<const Skillelinje*>& linjer, double& lo, double& hi) {
    KonstruertTverrflate::SamleLinjer(linjer, lo, hi);
    // The construction line's points become break offsets, so a stretch does not straddle the ends
    // of that line and the test in InnenforKonstruksjonslinje settles it as a whole.
    linjer.push_back(&GiKonstruksjonsprofil()->GiKonstruksjonslinje());
}

bool FjellflateBase::InnenforKonstruksjonslinje(double a, double b) {
    const Lagskille& K = GiKonstruksjonsprofil()->GiKonstruksjonslinje();
    return a >= K.GiMinX() && b <= K.GiMaxX();
}

void FjellflateBase::SplittPunkter(double a, double b, double& f, double& g) {
    Konstruksjonsprofil& profil = *GiKonstruksjonsprofil();
    const Lagskille& U = *Oevre();
    f = Kryssing(U, profil.GiPlanum(), a, b);
    // The construction line is asked for heights only inside its own offsets; elsewhere g = a
    // means no second split.
    g = InnenforKonstruksjonslinje(a, b) ? Kryssing(U, profil.GiKonstruksjonslinje(), a, b) : a;
}

// --- Dypflate ----------------------------------------------------------------------------

Dypflate::~Dypflate() = default;

void Dypflate::KlassifiserDel(double a, double b) {
    if (!InnenforKonstruksjonslinje(a, b)) return;
    Konstruksjonsprofil& profil = *GiKonstruksjonsprofil();
    const double m = (a + b) * 0.5;
    const Planum& P = profil.GiPlanum();
    const Lagskille& K = profil.GiKonstruksjonslinje();
    const Lagskille& U = *Oevre();
    // The top is the lower of the rock top and the formation level.
    const Skillelinje& T = P.GiHoeyde(m) > U.GiHoeyde(m) ? static_cast<const Skillelinje&>(U) : P;
    if (K.GiHoeyde(m) > T.GiHoeyde(m)) return;
    // TilfoeyTrapes throws before it adds anything, so the buffer is unchanged when the error is
    // swallowed and the walk goes on with the next piece.
    try {
        TilfoeyTrapes(a, b, T, K);
    } catch (const Beregning::XError&) {
        // A stretch where the lines cross inside it adds nothing to deep blasting.
    }
}

// --- FlaaflateT -----------------------------------------------------------------------------

template <int Over, int Under>
FlaaflateT<Over, Under>::~FlaaflateT() = default;

template <int Over, int Under>
void FlaaflateT<Over, Under>::KlassifiserDel(double a, double b) {
    Konstruksjonsprofil& profil = *GiKonstruksjonsprofil();
    const double m = (a + b) * 0.5;
    const Planum& P = profil.GiPlanum();
    // The reference line for the depth: the construction line where it covers the piece, otherwise
    // the formation level.
    const Skillelinje& Kp = InnenforKonstruksjonslinje(a, b)
                                ? static_cast<const Skillelinje&>(profil.GiKonstruksjonslinje())
                                : P;
    const double dybde = profil.GiFlaasprengningsdybde();
    const Lagskille& U = *Oevre();
    const Lagskille* N = Nedre();
    if (Kp.GiHoeyde(m) > U.GiHoeyde(m)) return;

    const Skillelinje* topp = &U;
    const Skillelinje* bunn = nullptr;
    if constexpr (Over == 1 && Under == 1) {
        bunn = N && N->GiHoeyde(m) > Kp.GiHoeyde(m) ? static_cast<const Skillelinje*>(N) : &Kp;
    } else if constexpr (Over == 1 && Under == 0) {
        if (P.GiHoeyde(m) > U.GiHoeyde(m)) return;
        bunn = N && N->GiHoeyde(m) > P.GiHoeyde(m) ? static_cast<const Skillelinje*>(N) : &P;
    } else {
        static_assert(Over == 0 && Under == 1, "FlaaflateT: <1,1>, <1,0> or <0,1>");
        topp = U.GiHoeyde(m) > P.GiHoeyde(m) ? static_cast<const Skillelinje*>(&P) : &U;
        bunn = N && N->GiHoeyde(m) > Kp.GiHoeyde(m) ? static_cast<const Skillelinje*>(N) : &Kp;
    }

    // The shallow part: where the rock above K' is thinner than the depth.
    const double ta = U.GiHoeyde(a) - Kp.GiHoeyde(a);
    const double tb = U.GiHoeyde(b) - Kp.GiHoeyde(b);
    // A rock thickness equal to the limit at both ends counts as not shallow.
    if (ta >= dybde && tb >= dybde) return;
    double fra = a;
    double til = b;
    // Here one end is strictly below the limit and the other strictly above, so tb - ta is not 0.
    // With a depth of 2, ta = 1, tb = 5 and [a, b] = [0, 8] the limit is reached at x = 0 + 1 * 8
    // / 4 = 2, and only [0, 2] is kept.
    if (!(ta <= dybde && tb <= dybde)) {
        const double x = a + (dybde - ta) * (b - a) / (tb - ta);
        if (ta < dybde)
            til = x;
        else
            fra = x;
    }
    TilfoeyTrapes(fra, til, *topp, *bunn);
}

// The header declares these three as extern templates, so their code must be instantiated here; a
// new combination needs a line in both places.
template class FlaaflateT<1, 1>;
template class FlaaflateT<1, 0>;
template class FlaaflateT<0, 1>;
