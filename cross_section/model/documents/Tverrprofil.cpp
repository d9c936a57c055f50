#include "cross_section/model/documents/Tverrprofil.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/registration/StartupValues.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// The layers of a cross-section are made by the cross-section itself, never read or
// copied through the table.
class LagSkaper : public ElementSkaperT<KonstruertLag> {
public:
    std::unique_ptr<KonstruertLag> Les(Persistent::TIStream&) override { return nullptr; }
    std::unique_ptr<KonstruertLag> Kopier(const KonstruertLag&) override { return nullptr; }
    std::unique_ptr<KonstruertLag> Ny() override { return nullptr; }
    bool Tilordne(KonstruertLag&, const KonstruertLag&) override { return false; }
    void Skriv(Persistent::TOStream&, const KonstruertLag&) override {
        throw std::runtime_error("Tverrprofil: lagene lagres ikke");
    }
};

LagSkaper& Lagskaper() {
    static LagSkaper skaper;
    return skaper;
}

// Room for the air and the soil, the layers of most cross-sections (those with
// terrain alone); the table grows for mass replacement and rock where they are.
constexpr unsigned kLagKapasitet = 2;

// The decimals of the station format; its default while the application has not
// installed its formats (the class creators make cross-sections at any time).
int StasjonsDesimaler() {
    const unsigned kind = Profilnummer;
    if (!TallFormatForvalter::Installed()) return DefaultTallFormat(kind).Desimaler;
    return HentTallFormat(kind)->Desimaler;
}

}  // namespace

double TableElementTraits<Tverrprofil>::Key(const Tverrprofil& t) { return t.GiProfilnummer(); }

bool TableElementTraits<Tverrprofil>::Equal(const Tverrprofil& a, const Tverrprofil& b) { return a.ErLik(b); }

Tverrprofil::Tverrprofil() : Tverrprofil(nullptr, kIngenProfilnummer, nullptr) {}

Tverrprofil::Tverrprofil(platform::Document* parent, double profilnummer, std::unique_ptr<Konstruksjonsprofil> profil)
    : TITabellDocT<KonstruertLag>(parent, kHendelsesbase, kLagKapasitet, &Lagskaper(), true),
      Komponent(true, true),
      profil_(std::move(profil)) {
    // The profile (made first) and the cross-section go into the group in the order
    // they joined the channel, which the group keeps.
    // A profile that does not join the channel is listed with the group all the same,
    // so that its going away is told to the cross-section.
    MeldingskanalImp& kanal = Kanal();
    if (profil_ && kanal.ErRegistrert(profil_.get()))
        kanal.FlyttTilGruppe(profil_.get(), GiGruppe());
    else if (profil_)
        kanal.MerkGruppe(profil_.get(), GiGruppe());
    kanal.FlyttTilGruppe(this, GiGruppe());
    NavnOgKode& luft = startup::AirMaterial();
    if (luft.navn.empty()) luft.navn = tkl::LoadStringA(4502);
    SettProfilnummer(profilnummer);
}

Tverrprofil::~Tverrprofil() {
    Avregistrer();
    // Its road profile, layers and boundaries go with it: each tells the components
    // outside the cross-section, not the others of its own group.
    GiGruppe()->Avvikles();
    profil_.reset();
    // The layers go with the table (each unlinks itself and deletes its boundaries).
}

Konstruksjonsprofil* Tverrprofil::GiKonstruksjonsprofil() const {
    if (!profil_) {
        // The profile and the parts it makes go with the cross-section, as one given
        // at construction does.
        auto* self = const_cast<Tverrprofil*>(this);
        GruppeVakt gruppe(GiGruppe());
        profil_ = self->LagKonstruksjonsprofil();
    }
    return profil_.get();
}

void Tverrprofil::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), 1};
    out.BeginObject(header);
    out.EndObject(header);
}

void Tverrprofil::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), 1};
    in.ReadHeader(header);
    in.EndObject(header);
}

double Tverrprofil::Toleranse() { return std::pow(10.0, -StasjonsDesimaler()); }

bool Tverrprofil::ErLik(const Tverrprofil& other) const {
    return std::fabs(other.profilnummer_ - profilnummer_) < Toleranse();
}

bool Tverrprofil::ErFoer(const Tverrprofil& other) const { return other.profilnummer_ - profilnummer_ >= Toleranse(); }

std::string Tverrprofil::GetTitle() const { return tkl::FormatNumber(profilnummer_, StasjonsDesimaler()); }

void Tverrprofil::SettTittel() { TitleChanged(); }

void Tverrprofil::SettProfilnummer(double profilnummer) {
    profilnummer_ = profilnummer;
    SettTittel();
    for (KonstruertLag* lag : elementer_) lag->SettProfilnummer(profilnummer);
    SetDirty(true);
    SettResultat(false);
    if (profil_) profil_->SettResultat(false);
    NotifyViews(kEndret, 0);
}

unsigned Tverrprofil::FinnLag(int lagType) const {
    for (std::size_t i = 0; i < elementer_.size(); ++i) {
        if (elementer_[i]->GiLagType() == lagType) return static_cast<unsigned>(i);
    }
    return static_cast<unsigned>(kNotFound);
}

std::pair<double, double> Tverrprofil::GiUtstrekningY(double a, double b) {
    std::pair<double, double> range = kTomtHoeydeintervall;
    for (KonstruertLag* lag : elementer_) {
        Lagskille* nedre = lag->GiNedreLagskille();
        if (nedre && nedre->Beregn()) Utvid(range, nedre->GiUtstrekningY(a, b));
    }
    if (Konstruksjonsprofil* profil = GiKonstruksjonsprofil(); profil && profil->Beregn())
        Utvid(range, profil->GiUtstrekningY(a, b));
    return range;
}

TverrprofilOmraade Tverrprofil::GiOmraade() {
    double x0 = kTomtHoeydeintervall.first;
    double x1 = kTomtHoeydeintervall.second;
    bool harPunkter = false;
    for (KonstruertLag* lag : elementer_) {
        auto* nedre = dynamic_cast<KorrigertLagskille*>(lag->GiNedreLagskille());
        if (!nedre || !nedre->Beregn()) continue;
        const std::vector<Skillelinje::Punkt>* punkter = nedre->GiRegistrertePunkter();
        if (punkter && !punkter->empty()) {
            x0 = std::min(x0, punkter->front().x);
            x1 = std::max(x1, punkter->back().x);
            harPunkter = true;
        }
        nedre->FrigiRegistrertePunkter();
    }
    std::pair<double, double> y = harPunkter ? GiUtstrekningY(x0, x1) : kTomtHoeydeintervall;
    if (Konstruksjonsprofil* profil = GiKonstruksjonsprofil(); profil && profil->Beregn()) {
        const TverrprofilOmraade r = profil->GiOmraade();
        x0 = std::min(x0, r.x0);
        x1 = std::max(x1, r.x1);
        Utvid(y, {r.y0, r.y1});
    }
    if (!(y.first <= y.second)) return TverrprofilOmraade{};
    return TverrprofilOmraade{x0, y.first, x1, y.second};
}

void Tverrprofil::KobleLagskiller() {
    for (KonstruertLag* lag : elementer_) {
        Lagskille* oevre = lag->GiOevreLagskille();
        Lagskille* nedre = lag->GiNedreLagskille();
        if (oevre) oevre->SettUnderliggende(nedre);
        if (nedre) nedre->SettOverliggende(oevre);
    }
}

void Tverrprofil::Tilfoeyd(unsigned i) {
    if (elementer_.size() >= 2) {
        if (i == 0)
            elementer_[0]->LeggOver(elementer_[1]);
        else
            elementer_[i]->LeggUnder(elementer_[i - 1]);
    }
    KobleLagskiller();
    SettResultat(false);
    TITabellDocT<KonstruertLag>::Tilfoeyd(i);
}

void Tverrprofil::Slettet(unsigned i) {
    KobleLagskiller();
    SettResultat(false);
    TITabellDocT<KonstruertLag>::Slettet(i);
}

void Tverrprofil::Endret(unsigned i, unsigned j) {
    KobleLagskiller();
    SettResultat(false);
    TITabellDocT<KonstruertLag>::Endret(i, j);
}

void Tverrprofil::Toemt() {
    KobleLagskiller();
    SettResultat(false);
    TITabellDocT<KonstruertLag>::Toemt();
}

bool Tverrprofil::SkalVarsle() const { return Kanal().ErAapen(); }

bool Tverrprofil::UtfoerBeregning() {
    if (elementer_.empty()) return false;
    for (KonstruertLag* lag : elementer_) {
        if (!lag->Beregn()) return false;
    }
    Konstruksjonsprofil* profil = GiKonstruksjonsprofil();
    return profil && profil->Beregn();
}

bool Tverrprofil::BehandleMelding(const Melding& melding) {
    switch (melding.code) {
    case kLayerBoundaryChanged:
        return static_cast<const LagskilleEndring&>(melding).profilnummer == profilnummer_;
    case kTypicalSectionChanged: {
        const auto& endring = static_cast<const LengdeEndring&>(melding);
        return endring.fra <= profilnummer_ && profilnummer_ <= endring.til;
    }
    case kPipeChanged:
    case kCulvertChanged:
        return true;
    default:
        return Komponent::BehandleMelding(melding);
    }
}

bool Tverrprofil::KomponentFjernet(Komponent* komponent) {
    if (profil_ && static_cast<Komponent*>(profil_.get()) == komponent) {
        // It went away on its own: it is no longer ours to delete.
        static_cast<void>(profil_.release());
        return true;
    }
    return false;
}

void Tverrprofil::Varsle(const Melding*) { NotifyViews(kEndret, 0); }
