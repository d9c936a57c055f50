/*
 * Keeps the typical section's parameter set and construction extent and answers queries on both.
 * Parameter queries and point changes go through GiParameter to the set behind parametre_; changes
 * of the extent compare the range before and after and send messages for the stretches that
 * differ. Stored objects and imported files are first read into a scratch set, by LesKropp or
 * LesNormalprofil, and TaOver copies it in only after the reading has succeeded. Several bulk
 * changes hold the message channel with a PauseGuard while they run.
 */
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilFil.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/Stasjon.h"
#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/services/HistoryService.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/model/CrossSectionStations.h"
#include "typical_section/model/NormalprofilParametre.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

Normalprofil::Normalprofil() : Normalprofil(nullptr, nullptr) {}

Normalprofil::Normalprofil(platform::Document* parent, CrossSectionStations* profilinndeling)
    : Komponent(true, true),
      platform::Document(parent),
      parametre_(std::make_unique<Parametre>(this)),
      tittel_(tkl::LoadStringA(kStrNormalprofil)) {
    parametre_->profilinndeling = profilinndeling;
    // A new typical section follows the cross-sections. The stored 0 to 0 matters only in bounded
    // mode, where it is an extent of the single station 0, not an empty one.
    parametre_->modus = UtstrekningAutomatisk;
    parametre_->start = 0.0;
    parametre_->slutt = 0.0;
}

Normalprofil::~Normalprofil() {
    // This comes while the parameter set still exists, since BehandleMelding reads parametre_. The
    // set was given a pointer to this object, so it is destroyed here in the body, before any
    // member or base goes.
    Avregistrer();
    parametre_.reset();
}

void Normalprofil::SettProfilinndeling(CrossSectionStations* profilinndeling) {
    parametre_->profilinndeling = profilinndeling;
}

CrossSectionStations* Normalprofil::GiProfilinndeling() const { return parametre_->profilinndeling; }

// --- Construction extent -----------------------------------------------------

int LesUtstrekningsmodus(Persistent::TIStream& in) {
    int modus = 0;
    in >> modus;
    if (modus != UtstrekningAutomatisk && modus != UtstrekningAvgrenset && modus != UtstrekningIngen)
        throw Persistent::XLesefeil(in, "Normalprofilets utstrekning har modus " + std::to_string(modus) +
                                        ", som ikke finnes: en utstrekning er 0 (automatisk if\xF8lge "
                                        "profilinndeling), 1 (avgrenset) eller 2 (ingen)");
    return modus;
}

std::string TomUtstrekningTekst(double start, double slutt) {
    // The rule of HarUtstrekning: a bounded extent holds its stations from start to
    // end, both included.
    if (slutt >= start) return {};
    using Q = PSL::RoadQuantity;
    // \xF8 is "ø" in Latin-1. A hex escape takes in every hex digit that follows, so it ends here
    // only because "r" is none; a text going on with a to f or a digit must be split into two
    // literals.
    return "Normalprofilets utstrekning er tom: slutt " + PSL::RoadValueText(Q::Station, slutt) + " f\xF8r start " +
           PSL::RoadValueText(Q::Station, start);
}

namespace {

bool HarProfiler(const CrossSectionStations* profilinndeling) {
    return profilinndeling && profilinndeling->AntallProfiler() > 0;
}

}  // namespace

// Automatic mode without cross-sections falls through to the last line, as does the mode without
// an extent. The start is then +kUbegrenset and the end from GiSluttprofil -kUbegrenset, so start
// > end marks a missing extent, which UtstrekningEndret relies on.
double Normalprofil::GiStartprofil() const {
    const Parametre& p = *parametre_;
    if (p.modus == UtstrekningAutomatisk && HarProfiler(p.profilinndeling))
        return p.profilinndeling->Profilnummer(0);
    if (p.modus == UtstrekningAvgrenset) return p.start;
    return kUbegrenset;
}

double Normalprofil::GiSluttprofil() const {
    const Parametre& p = *parametre_;
    // HarProfiler must be tested first: the count is unsigned, and 0 - 1 would wrap to a huge
    // index. With stations 0, 20 and 40 the last index is 3 - 1 = 2 and the end is 40.
    if (p.modus == UtstrekningAutomatisk && HarProfiler(p.profilinndeling))
        return p.profilinndeling->Profilnummer(p.profilinndeling->AntallProfiler() - 1);
    if (p.modus == UtstrekningAvgrenset) return p.slutt;
    return -kUbegrenset;
}

bool Normalprofil::HarUtstrekning() const {
    const Parametre& p = *parametre_;
    switch (p.modus) {
        // Equal start and end make an extent of one station.
        case UtstrekningAvgrenset: return p.slutt >= p.start;
        case UtstrekningAutomatisk: return HarProfiler(p.profilinndeling);
        default: return false;
    }
}

std::string Normalprofil::GiTomUtstrekning() const {
    const Parametre& p = *parametre_;
    if (p.modus != UtstrekningAvgrenset) return {};
    return TomUtstrekningTekst(p.start, p.slutt);
}

bool Normalprofil::InnenforUtstrekning(double profilnummer) const {
    return HarUtstrekning() && StasjonInnenfor(profilnummer, GiStartprofil(), GiSluttprofil());
}

int Normalprofil::GiUtstrekningsmodus() const { return parametre_->modus; }
double Normalprofil::GiLagretStartprofil() const { return parametre_->start; }
double Normalprofil::GiLagretSluttprofil() const { return parametre_->slutt; }

void Normalprofil::SettUtstrekning(double start, double slutt) {
    // The old range must be read before the new values are stored, or both ranges would be the
    // same in the comparison. In the other modes the stored values do not affect the extent, so no
    // change is reported.
    const double gammelStart = GiStartprofil();
    const double gammelSlutt = GiSluttprofil();
    parametre_->start = start;
    parametre_->slutt = slutt;
    if (parametre_->modus == UtstrekningAvgrenset)
        UtstrekningEndret(GiStartprofil(), GiSluttprofil(), gammelStart, gammelSlutt);
}

void Normalprofil::SettUtstrekningsmodus(int modus) {
    const double gammelStart = GiStartprofil();
    const double gammelSlutt = GiSluttprofil();
    parametre_->modus = modus;
    UtstrekningEndret(GiStartprofil(), GiSluttprofil(), gammelStart, gammelSlutt);
}

// The new extent is a to b and the old one c to e. Only the stretches where they differ are sent,
// one at the start and one at the end: going from 100-500 to 200-600 sends 100-200 and 500-600.
// The result is dropped, the views told and the document marked dirty before any message goes out.
void Normalprofil::UtstrekningEndret(double a, double b, double c, double e) {
    SettResultat(false);
    NotifyViews(kEndretHendelse);
    SetDirty(true);
    // Start after end means no extent before or after the change, so there are no ends to compare
    // and the whole unbounded range is sent.
    if (a > b || c > e) {
        NormalprofilEndring melding(-kUbegrenset, kUbegrenset);
        Send(melding);
        return;
    }
    PauseGuard pause(Meldingskanal::Instance());
    double fra = 0.0;
    double til = 0.0;
    // The stretch at the start.
    if (a < c) {
        fra = a;
        til = std::min(b, c);
    } else {
        fra = c;
        // When the ranges do not meet, the old one is sent whole: from 100-200 to 300-400, e = 200
        // lies before a = 300, giving 100-200 here and 300-400 below.
        til = e < a ? e : a;
    }
    // An end that did not move passes this test too, with fra equal to til, and gives a message
    // for that single station.
    if (fra <= til) {
        NormalprofilEndring melding(fra, til);
        Send(melding);
    }
    // The stretch at the end.
    if (b > e) {
        fra = e < a ? a : e;
        til = b;
    } else {
        fra = b < c ? c : b;
        til = e;
    }
    if (fra <= til) {
        NormalprofilEndring melding(fra, til);
        Send(melding);
    }
}

// --- Parameters --------------------------------------------------------------

Normalprofil::Parameter* Normalprofil::GiParameter(VegParameterId id, int side) const {
    return parametre_->GiParameter(id, side);
}

double Normalprofil::GiParameterVerdi(VegParameterId id, int side, double profilnummer) const {
    return GiParameter(id, side)->GiVerdi(profilnummer);
}

namespace {

void LeggTilPunkter(std::vector<Normalprofil::Parameterpunkt>& punkter,
                    const Normalprofil::Parameter& parameter, VegParameterId id, int side) {
    const unsigned n = parameter.GiAntall();
    // A parameter without points is listed as one point at station 0 with its constant, so it does
    // not vanish from the list.
    if (n == 0) {
        punkter.push_back({0.0, parameter.GiKonstant(), id, side});
        return;
    }
    for (unsigned i = 0; i < n; ++i) {
        const VariabelPunkt& punkt = parameter.Element(i);
        punkter.push_back({punkt.Profilnummer, punkt.Verdi, id, side});
    }
}

}  // namespace

std::vector<Normalprofil::Parameterpunkt> Normalprofil::GiParameterpunkter(VegParameterId id,
                                                                             int side) const {
    std::vector<Parameterpunkt> punkter;
    // For this id the side argument is ignored, and both sides are gathered.
    if (id == kAlleVegParametre) {
        for (int s = 0; s <= 1; ++s) {
            for (int i = 0; i < kAntallVegParametre; ++i) LeggTilPunkter(punkter, *GiParameter(i, s), i, s);
        }
        // The left side is gathered first and the sort is stable, so at the same station and id
        // the left point stays before the right one. Points at station 100 with ids 5 left, 5
        // right and 3 come out as 3, 5 left, 5 right.
        std::stable_sort(punkter.begin(), punkter.end(), [](const Parameterpunkt& a, const Parameterpunkt& b) {
            if (a.profilnummer != b.profilnummer) return a.profilnummer < b.profilnummer;
            return a.id < b.id;
        });
        return punkter;
    }
    if (id < 0 || id >= kAntallVegParametre)
        throw std::out_of_range("Normalprofil::GiParameterpunkter: ugyldig parameter-id");
    LeggTilPunkter(punkter, *GiParameter(id, side), id, side);
    return punkter;
}

bool Normalprofil::HarFortau(int side) const {
    const Parameter& fortau = *GiParameter(vegparameter::FortauBredde, side);
    const unsigned n = fortau.GiAntall();
    // The constant counts only without points. A parameter whose points are all 0 gives false even
    // with a constant of 1.5.
    if (n == 0) return fortau.GiKonstant() > 0;
    for (unsigned i = 0; i < n; ++i) {
        if (fortau.Element(i).Verdi > 0) return true;
    }
    return false;
}

Normalprofil::Parameter* Normalprofil::FinnParameter(const std::string& navn,
                                                     const std::string& sidenavn) const {
    const int side = sidenavn == tkl::LoadStringA(kStrVenstre) ? 0 : 1;
    // Ids are tried in ascending order, so the lowest one wins if two parameters have the same
    // name.
    for (int id = 0; id < kAntallVegParametre; ++id) {
        Parameter* parameter = GiParameter(id, side);
        if (parameter->GiNavn() == navn) return parameter;
    }
    return nullptr;
}

// The left side is asked because it has every parameter, including the side-independent ones.
std::string Normalprofil::GiParameterNavn(VegParameterId id) const { return GiParameter(id, 0)->GiNavn(); }

std::string Normalprofil::GiParameterEnhet(VegParameterId id) const { return GiParameter(id, 0)->GiEnhet(); }

bool Normalprofil::HarParameterpunkt(VegParameterId id, int side, double profilnummer) const {
    // An id outside the range gives false here, kAlleVegParametre included, whereas
    // GiParameterpunkter throws for a bad one.
    if (id < 0 || id >= kAntallVegParametre) return false;
    const Parameter* parameter = GiParameter(id, side);
    if (!parameter) return false;
    VariabelPunkt punkt;
    punkt.Profilnummer = profilnummer;
    return parameter->Finn(punkt) != kNotFound;
}

// --- Changes -----------------------------------------------------------------

void Normalprofil::SettParameterVerdi(VegParameterId id, int side, double profilnummer, double verdi) {
    Parameter& parameter = *GiParameter(id, side);
    VariabelPunkt punkt;
    punkt.Profilnummer = profilnummer;
    punkt.Verdi = verdi;
    const int funnet = parameter.Finn(punkt);
    bool ok = false;
    if (funnet != kNotFound) {
        unsigned indeks = static_cast<unsigned>(funnet);
        ok = parameter.Endre(punkt, indeks);
    } else {
        auto ny = std::make_unique<VariabelPunkt>(punkt);
        unsigned indeks = 0;
        ok = parameter.Tilfoey(ny, indeks);
    }
    // Thrown before Endret(), so a refused change neither notifies the views nor marks the
    // document dirty.
    if (!ok) throw std::runtime_error("Normalprofil::SettParameterVerdi: Klarer ikke oppdatere vegparameter!");
    Endret();
}

void Normalprofil::SlettParameterpunkt(VegParameterId id, int side, double profilnummer) {
    Parameter& parameter = *GiParameter(id, side);
    VariabelPunkt punkt;
    punkt.Profilnummer = profilnummer;
    const int funnet = parameter.Finn(punkt);
    if (funnet != kNotFound) parameter.Slett(static_cast<unsigned>(funnet));
}

void Normalprofil::Endret() {
    NotifyViews(kEndretHendelse);
    SetDirty(true);
}

std::vector<Normalprofil::Parameter*> Normalprofil::AlleParametre() const { return parametre_->AlleParametre(); }

void Normalprofil::FjernAlleVariasjoner(double profilnummer) {
    PauseGuard pause(Meldingskanal::Instance());
    for (Parameter* parameter : AlleParametre()) {
        // The value must be read before Toem(), which leaves only the constant. With a constant of
        // 3.0, a value of 3.5 differs by 0.5 and is kept as a single point; 3.0003 differs by less
        // than 0.0005, so no point is added and the value becomes 3.0.
        const double v = parameter->GiVerdi(profilnummer);
        parameter->Toem();
        if (std::fabs(v - parameter->GiKonstant()) >= kToleranse) {
            auto punkt = std::make_unique<VariabelPunkt>();
            punkt->Profilnummer = profilnummer;
            punkt->Verdi = v;
            unsigned indeks = 0;
            parameter->Tilfoey(punkt, indeks);
        }
    }
}

void Normalprofil::FjernOverfloedigeVariasjoner() {
    PauseGuard pause(Meldingskanal::Instance());
    for (Parameter* parameter : AlleParametre()) parameter->FjernOverfloedigeVariasjoner();
}

void Normalprofil::SamleFasteVerdier(double profilnummer) {
    PauseGuard pause(Meldingskanal::Instance());
    for (Parameter* parameter : AlleParametre()) {
        // Parameters with no point or with several are left alone. A single point of 3.5 at
        // station 250 becomes 3.5 at station 100 when that is the station given.
        if (parameter->GiAntall() != 1) continue;
        VariabelPunkt punkt;
        punkt.Profilnummer = profilnummer;
        punkt.Verdi = parameter->GiVerdi(profilnummer);
        unsigned indeks = 0;
        parameter->Endre(punkt, indeks);
    }
}

void Normalprofil::Initialiser() {
    for (Parameter* parameter : AlleParametre()) parameter->Toem();
}

// --- File --------------------------------------------------------------------

void Normalprofil::Eksporter(std::ostream& strom) const {
    // Only the parameter set is written, without the enclosing object that Write puts around it;
    // LesNormalprofil reads such a file in its second branch.
    PSL::TOStream_PSL out(strom);
    out << *parametre_;
}

namespace {

// Every point of an imported typical section is at a station of a road, and every
// value keeps the range of its parameter's quantity: a lane of a thousand
// kilometres would make earthworks no calculation finishes.
void SjekkVegomfang(const Normalprofil::Parametre& ny) {
    for (VegParameterId id = 0; id < kAntallVegParametre; ++id) {
        // A parameter without a range has only the stations of its points checked.
        const auto omfang = VegParameterOmfang(id);
        for (int side = 0; side < 2; ++side) {
            const Normalprofil::Parameter* p = ny.GiParameter(id, side);
            if (!p) continue;
            if (omfang) PSL::CheckRoadValue(*omfang, p->GiKonstant());
            for (unsigned i = 0; i < p->GiAntall(); ++i) {
                PSL::CheckRoadValue(PSL::RoadQuantity::Station, p->Element(i).Profilnummer);
                if (omfang) PSL::CheckRoadValue(*omfang, p->Element(i).Verdi);
            }
        }
    }
}

}  // namespace

void Normalprofil::Importer(std::istream& strom) {
    // Read into a scratch set first, so that a damaged file changes nothing.
    Parametre ny(nullptr, false);
    // Whatever is refused throws here, before anything of this object is touched.
    LesNormalprofil(strom, *this, ny);
    TaOver(ny);
    // Undoing an earlier parameter change would put back values from before the
    // import over what the file brought; the application decides what becomes of it.
    HistoryService::TellContentReplaced();
    SetDirty(true);
    NotifyViews(kEndretHendelse);
    // The import may change any parameter at any station, so the message covers the unbounded
    // range.
    NormalprofilEndring melding(-kUbegrenset, kUbegrenset);
    Send(melding);
}

// A trial run of the import: it throws for the same faults in the content, then discards the set
// that was read. Neither mal nor the history is affected.
void KontrollerNormalprofil(std::istream& strom, const Normalprofil& mal) {
    Normalprofil::Parametre ny(nullptr, false);
    LesNormalprofil(strom, mal, ny);
}

// Only the extent and the station table come from mal, for content that does not bring its own;
// the parameters start as a new set has them, unlike in KopierTil.
void LesNormalprofil(std::istream& strom, const Normalprofil& mal, Normalprofil::Parametre& ny) {
    const Normalprofil::Parametre& naa = mal.GiParametre();
    ny.profilinndeling = naa.profilinndeling;
    ny.modus = naa.modus;
    ny.start = naa.start;
    ny.slutt = naa.slutt;
    {
        tkl::SkipUtf8ByteOrderMark(strom);
        PSL::TIStream_PSL in(strom);
        // A line longer than the project could save is refused on its line.
        in.SetLongestText(PSL::kLongestProjectText);
        // The mark is taken after the byte order mark, so going back does not meet it again. The
        // first header is read only to choose the format: a whole typical section object of
        // version 1, or a bare parameter set. Both are then read from the mark.
        const std::streampos merke = in.Tell();
        Persistent::Header foerste;
        in >> foerste;
        if (foerste.tag == Normalprofil::StaticTag()) {
            if (foerste.version > 1) throw Persistent::XVersion(foerste.tag, in.LastField());
            in.Seek(merke);
            const Persistent::Header gammel{Normalprofil::StaticTag(), 1};
            const int versjon = in.ReadHeader(gammel);
            ny.POpen(in, versjon);
            in.EndObject(gammel);
        } else {
            // The trial reading may have left the stream in a failed state, in which a standard
            // stream refuses to seek, so the state is cleared first.
            strom.clear();
            in.Seek(merke);
            in >> ny;
        }
    }
    // What the project could not save does not come in.
    PSL::CheckImport(ny);
    SjekkVegomfang(ny);
}

// --- Komponent ---------------------------------------------------------------

bool Normalprofil::BehandleMelding(const Melding& melding) {
    switch (melding.code) {
        case kCrossSectionChanged:
            if (parametre_->modus == UtstrekningAutomatisk) {
                if (const auto* endring = dynamic_cast<const TverrprofilEndring*>(&melding)) {
                    return endring->til < parametre_->start || endring->til > parametre_->slutt;
                }
            }
            return Komponent::BehandleMelding(melding);
        // These changes are accepted without looking at the range they cover; Varsle then tells
        // the views.
        case kTypicalSectionChanged:
        case kLongitudinalProfileChanged:
            return true;
        default:
            return Komponent::BehandleMelding(melding);
    }
}

bool Normalprofil::KomponentFjernet(Komponent*) { return false; }

void Normalprofil::Varsle(const Melding*) { NotifyViews(kEndretHendelse); }

// --- Persistent::Class -------------------------------------------------------

void Normalprofil::Write(Persistent::TOStream& out) const {
    // In the current version the parameter set is the whole body, so LesKropp takes only its first
    // branch for it. Anything stored beside the set needs a new version number and a branch there.
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out << *parametre_;
    out.EndObject(header);
}

void Normalprofil::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int a = in.ReadHeader(header);
    // Read into a copy of the present set (older versions leave some values as they
    // are); the typical section takes it over only when the whole object was read, so
    // that a damaged memento or file changes nothing.
    Parametre ny(nullptr, false);
    KopierTil(ny);
    LesKropp(ny, in, a);
    in.EndObject(header);
    TaOver(ny);
}

// The header has already been read by the caller, who also ends the object; the values are taken
// over only if the whole body could be read.
void Normalprofil::POpen(Persistent::TIStream& in, int a) {
    Parametre ny(nullptr, false);
    KopierTil(ny);
    LesKropp(ny, in, a);
    TaOver(ny);
}

void Normalprofil::KopierTil(Parametre& ny) const {
    const std::vector<Parameter*> til = ny.AlleParametre();
    const std::vector<Parameter*> fra = AlleParametre();
    // The sets are paired by position, which needs AlleParametre to give the same order for both.
    // Values are assigned into the existing objects, so they need not be replaced.
    for (std::size_t i = 0; i < til.size() && i < fra.size(); ++i) *til[i] = *fra[i];
    ny.profilinndeling = parametre_->profilinndeling;
    ny.modus = parametre_->modus;
    ny.start = parametre_->start;
    ny.slutt = parametre_->slutt;
}

void Normalprofil::TaOver(const Parametre& ny) {
    {
        // The channel is held until all parameters and the extent are in place, so that listeners
        // do not meet a half-copied set. The station table is not taken over; the document keeps
        // the one it has.
        PauseGuard pause(Meldingskanal::Instance());
        const std::vector<Parameter*> til = AlleParametre();
        const std::vector<Parameter*> fra = ny.AlleParametre();
        for (std::size_t i = 0; i < til.size() && i < fra.size(); ++i) *til[i] = *fra[i];
        parametre_->modus = ny.modus;
        parametre_->start = ny.start;
        parametre_->slutt = ny.slutt;
    }
    SettResultat(false);
}

// Versions from 10 store only the set. Version 9 has the set followed by mode and extent, while
// versions up to 8 have mode and extent first and then the parameters in an older layout. The
// order of the branches is the order in the stream and must not be changed.
void Normalprofil::LesKropp(Parametre& p, Persistent::TIStream& in, int a) {
    tkl::busy::Section seksjon(100, 100);
    if (a >= 9) in >> p;
    if (a <= 9) {
        if (a >= 5) {
            p.modus = LesUtstrekningsmodus(in);
        } else if (a == 4) {
            bool avgrenset = false;
            in >> avgrenset;
            p.modus = avgrenset ? UtstrekningAvgrenset : UtstrekningIngen;
        } else {
            // Versions below 4 have no mode and are read as bounded. Version 1 has no stations
            // either, so p keeps the start and end it came with.
            p.modus = UtstrekningAvgrenset;
        }
        if (a >= 2) p.LesUtstrekning(in);
    }
    if (a <= 8) {
        bool avbrudd = true;
        if (a >= 3 && a <= 7) in >> avbrudd;
        // Versions up to 4 share parameter layout 1; after that the layout follows the object
        // version, so 5 gives 1, 7 gives 3 and 8 gives 4.
        p.POpen(in, a <= 4 ? 1 : a - 4);
        // The flag exists only in versions 3 to 7 and counts as true elsewhere. When it is false,
        // the points are removed and the constant becomes 1000 on both sides; this must follow
        // POpen, which would otherwise overwrite it.
        if (!avbrudd) {
            for (int side = 0; side <= 1; ++side) {
                Parameter& parameter = *p.GiParameter(vegparameter::AvbruddAvstand, side);
                parameter.Toem();
                parameter.SettVerdi(1000.0);
            }
        }
    }
}
