/*
 * Binds a road profile to its typical section, vertical alignment and ground, and answers
 * questions from the parts that Data::Beregn fills. The parts are made by GiDeler on first use and
 * carry a station of their own, which has to follow the ground's, so rebinding and each change of
 * the result flag end in FlyttTilStasjon. Questions about theme points, height range and area
 * calculate first; the getters for lines, layers and the formation level hand out the object as it
 * stands. Change messages are matched against the profile's station, and a removed component is
 * unbound here.
 */
#include "cross_section/model/road_profile/Vegprofil.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/documents/Tverrprofil.h"
#include "cross_section/model/road_profile/CrossSectionBinding.h"
#include "cross_section/model/road_profile/VegprofilData.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/model/Normalprofil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Indexed by theme point 0..23, so the order must follow temapunkt::Id: entry 16 (the pavement's
// bottom corner) is 4000, and the closing 0 belongs to the centre line.
constexpr std::array<int, 24> kTemakoder{8,    16,   24,   32,   1010, 1020, 2010, 2020,
                                         3010, 3020, 3030, 3040, 3050, 3060, 3070, 3080,
                                         4000, 4010, 4020, 5010, 5020, 6000, 6010, 0};

// String ids of the layer names in layer order (Dekke, Bærelag 1, Bærelag 2,
// Forsterkningslag 1, Forsterkningslag 2).
constexpr std::array<int, 5> kLagnavnId{4800, 4801, 4804, 4802, 4805};
constexpr int kTemanavnId = 4803;

const std::array<std::string, 5>& Lagnavn() {
    static const std::array<std::string, 5> navn = [] {
        std::array<std::string, 5> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = tkl::LoadStringA(kLagnavnId[i]);
        return n;
    }();
    return navn;
}

// Exact comparison is intended: the calculation gives an absent theme point a copy of its
// neighbour, so equal coordinates mean that the element is not there.
bool Lik(const tkl::geometry::Point& a, const tkl::geometry::Point& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

namespace {

// Moves the pavement layers (and the lines, which keep their station too) to a station;
// parts not made yet take it when they are made.
void FlyttTilStasjon(Vegprofil::Data& d, double profilnummer) {
    if (!d.deler) return;
    Vegprofil::Data::Deler& r = *d.deler;
    for (auto& lag : r.lag)
        if (lag.GiProfilnummer() != profilnummer) lag.SettProfilnummer(profilnummer);
    for (auto& l : r.linjer) l.SettProfilnummer(profilnummer);
    r.planum.SettProfilnummer(profilnummer);
    r.konstruksjonslinje.SettProfilnummer(profilnummer);
}

}  // namespace

Vegprofil::XIngenSkjaering::XIngenSkjaering() : Beregning::XError("Ingen skjaering.") {}
Vegprofil::XLagskilleUdefinert::XLagskilleUdefinert() : Beregning::XError("Udefinert lagskille.") {}

// The name records of the pavement layers (name of row r, code 2), made once.
const std::array<NavnOgKode, 5>& Lagmaterialer() {
    static const std::array<NavnOgKode, 5> materialer = [] {
        const auto& n = Lagnavn();
        return std::array<NavnOgKode, 5>{NavnOgKode(n[0], 2), NavnOgKode(n[1], 2), NavnOgKode(n[2], 2),
                                         NavnOgKode(n[3], 2), NavnOgKode(n[4], 2)};
    }();
    return materialer;
}

namespace {

std::array<Lagskille, 5> Linjer() {
    return {Lagskille(0, 0.0, false, false), Lagskille(1, 0.0, false, false), Lagskille(2, 0.0, false, false),
            Lagskille(3, 0.0, false, false), Lagskille(4, 0.0, false, false)};
}

// Layer r of every part, as row r of the layer names.
template <std::size_t... I>
std::array<AvgrensetLag, sizeof...(I)> Lagene(std::index_sequence<I...>) {
    // The running number splits into part and row: I = 7 is part 1, row 2. The layers are given
    // pointers into the static name records, which outlive every profile.
    const auto& materialer = Lagmaterialer();
    return {AvgrensetLag(static_cast<int>(I % Vegprofil::kAntallLag), 0.0, &materialer[I % Vegprofil::kAntallLag],
                         false, false, -kUbegrenset, kUbegrenset, false)...};
}

}  // namespace

// Builds the fixed wiring between layers and lines; a calculation only refills the lines. The
// layers point into this same object, so it must stay where it was allocated.
Vegprofil::Data::Deler::Deler(Vegprofil* e)
    : planum(e),
      konstruksjonslinje(-1, 0.0, false, false),
      linjer(Linjer()),
      lag(Lagene(std::make_index_sequence<kAntallDeler * kAntallLag>())) {
    tema.fill(Point(0.0, 0.0));
    for (int del = 0; del < kAntallDeler; ++del) {
        AvgrensetLag* over = nullptr;
        for (int r = 0; r < kAntallLag; ++r) {
            AvgrensetLag& l = lag[static_cast<std::size_t>(del * kAntallLag + r)];
            l.SettOevreLagskille(&linjer[static_cast<std::size_t>(r)]);
            // Only the lowest row is given the formation level as its underside; the other rows
            // are linked through the layer placed under them.
            if (r + 1 == kAntallLag) l.SettNedreLagskille(&planum);
            if (over) l.LeggUnder(over);
            over = &l;
        }
    }
}

Vegprofil::Data::Data(Vegprofil* e) : eier(e) {}

Vegprofil::Data::~Data() = default;

Vegprofil::Data::Deler& Vegprofil::Data::GiDeler() {
    if (!deler) {
        GruppeVakt vakt(eier->IsUnregistered() ? nullptr : eier->GiKomponentgruppe());
        deler = std::make_unique<Deler>(eier);
        // Needed here because earlier station moves returned at once while there were no parts.
        FlyttTilStasjon(*this, eier->GiProfilnummer());
    }
    return *deler;
}

Vegprofil::Vegprofil(Normalprofil* normalprofil, Vertikalkurvatur* vertikalkurvatur, CrossSectionGround* tverrprofil,
                     Ledninger* ledninger)
    : Konstruksjonsprofil(true), data_(this) {
    data_.normalprofil = normalprofil;
    data_.vertikalkurvatur = vertikalkurvatur;
    data_.tverrprofil = tverrprofil;
    data_.ledninger = ledninger;
    // Read after the ground is stored, since the station comes from the ground and is 0.0 without
    // one.
    data_.profilnummer = GiProfilnummer();
}

Vegprofil::~Vegprofil() {
    Avregistrer();
    // The parts go now, the layers first (they hold the lines and the formation level).
    data_.deler.reset();
}

void Vegprofil::SettTverrprofil(CrossSectionGround* grunn) {
    SettResultat(false);
    data_.egenGrunn.reset();
    data_.tverrprofil = grunn;
    // SettResultat above moved the parts while the old ground was still bound, so they are moved
    // again to the new ground's station.
    FlyttTilStasjon(data_, GiProfilnummer());
}

void Vegprofil::SettTverrprofil(Tverrprofil* tverrprofil) {
    SettResultat(false);
    data_.egenGrunn.reset();
    if (tverrprofil) data_.egenGrunn.emplace(*tverrprofil);
    // Points into the optional held by this profile, so the pointer must be replaced whenever
    // egenGrunn is reset.
    data_.tverrprofil = data_.egenGrunn ? &*data_.egenGrunn : nullptr;
    FlyttTilStasjon(data_, GiProfilnummer());
}

void Vegprofil::SettResultat(bool resultat) {
    Konstruksjonsprofil::SettResultat(resultat);
    FlyttTilStasjon(data_, GiProfilnummer());
}

bool Vegprofil::UtfoerBeregning() {
    // Set first, so that the theme-point queries of the calculation itself answer.
    SettResultat(true);
    return data_.Beregn();
}

// Lays the points out from left to right: left 22 is at 0, left 0 at 22, the centre line at 23,
// right 0 at 24 and right 22 at 46. The index must be 0..23; the side is ignored for the centre
// line.
int Vegprofil::Posisjon(int indeks, int side) {
    if (indeks == kSenterlinje) return 23;
    return side == 0 ? 22 - indeks : indeks + 24;
}

// Tells a real theme point from one filled in by the calculation. Without a median, for example,
// points 0 to 3 are all copies of the centre line and answer false.
bool Vegprofil::HarTemapunkt(int i, int s) {
    if (!Beregn()) throw Beregning::XOK("Vegprofil::HarTemapunkt");
    if (i == 22 || i == 23) return true;
    const auto& t = data_.GiDeler().tema;
    auto p = [&](int idx) { return t[static_cast<std::size_t>(Posisjon(idx, s))]; };
    // Without a break, point 21 is a copy of 22. With one, both lie at the break offset, and a
    // height difference shows that the construction was cut off away from the terrain.
    if (i == 21) return std::fabs(p(21).y - p(22).y) > 1e-10;
    if (i == 17) {
        // Point 17 is copied from 22 when the slope reached the terrain directly, so it is
        // compared with that as well as with its inner neighbour.
        if (Lik(p(17), p(22)) || Lik(p(17), p(16))) return false;
    } else if (i >= 0 && i <= 20) {
        const Point indre = i == 0 ? t[23] : p(i - 1);
        if (Lik(p(i), indre)) return false;
    }
    if (!Beregn()) throw Beregning::XOK("Vegprofil::GiTemapunkt");
    // Points beyond the break were pulled in to point 21: a shoulder ending at 10.5 with the break
    // at 10 is stored at 10 and does not count.
    return !Lik(p(i), p(21));
}

Vegprofil::Point Vegprofil::GiTemapunkt(int indeks, int side) {
    if (!Beregn()) throw Beregning::XOK("Vegprofil::GiTemapunkt");
    return data_.GiDeler().tema[static_cast<std::size_t>(Posisjon(indeks, side))];
}

// The reference holds for the profile's lifetime, as a calculation refills the same object.
PlanumVeg& Vegprofil::GiPlanum() { return data_.GiDeler().planum; }

double Vegprofil::GiFlaasprengningsdybde() {
    if (!data_.normalprofil) return 0.0;
    return data_.normalprofil->GiParameterVerdi(76, 0, GiProfilnummer());
}

Lagskille& Vegprofil::GiKonstruksjonslinje() {
    Data::Deler& r = data_.GiDeler();
    // The line gets points only where the deep-blasting level lies below the formation level at
    // the centre: a depth of 2.0 under a pavement of 0.8 gives a line, a depth of 0.5 does not.
    if (!r.konstruksjonslinje.GiPunkter().empty()) return r.konstruksjonslinje;
    return r.planum;
}

std::pair<double, double> Vegprofil::GiUtstrekningY(double a, double b) {
    // The inverted range leaves a caller's running minimum and maximum unchanged.
    if (!Beregn()) return {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    Data::Deler& r = data_.GiDeler();
    auto s = r.linjer[0].GiUtstrekningY(a, b);
    const auto f = r.planum.GiUtstrekningY(a, b);
    return {std::min(s.first, f.first), std::max(s.second, f.second)};
}

TverrprofilOmraade Vegprofil::GiOmraade() {
    TverrprofilOmraade o;
    if (!Beregn() || data_.GiDeler().planum.GiPunkter().empty()) return o;
    // The parts exist here because the condition above called GiDeler. Points run from left to
    // right, so the first and last give the extent.
    o.x0 = data_.deler->planum.GiPunkter().front().x;
    o.x1 = data_.deler->planum.GiPunkter().back().x;
    const auto y = GiUtstrekningY(o.x0, o.x1);
    o.y0 = y.first;
    o.y1 = y.second;
    return o;
}

AvgrensetLag* Vegprofil::GiAvgrensetLag(int del, int lag) {
    if (del < 0 || del >= kAntallDeler || lag < 0 || lag >= kAntallLag) return nullptr;
    return &data_.GiDeler().lag[static_cast<std::size_t>(del * kAntallLag + lag)];
}

Lagskille* Vegprofil::GiOverbygningslinje(int i) {
    if (i < 0 || i > 4) return nullptr;
    return &data_.GiDeler().linjer[static_cast<std::size_t>(i)];
}

Tverrprofil* Vegprofil::GiTverrprofil() const {
    return data_.egenGrunn ? &data_.egenGrunn->GiTverrprofil() : nullptr;
}
CrossSectionGround* Vegprofil::GiGrunn() const { return data_.tverrprofil; }
Normalprofil* Vegprofil::GiNormalprofil() const { return data_.normalprofil; }
Vertikalkurvatur* Vegprofil::GiVertikalkurvatur() const { return data_.vertikalkurvatur; }
Ledninger* Vegprofil::GiLedninger() const { return data_.ledninger; }
double Vegprofil::GiProfilnummer() const { return data_.tverrprofil ? data_.tverrprofil->GiProfilnummer() : 0.0; }

// Steps through a list separated by bars. In "A|B|C", index 1 starts at 2 and ends at the bar at
// 3, giving "B". An index outside 0..24 gets entry 24, and a list that ends too early throws.
std::string Vegprofil::TemakodeNavn(int indeks) {
    const std::string liste = tkl::LoadStringA(kTemanavnId);
    std::size_t start = 0;
    for (int i = 0;; ++i) {
        if (start > liste.size()) throw Beregning::XError("Temakodestrenger er korrupt");
        const std::size_t slutt = liste.find('|', start);
        if (i == indeks || ((indeks < 0 || indeks > 24) && i == 24)) {
            return liste.substr(start, slutt == std::string::npos ? std::string::npos : slutt - start);
        }
        if (slutt == std::string::npos) throw Beregning::XError("Temakodestrenger er korrupt");
        start = slutt + 1;
    }
}

int Vegprofil::TemakodeIndeks(const std::string& navn) {
    const std::string liste = tkl::LoadStringA(kTemanavnId);
    std::size_t start = 0;
    for (int i = 0; i < 24; ++i) {
        const std::size_t slutt = liste.find('|', start);
        // Each name compared must be followed by a bar, so the list needs an entry after the 24
        // real ones.
        if (slutt == std::string::npos) throw Beregning::XError("Temakodestrenger er korrupt");
        if (liste.compare(start, slutt - start, navn) == 0) return i;
        start = slutt + 1;
    }
    return 24;
}

int Vegprofil::TemakodeNummer(int indeks) {
    if (indeks < 0 || indeks > 23) return -1;
    return kTemakoder[static_cast<std::size_t>(indeks)];
}

int Vegprofil::TemakodeIndeksFraNummer(int kode) {
    for (std::size_t i = 0; i < kTemakoder.size(); ++i)
        if (kTemakoder[i] == kode) return static_cast<int>(i);
    // An unknown code gives 24, for which TemakodeNummer in turn answers -1.
    return 24;
}

// True means that the message touches this station. A message whose type does not fit its code is
// answered with false.
bool Vegprofil::BehandleMelding(const Melding& melding) {
    switch (melding.code) {
        case kLayerBoundaryChanged:
        case kCrossSectionChanged:
        case kTypicalSectionChanged:
            break;
        default:
            return Konstruksjonsprofil::BehandleMelding(melding);
    }
    const double s = GiProfilnummer();
    switch (melding.code) {
        case kLayerBoundaryChanged:
            if (const auto* m = dynamic_cast<const LagskilleEndring*>(&melding)) return m->profilnummer == s;
            return false;
        case kCrossSectionChanged:
            // A moved cross-section is matched on both its old and its new station, so it does not
            // matter which of them the ground gives by now.
            if (const auto* m = dynamic_cast<const TverrprofilEndring*>(&melding)) return m->fra == s || m->til == s;
            return false;
        case kTypicalSectionChanged:
            // Both ends count: a change over 100 to 200 touches a profile at 200.
            if (const auto* m = dynamic_cast<const LengdeEndring*>(&melding)) return m->fra <= s && s <= m->til;
            return false;
        default:
            return false;
    }
}

bool Vegprofil::KomponentFjernet(Komponent* komponent) {
    if (!komponent) return false;
    if (komponent == data_.normalprofil) {
        data_.normalprofil = nullptr;
        return true;
    }
    if (data_.vertikalkurvatur && komponent == static_cast<Komponent*>(data_.vertikalkurvatur)) {
        data_.vertikalkurvatur = nullptr;
        return true;
    }
    if (Tverrprofil* dokument = GiTverrprofil(); dokument && komponent == static_cast<Komponent*>(dokument)) {
        // Cleared before the ground it points to is destroyed. A bare ground is never matched
        // here, since GiTverrprofil gives null for it.
        data_.tverrprofil = nullptr;
        data_.egenGrunn.reset();
        return true;
    }
    return false;
}

PlanumVeg::PlanumVeg(Vegprofil* vegprofil) : Planum(0, 0.0, false), vegprofil_(vegprofil) {}

int PlanumVeg::GiSone(double x) const {
    if (!vegprofil_->Beregn()) return 0;
    const double l16 = vegprofil_->GiTemapunkt(16, 0).x;
    const double r16 = vegprofil_->GiTemapunkt(16, 1).x;
    const double l17 = vegprofil_->GiTemapunkt(17, 0).x;
    const double r17 = vegprofil_->GiTemapunkt(17, 1).x;
    // The limits belong to the inner zone. With points 16 at -5 and 5 and points 17 at -7 and 8, x
    // = -5 gives 3, -6 and 8 give 2, and 9 gives 1.
    if (l16 <= x && x <= r16) return 3;
    if ((l17 <= x && x < l16) || (r16 < x && x <= r17)) return 2;
    return 1;
}
