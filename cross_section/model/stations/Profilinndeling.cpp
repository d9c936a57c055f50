#include "cross_section/model/stations/Profilinndeling.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "core/tables/DiscardingStream.h"
#include "core/tables/RadAvvisning.h"
#include "ground/boundaries/Lagskille.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kAapen = kOpenRangeEnd;  // an open end of a station range
constexpr int kTittel = 4700;

// The creator of a table made without the project's: it makes, copies and writes no
// cross-section, so such a table reads and writes only while it is empty.
class IngenSkaper : public ElementSkaperT<Tverrprofil> {
public:
    std::unique_ptr<Tverrprofil> Les(Persistent::TIStream&) override { return nullptr; }
    std::unique_ptr<Tverrprofil> Kopier(const Tverrprofil&) override { return nullptr; }
    std::unique_ptr<Tverrprofil> Ny() override { return nullptr; }
    bool Tilordne(Tverrprofil&, const Tverrprofil&) override { return false; }
    void Skriv(Persistent::TOStream&, const Tverrprofil&) override {
        throw std::runtime_error("Profilinndeling: ingen elementskaper");
    }
};

ElementSkaperT<Tverrprofil>* Ingen() {
    static IngenSkaper skaper;
    return &skaper;
}

}  // namespace

Profilinndeling::Profilinndeling() : Profilinndeling(nullptr, nullptr) {}

Profilinndeling::Profilinndeling(platform::Document* parent, ElementSkaperT<Tverrprofil>* skaper)
    : TISTabellDocT<Tverrprofil>(parent, kHendelsesbase, kKapasitet, skaper ? skaper : Ingen(), true),
      Komponent(true, true),
      tittel_(tkl::LoadStringA(kTittel)),
      terrenglinje_(false) {
    SetTitle(tittel_);
}

Profilinndeling::~Profilinndeling() {
    // The cross-sections go before the table announces that it goes, so that the
    // announcement does not reach every component of every cross-section.
    ForlatKanal();
    SlettElementer(elementer_);
    Avregistrer();
}

// --- lookups -------------------------------------------------------------------------------

Tverrprofil* Profilinndeling::FinnTverrprofil(double x) const {
    if (std::isnan(x)) return nullptr;
    const double tol = Tverrprofil::Toleranse();
    // Skip the cross-sections more than the tolerance before x; both bounds inclusive.
    auto it = std::partition_point(elementer_.begin(), elementer_.end(),
                                   [&](const Tverrprofil* t) { return x - t->GiProfilnummer() > tol; });
    if (it != elementer_.end() && (*it)->GiProfilnummer() - x <= tol) return *it;
    return nullptr;
}

int Profilinndeling::FinnNaermesteRad(double x) const {
    // The stations are distinct and sorted, so the distance falls and then rises: the
    // nearest is next to the first station not below x, the earlier one on a tie. A
    // distance that is not below the largest float (or not a number) counts as none,
    // as in a walk from the first row that keeps the best distance seen so far.
    if (elementer_.empty() || std::isnan(x)) return kNotFound;
    const std::size_t i = NedreGrense(x);
    const auto avstand = [&](std::size_t r) { return std::fabs(elementer_[r]->GiProfilnummer() - x); };
    std::size_t best = i;
    if (i == elementer_.size() || (i > 0 && avstand(i - 1) <= avstand(i))) best = i - 1;
    // Of several rows at exactly that station the first.
    while (best > 0 && elementer_[best - 1]->GiProfilnummer() == elementer_[best]->GiProfilnummer()) --best;
    if (!(avstand(best) < kAapen)) return kNotFound;
    return static_cast<int>(best);
}

Tverrprofil* Profilinndeling::FinnNaermeste(double x) const {
    const int rad = FinnNaermesteRad(x);
    return rad == kNotFound ? nullptr : elementer_[static_cast<std::size_t>(rad)];
}

std::size_t Profilinndeling::RadEtterSisteTil(double x) const {
    // A station counts as above x only where it compares so: for x not a number, none.
    const auto it = std::partition_point(elementer_.begin(), elementer_.end(),
                                         [&](const Tverrprofil* t) { return !(t->GiProfilnummer() > x); });
    return static_cast<std::size_t>(it - elementer_.begin());
}

int Profilinndeling::FinnIndeks(double x) const {
    if (std::isnan(x)) return kNotFound;
    const double tol = Tverrprofil::Toleranse();
    // The first cross-section that is not before x (before: x - s >= tol).
    auto it = std::partition_point(elementer_.begin(), elementer_.end(),
                                   [&](const Tverrprofil* t) { return x - t->GiProfilnummer() >= tol; });
    if (it != elementer_.end() && std::fabs((*it)->GiProfilnummer() - x) < tol)
        return static_cast<int>(it - elementer_.begin());
    return kNotFound;
}

int Profilinndeling::Finn(const Tverrprofil& t) const { return FinnIndeks(t.GiProfilnummer()); }

bool Profilinndeling::HarNaboInnenfor(double x, long unntatt) const { return !Regelbrudd(x, unntatt).empty(); }

std::string Profilinndeling::Regelbrudd(double x, long unntatt) const {
    if (std::isnan(x)) return "profilnummeret er ikke et tall";
    const double tol = Tverrprofil::Toleranse();
    auto it = std::partition_point(elementer_.begin(), elementer_.end(),
                                   [&](const Tverrprofil* t) { return x - t->GiProfilnummer() >= tol; });
    for (; it != elementer_.end() && std::fabs((*it)->GiProfilnummer() - x) < tol; ++it) {
        if (it - elementer_.begin() == unntatt) continue;
        const double nabo = (*it)->GiProfilnummer();
        if (nabo == x) return "et annet tverrprofil har samme profilnummer";
        using Q = PSL::RoadQuantity;
        return "det ligger mindre enn " + PSL::RoadValueText(Q::Station, tol) + " fra tverrprofilet i profilnummer " +
               PSL::RoadValueText(Q::Station, nabo);
    }
    return std::string();
}

std::string Profilinndeling::Avvisning(const Tverrprofil& t, unsigned indeks, bool endre) const {
    if (endre ? indeks >= GiAntall() : laster_) return std::string();
    return RadAvvisning("tverrprofilet i profilnummer " + PSL::RoadValueText(PSL::RoadQuantity::Station, t.GiProfilnummer()),
                        Regelbrudd(t.GiProfilnummer(), endre ? static_cast<long>(indeks) : -1));
}

const Skillelinje* Profilinndeling::GiTerrenglinje() { return Beregn() ? &terrenglinje_ : nullptr; }

bool Profilinndeling::UtfoerBeregning() {
    terrenglinje_.Toem();
    for (Tverrprofil* t : elementer_) {
        if (t->GiAntall() == 0) continue;
        Lagskille* terreng = t->GiLag(0).GiNedreLagskille();
        if (!terreng || !terreng->Beregn()) continue;
        try {
            terrenglinje_.TilfoeyPunkt({t->GiProfilnummer(), terreng->GiHoeyde(0.0)});
        } catch (const std::exception&) {
            // A terrain that cannot give its height at the centre adds no point.
        }
    }
    return true;
}

// --- the table ---------------------------------------------------------------------------------

bool Profilinndeling::KanTilfoeye(const Tverrprofil& t, unsigned) const {
    if (laster_) return true;
    return !HarNaboInnenfor(t.GiProfilnummer(), -1);
}

bool Profilinndeling::KanEndre(const Tverrprofil& t, unsigned indeks) const {
    return indeks < GiAntall() && !HarNaboInnenfor(t.GiProfilnummer(), static_cast<long>(indeks));
}

bool Profilinndeling::Tilfoey(std::unique_ptr<Tverrprofil>& element, unsigned& indeks) {
    if (!element || !KanTilfoeye(*element, indeks)) return false;
    const double s = element->GiProfilnummer();
    auto it = std::upper_bound(elementer_.begin(), elementer_.end(), s,
                               [](double k, const Tverrprofil* t) { return k < t->GiProfilnummer(); });
    const auto at = static_cast<unsigned>(it - elementer_.begin());
    elementer_.insert(it, element.release());
    Tilfoeyd(at);
    indeks = at;
    return true;
}

// --- change tracking ------------------------------------------------------------------------------

double Profilinndeling::Stasjon(long i, double ellers) const {
    if (i < 0 || static_cast<std::size_t>(i) >= elementer_.size()) return ellers;
    return elementer_[static_cast<std::size_t>(i)]->GiProfilnummer();
}

void Profilinndeling::Hold(int modus, int foerste, int andre, bool samme) {
    if (venterAntall_ == 0) {
        venterModus_ = modus;
        venterFoerste_ = foerste;
        venterAndre_ = andre;
    } else if (!samme) {
        venterModus_ = kVenterAlt;
    }
    ++venterAntall_;
}

void Profilinndeling::Endring(double fra, double til, int modus, int foerste, int andre) {
    SettResultat(false);
    LengdeprofilEndring endring(fra, til);
    Send(endring);
    if (Kanal().ErAapen()) return;
    bool samme = false;
    if (modus == kVenterEndret && venterAntall_ > 0) {
        // A second change of the same rows is still that change; a change of a row
        // inserted since is still its insertion (the view reads the row anew).
        samme = (venterModus_ == kVenterEndret && venterFoerste_ == foerste && venterAndre_ == andre) ||
                (venterModus_ == kVenterTilfoeyd && foerste == andre && venterFoerste_ == foerste);
    }
    Hold(modus, foerste, andre, samme);
    MarkWaiting();
}

void Profilinndeling::Tilfoeyd(unsigned i) {
    const long a = static_cast<long>(i);
    Endring(Stasjon(a - 1, -kAapen), Stasjon(a + 1, kAapen), kVenterTilfoeyd, a, a);
    TISTabellDocT<Tverrprofil>::Tilfoeyd(i);
}

void Profilinndeling::Slettet(unsigned i) {
    const long a = static_cast<long>(i);
    Endring(Stasjon(a - 1, -kAapen), Stasjon(a, kAapen), kVenterSlettet, a, a);
    TISTabellDocT<Tverrprofil>::Slettet(i);
}

void Profilinndeling::Endret(unsigned i, unsigned j) {
    const long lo = static_cast<long>(std::min(i, j));
    const long hi = static_cast<long>(std::max(i, j));
    Endring(Stasjon(lo - 1, -kAapen), Stasjon(hi + 1, kAapen), kVenterEndret, static_cast<int>(i),
            static_cast<int>(j));
    TISTabellDocT<Tverrprofil>::Endret(i, j);
}

void Profilinndeling::Toemt() {
    Endring(-kAapen, kAapen, kVenterAlt, 0, 0);
    TISTabellDocT<Tverrprofil>::Toemt();
}

bool Profilinndeling::SkalVarsle() const { return Kanal().ErAapen(); }

bool Profilinndeling::BehandleMelding(const Melding& melding) {
    const auto raden = [&](int c) {
        const bool samme = venterAntall_ > 0 && venterFoerste_ == c &&
                           (venterModus_ == kVenterTilfoeyd ||
                            (venterModus_ == kVenterEndret && venterAndre_ == c));
        Hold(kVenterEndret, c, c, samme);
    };
    switch (melding.code) {
    case kLayerBoundaryChanged: {
        const int c = FinnIndeks(static_cast<const LagskilleEndring&>(melding).profilnummer);
        if (c == kNotFound) return false;
        raden(c);
        return true;
    }
    case kCrossSectionChanged: {
        const auto& endring = static_cast<const TverrprofilEndring&>(melding);
        const int c = FinnIndeks(endring.fra);
        if (c == kNotFound) return false;
        if (endring.fra == endring.til)
            raden(c);
        else
            Hold(kVenterAlt, 0, 0, false);
        return true;
    }
    default:
        if (!Komponent::BehandleMelding(melding)) return false;
        Hold(kVenterAlt, 0, 0, false);
        return true;
    }
}

void Profilinndeling::Varsle(const Melding*) {
    if (venterAntall_ <= 0) return;
    const int modus = venterModus_;
    int par[2] = {venterFoerste_, venterAndre_};
    venterAntall_ = 0;
    switch (modus) {
    case kVenterTilfoeyd:
        NotifyViews(kHendelsesbase + kTilfoeyd, par[0]);
        break;
    case kVenterSlettet:
        NotifyViews(kHendelsesbase + kSlettet, par[0]);
        break;
    case kVenterEndret:
        NotifyViews(kHendelsesbase + kEndret, platform::notifyItem(par));
        break;
    default:
        NotifyViews(kHendelsesbase + kToemt, 0);
        break;
    }
}

// --- stored form -------------------------------------------------------------------------------------

void Profilinndeling::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    // Every element is tried before anything is written (unless a failure throws
    // the whole output away).
    if (!out.DiscardedOnFailure()) {
        DiscardingStream proeve;
        if (!SkrivAlle(proeve)) throw std::runtime_error("Skrivefeil");
    }
    out.BeginObject(header);
    if (!SkrivAlle(out)) throw std::runtime_error("Skrivefeil");
    out.EndObject(header);
}

void Profilinndeling::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    laster_ = true;
    bool lest = false;
    try {
        lest = LesAlle(in);
    } catch (...) {
        laster_ = false;
        throw;
    }
    if (!lest) {
        laster_ = false;
        throw LestAvvisningsfeil(in);
    }
    FjernDuplikater();
    laster_ = false;
    in.EndObject(header);
}

void Profilinndeling::FjernDuplikater() {
    for (std::size_t r = elementer_.size(); r-- > 1;) {
        if (elementer_[r]->GiProfilnummer() == elementer_[r - 1]->GiProfilnummer()) Slett(static_cast<unsigned>(r));
    }
}
