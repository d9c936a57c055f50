/*
 * Keeps three registered surfaces as boundaries on a stack of layers, and reads, writes and
 * reports them. Changes to a surface's boundary go through SettLagskille, which creates or deletes
 * layers, attaches the boundary, relinks the layers and then announces the change. The typed
 * setters parse text into a number and pass it to the value setters, which either adjust an
 * existing single-value boundary or build a new one and attach it. Read uses the same route once
 * the whole stream has been consumed. A surface number doubles as the type number of the layer
 * whose lower boundary it is, which the lookups depend on.
 */
#include "cross_section/model/documents/EnkeltTverrprofil.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Master.h"
#include "core/psl/RoadRange.h"
#include "core/registration/StartupValues.h"
#include "core/report/ITable.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LeseDokument.h"
#include "ground/boundaries/LesTall.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace {

// Indexed by surface number, so the order must follow RegistrertFlate: 0 gives 4506, 1 gives 4503,
// 2 gives 4505.
constexpr int kFlatenavn[kAntallFlater] = {4506, 4503, 4505};
constexpr int kIkkeRegistrert = 4511;
constexpr int kNegativDybde = 15501;
constexpr int kTerrengMangler = 15502;

// Guards the table lookup and the setters against a number outside 0 to 2. It throws logic_error,
// as a wrong surface number is a caller's mistake and not bad user input.
void SjekkFlate(int n) {
    if (n < 0 || n >= kAntallFlater) throw std::logic_error("EnkeltTverrprofil: ukjent flate " + std::to_string(n));
}

}  // namespace

EnkeltTverrprofil::EnkeltTverrprofil() : EnkeltTverrprofil(nullptr, kIngenProfilnummer, nullptr, nullptr, nullptr) {}

EnkeltTverrprofil::EnkeltTverrprofil(platform::Document* parent, double profilnummer,
                                     std::unique_ptr<Konstruksjonsprofil> profil, Kart* kart,
                                     Horisontalkurvatur* horisontalkurvatur)
    : Tverrprofil(parent, profilnummer, std::move(profil)),
      kart_(kart),
      horisontalkurvatur_(horisontalkurvatur) {
    // Runs here so that both constructors are covered, the default one delegating to this one.
    NavngiMaterialer();
}

EnkeltTverrprofil::~EnkeltTverrprofil() = default;

// The materials are shared startup values, so a name given here stays for later cross-sections
// too. Only an empty name is filled in, which keeps one that is already set and makes repeated
// calls harmless to it.
void EnkeltTverrprofil::NavngiMaterialer() {
    const std::pair<NavnOgKode*, int> materialer[] = {{&startup::MassReplacementMaterial(), 4503},
                                                      {&startup::SoilMaterial(), 4504},
                                                      {&startup::RockMaterial(), 4505}};
    for (const auto& [materiale, id] : materialer) {
        if (materiale->navn.empty()) materiale->navn = tkl::LoadStringA(id);
    }
}

std::string EnkeltTverrprofil::GiFlatenavn(int n) {
    SjekkFlate(n);
    return tkl::LoadStringA(kFlatenavn[n]);
}

// Looks the layer up by type, using n unchanged as the type. SettLagskille also passes layer types
// that are no surface, such as kFjell, so n is not checked against the three surfaces here.
KonstruertLag* EnkeltTverrprofil::FlateLag(int n) const {
    const unsigned i = FinnLag(n);
    return i == static_cast<unsigned>(kNotFound) ? nullptr : &GiLag(i);
}

Lagskille* EnkeltTverrprofil::FlateLagskille(int n) const {
    KonstruertLag* lag = FlateLag(n);
    return lag ? lag->GiNedreLagskille() : nullptr;
}

// Null has two meanings here: the surface has no boundary, or it has one that is not a measured
// kind. Code that must tell these apart asks FlateLagskille instead.
KorrigertLagskille* EnkeltTverrprofil::GiLagskille(int n) const {
    return dynamic_cast<KorrigertLagskille*>(FlateLagskille(n));
}

int EnkeltTverrprofil::LagskilleType(const Lagskille* b) {
    const auto* korrigert = dynamic_cast<const KorrigertLagskille*>(b);
    if (!korrigert) return kIngen;
    if (dynamic_cast<const KartLagskille*>(korrigert)) return kKart;
    if (dynamic_cast<const BordybdeLagskille*>(korrigert)) return kBordybde;
    if (dynamic_cast<const NivellementLagskille*>(korrigert)) return kNivellement;
    if (dynamic_cast<const WaterstangLagskille*>(korrigert)) return kWaterstang;
    if (dynamic_cast<const SkraamaalLagskille*>(korrigert)) return kSkraamaal;
    // A new measured kind needs a branch in this chain as well as a case in OpprettLagskille;
    // without the branch it ends in this throw.
    throw std::runtime_error("Ukjent lagskilletype!");
}

std::unique_ptr<KorrigertLagskille> EnkeltTverrprofil::OpprettLagskille(int n, int kode) const {
    SjekkFlate(n);
    GruppeVakt gruppe(GiGruppe());
    // The boundaries take a non-const document as their parent, while this method is const because
    // it attaches nothing.
    auto* self = const_cast<EnkeltTverrprofil*>(this);
    const double s = GiProfilnummer();
    switch (kode) {
    case kKart:
        return std::make_unique<KartLagskille>(n, s, self);
    case kNivellement:
        return std::make_unique<NivellementLagskille>(n, s, self);
    case kWaterstang:
        return std::make_unique<WaterstangLagskille>(n, s, self);
    case kSkraamaal:
        return std::make_unique<SkraamaalLagskille>(n, s, self);
    case kBordybde:
        // The terrain is looked up at this moment and may be null. SettLagskille sets the
        // reference again when the boundary is attached, so a terrain registered in between is
        // picked up.
        return std::make_unique<BordybdeLagskille>(n, s, FlateLagskille(kTerreng), self);
    default:
        return nullptr;
    }
}

// b must not be null: a null pointer would match the first surface without a measured boundary.
// The second loop also catches boundaries that a layer owns but that are not reached as one of the
// three surfaces.
bool EnkeltTverrprofil::ErTilknyttet(const KorrigertLagskille* b) const {
    for (int n = 0; n < kAntallFlater; ++n) {
        if (b == GiLagskille(n)) return true;
    }
    for (KonstruertLag* lag : elementer_) {
        if (b == lag->GiEgenOevreLagskille() || b == lag->GiEgenNedreLagskille()) return true;
    }
    return false;
}

void EnkeltTverrprofil::LeggTilLag(std::unique_ptr<KonstruertLag> lag, unsigned indeks, const char* feil) {
    if (!Tilfoey(lag, indeks)) throw std::runtime_error(feil);
}

void EnkeltTverrprofil::SettLagskille(int n, KorrigertLagskille* b) {
    SjekkFlate(n);
    GruppeVakt gruppe(GiGruppe());
    // Attaching a boundary twice would give it two owners. The check comes before any layer is
    // created, so a refusal leaves the table untouched.
    if (b && ErTilknyttet(b))
        throw std::logic_error("EnkeltTverrprofil::SettLagskille: Lagskillet er allerede tilknyttet.");
    PauseGuard pause(Meldingskanal::Instance());
    // The layers ask the cross-section for its profile when they first need it, so
    // that setting a boundary does not make it.
    Konstruksjonsprofilkilde* profil = this;
    const double s = GiProfilnummer();

    // The insertion indexes keep the order air, mass replacement, soil, rock. Setting surface 2 on
    // an empty cross-section puts air at 0, soil at 1 and rock at 2; setting surface 1 afterwards
    // inserts at 1 and moves soil to 2 and rock to 3. Air and soil must therefore exist before the
    // other two are added.
    if (!FlateLag(kLuft))
        LeggTilLag(std::make_unique<UtskiftningLag>(kLuft, s, &startup::AirMaterial(), profil), 0,
                   "EnkeltTverrprofil::SettLagskille: Feil ved tiloeying av luft.");
    if (!FlateLag(kJord))
        LeggTilLag(std::make_unique<SkjaeringLag>(kJord, s, &startup::SoilMaterial(), profil), GiAntall(),
                   "EnkeltTverrprofil::SettLagskille: Feil ved tilfoeying av jord.");
    // A surface that loses its boundary needs no layer of its own: one that is not
    // there has nothing to remove (so reading a cross-section of terrain alone makes
    // no layer only to delete it again).
    const bool fjernes = !b && n != kTerreng;
    // Only surface 1 can still lack its layer here, since the layers of types 0 and 2 were ensured
    // above.
    if (!fjernes && !FlateLag(n))
        LeggTilLag(std::make_unique<SkjaeringOgUtskiftningLag>(kMasseutskiftning, s,
                                                               &startup::MassReplacementMaterial(), profil),
                   1, "EnkeltTverrprofil::SettLagskille: Feil ved tilfoeying av masseutskiftning.");
    if (!fjernes && n == kFjelltopp && !FlateLag(kFjell))
        LeggTilLag(std::make_unique<FjellLag>(kFjell, s, &startup::RockMaterial(), profil), GiAntall(),
                   "EnkeltTverrprofil::SettLagskille feil");

    if (b) {
        // The top of the rock is owned by the rock layer as its upper boundary, although it is
        // looked up as the lower boundary of the soil. KobleLagskiller below has to run before
        // that lookup can find it.
        if (n == kFjelltopp)
            FlateLag(kFjell)->SettOevreLagskille(b);
        else
            FlateLag(n)->SettNedreLagskille(b);
        b->SettFlate(n);
        b->SettProfilnummer(s);
        // A drill depth is measured from the terrain, so it must refer to the terrain this
        // cross-section has now.
        if (auto* bordybde = dynamic_cast<BordybdeLagskille*>(b)) bordybde->SettReferanse(FlateLagskille(kTerreng));
    } else if (n == kTerreng) {
        // The air layer stays when the terrain is removed; only its boundary goes. The other
        // surfaces lose their whole layer below.
        FlateLag(kLuft)->SettNedreLagskille(nullptr);
    } else if (const unsigned i = FinnLag(n == kMasseutskiftningsbunn ? kMasseutskiftning : kFjell);
               i != static_cast<unsigned>(kNotFound)) {
        Slett(i);
    }

    // Relinking comes first, so that receivers of the message and the views meet neighbouring
    // layers that already agree on their boundaries. The message and the notification go out even
    // when there was nothing to remove.
    KobleLagskiller();
    SettResultat(false);
    TverrprofilEndring endring(s, s, FlateLagskille(kTerreng));
    Send(endring);
    NotifyViews(kLagskilleSatt, 0);
}

// Relies on SettVerdiISenter returning false for a refused value, and turns that into an exception
// so callers can stop before attaching anything.
void EnkeltTverrprofil::SettEnkeltverdi(KorrigertLagskille& b, double hoeyde) {
    if (b.SettVerdiISenter(hoeyde)) return;
    // Only a drill depth refuses a value: one above the terrain is a negative depth.
    if (dynamic_cast<BordybdeLagskille*>(&b)) throw std::runtime_error(tkl::LoadStringA(kNegativDybde));
    throw std::runtime_error("EnkeltTverrprofil: Verdien ble avvist.");
}

namespace {

// Throws the typed words of the range when the value is outside it, quoting the text
// the value was read from where there is one (a cell typed into), as every field and
// cell does.
void SjekkOmfang(PSL::RoadQuantity hva, std::optional<double> verdi, std::optional<std::string_view> tekst = {}) {
    if (!verdi) return;
    // Trimmed so that the error message quotes the typed value without surrounding blanks.
    if (tekst) tekst = tkl::TrimField(*tekst);
    if (std::optional<std::string> feil = PSL::TypedRoadValueRefusal(hva, *verdi, tekst))
        throw std::runtime_error(*feil);
}

}  // namespace

// Parses with the display decimals of heights. The range is checked here, where the text can still
// be quoted; SettHoeydeVerdi checks again for callers that hand it a number directly.
std::optional<double> EnkeltTverrprofil::LesHoeyde(std::string_view tekst) {
    const std::optional<double> hoeyde = LesTall(tekst, HentTallFormat(Hoeyde)->Desimaler);
    SjekkOmfang(PSL::RoadQuantity::Height, hoeyde, tekst);
    return hoeyde;
}

std::optional<double> EnkeltTverrprofil::LesDybde(std::string_view tekst) {
    const std::optional<double> dybde = LesTall(tekst, HentTallFormat(Dybde)->Desimaler);
    SjekkOmfang(PSL::RoadQuantity::Depth, dybde, tekst);
    return dybde;
}

void EnkeltTverrprofil::SettHoeyde(int n, const std::string& tekst) {
    SjekkFlate(n);
    SettHoeydeVerdi(n, LesHoeyde(tekst));
}

void EnkeltTverrprofil::SettHoeydeVerdi(int n, std::optional<double> hoeyde) {
    SjekkFlate(n);
    SjekkOmfang(PSL::RoadQuantity::Height, hoeyde);
    GruppeVakt gruppe(GiGruppe());
    PauseGuard pause(Meldingskanal::Instance());
    if (!hoeyde) {
        // Without this test, clearing a surface that is already empty would still create the air
        // and soil layers and send a change.
        if (FlateLagskille(n)) SettLagskille(n, nullptr);
        return;
    }
    if (KorrigertLagskille* b = GiLagskille(n)) {
        // A boundary with several points is left alone without an error, because one height cannot
        // stand for its whole shape. A single-value boundary keeps its kind and just takes the new
        // height.
        if (b->ErEnkeltverdi()) SettEnkeltverdi(*b, *hoeyde);
        return;
    }
    // A new boundary takes its value before it is attached, so that a refusal
    // leaves nothing behind.
    auto ny = std::make_unique<KartLagskille>(n, GiProfilnummer(), this);
    SettEnkeltverdi(*ny, *hoeyde);
    // The unique_ptr lets go only after SettLagskille has returned, so a boundary that was refused
    // is still deleted here.
    SettLagskille(n, ny.get());
    static_cast<void>(ny.release());
}

void EnkeltTverrprofil::SettDybde(int n, const std::string& tekst) {
    SjekkFlate(n);
    SettDybdeVerdi(n, LesDybde(tekst));
}

void EnkeltTverrprofil::SettDybdeVerdi(int n, std::optional<double> dybde) {
    SjekkFlate(n);
    SjekkOmfang(PSL::RoadQuantity::Depth, dybde);
    GruppeVakt gruppe(GiGruppe());
    PauseGuard pause(Meldingskanal::Instance());
    // Handled before the terrain is looked at, so a depth can be cleared even when the terrain is
    // missing or does not calculate.
    if (!dybde) {
        if (FlateLagskille(n)) SettLagskille(n, nullptr);
        return;
    }
    if (*dybde < 0.0) throw std::runtime_error(tkl::LoadStringA(kNegativDybde));
    Lagskille* terreng = FlateLagskille(kTerreng);
    if (!terreng || !terreng->Beregn()) throw std::runtime_error(tkl::LoadStringA(kTerrengMangler));
    // Boundaries are given heights, so the depth is converted at the centre line: terrain at 100.0
    // and depth 1.5 give 98.5. Beregn has to succeed first, or there is no height to subtract
    // from.
    const double h = terreng->GiHoeyde(0.0) - *dybde;
    if (KorrigertLagskille* b = GiLagskille(n)) {
        if (b->ErEnkeltverdi()) SettEnkeltverdi(*b, h);
        return;
    }
    auto ny = std::make_unique<BordybdeLagskille>(n, GiProfilnummer(), terreng, this);
    SettEnkeltverdi(*ny, h);
    SettLagskille(n, ny.get());
    static_cast<void>(ny.release());
}

void EnkeltTverrprofil::GenererRapport(Report::ITable& tabell) const {
    // Fills all six columns: station, surface name, the not-registered text and three blanks.
    const auto ikkeRegistrert = [&](int n) {
        tabell.NyRad("");
        tabell.Tall(GiProfilnummer(), "");
        tabell.Tekst(GiFlatenavn(n), "");
        tabell.Tekst(tkl::LoadStringA(kIkkeRegistrert), "");
        // The three data columns of the report's table stay empty.
        for (int i = 0; i < 3; ++i) tabell.Tekst("", "");
        tabell.AvsluttRad();
    };
    // Terrain: the air layer's lower boundary; its row is there in any case.
    {
        KonstruertLag* luft = FlateLag(kLuft);
        auto* b = luft ? dynamic_cast<KorrigertLagskille*>(luft->GiNedreLagskille()) : nullptr;
        if (b && b->HarPunkter())
            b->SkrivRapport(GiFlatenavn(kTerreng), tabell);
        else
            ikkeRegistrert(kTerreng);
    }
    // Mass-replacement bottom and rock top: only where the layer holds a measured one.
    const std::pair<int, bool> andre[] = {{kMasseutskiftning, false}, {kFjell, true}};
    // The flag picks the side of the layer that holds the surface: the lower one for mass
    // replacement, the upper one for rock.
    for (const auto& [type, oevre] : andre) {
        KonstruertLag* lag = FlateLag(type);
        if (!lag) continue;
        auto* b = dynamic_cast<KorrigertLagskille*>(oevre ? lag->GiOevreLagskille() : lag->GiNedreLagskille());
        if (!b) continue;
        const int n = type == kFjell ? kFjelltopp : kMasseutskiftningsbunn;
        if (b->HarPunkter())
            b->SkrivRapport(GiFlatenavn(n), tabell);
        else
            ikkeRegistrert(n);
    }
}

// The order is the stored format and must match Read: base part, station, then surfaces 0, 1 and
// 2. A surface without a measured boundary still writes a null object, so the position alone tells
// which surface follows.
void EnkeltTverrprofil::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Tverrprofil::Write(out);
    out << GiProfilnummer();
    for (int n = 0; n < kAntallFlater; ++n) Persistent::WritePointer(out, GiLagskille(n));
    out.EndObject(header);
}

void EnkeltTverrprofil::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int versjon = in.ReadHeader(header);
    Tverrprofil::Read(in);
    SettResultat(false);
    PauseGuard pause(Meldingskanal::Instance());
    tkl::busy::Section seksjon(100, 100);

    // A station, or the mark of one not yet given (a new cross-section's); it keys the
    // cross-section among the others.
    const double profilnummer =
        PSL::ReadRoadValueOrUnbounded(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::RowKey);
    // Holds the boundaries until the whole object has been read. If reading one of them throws,
    // they are deleted here and the layers have not been touched.
    std::array<std::unique_ptr<KorrigertLagskille>, kAntallFlater> lest;
    GruppeVakt gruppe(GiGruppe());
    {
        ReadingDocumentScope lesing(this);
        for (auto& b : lest) {
            if (versjon == 1) {
                int finnes = 0;
                in >> finnes;
                // In version 1 a zero flag means that no object follows, so reading one would
                // consume the next surface's data. Later versions have no flag and store a null
                // object instead.
                if (finnes == 0) continue;
            }
            b = Persistent::ReadObjectAs<KorrigertLagskille>(in);
        }
    }
    in.EndObject(header);

    // Everything read: now the cross-section changes.
    SettProfilnummer(profilnummer);
    // The station must be set before this loop, as SettLagskille stamps it on new layers and
    // boundaries. Terrain comes first, so a drill depth on surface 1 or 2 finds its reference. A
    // null entry removes what the cross-section held before.
    for (int n = 0; n < kAntallFlater; ++n) {
        SettLagskille(n, lest[static_cast<std::size_t>(n)].get());
        static_cast<void>(lest[static_cast<std::size_t>(n)].release());
    }
    SettResultat(false);
}
