/*
 * Keeps a cross-section's layers in a doubly linked stack where neighbours share boundaries, and
 * calculates them on demand. A calculation checks that the neighbours agree on the shared
 * boundaries, calculates those boundaries, and then, in the derived layers, the areas that depend
 * on them. Setters and relinking drop the result through SettResultat, which derived layers pass
 * on to their areas. The links between layers carry no ownership, so a layer joins its neighbours
 * to each other when it is destroyed, while boundaries are deleted only by a layer flagged as
 * their owner.
 */
#include "cross_section/model/layers/Lag.h"

#include "core/calc/Melding.h"
#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/profile/Konstruksjonsprofil.h"
#include "ground/boundaries/Lagskille.h"

// --- Lag ---------------------------------------------------------------------------------

Lag::Lag(int lagType, double profilnummer, const NavnOgKode* materiale, bool registrer, bool sender,
         double minX, double maxX, bool eierLagskiller)
    : Komponent(registrer, sender),
      lagType_(lagType),
      eierLagskiller_(eierLagskiller),
      profilnummer_(profilnummer),
      materiale_(materiale),
      minX_(minX),
      maxX_(maxX) {}

Lag::~Lag() {
    // Those that borrowed a boundary from this layer hear of it first.
    Avregistrer();
    // The neighbours may have been borrowing this layer's boundaries, so they are relinked and
    // invalidated before those boundaries are deleted.
    Frakoble();
    Beregning::SettResultat(false);
    if (eierLagskiller_) {
        // The members are cleared before the deletes, so nothing that reaches this layer meanwhile
        // finds a dangling pointer. One boundary may serve both sides and is then deleted once.
        Lagskille* oevre = oevre_;
        Lagskille* nedre = nedre_;
        oevre_ = nullptr;
        nedre_ = nullptr;
        delete oevre;
        if (nedre != oevre) delete nedre;
    }
}

// Looks one layer up only: if the neighbour holds no lower boundary of its own either, the answer
// is null, and the search does not go on through the chain.
Lagskille* Lag::GiOevreLagskille() const {
    if (oevre_) return oevre_;
    return over_ ? over_->nedre_ : nullptr;
}

Lagskille* Lag::GiNedreLagskille() const {
    if (nedre_) return nedre_;
    return under_ ? under_->oevre_ : nullptr;
}

// The new pointer is stored before the old boundary is deleted, and the old one survives while it
// still serves as the lower boundary. Setting the same pointer again deletes nothing but still
// invalidates.
void Lag::SettOevreLagskille(Lagskille* lagskille) {
    if (lagskille != oevre_) {
        Lagskille* gammel = oevre_;
        oevre_ = lagskille;
        if (eierLagskiller_ && gammel != nedre_) delete gammel;
    }
    SettResultat(false);
}

void Lag::SettNedreLagskille(Lagskille* lagskille) {
    if (lagskille != nedre_) {
        Lagskille* gammel = nedre_;
        nedre_ = lagskille;
        if (eierLagskiller_ && gammel != oevre_) delete gammel;
    }
    SettResultat(false);
}

void Lag::SettGrenser(double minX, double maxX) {
    minX_ = minX;
    maxX_ = maxX;
    SettResultat(false);
}

void Lag::SettProfilnummer(double profilnummer) {
    profilnummer_ = profilnummer;
    if (oevre_) oevre_->SettProfilnummer(profilnummer);
    // A boundary shared by both sides gets the station only once.
    if (nedre_ && nedre_ != oevre_) nedre_->SettProfilnummer(profilnummer);
    SettResultat(false);
}

// Safe to call on a layer outside a chain, where both links are null. Both neighbours are
// invalidated because the boundary they borrowed may have changed with their neighbour.
void Lag::Frakoble() {
    if (over_) {
        over_->under_ = under_;
        over_->SettResultat(false);
    }
    if (under_) {
        under_->over_ = over_;
        under_->SettResultat(false);
    }
    over_ = nullptr;
    under_ = nullptr;
}

// Unlinking must come first, since it updates lag->over_. With A over B over C, B.LeggOver(C)
// first joins A to C, then reads A as C's upper neighbour and restores A, B, C; without it B would
// become its own neighbour. The layer stays linked even when the answer reports a disagreement.
int Lag::LeggOver(Lag* lag) {
    Frakoble();
    SettResultat(false);
    if (lag && lag != this) {
        under_ = lag;
        over_ = lag->over_;
        if (over_) {
            over_->under_ = this;
            over_->SettResultat(false);
        }
        lag->over_ = this;
        lag->SettResultat(false);
    }
    SettResultat(false);
    return ErKonsistent();
}

int Lag::LeggUnder(Lag* lag) {
    Frakoble();
    SettResultat(false);
    if (lag && lag != this) {
        over_ = lag;
        under_ = lag->under_;
        if (under_) {
            under_->over_ = this;
            under_->SettResultat(false);
        }
        lag->under_ = this;
        lag->SettResultat(false);
    }
    SettResultat(false);
    return ErKonsistent();
}

// With mutual links a bit is set only where both layers hold a boundary of their own on the shared
// side and the two differ. If one holds it, both expressions reach that same pointer; if neither
// does, both are null and count as agreeing.
int Lag::ErKonsistent() const {
    int bits = 0;
    if (over_) {
        const Lagskille* her = oevre_ ? oevre_ : over_->nedre_;
        const Lagskille* der = over_->nedre_ ? over_->nedre_ : (over_->under_ ? over_->under_->oevre_ : nullptr);
        if (her != der) bits |= kOevreUlik;
    }
    if (under_) {
        const Lagskille* her = nedre_ ? nedre_ : under_->oevre_;
        const Lagskille* der = under_->oevre_ ? under_->oevre_ : (under_->over_ ? under_->over_->nedre_ : nullptr);
        if (her != der) bits |= kNedreUlik;
    }
    return bits;
}

// A missing boundary is no failure here, only one that fails to calculate; a missing material or a
// disagreement with a neighbour stops the calculation before any boundary is touched.
bool Lag::UtfoerBeregning() {
    if (!materiale_ || ErKonsistent() != 0) return false;
    Lagskille* oevre = GiOevreLagskille();
    if (oevre && !oevre->Beregn()) return false;
    Lagskille* nedre = GiNedreLagskille();
    if (nedre && !nedre->Beregn()) return false;
    return true;
}

bool Lag::BehandleMelding(const Melding& melding) {
    switch (melding.code) {
    case kLayerBoundaryChanged:
        return static_cast<const LagskilleEndring&>(melding).profilnummer == profilnummer_;
    case kCrossSectionChanged: {
        const auto& endring = static_cast<const TverrprofilEndring&>(melding);
        // Stations are compared exactly, without tolerance. A layer at 100 that hears of a change
        // from 100 to 120 takes 120, so that it recognises later messages for the new station.
        if (profilnummer_ != endring.fra) return false;
        if (endring.til != profilnummer_) profilnummer_ = endring.til;
        return true;
    }
    default:
        return Komponent::BehandleMelding(melding);
    }
}

// Own pointers are only cleared, never deleted, because the component is already on its way out.
// Both sides are tested, as one boundary may be held on both.
bool Lag::KomponentFjernet(Komponent* komponent) {
    bool beroert = false;
    if (oevre_ && static_cast<Komponent*>(oevre_) == komponent) {
        oevre_ = nullptr;
        beroert = true;
    }
    if (nedre_ && static_cast<Komponent*>(nedre_) == komponent) {
        nedre_ = nullptr;
        beroert = true;
    }
    if (beroert) return true;
    // A removed neighbour matters only where this layer borrows from it. The link itself is left
    // alone; the neighbour's destructor unlinks it after leaving the channel.
    if (over_ && !oevre_ && static_cast<Komponent*>(over_) == komponent) return true;
    if (under_ && !nedre_ && static_cast<Komponent*>(under_) == komponent) return true;
    return false;
}

// --- KonstruertLag -------------------------------------------------------------------------

KonstruertLag::KonstruertLag(int lagType, double profilnummer, const NavnOgKode* materiale,
                             Konstruksjonsprofilkilde* profil)
    : Lag(lagType, profilnummer, materiale, true, true, -kUbegrenset, kUbegrenset, true), profil_(profil) {}

// The derived parts are destroyed before this one, so the areas are gone before Lag's destructor
// deletes the boundaries.
KonstruertLag::~KonstruertLag() = default;

Konstruksjonsprofil* KonstruertLag::GiKonstruksjonsprofil() const {
    return profil_ ? profil_->GiKonstruksjonsprofil() : nullptr;
}

// The profile is asked for only when the area is made, so a null answer with `lag` false creates
// neither.
template <class F>
F* KonstruertLag::GiFlate(std::unique_ptr<F>& flate, bool lag) const {
    // The area is the layer's own part; only making it changes the layer.
    if (!flate && lag) flate = std::make_unique<F>(const_cast<KonstruertLag&>(*this), GiKonstruksjonsprofil());
    return flate.get();
}

std::vector<KonstruertTverrflate*> KonstruertLag::GiFlater() const {
    std::vector<KonstruertTverrflate*> flater;
    const int n = AntallFlater();
    flater.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) flater.push_back(Flate(i, true));
    return flater;
}

// Areas not made yet need no call: they ask the stored source when they are made.
void KonstruertLag::SettKonstruksjonsprofil(Konstruksjonsprofil* profil) {
    profil_ = profil;
    for (int i = 0, n = AntallFlater(); i < n; ++i)
        if (KonstruertTverrflate* flate = Flate(i, false)) flate->SettKonstruksjonsprofil(profil);
}

// For rock with only the cut made, false reaches that one area, while true first makes the other
// four.
void KonstruertLag::SettResultat(bool resultat) {
    Lag::SettResultat(resultat);
    // A result set (not dropped) holds for every area, those not made yet as well.
    for (int i = 0, n = AntallFlater(); i < n; ++i)
        if (KonstruertTverrflate* flate = Flate(i, resultat)) flate->SettResultat(resultat);
}

bool KonstruertLag::BehandleMelding(const Melding& melding) {
    if (melding.code == kTypicalSectionChanged) {
        const auto& endring = static_cast<const LengdeEndring&>(melding);
        // Both ends of the range count: a change over 200 to 300 affects a layer at station 300.
        return endring.fra <= GiProfilnummer() && GiProfilnummer() <= endring.til;
    }
    return Lag::BehandleMelding(melding);
}

// The base goes first because the areas rest on calculated boundaries. The first area that fails
// ends the run, leaving the later ones uncalculated.
bool KonstruertLag::UtfoerBeregning() {
    if (!Lag::UtfoerBeregning()) return false;
    for (int i = 0, n = AntallFlater(); i < n; ++i) {
        KonstruertTverrflate* flate = Flate(i, true);
        if (!flate || !flate->Beregn()) return false;
    }
    return true;
}

// --- the constructed layers -------------------------------------------------------------------

UtskiftningLag::UtskiftningLag(int lagType, double profilnummer, const NavnOgKode* materiale,
                               Konstruksjonsprofilkilde* profil)
    : KonstruertLag(lagType, profilnummer, materiale, profil) {}

UtskiftningLag::~UtskiftningLag() = default;

// Dereferencing is sound because asking with true makes the area if it is missing.
Utskiftningsflate& UtskiftningLag::GiUtskiftningsflate() const { return *GiFlate(utskiftning_, true); }

KonstruertTverrflate* UtskiftningLag::Flate(int i, bool lag) const {
    return i == 0 ? GiFlate(utskiftning_, lag) : nullptr;
}

SkjaeringLag::SkjaeringLag(int lagType, double profilnummer, const NavnOgKode* materiale,
                           Konstruksjonsprofilkilde* profil)
    : KonstruertLag(lagType, profilnummer, materiale, profil) {}

SkjaeringLag::~SkjaeringLag() = default;

Skjaeringsflate& SkjaeringLag::GiSkjaeringsflate() const { return *GiFlate(skjaering_, true); }

KonstruertTverrflate* SkjaeringLag::Flate(int i, bool lag) const {
    return i == 0 ? GiFlate(skjaering_, lag) : nullptr;
}

SkjaeringOgUtskiftningLag::SkjaeringOgUtskiftningLag(int lagType, double profilnummer,
                                                     const NavnOgKode* materiale, Konstruksjonsprofilkilde* profil)
    : KonstruertLag(lagType, profilnummer, materiale, profil),
      SkjaeringLag(lagType, profilnummer, materiale, profil),
      UtskiftningLag(lagType, profilnummer, materiale, profil) {}

SkjaeringOgUtskiftningLag::~SkjaeringOgUtskiftningLag() = default;

KonstruertTverrflate* SkjaeringOgUtskiftningLag::Flate(int i, bool lag) const {
    // The qualified calls pick each base's own area; an unqualified Flate(0, lag) would dispatch
    // back to this override and never end.
    return i == 0 ? SkjaeringLag::Flate(0, lag) : i == 1 ? UtskiftningLag::Flate(0, lag) : nullptr;
}

FjellLag::FjellLag(int lagType, double profilnummer, const NavnOgKode* materiale, Konstruksjonsprofilkilde* profil)
    : KonstruertLag(lagType, profilnummer, materiale, profil), SkjaeringLag(lagType, profilnummer, materiale, profil) {}

FjellLag::~FjellLag() = default;

Dypflate& FjellLag::GiDypflate() const { return *GiFlate(dyp_, true); }
FlaaflateT<1, 1>& FjellLag::GiFlaaflate11() const { return *GiFlate(flaa11_, true); }
FlaaflateT<1, 0>& FjellLag::GiFlaaflate10() const { return *GiFlate(flaa10_, true); }
FlaaflateT<0, 1>& FjellLag::GiFlaaflate01() const { return *GiFlate(flaa01_, true); }

// The cases must cover every index below AntallFlater: a null for a requested area makes the
// calculation fail. Their order is also the calculation order.
KonstruertTverrflate* FjellLag::Flate(int i, bool lag) const {
    switch (i) {
    case 0: return SkjaeringLag::Flate(0, lag);
    case 1: return GiFlate(dyp_, lag);
    case 2: return GiFlate(flaa11_, lag);
    case 3: return GiFlate(flaa10_, lag);
    case 4: return GiFlate(flaa01_, lag);
    default: return nullptr;
    }
}

// --- AvgrensetLag -----------------------------------------------------------------------------

AvgrensetLag::AvgrensetLag(int lagType, double profilnummer, const NavnOgKode* materiale, bool registrer,
                           bool sender, double minX, double maxX, bool eierLagskiller)
    : Lag(lagType, profilnummer, materiale, registrer, sender, minX, maxX, eierLagskiller),
      flate_(*this) {}

AvgrensetLag::~AvgrensetLag() = default;

// The area is a member and always exists, so both true and false reach it directly.
void AvgrensetLag::SettResultat(bool resultat) {
    Lag::SettResultat(resultat);
    flate_.SettResultat(resultat);
}

bool AvgrensetLag::UtfoerBeregning() {
    if (!Lag::UtfoerBeregning()) return false;
    const Lagskille* oevre = GiOevreLagskille();
    const Lagskille* nedre = GiNedreLagskille();
    // Stricter than the base, which accepts a missing boundary. The points are examined only after
    // the base has calculated the boundaries.
    if (!oevre || !nedre || oevre->GiPunkter().empty() || nedre->GiPunkter().empty()) return false;
    return flate_.Beregn();
}
