#include "project/document/Parsell.h"

#include "cross_section/model/generation/TverrprofilGenerering.h"

#include "project/document/ParsellDeler.h"
#include "project/document/ProsjektTverrprofil.h"
#include "cross_section/model/road_profile/Vegprofil.h"

#include "core/calc/Meldingskanal.h"
#include "core/numformat/Stasjon.h"
#include "pipes/model/LedningskategoriKatalog.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "platform/InputFile.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>

namespace {

constexpr double kFloatMaks = 3.4028234663852886e38;
constexpr double kDoubleMaks = std::numeric_limits<double>::max();
// "Mengdene tar ikke med tverrprofilene som ikke kan beregnes:"
constexpr int kTekstUtenMengder = 5118;
// The lines of ForklarUberegnede: all of them, some of them (named), "og N til",
// and the causes.
constexpr int kTekstIngenKan = 7380, kTekstNoenKanIkke = 7381, kTekstOgFlereTil = 7388;
constexpr int kTekstIngenVertikalkurvatur = 7382, kTekstVertikalkurvaturUgyldig = 7383;
constexpr int kTekstNormalprofilUgyldig = 7384, kTekstUtenforNormalprofil = 7385, kTekstUtenTerreng = 7386;
constexpr int kTekstVegprofilFeiler = 7387, kTekstUtenforKartet = 7389, kTekstTomUtstrekning = 7390;
constexpr int kTekstIngenKartlinjeInnenfor = 7391;

}  // namespace


Parsell::Parsell(platform::Document* parent, ProsjektTilstand* tilstand)
    : platform::Document(parent),
      Komponent(true, true),
      tegninger_(DrawingsService::Required("Parsell").MakeDrawings()),
      tilstand_(tilstand ? tilstand : &egenTilstand_) {}

Parsell::~Parsell() {
    // The parts go before the document base releases its children, and before the
    // project announces that it goes.
    ForlatKanal();
    if (IsOpen()) FjernDeler();
    Avregistrer();
    ventendeEndringer_.clear();
    SlettKonstruksjon();
}

void Parsell::FjernDeler() {
    konstruksjonsberegning_.reset();
    tabell_.reset();
    // The project-wide parts (alignments, typical section, pipes, culverts, station
    // table) go together, and none of them holds a pointer to another part that it
    // would have to drop: the going away of each cross-section part and of each of
    // them need not be offered to them, only to what stays (another project, what the
    // application keeps). Every other message still reaches them.
    Komponentgruppe sammen;
    sammen.Avvikles();
    if (profilinndeling_) profilinndeling_->GaarMed(sammen);
    if (stikkrenner_) stikkrenner_->GaarMed(sammen);
    if (ledninger_) ledninger_->GaarMed(sammen);
    if (normalprofil_) normalprofil_->GaarMed(sammen);
    if (horisontal_) horisontal_->GaarMed(sammen);
    if (vertikal_) vertikal_->GaarMed(sammen);
    // The cross-sections go before what they point at (typical section, alignments,
    // pipes): a part that goes announces it to every component outside a
    // cross-section group, and while the cross-sections stood, that was every
    // component of every cross-section, once for each of the typical section's
    // parameters. Going first, each cross-section announces itself to its own group.
    if (normalprofil_) normalprofil_->SettProfilinndeling(nullptr);
    profilinndeling_.reset();
    stikkrenner_.reset();
    ledninger_.reset();
    normalprofil_.reset();
    horisontal_.reset();
    vertikal_.reset();
}

void Parsell::SetDocPath(const std::filesystem::path& sti) {
    sti_ = sti;
    aapenFil_.reset(sti);
    SetTitle(sti.empty() ? std::string() : platform::shownPath(sti.filename()));
}

bool Parsell::Close() {
    if (!CanClose()) return false;
    FjernDeler();
    kart_.reset();
    return true;
}

std::unique_ptr<Parsell::Deler> Parsell::OpprettDeler() {
    auto d = std::make_unique<Deler>();
    d->kart = std::make_unique<Kart>();
    d->vertikal = std::make_unique<Vertikalkurvatur>(this, true, 20);
    d->horisontal = std::make_unique<Horisontalkurvatur>(this);
    d->profilinndeling = std::make_unique<Profilinndeling>(this, &skaper_);
    d->normalprofil = std::make_unique<Normalprofil>(this, d->profilinndeling.get());
    d->ledninger = std::make_unique<Ledninger>(this);
    d->ledninger->SettHorisontalkurvatur(d->horisontal.get());
    d->stikkrenner = std::make_unique<Stikkrenner>(this);
    d->tegninger = DrawingsService::Required("Parsell").MakeDrawings();
    d->tegninger->OpprettJobber(*this);
    return d;
}

void Parsell::Installer(std::unique_ptr<Deler> d) {
    FjernDeler();
    admInfo_ = std::move(d->admInfo);
    kart_ = std::move(d->kart);
    stikkrenner_ = std::move(d->stikkrenner);
    ledninger_ = std::move(d->ledninger);
    normalprofil_ = std::move(d->normalprofil);
    profilinndeling_ = std::move(d->profilinndeling);
    horisontal_ = std::move(d->horisontal);
    vertikal_ = std::move(d->vertikal);
    tegninger_ = std::move(d->tegninger);
    faktorer_ = d->faktorer;
    if (d->harTilstand) *tilstand_ = std::move(d->tilstand);
    tabell_ = std::make_unique<ProsjektTverrprofiltabell>(*profilinndeling_);
    konstruksjonsberegning_ = std::make_unique<ConstructionCalculation>(*tabell_, *horisontal_, *normalprofil_);
    SlettKonstruksjon();
    ventendeEndringer_.clear();
    beregningStartet_ = false;
    konstruksjonBeregnet_ = false;
    SettResultat(false);
}

void Parsell::OpprettStandardledninger() { LeggTilStandardledninger(*ledninger_); }

void Parsell::LeggTilStandardledninger(Ledninger& ledninger) {
    const auto& kategorier = LedningskategoriKatalog::Standardkategorier();
    struct Standard {
        int navn;
        bool trykk;
    };
    const Standard standard[] = {{5120, true}, {5121, false}, {5122, false}, {5123, true}};
    for (unsigned i = 0; i < 4; ++i) {
        auto ledning = std::make_unique<Ledning>(&ledninger, tkl::LoadStringOrEmpty(standard[i].navn),
                                                 kategorier.at(i), standard[i].trykk);
        unsigned index = i;
        if (!ledninger.Tilfoey(ledning, index)) throw std::runtime_error("Tilfoey sviktet!");
    }
}

// --- element creator of the cross-section table ------------------------------------------

std::unique_ptr<Tverrprofil> Parsell::TverrprofilSkaper::Ny() {
    Parsell& p = parsell_;
    Kart* kart = p.bygges_ ? p.bygges_->kart.get() : p.kart_.get();
    Horisontalkurvatur* kurvatur = p.bygges_ ? p.bygges_->horisontal.get() : p.horisontal_.get();
    Profilinndeling* tabell = p.bygges_ ? p.bygges_->profilinndeling.get() : p.profilinndeling_.get();
    // Its road profile is made when first asked for (LagVegprofil).
    return std::make_unique<ProsjektTverrprofil>(tabell, static_cast<double>(kFloatMaks), nullptr, kart, kurvatur);
}

std::unique_ptr<Konstruksjonsprofil> Parsell::TverrprofilSkaper::LagVegprofil(Tverrprofil& tverrprofil) {
    Parsell& p = parsell_;
    // The parts of the project the cross-section belongs to: the one being built
    // while its table is that one's.
    const bool bygges = p.bygges_ && tverrprofil.GetParentDoc() == p.bygges_->profilinndeling.get();
    Normalprofil* normalprofil = bygges ? p.bygges_->normalprofil.get() : p.normalprofil_.get();
    Vertikalkurvatur* vertikal = bygges ? p.bygges_->vertikal.get() : p.vertikal_.get();
    Ledninger* ledninger = bygges ? p.bygges_->ledninger.get() : p.ledninger_.get();
    auto vegprofil = std::make_unique<Vegprofil>(normalprofil, vertikal, nullptr, ledninger);
    vegprofil->SettTverrprofil(&tverrprofil);
    return vegprofil;
}

std::unique_ptr<Tverrprofil> Parsell::TverrprofilSkaper::Les(Persistent::TIStream& in) {
    PauseGuard pause(Meldingskanal::Instance());
    auto t = Ny();
    t->Read(in);
    return t;
}

std::unique_ptr<Tverrprofil> Parsell::TverrprofilSkaper::Kopier(const Tverrprofil& element) {
    auto t = Ny();
    t->SettProfilnummer(element.GiProfilnummer());
    return t;
}

bool Parsell::TverrprofilSkaper::Tilordne(Tverrprofil& target, const Tverrprofil& source) {
    target.SettProfilnummer(source.GiProfilnummer());
    return true;
}

void Parsell::TverrprofilSkaper::Skriv(Persistent::TOStream& out, const Tverrprofil& element) { element.Write(out); }

// --- changes ----------------------------------------------------------------------------

void Parsell::SettAdmInfo(const AdmInfo& info) {
    admInfo_ = info;
    SetDirty(true);
    NotifyViews(kDataEndret);
}

void Parsell::SettKorreksjonsfaktorer(const Massebalanse::Korreksjonsfaktorer& faktorer) {
    faktorer_.fylling = faktorer.fylling;
    faktorer_.jord = faktorer.jord;
    faktorer_.fjell = faktorer.fjell;
    SetDirty(true);
    NotifyViews(kDataEndret);
}

// --- calculation --------------------------------------------------------------------------

bool Parsell::UtfoerBeregning() {
    beregningStartet_ = true;
    if (!IsOpen() || !konstruksjonsberegning_) return false;
    // Quantities over the construction extent, then the construction.
    // Only what the change messages since the last run reached is computed again.
    konstruksjonsberegning_->UgyldiggjoerResultat();
    // The curves of the last run are let go first, so that the run may write over
    // the stretches it computes again instead of copying the whole list.
    konstruksjon_.reset();
    const bool beregnet = konstruksjonsberegning_->Beregn();
    mengder_ = konstruksjonsberegning_->GiMengder();
    if (konstruksjonsberegning_->ErKonstruksjonFerdig()) {
        konstruksjon_ = konstruksjonsberegning_->DelKurver();
        konstruksjonBeregnet_ = true;
    } else {
        SlettKonstruksjon();
    }
    return beregnet;
}

void Parsell::BeregnKonstruksjon(bool glatting) {
    SlettKonstruksjon();
    if (!IsOpen()) throw Beregning::XError("Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok.");
    konstruksjonsberegning_->BeregnKonstruksjon(glatting);
    konstruksjon_ = konstruksjonsberegning_->DelKurver();
}

const Massebalanse::Mengder& Parsell::GiMengder() {
    Beregn();
    return mengder_;
}

namespace {

// A cross-section of the table without a terrain line, or with one without points.
bool UtenTerreng(const Tverrprofil& tverrprofil) {
    const auto* t = dynamic_cast<const EnkeltTverrprofil*>(&tverrprofil);
    const KorrigertLagskille* terreng = t ? t->GiLagskille(RegistrertFlate::kTerreng) : nullptr;
    return t && (!terreng || !terreng->HarPunkter());
}

// Why a cross-section without terrain has none: the generation found it outside the
// map, or inside it where no terrain line crosses its widths, or nobody gave it any.
unsigned HvorforUtenTerreng(const Tverrprofil& tverrprofil) {
    const auto* t = dynamic_cast<const EnkeltTverrprofil*>(&tverrprofil);
    switch (t ? t->GiKartfunn(RegistrertFlate::kTerreng) : Kartfunn::Ingen) {
    case Kartfunn::UtenforKartet: return Parsell::kUtenforKartet;
    case Kartfunn::IngenKartlinjeInnenfor: return Parsell::kIngenKartlinjeInnenfor;
    case Kartfunn::Ingen: break;
    }
    return Parsell::kUtenTerreng;
}

}  // namespace

std::vector<double> Parsell::GiTverrprofilerUtenTerreng() {
    std::vector<double> uten;
    for (unsigned i = 0; profilinndeling_ && i < profilinndeling_->GiAntall(); ++i)
        if (UtenTerreng(profilinndeling_->Element(i))) uten.push_back(profilinndeling_->Element(i).GiProfilnummer());
    return uten;
}

std::vector<Parsell::UberegnetTverrprofil> Parsell::GiUberegnedeTverrprofiler(bool iUtstrekning) {
    std::vector<UberegnetTverrprofil> uberegnede;
    if (!IsOpen() || !tabell_) return uberegnede;
    // What the road profile asks for before it computes anything, asked here in
    // the same way, so that the cause named is the one that stops it.
    const bool normalprofilOk = normalprofil_ && normalprofil_->Beregn();
    const bool utstrekning = normalprofil_ && normalprofil_->HarUtstrekning();
    // An extent that ends before it starts holds no station: the cause is the extent
    // itself, not where the cross-sections lie.
    const bool tomUtstrekning = normalprofil_ && !normalprofil_->GiTomUtstrekning().empty();
    unsigned vertikal = 0;
    if (!vertikal_ || vertikal_->GiAntall() == 0)
        vertikal = kIngenVertikalkurvatur;
    else if (!vertikal_->Beregn())
        vertikal = kVertikalkurvaturUgyldig;
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const double x = tabell_->GiProfilnummer(i);
        const bool innenfor = normalprofil_ && normalprofil_->InnenforUtstrekning(x);
        if (iUtstrekning && utstrekning && !innenfor) continue;
        if (tabell_->BeregnTverrprofil(i)) continue;
        unsigned hindringer = vertikal;
        if (i < profilinndeling_->GiAntall() && UtenTerreng(profilinndeling_->Element(i)))
            hindringer |= HvorforUtenTerreng(profilinndeling_->Element(i));
        if (!normalprofilOk)
            hindringer |= kNormalprofilUgyldig;
        else if (!innenfor)
            hindringer |= tomUtstrekning ? kTomUtstrekning : kUtenforNormalprofil;
        if (hindringer == 0) hindringer = kVegprofilFeiler;
        uberegnede.push_back({x, hindringer});
    }
    return uberegnede;
}

namespace {

// A few stations, then how many more: "0.00, 20.00, 40.00, 60.00, 80.00 og 5 til".
std::string Stasjonsutvalg(const std::vector<double>& stasjoner) {
    constexpr std::size_t kFlest = 5;
    if (stasjoner.size() <= kFlest) return Stasjonsliste(stasjoner);
    return tkl::FillPlaceholders(tkl::LoadStringA(kTekstOgFlereTil),
                                 {Stasjonsliste(std::vector<double>(stasjoner.begin(), stasjoner.begin() + kFlest)),
                                  std::to_string(stasjoner.size() - kFlest)});
}

}  // namespace

std::string Parsell::ForklarUberegnede(const std::vector<UberegnetTverrprofil>& uberegnede, bool alle) {
    // Each cause with where to mend it, in the order the road profile asks for them.
    static constexpr std::pair<Hindring, int> kGrunner[] = {
        {kUtenforKartet, kTekstUtenforKartet},
        {kIngenKartlinjeInnenfor, kTekstIngenKartlinjeInnenfor},
        {kUtenTerreng, kTekstUtenTerreng},
        {kNormalprofilUgyldig, kTekstNormalprofilUgyldig},
        {kUtenforNormalprofil, kTekstUtenforNormalprofil},
        {kTomUtstrekning, kTekstTomUtstrekning},
        {kIngenVertikalkurvatur, kTekstIngenVertikalkurvatur},
        {kVertikalkurvaturUgyldig, kTekstVertikalkurvaturUgyldig},
        {kVegprofilFeiler, kTekstVegprofilFeiler},
    };
    const std::size_t antall = tabell_ ? tabell_->GiAntall() : 0;
    std::string tekst;
    for (const auto& [hindring, grunn] : kGrunner) {
        std::vector<double> stasjoner;
        for (const UberegnetTverrprofil& t : uberegnede)
            if (t.hindringer & hindring) stasjoner.push_back(t.stasjon);
        if (stasjoner.empty()) continue;
        if (!tekst.empty()) tekst += "\n";
        // The empty extent is named with its two ends, as the project holds them.
        const std::string hvorfor = hindring == kTomUtstrekning && normalprofil_
                                        ? tkl::FillPlaceholders(tkl::LoadStringA(grunn),
                                                                {normalprofil_->GiTomUtstrekning()})
                                        : tkl::LoadStringA(grunn);
        tekst += stasjoner.size() == antall
                     ? tkl::FillPlaceholders(tkl::LoadStringA(kTekstIngenKan), {std::to_string(antall), hvorfor})
                     : tkl::FillPlaceholders(tkl::LoadStringA(kTekstNoenKanIkke),
                                             {std::to_string(stasjoner.size()), std::to_string(antall),
                                              alle ? Stasjonsliste(stasjoner) : Stasjonsutvalg(stasjoner), hvorfor});
    }
    return tekst;
}

std::vector<double> Parsell::GiProfilerUtenMengder() {
    std::vector<double> uten;
    if (!IsOpen() || !normalprofil_->HarUtstrekning()) return uten;
    for (const UberegnetTverrprofil& t : GiUberegnedeTverrprofiler(true)) uten.push_back(t.stasjon);
    return uten;
}

std::string Parsell::GiMerknadUtenMengder() {
    // Without an extent there are no quantities to leave sections out of; an extent
    // that ends before it starts is named, since the user meant one.
    if (!IsOpen() || (!normalprofil_->HarUtstrekning() && normalprofil_->GiTomUtstrekning().empty())) return {};
    // Every one named: the note and the report are where a user finds them all, the
    // status bar and the messages name a few.
    const std::string hvorfor = ForklarUberegnede(GiUberegnedeTverrprofiler(true), true);
    if (hvorfor.empty()) return {};
    return tkl::LoadStringA(kTekstUtenMengder) + "\n" + hvorfor;
}

std::string Parsell::GiHvorforIkkeBeregnet() { return ForklarUberegnede(GiUberegnedeTverrprofiler(true)); }

Massebalanse::Mengder Parsell::GiProfilMengder(unsigned i) {
    if (!IsOpen() || !tabell_) throw Beregning::XOK("Parsell::GiProfilMengder");
    const Massebalanse::ProfilData data(i, *tabell_, *horisontal_, normalprofil_->GiStartprofil(),
                                        normalprofil_->GiSluttprofil());
    return Massebalanse::BeregnMengderIProfil(data);
}

bool Parsell::ErBeregnet() { return Beregn() && konstruksjonBeregnet_; }

const std::vector<Konstruksjonskurve>& Parsell::GiKonstruksjon() {
    if (!ErBeregnet()) throw Beregning::XOK("Parsell::GiKonstruksjon");
    static const std::vector<Konstruksjonskurve> ingen;
    return konstruksjon_ ? *konstruksjon_ : ingen;
}

const Konstruksjonskurve* Parsell::FinnKurve(int temaindeks, int side) const {
    if (!konstruksjon_) return nullptr;
    for (const auto& k : *konstruksjon_)
        if (k.temaindeks == temaindeks && k.side == side) return &k;
    return nullptr;
}

Konstruksjonsboks Parsell::GiKonstruksjonUtstrekning() const {
    Konstruksjonsboks b{kFloatMaks, kFloatMaks, kFloatMaks, -kFloatMaks, -kFloatMaks, -kFloatMaks};
    if (!konstruksjon_) return b;
    for (const auto& k : *konstruksjon_) {
        for (const auto& p : k.punkter) {
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.minZ = std::min(b.minZ, p.z);
            b.maksX = std::max(b.maksX, p.x);
            b.maksY = std::max(b.maksY, p.y);
            b.maksZ = std::max(b.maksZ, p.z);
        }
    }
    return b;
}

void Parsell::SlettKonstruksjon() { konstruksjon_.reset(); }

Parsell::BeregningsVakt::~BeregningsVakt() {
    if (avfeid_) return;
    parsell_->beregningStartet_ = false;
    parsell_->SettResultat(false);
}

namespace {

struct Omraade {
    double minS = kDoubleMaks, minH = kDoubleMaks, maksS = -kDoubleMaks, maksH = -kDoubleMaks;
    void Utvid(const ProfilOmraade& o) {
        minS = std::min(minS, o.minStasjon);
        maksS = std::max(maksS, o.maksStasjon);
        minH = std::min(minH, o.minHoeyde);
        maksH = std::max(maksH, o.maksHoeyde);
    }
    void UtvidHoeyde(const ProfilOmraade& o) {
        minH = std::min(minH, o.minHoeyde);
        maksH = std::max(maksH, o.maksHoeyde);
    }
};

bool HarHoeyde(const ProfilOmraade& o) { return o.maksHoeyde - o.minHoeyde > 0.0; }

// The terrain line's height range over [fra, til]; a line that cannot give it (a
// vertical step between two sections at one station) widens nothing.
std::pair<double, double> TerrengHoeyder(const Skillelinje& terreng, double fra, double til) {
    try {
        return terreng.GiUtstrekningY(fra, til);
    } catch (const std::exception&) {
        return {kDoubleMaks, -kDoubleMaks};
    }
}

}  // namespace

ProfilOmraade Parsell::GiLengdeprofilUtstrekning(int flagg) const {
    if (!IsOpen()) return {};
    Omraade r;
    if ((flagg & kVertikalkurvaturOgStikkrenner) && vertikal_->Beregn()) r.Utvid(vertikal_->GiUtstrekning());
    if (flagg & kTerreng) {
        const Skillelinje* terreng = profilinndeling_->GiTerrenglinje();
        if (terreng && !terreng->GiPunkter().empty()) {
            const double fra = terreng->GiPunkter().front().x;
            const double til = terreng->GiPunkter().back().x;
            const auto [lav, hoey] = TerrengHoeyder(*terreng, fra, til);
            if (lav <= hoey) r.Utvid({fra, lav, til, hoey});
        }
    }
    if (flagg & kLedninger) {
        const ProfilOmraade o = ledninger_->GiLengdeprofilUtstrekning();
        if (HarHoeyde(o)) r.Utvid(o);
    }
    if (flagg & kVertikalkurvaturOgStikkrenner) {
        const ProfilOmraade o = stikkrenner_->GiLengdeprofilUtstrekning();
        if (HarHoeyde(o)) r.Utvid(o);
    }
    if (r.minH <= r.maksH) return {r.minS, r.minH, r.maksS, r.maksH};
    return {};
}

ProfilOmraade Parsell::GiLengdeprofilUtstrekning(double fra, double til, int flagg) const {
    if (!IsOpen()) return {};
    Omraade r;
    if ((flagg & kVertikalkurvaturOgStikkrenner) && vertikal_->Beregn() && normalprofil_->HarUtstrekning()) {
        const double a = std::max(std::min(fra, til), normalprofil_->GiStartprofil());
        const double b = std::min(std::max(fra, til), normalprofil_->GiSluttprofil());
        if (a < b) r.UtvidHoeyde(vertikal_->GiOmraade(a, b));
    }
    if ((flagg & kTerreng) && profilinndeling_->GiAntall() > 0) {
        const Skillelinje* terreng = profilinndeling_->GiTerrenglinje();
        const double a = std::max(std::min(fra, til), profilinndeling_->Element(0).GiProfilnummer());
        const double b = std::min(std::max(fra, til),
                                  profilinndeling_->Element(profilinndeling_->GiAntall() - 1).GiProfilnummer());
        if (terreng && !terreng->GiPunkter().empty() && a <= b) {
            const auto [lav, hoey] = TerrengHoeyder(*terreng, a, b);
            if (lav <= hoey) r.UtvidHoeyde({a, lav, b, hoey});
        }
    }
    if (flagg & kLedninger) {
        const ProfilOmraade o = ledninger_->GiLengdeprofilUtstrekning(fra, til);
        if (HarHoeyde(o)) r.UtvidHoeyde(o);
    }
    if (flagg & kVertikalkurvaturOgStikkrenner) {
        const ProfilOmraade o = stikkrenner_->GiLengdeprofilUtstrekning(fra, til);
        if (HarHoeyde(o)) r.UtvidHoeyde(o);
    }
    if (r.minH <= r.maksH) return {std::min(fra, til), r.minH, std::max(fra, til), r.maksH};
    return {};
}

// --- messages -------------------------------------------------------------------------------

void Parsell::MerkEndring(const Melding& melding) {
    if (!konstruksjonsberegning_) return;
    ConstructionCalculation& k = *konstruksjonsberegning_;
    // The stations whose cross-sections can have changed, taken as widely as the
    // cross-sections' own components take them; anything else changes everything.
    switch (melding.code) {
        case kLayerBoundaryChanged:
            if (const auto* m = dynamic_cast<const LagskilleEndring*>(&melding)) {
                k.MerkEndret(m->profilnummer, m->profilnummer);
                return;
            }
            break;
        case kCrossSectionChanged:
            if (const auto* m = dynamic_cast<const TverrprofilEndring*>(&melding)) {
                k.MerkEndret(m->fra, m->fra);
                k.MerkEndret(m->til, m->til);
                return;
            }
            break;
        case kTypicalSectionChanged:
        case kLongitudinalProfileChanged:
            if (const auto* m = dynamic_cast<const LengdeEndring*>(&melding)) {
                k.MerkEndret(m->fra, m->til);
                return;
            }
            break;
        default:
            break;
    }
    k.Ugyldiggjoer();
}

void Parsell::SettResultat(bool resultat) {
    // A drop that no change message explains (an import, a guard after a failed run)
    // computes every cross-section again.
    if (!resultat && !endringMerket_ && konstruksjonsberegning_) konstruksjonsberegning_->Ugyldiggjoer();
    endringMerket_ = false;
    Komponent::SettResultat(resultat);
}

bool Parsell::BehandleMelding(const Melding& melding) {
    // A part going away that the project does not rest on (a window's part, a part
    // made to be looked at and dropped) changes nothing that was computed.
    if (melding.code == kComponentGoingAway && !KomponentFjernet(melding.sender)) return false;
    MerkEndring(melding);
    const bool beroert = BehandleMeldingSelv(melding);
    endringMerket_ = beroert;
    return beroert;
}

bool Parsell::BehandleMeldingSelv(const Melding& melding) {
    switch (melding.code) {
        case kTypicalSectionChanged:
            if (const auto* v = dynamic_cast<const VertikalkurvaturEndring*>(&melding)) {
                if (v->deler.empty()) ventendeEndringer_.push_back(*v);
                for (const auto& del : v->deler) ventendeEndringer_.emplace_back(v->fra, v->til, del.indeks, del.art);
            }
            konstruksjonBeregnet_ = false;
            return true;
        case kLayerBoundaryChanged:
        case kCrossSectionChanged:
        case kLongitudinalProfileChanged:
            konstruksjonBeregnet_ = false;
            return true;
        case kPipeChanged:
        case kCulvertChanged:
            return true;
        default:
            konstruksjonBeregnet_ = false;
            return Komponent::BehandleMelding(melding);
    }
}

void Parsell::Varsle(const Melding* /*melding*/) { VarsleVisninger(); }

void Parsell::VarsleVisninger() {
    std::vector<VertikalkurvaturEndring> endringer;
    endringer.swap(ventendeEndringer_);
    if (endringer.size() == 1) {
        const auto& e = endringer.front();
        switch (e.art) {
            case VertikalkurvaturEndring::kInserted:
                NotifyViews(kVinkelpunktTilfoeyd, e.indeks);
                break;
            case VertikalkurvaturEndring::kDeleted:
                NotifyViews(kVinkelpunktSlettet, e.indeks);
                break;
            case VertikalkurvaturEndring::kChanged: {
                std::pair<int, int> par{e.indeks, e.indeks};
                NotifyViews(kVinkelpunkterEndret, platform::notifyItem(&par));
                break;
            }
            default:
                NotifyViews(kVertikalkurvaturErstattet, 0);
        }
    } else if (endringer.size() > 1) {
        const bool alleEndret = std::all_of(endringer.begin(), endringer.end(), [](const auto& e) {
            return e.art == VertikalkurvaturEndring::kChanged;
        });
        if (alleEndret) {
            for (const auto& e : endringer) {
                std::pair<int, int> par{e.indeks, e.indeks};
                NotifyViews(kVinkelpunkterEndret, platform::notifyItem(&par));
            }
        } else {
            NotifyViews(kVertikalkurvaturErstattet, 0);
        }
    }
    beregningStartet_ = false;
    NotifyViews(kDataEndret, 0);
}

// --- cross-sections -----------------------------------------------------------------------

namespace {
[[noreturn]] void IngenTverrprofiltabell(const char* sted) {
    throw Beregning::XError(std::string(sted) + ": Parsellen er ikke \xE5pen.");
}
}  // namespace

std::string Parsell::SkrivTverrprofiltabell() const {
    if (!IsOpen()) IngenTverrprofiltabell("Parsell::SkrivTverrprofiltabell");
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    profilinndeling_->Write(out);
    return tekst.str();
}

namespace {

// The part of the project a stored part names.
Persistent::Class& Delen(const Parsell& p, int del) {
    switch (del) {
        case Parsell::kDelKart: return *p.GiKart();
        case Parsell::kDelTverrprofiler: return *p.GiProfilinndeling();
        case Parsell::kDelHorisontalkurvatur: return *p.GiHorisontalkurvatur();
        case Parsell::kDelVertikalkurvatur: return *p.GiVertikalkurvatur();
        case Parsell::kDelNormalprofil: return *p.GiNormalprofil();
        case Parsell::kDelLedninger: return *p.GiLedninger();
        default: throw std::logic_error("Parsell::Del: Ukjent del!");
    }
}

}  // namespace

std::string Parsell::SkrivDel(int del) const {
    if (!IsOpen()) throw std::logic_error("Parsell::SkrivDel: Parsellen er ikke \xE5pen!");
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    Delen(*this, del).Write(out);
    return tekst.str();
}

void Parsell::LesDel(int del, const std::string& tekst) {
    if (!IsOpen()) throw std::logic_error("Parsell::LesDel: Parsellen er ikke \xE5pen!");
    {
        StopGuard stopp(Meldingskanal::Instance());
        std::istringstream kilde(tekst);
        PSL::TIStream_PSL in(kilde);
        Delen(*this, del).Read(in);
    }
    SettResultat(false);
    SetDirty(true);
    NotifyViews(kDataEndret);
}

void Parsell::LesTverrprofiltabell(const std::string& tekst) {
    if (!IsOpen()) IngenTverrprofiltabell("Parsell::LesTverrprofiltabell");
    std::istringstream kilde(tekst);
    PSL::TIStream_PSL in(kilde);
    profilinndeling_->Read(in);
}

void Parsell::GenererTverrprofiler(const FeatureCodeRanges& terreng, const FeatureCodeRanges& masseutskiftning,
                                   const FeatureCodeRanges& fjell, double venstre, double hoeyre, int flagg,
                                   double avstand) {
    PauseGuard pause(Meldingskanal::Instance());
    // The generation takes the left limit as a width, counted to the left.
    ::GenererTverrprofiler(*kart_, *horisontal_, *profilinndeling_, skaper_, terreng, masseutskiftning, fjell, -venstre,
                           hoeyre, static_cast<unsigned>(flagg), avstand);
}
