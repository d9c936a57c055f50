/*
 * Draws a cross-section by lending each layer to a drawer chosen by layer type, and keeps that set
 * of drawers in a stream. Fills go first, because a fill painted later would cover the lines;
 * boundaries and the construction profile follow. One drawer can serve several layers, so its
 * options and layer are set again before each use. The registered kind reuses all of this with its
 * own colours and accepts only one class of cross-section.
 */
#include "cross_section/ui/draw/TverrprofilTegner.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/documents/Tverrprofil.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/ui/draw/VegprofilTegner.h"

#include <cstdint>

namespace {

std::unique_ptr<LagTegner> StandardLagtegner() {
    auto t = std::make_unique<KonstruertLagTegner>();
    // Fill, boundaries, upper boundary, cut and replacement: 1 + 2 + 4 + 16 + 32 = 55.
    // TegnLagskiller switches from the upper to the lower boundary before it draws.
    t->alternativer = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 4) | (1u << 5);
    // The setter clones the temporary, so lower boundaries also get crosses on their measured
    // points.
    t->SettNedretegner(KorrigertLagskilleTegner());
    return t;
}

// A function rather than a value, so that LesTverrprofil can pass it on as the maker used for a
// null pointer.
std::unique_ptr<KonstruksjonsprofilTegner> StandardKonstruksjonstegner() {
    return std::make_unique<KonstruksjonsprofilTegner>();
}

}  // namespace

// Boundaries, layers and construction are on; bit 4, the frames, is off.
TverrprofilTegner::TverrprofilTegner(Tverrprofil* tverrprofil)
    : Tegner((1u << 0) | (1u << 1) | (1u << 2)),
      tverrprofil_(tverrprofil),
      standard_(StandardLagtegner()),
      konstruksjon_(StandardKonstruksjonstegner()) {}

TverrprofilTegner::TverrprofilTegner(const TverrprofilTegner& other)
    : Tegner(other),
      tverrprofil_(other.tverrprofil_),
      standard_(tegnerstoette::Klon(other.standard_)),
      konstruksjon_(tegnerstoette::Klon(other.konstruksjon_)) {
    // The list owns its drawers and cannot be copied as it stands, so each entry is cloned; the
    // cross-section itself is shared.
    for (const auto& [type, t] : other.lagtegnere_) SettLagTegner(type, *t);
}

TverrprofilTegner& TverrprofilTegner::operator=(const TverrprofilTegner& other) {
    if (this != &other) {
        // All cloning happens in this temporary, so a failure there leaves the target untouched;
        // the moves then hand over the clones.
        TverrprofilTegner kopi(other);
        Tegner::operator=(other);
        tverrprofil_ = other.tverrprofil_;
        lagtegnere_ = std::move(kopi.lagtegnere_);
        standard_ = std::move(kopi.standard_);
        konstruksjon_ = std::move(kopi.konstruksjon_);
    }
    return *this;
}

TverrprofilTegner::~TverrprofilTegner() = default;

LagTegner* TverrprofilTegner::GiLagTegner(int lagType) const {
    for (const auto& [type, t] : lagtegnere_)
        if (type == lagType) return t.get();
    // All types without an entry share this one object, so a change made through the pointer
    // affects each of them.
    return standard_.get();
}

void TverrprofilTegner::SettLagTegner(int lagType, const LagTegner& tegner) {
    // Cloned before the list is touched: a failing clone changes nothing, and the source may even
    // be the entry that is being replaced.
    auto kopi = tegnerstoette::KlonSom<LagTegner>(tegner);
    for (auto& [type, t] : lagtegnere_)
        if (type == lagType) {
            t = std::move(kopi);
            return;
        }
    lagtegnere_.emplace_back(lagType, std::move(kopi));
}

void TverrprofilTegner::SettKonstruksjonsprofilTegner(const KonstruksjonsprofilTegner& kilde) {
    konstruksjon_ = tegnerstoette::KlonSom<KonstruksjonsprofilTegner>(kilde);
}

void TverrprofilTegner::SkrivTverrprofil(Persistent::TOStream& out) const {
    const Persistent::Header header{TverrprofilTegner::StaticTag(), TverrprofilTegner::kVersion};
    out.BeginObject(header);
    Tegner::Write(out);
    // The count comes first, then type and drawer for each entry. LesTverrprofil must read in this
    // same order.
    out << static_cast<std::uint64_t>(lagtegnere_.size());
    for (const auto& [type, t] : lagtegnere_) {
        out << type;
        Persistent::WritePointer(out, t.get());
    }
    Persistent::WritePointer(out, standard_.get());
    Persistent::WritePointer(out, konstruksjon_.get());
    out.EndObject(header);
}

void TverrprofilTegner::LesTverrprofil(Persistent::TIStream& in) {
    const Persistent::Header header{TverrprofilTegner::StaticTag(), TverrprofilTegner::kVersion};
    in.ReadHeader(header);
    Tegner bits;
    bits.Read(in);
    // An entry holds at least its type and a drawer object.
    const std::uint64_t n = in.ReadCount(8);
    std::vector<std::pair<int, std::unique_ptr<LagTegner>>> liste;
    for (std::uint64_t i = 0; i < n; ++i) {
        int type = 0;
        in >> type;
        // A null pointer becomes a plain LagTegner, so no entry is left without a drawer. TegnLag
        // passes such a drawer over, but TegnLagskiller still draws its boundary.
        liste.emplace_back(type, tegnerstoette::LesSom<LagTegner>(in, [] { return std::make_unique<LagTegner>(); }));
    }
    // Null pointers here give the same drawers as the constructor does.
    auto standard = tegnerstoette::LesSom<LagTegner>(in, StandardLagtegner);
    auto konstruksjon = tegnerstoette::LesSom<KonstruksjonsprofilTegner>(in, StandardKonstruksjonstegner);
    in.EndObject(header);
    // Members change only once the whole object is read, so a read that throws leaves the old
    // drawers in place. The cross-section is not stored and stays.
    alternativer = bits.alternativer;
    lagtegnere_ = std::move(liste);
    standard_ = std::move(standard);
    konstruksjon_ = std::move(konstruksjon);
}

void TverrprofilTegner::Write(Persistent::TOStream& out) const { SkrivTverrprofil(out); }
void TverrprofilTegner::Read(Persistent::TIStream& in) { LesTverrprofil(in); }

void TverrprofilTegner::Tegn(TWorldDC& dc, const WorldBox& R) {
    TegnLag(dc, R);
    TegnLagskiller(dc, R);
    TegnKonstruksjon(dc, R);
}

void TverrprofilTegner::TegnLag(TWorldDC& dc, const WorldBox& R) {
    if (!Bit(1) || !tverrprofil_) return;
    for (unsigned i = 0; i < tverrprofil_->GiAntall(); ++i) {
        KonstruertLag& lag = tverrprofil_->GiLag(i);
        // Only a drawer for constructed layers has the areas set below; a layer with another
        // drawer gets no fill.
        auto* d = dynamic_cast<KonstruertLagTegner*>(GiLagTegner(lag.GiLagType()));
        if (!d) continue;
        // One option of the whole drawing rules both areas: with bit 2 off, the fill is painted
        // without cut and replacement.
        d->SettAlternativ(4, Bit(2));
        d->SettAlternativ(5, Bit(2));
        d->Skjaeringstegner().SettAlternativ(0, Bit(4));
        d->Utskiftningstegner().SettAlternativ(0, Bit(4));
        // A rock drawer has three more area drawers, which follow the same frame option.
        if (auto* f = dynamic_cast<FjellLagTegner*>(d)) {
            f->SettAlternativ(7, Bit(2));
            f->Flaategner1().SettAlternativ(0, Bit(4));
            f->Dyptegner().SettAlternativ(0, Bit(4));
            f->Flaategner2().SettAlternativ(0, Bit(4));
        }
        // Must come before the drawing, since the drawer may still hold the previous layer of the
        // same type.
        d->SettLag(&lag);
        // TegnFyll is called directly rather than Tegn, which could also draw boundaries that the
        // next layer's fill might cover.
        d->TegnFyll(dc, R);
    }
}

void TverrprofilTegner::TegnLagskiller(TWorldDC& dc, const WorldBox& R) {
    if (!Bit(0) || !tverrprofil_) return;
    for (unsigned i = 0; i < tverrprofil_->GiAntall(); ++i) {
        KonstruertLag& lag = tverrprofil_->GiLag(i);
        // Any layer drawer will do here, so there is no cast as in TegnLag.
        LagTegner* d = GiLagTegner(lag.GiLagType());
        if (!d) continue;
        // With bit 2 off and bit 3 on, TegnSkiller is left with the lower boundary, whatever the
        // drawer was set to before.
        d->SettAlternativ(2, false);
        d->SettAlternativ(3, true);
        d->SettLag(&lag);
        d->TegnSkiller(dc, R);
    }
}

void TverrprofilTegner::TegnKonstruksjon(TWorldDC& dc, const WorldBox& R) {
    // Bit 2 governs this pass as well as the areas in TegnLag, so the construction is shown or
    // hidden as one.
    if (!Bit(2) || !tverrprofil_ || !konstruksjon_) return;
    Konstruksjonsprofil* profil = tverrprofil_->GiKonstruksjonsprofil();
    if (!profil) return;
    konstruksjon_->SettKonstruksjonsprofil(profil);
    konstruksjon_->Tegn(dc, R);
}

// ---------------------------------------------------------------- EnkeltTverrprofilTegner

namespace {

// Sets only the fill; the frame pen keeps the default of TverrflateTegner.
TverrflateTegner Flate(unsigned skravur, platform::Colour farge, platform::Colour bakgrunn) {
    TverrflateTegner t;
    t.fyll = Fyll(skravur, farge, bakgrunn);
    return t;
}

}  // namespace

// The base gets null because the argument must first pass the class test in SettTverrprofil,
// called last.
EnkeltTverrprofilTegner::EnkeltTverrprofilTegner(Tverrprofil* tverrprofil) : TverrprofilTegner(nullptr) {
    using platform::RGB;
    // Each hatch background repeats a layer fill set below: yellow as soil (A), cyan as air (B and
    // C), light grey as rock (D and E). Red lines set C and E apart from B and D.
    const TverrflateTegner A = Flate(platform::HS_FDIAGONAL, RGB(128, 128, 128), RGB(255, 255, 0));
    const TverrflateTegner B = Flate(platform::HS_BDIAGONAL, RGB(128, 128, 128), RGB(0, 255, 255));
    const TverrflateTegner C = Flate(platform::HS_BDIAGONAL, RGB(255, 0, 0), RGB(0, 255, 255));
    const TverrflateTegner D = Flate(platform::HS_DIAGCROSS, RGB(128, 128, 128), RGB(192, 192, 192));
    const TverrflateTegner E = Flate(platform::HS_DIAGCROSS, RGB(255, 0, 0), RGB(192, 192, 192));
    const TverrflateTegner standard;

    // The drawers built from here on are locals; SettLagTegner stores clones, so they may go out
    // of scope. Areas not set keep the drawers their constructor gave them.
    KonstruertLagTegner luft;
    luft.fyll = Fyll(RGB(0, 255, 255));
    luft.SettNedretegner(KorrigertLagskilleTegner());
    luft.SettUtskiftningstegner(A);
    SettLagTegner(kLuft, luft);

    KonstruertLagTegner masse;
    masse.fyll = Fyll(RGB(0, 255, 0));
    masse.SettNedretegner(KorrigertLagskilleTegner());
    masse.SettSkjaeringstegner(B);
    masse.SettUtskiftningstegner(A);
    SettLagTegner(kMasseutskiftning, masse);

    KonstruertLagTegner jord;
    jord.fyll = Fyll(RGB(255, 255, 0));
    jord.SettNedretegner(KorrigertLagskilleTegner());
    jord.SettSkjaeringstegner(B);
    SettLagTegner(kJord, jord);

    // The static type does not matter to the clone: the entry stays a FjellLagTegner, which
    // TegnLag finds by its cast.
    FjellLagTegner fjell;
    fjell.fyll = Fyll(RGB(192, 192, 192));
    fjell.SettSkjaeringstegner(B);
    fjell.SettFlaategner1(C);
    fjell.SettDyptegner(D);
    fjell.SettFlaategner2(E);
    SettLagTegner(kFjell, fjell);

    SettKonstruksjonsprofilTegner(VegprofilTegner());
    // A virtual call in a constructor runs this class's own version, so the class test applies
    // here as well.
    SettTverrprofil(tverrprofil);
}

void EnkeltTverrprofilTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // The base part is a complete object inside this one, so Read can hand it to LesTverrprofil
    // unchanged.
    SkrivTverrprofil(out);
    out.EndObject(header);
}

void EnkeltTverrprofilTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    LesTverrprofil(in);
    in.EndObject(header);
}

void EnkeltTverrprofilTegner::SettTverrprofil(Tverrprofil* tverrprofil) {
    // Another kind of cross-section, or null, is stored as null, and each drawing pass then
    // returns at once.
    tverrprofil_ = dynamic_cast<EnkeltTverrprofil*>(tverrprofil);
}
