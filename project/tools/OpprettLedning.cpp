/*
 * Turns a set of pipe parameters into the points of one pipe. LesParametre fills the parameters
 * from the settings and SkrivParametre stores them; Generator works on a trimmed copy. Profilnumre
 * settles the stations, and both Kontroller and Utfoer take them from there, so what is checked is
 * what is laid out. Utfoer runs each command at once and adds it to a macro after it has
 * succeeded, so the macro matches the changes made so far and can be undone at any point. The
 * history receives the macro as work already done.
 */
#include "project/tools/OpprettLedning.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/action/History.h"
#include "core/action/Macro.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/Stasjon.h"
#include "core/persistent/Persistent.h"
#include "ground/boundaries/Skillelinje.h"
#include "pipes/commands/LedningHandling.h"
#include "pipes/model/Ledninger.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"
#include "toolkit/util/Settings.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/profile/SettingValue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

namespace OpprettLedning {

namespace {

// The keys are shared by LesParametre and SkrivParametre. Renaming one makes values saved under
// the old key unread, and the standard value takes their place.
constexpr const char* kLedning = "Ledning";
constexpr const char* kMateriell = "Materiell";
constexpr const char* kDimensjon = "Dimensjon";
constexpr const char* kDelta = "Delta";
constexpr const char* kKumPrefix = "KumPrefix";
constexpr const char* kKumNummerStart = "KumNummerStart";
constexpr const char* kKumAvstandCL = "KumAvstandCL";
constexpr const char* kKumDiameter = "KumDiameter";
constexpr const char* kKumToppRelasjon = "KumToppRelasjon";
constexpr const char* kKumBunnDelta = "KumBunnDelta";
constexpr const char* kKumIVinkelpunkt = "KumIVinkelpunkt";
constexpr const char* kKumIKurvepunkt = "KumIKurvepunkt";
constexpr const char* kHarMaksimumKumAvstand = "HarMaksimumKumAvstand";
constexpr const char* kKumAvstand = "KumAvstand";

// The stations without those that are one station with the one before them.
std::set<double> EnStasjonHver(const std::set<double>& stasjoner) {
    // Compares with the last station kept, not the last one seen, and keeps the lower of two that
    // are the same. The set is walked in ascending order, so the end is the right insertion hint.
    std::set<double> ut;
    for (double x : stasjoner)
        if (ut.empty() || !SammeStasjon(x, *ut.rbegin())) ut.insert(ut.end(), x);
    return ut;
}

}  // namespace

// Ledning stays empty, so the free Kontroller refuses these values until a name is given.
// KumAvstand has no effect while HarMaksimumKumAvstand is false.
Parametre Parametre::Standard() {
    Parametre p;
    p.Materiell = "PVC";
    p.Dimensjon = 200;
    p.Delta = 0.15;
    p.KumPrefix = "K";
    p.KumNummerStart = 1;
    p.KumAvstandCL = 0.0;
    p.KumDiameter = 1000;
    p.KumToppRelasjon = ToppFraTerreng;
    p.KumBunnDelta = 0.15;
    p.KumIVinkelpunkt = true;
    p.KumIKurvepunkt = false;
    p.HarMaksimumKumAvstand = false;
    p.KumAvstand = 50.0;
    return p;
}

// Numbers are compared exactly and texts untrimmed, so "K" and "K " differ here although the
// generator treats them alike. A new field must be added here as well as in Write and Read.
bool Parametre::operator==(const Parametre& o) const {
    return Ledning == o.Ledning && Materiell == o.Materiell && Dimensjon == o.Dimensjon && Delta == o.Delta &&
           KumPrefix == o.KumPrefix && KumNummerStart == o.KumNummerStart && KumAvstandCL == o.KumAvstandCL &&
           KumDiameter == o.KumDiameter && KumToppRelasjon == o.KumToppRelasjon && KumBunnDelta == o.KumBunnDelta &&
           KumIVinkelpunkt == o.KumIVinkelpunkt && KumIKurvepunkt == o.KumIKurvepunkt &&
           HarMaksimumKumAvstand == o.HarMaksimumKumAvstand && KumAvstand == o.KumAvstand;
}

// The order of the values is the stored format: Read takes them back by position, without names.
void Parametre::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << Ledning << Materiell << Dimensjon << Delta << KumPrefix << KumNummerStart << KumAvstandCL << KumDiameter
        << KumToppRelasjon << KumBunnDelta << KumIVinkelpunkt << KumIKurvepunkt << HarMaksimumKumAvstand
        << KumAvstand;
    out.EndObject(header);
}

void Parametre::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    // Reads into a local object and assigns it after EndObject has passed, so an exception on the
    // way leaves this object untouched.
    Parametre p;
    in >> p.Ledning >> p.Materiell >> p.Dimensjon >> p.Delta >> p.KumPrefix >> p.KumNummerStart >> p.KumAvstandCL >>
        p.KumDiameter >> p.KumToppRelasjon >> p.KumBunnDelta >> p.KumIVinkelpunkt >> p.KumIKurvepunkt >>
        p.HarMaksimumKumAvstand >> p.KumAvstand;
    in.EndObject(header);
    *this = p;
}

Parametre LesParametre(const platform::Profile& profil) {
    using namespace tkl::owl;
    // Supplies the fallback for each key, so a first run with an empty section starts from the
    // standard values.
    const Parametre s = Parametre::Standard();
    Parametre p;
    p.Ledning = profil.GetString(kLedning, s.Ledning);
    p.Materiell = profil.GetString(kMateriell, s.Materiell);
    // Each number in the kind of its field in the dialog.
    const SettingKind dimensjon = SettingKind::Of(PSL::RoadQuantity::PipeDimension);
    p.Dimensjon = ReadWholeSetting(profil, kDimensjon, dimensjon, s.Dimensjon);
    p.Delta = ReadSetting(profil, kDelta, SettingKind::Of(PSL::RoadQuantity::Height), s.Delta);
    p.KumPrefix = profil.GetString(kKumPrefix, s.KumPrefix);
    p.KumNummerStart = ReadWholeSetting(profil, kKumNummerStart, SettingKind::Of(PSL::RoadQuantity::Count),
                                        s.KumNummerStart);
    p.KumAvstandCL = ReadSetting(profil, kKumAvstandCL, SettingKind::Of(PSL::RoadQuantity::Offset), s.KumAvstandCL);
    p.KumDiameter = ReadWholeSetting(profil, kKumDiameter, dimensjon, s.KumDiameter);
    // The range is built from the first and last Topphoeyde values, 0 and 1; a further choice must
    // widen it.
    p.KumToppRelasjon = ReadWholeSetting(profil, kKumToppRelasjon,
                                         SettingKind::Whole(ToppFraTerreng, ToppFraVertikalkurvatur), s.KumToppRelasjon);
    p.KumBunnDelta = ReadSetting(profil, kKumBunnDelta, SettingKind::Of(PSL::RoadQuantity::Depth), s.KumBunnDelta);
    p.KumIVinkelpunkt = ReadSwitchSetting(profil, kKumIVinkelpunkt, s.KumIVinkelpunkt);
    p.KumIKurvepunkt = ReadSwitchSetting(profil, kKumIKurvepunkt, s.KumIKurvepunkt);
    p.HarMaksimumKumAvstand = ReadSwitchSetting(profil, kHarMaksimumKumAvstand, s.HarMaksimumKumAvstand);
    p.KumAvstand = ReadSetting(profil, kKumAvstand, SettingKind::Of(PSL::RoadQuantity::Offset), s.KumAvstand);
    return p;
}

bool SkrivParametre(const platform::Profile& profil, const Parametre& p) {
    using namespace tkl::owl;
    // The chain stops at the first failure, so no later write can disturb errno. Values written
    // before it stay, and the section may then hold a mix of new and old ones.
    return profil.WriteString(kLedning, p.Ledning) && profil.WriteString(kMateriell, p.Materiell) &&
           profil.WriteInt(kDimensjon, p.Dimensjon) && WriteProfileDouble(profil, kDelta, p.Delta) &&
           profil.WriteString(kKumPrefix, p.KumPrefix) && profil.WriteInt(kKumNummerStart, p.KumNummerStart) &&
           WriteProfileDouble(profil, kKumAvstandCL, p.KumAvstandCL) &&
           profil.WriteInt(kKumDiameter, p.KumDiameter) && profil.WriteInt(kKumToppRelasjon, p.KumToppRelasjon) &&
           WriteProfileDouble(profil, kKumBunnDelta, p.KumBunnDelta) &&
           profil.WriteInt(kKumIVinkelpunkt, p.KumIVinkelpunkt ? 1 : 0) &&
           profil.WriteInt(kKumIKurvepunkt, p.KumIKurvepunkt ? 1 : 0) &&
           profil.WriteInt(kHarMaksimumKumAvstand, p.HarMaksimumKumAvstand ? 1 : 0) &&
           WriteProfileDouble(profil, kKumAvstand, p.KumAvstand);
}

// Blanks inside the text are kept: "  K 1" followed by a tab has its first character at 2 and last
// at 4, which gives three characters, "K 1".
std::string Trim(const std::string& tekst) {
    const auto start = tekst.find_first_not_of(" \t");
    // A text of blanks alone, or an empty one, has no start; substr would throw on that position.
    if (start == std::string::npos) return {};
    const auto slutt = tekst.find_last_not_of(" \t");
    return tekst.substr(start, slutt - start + 1);
}

std::string Kontroller(const Parametre& p) {
    // Written as a negated comparison so that a NaN spacing is refused too. The spacing is not
    // looked at when the switch is off.
    if (p.HarMaksimumKumAvstand && !(p.KumAvstand >= 1.0))
        return tkl::LoadStringA(kTekstForLitenAvstand);
    if (Trim(p.Ledning).empty()) return tkl::LoadStringA(kTekstManglerNavn);
    return {};
}

// The model objects are held by reference or pointer and must outlive the generator. The
// parameters are copied, so later edits in the dialog do not reach it.
Generator::Generator(Ledninger& ledninger, const Normalprofil& normalprofil, Vertikalkurvatur& vertikal,
                     const Horisontalkurvatur* horisontal, const Skillelinje* terreng, const Parametre& parametre)
    : ledninger_(ledninger),
      normalprofil_(normalprofil),
      vertikal_(vertikal),
      horisontal_(horisontal),
      terreng_(terreng),
      p_(parametre) {
    // FinnLedning compares names exactly, so the name must be trimmed before the search. A prefix
    // of blanks alone becomes empty here and gives plain bend points.
    p_.Ledning = Trim(p_.Ledning);
    p_.KumPrefix = Trim(p_.KumPrefix);
}

std::vector<double> Generator::Profilnumre() const {
    if (!normalprofil_.HarUtstrekning())
        throw Avvist(tkl::LoadStringA(kTekstIngenUtstrekning));
    // The set sorts the stations and drops exact duplicates, so the sources below can be added in
    // any order.
    std::set<double> s;
    s.insert(normalprofil_.GiStartprofil());
    s.insert(normalprofil_.GiSluttprofil());
    if (p_.KumIVinkelpunkt)
        for (unsigned i = 0; i < vertikal_.GiAntall(); ++i) s.insert(vertikal_.Element(i).x);
    if (p_.KumIKurvepunkt && horisontal_ && horisontal_->GiAntall() > 0) {
        // The start of the first element and the end of each one give all boundaries when the
        // elements join: three elements give four stations.
        s.insert(horisontal_->Element(0).fromStation());
        for (unsigned i = 0; i < horisontal_->GiAntall(); ++i) s.insert(horisontal_->Element(i).toStation());
    }
    // A VPI typed at the road's end and an end a rounding error short of it are one
    // station: one manhole, not two a hair apart.
    s = EnStasjonHver(s);
    // The fill works only from the stations collected above: the new ones lie
    // strictly between them. A spacing that adds nothing (not above zero, or too
    // small to move a station) fills nothing instead of looping.
    if (p_.HarMaksimumKumAvstand && p_.KumAvstand > 0 && std::isfinite(p_.KumAvstand)) {
        // A copy, because s grows during the loop and the new stations must not become starting
        // points themselves.
        const std::vector<double> liste(s.begin(), s.end());
        for (std::size_t i = 1; i < liste.size(); ++i) {
            // The spacing is measured afresh from each collected station. With 0, 120 and 200 and
            // a spacing of 50, the first gap gets 50 and 100 and the second gets 170. A gap of
            // exactly 100 gets one point, since the upper end is not below itself.
            double v = liste[i - 1] + p_.KumAvstand;
            while (liste[i] > v && v > liste[i - 1]) {
                s.insert(v);
                const double neste = v + p_.KumAvstand;
                // The same spacing can stop moving the station as v grows, because larger numbers
                // have coarser rounding; without this test the loop would not end.
                if (!(neste > v)) break;
                v = neste;
            }
        }
    }
    // Repeated addition can land just short of the next collected station: ten steps of 0.1 from 0
    // give 0.9999999999999999, not 1. This second pass merges such pairs.
    s = EnStasjonHver(s);
    return {s.begin(), s.end()};
}

namespace {

bool HarTerreng(const Skillelinje* terreng) { return terreng && !terreng->GiPunkter().empty(); }

// The test for points comes first, so the ends are not asked of a missing or empty line.
bool TerrengDekker(const Skillelinje* terreng, double x) {
    return HarTerreng(terreng) && StasjonInnenfor(x, terreng->GiMinX(), terreng->GiMaxX());
}

// The string with each "%s" replaced by the next of the values.
std::string Utfylt(int id, std::initializer_list<std::string> verdier) {
    return tkl::FillPlaceholders(tkl::LoadStringA(id), verdier);
}

}  // namespace

// A null line and one without points give the same text; the line's ends are read only when it has
// points.
std::string ManglerTerreng(const Skillelinje* terreng, double x) {
    std::string melding = tkl::LoadStringA(kTekstManglerTerreng) + "\n";
    if (!HarTerreng(terreng))
        melding += Utfylt(kTekstIngenTerrenglinje, {Stasjonstekst(x)});
    else
        melding += Utfylt(kTekstUtenforTerreng,
                          {Stasjonstekst(x), Stasjonstekst(terreng->GiMinX()), Stasjonstekst(terreng->GiMaxX())});
    return melding;
}

void Generator::Kontroller() const {
    // Called even when the tops follow the vertical alignment, because it is what refuses a
    // typical section without extent. The stations ascend, so the lowest one lacking terrain is
    // reported.
    const std::vector<double> stasjoner = Profilnumre();
    if (p_.KumToppRelasjon == ToppFraTerreng)
        for (double x : stasjoner)
            if (!TerrengDekker(terreng_, x)) throw Avvist(ManglerTerreng(terreng_, x));
}

// The result points into the pipe list and is not owned by the caller. Case counts, and the names
// in the list are not trimmed.
Ledning* Generator::FinnLedning() const {
    for (unsigned i = 0; i < ledninger_.GiAntall(); ++i)
        if (ledninger_.Element(i).GiNavn() == p_.Ledning) return &ledninger_.Element(i);
    return nullptr;
}

// Appends one point per station, in the given order. Kontroller must have passed first: the
// terrain line is used here without a test.
void Generator::LeggTilPunkter(Action::Macro& makro, Ledning& ledning, const std::vector<double>& stasjoner) {
    int k = p_.KumNummerStart;
    for (double x : stasjoner) {
        const double h = vertikal_.GiHoeyde(x);
        // With the alignment at 100.00, Delta 0.15 and KumBunnDelta 0.15, the invert is at 100.15
        // and the bottom back at 100.00.
        const double p = h + p_.Delta;
        const double topp = p_.KumToppRelasjon == ToppFraTerreng ? terreng_->GiHoeyde(x) : h;
        Ledningsknekk punkt;
        punkt.SettProfilnummer(x);
        punkt.SettAvstand(p_.KumAvstandCL);
        punkt.SettRoerhoeydePaafoelgende(p);
        const bool kum = !p_.KumPrefix.empty();
        if (kum) punkt.SettNummer(p_.KumPrefix + std::to_string(k));
        punkt.SettDiameter(p_.KumDiameter);
        punkt.SettHoeydeTopp(topp);
        punkt.SettHoeydeBunn(p - p_.KumBunnDelta);
        // The manhole values are kept on a bend point too; setting them marks the
        // point as a manhole, so the kind is settled last.
        punkt.SettKum(kum);
        punkt.SettPaafoelgendeLedning(true);
        punkt.SettDimensjon(p_.Dimensjon);
        punkt.SettMateriell(p_.Materiell);
        LedningerHandling::TilfoeyLedningsknekk kommando(ledning, punkt, ledning.GiAntall());
        try {
            // Done before it is added, so a refused point never enters the macro. Exceptions other
            // than runtime_error pass on to Utfoer, which undoes the layout.
            kommando.Do();
        } catch (const std::runtime_error&) {
            continue;  // a point the pipe refuses is left out; the number is not used
        }
        makro.Add(kommando);
        // Counts accepted points only: if the second of three is refused, the others become K1 and
        // K2, without a gap.
        ++k;
    }
}

unsigned Generator::Utfoer(Action::History& historie) {
    Kontroller();
    const std::vector<double> stasjoner = Profilnumre();
    // The pipe is laid out here, not by the history: the step begins before that
    // work, so that a change made before it (print settings) is not taken for its.
    const Action::History::StepBegin begun = historie.BeginStep();
    // Declared outside the try block, so that it also covers the undo in the handler.
    PauseGuard pause(Meldingskanal::Instance());
    Action::Macro makro;
    try {
        Ledning* ledning = FinnLedning();
        if (!ledning) {
            const unsigned posisjon = ledninger_.GiAntall();
            ::Ledning ny(&ledninger_, p_.Ledning, "-", false);
            LedningerHandling::TilfoeyLedning kommando(ledninger_, ny, posisjon);
            kommando.Do();
            makro.Add(kommando);
            // Points to the element in the list, at the index the command reports, not to the
            // local ny, which ends with this block.
            ledning = &ledninger_.Element(static_cast<unsigned>(kommando.Indeks()));
        }
        // The count is taken once and the first point removed each time, since the rest move up as
        // the pipe shrinks.
        for (unsigned n = ledning->GiAntall(); n > 0; --n) {
            LedningerHandling::SlettLedningsknekk kommando(*ledning, 0);
            kommando.Do();
            makro.Add(kommando);
        }
        // Separates the preparation from the points: a new pipe and eight points make nine
        // commands, of which eight are returned.
        const std::size_t foer = makro.Size();
        LeggTilPunkter(makro, *ledning, stasjoner);
        const unsigned laget = static_cast<unsigned>(makro.Size() - foer);
        // Records the macro without running it again. An empty macro leaves no step to undo.
        if (makro.Size() > 0) historie.Add(makro, begun);
        return laget;
    } catch (...) {
        // Takes back what was done, also when recording in the history fails, then passes the
        // original exception on.
        if (makro.Size() > 0) makro.Undo();
        throw;
    }
}

}  // namespace OpprettLedning
