/*
 * Carries out, undoes, stores and describes the commands that change a typical section. A command
 * holds no pointer to its section but a text reference, made in the constructor and looked up
 * again at every step, so it can be written to a file and used after reading. Do records the
 * former state before it changes anything, and Undo depends on that record: SettParameter and
 * SettUtstrekning keep single values, while Ny and Opprydding keep the whole section as text. Each
 * Read must take the fields in the order its Write puts them, apart from the branches for older
 * versions.
 */
#include "typical_section/commands/NormalprofilHandling.h"

#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/KastFeil.h"
#include "core/persistent/PersistentReference.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/tables/TabellHandling.h"
#include "core/variables/VariabelDoc.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"
#include "toolkit/util/NumberText.h"
#include "typical_section/model/VegParameter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

namespace NormalprofilHandling {

namespace {

// String ids of the descriptions.
constexpr int kStrEndringAv = 17000;        // endring av %s til "%s" i profilnummer %s
constexpr int kStrTilAuto = 17001;          // " til 'auto'"
constexpr int kStrTilIntervall = 17002;     // " til [%s, %s]"
constexpr int kStrTilIngen = 17003;         // " til 'ingen'"
// The start of the description; one of the three endings above is appended according to the mode.
constexpr int kStrEndringUtstrekning = 17004;
constexpr int kStrInitialisering = 17008;
constexpr int kStrOpprydding = 17009;

// Uses the number of decimals set for stations, so descriptions show them as that format has them.
std::string Profilnummertekst(double profilnummer) {
    return tkl::FormatNumber(profilnummer, HentTallFormat(Profilnummer)->Desimaler, true, 0);
}

// Throws when no reference service exists. The constructors that take a typical section go through
// here, so without the service no such command can be made.
PersistentReference::Master<std::string>& Referansetjeneste() {
    PersistentReference::Master<std::string>* master = PersistentReference::GiMaster();
    if (!master) throw std::runtime_error("NormalprofilHandling::Kommando: Ingen referansetjeneste!");
    return *master;
}

// Writes the base part and the reference that every command here starts with.
void SkrivStart(Persistent::TOStream& out, const Action::Command& kommando, const std::string& referanse) {
    // The qualified call runs the base class's own Write. An ordinary virtual call would land in
    // the derived Write that called this function, and never end.
    kommando.Action::Command::Write(out);
    out << referanse;
}

}  // namespace

// --- Kommando ----------------------------------------------------------------

Kommando::Kommando(const Normalprofil& normalprofil)
    : referanse_(Referansetjeneste().CreateReference(&normalprofil)) {}

Normalprofil& Kommando::FinnNormalprofil(const char* feil) const {
    // The reference may name an object of another kind; the pointer form of the cast then gives
    // null, which fails with the same text as a reference that names nothing.
    auto* normalprofil = dynamic_cast<Normalprofil*>(&TabellHandling::detail::FinnReferanse(referanse_, feil));
    if (!normalprofil) KastFeil(feil);
    return *normalprofil;
}

// --- SettParameter -----------------------------------------------------------

SettParameter::SettParameter(const Normalprofil& normalprofil, VegParameterId id, int side, double profilnummer,
                             double verdi)
    : Kommando(normalprofil), id_(id), side_(NormalisertSide(side)), profilnummer_(profilnummer), nyVerdi_(verdi) {}

// The order here is that of version 3. A change to it needs a higher version and a branch in Read,
// as versions 1 and 2 have.
void SettParameter::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    SkrivStart(out, *this, referanse_);
    out << id_ << NormalisertSide(side_) << profilnummer_ << nyVerdi_ << gammelVerdi_ << haddePunkt_;
    out.EndObject(header);
}

// Collects the fields in local variables and takes them over only after EndObject, so an error
// halfway leaves the command's own fields as they were.
void SettParameter::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int v = in.ReadHeader(header);
    Action::Command::Read(in);
    std::string referanse;
    int id = 0;
    int side = 0;
    double profilnummer = 0.0;
    double ny = 0.0;
    double gammel = 0.0;
    // Stays true for versions before 3, which lack the flag. Undo then puts the old value back and
    // does not delete the point.
    bool hadde = true;
    in >> referanse >> id;
    // Has to come before the id is cast and used to look up the range of its parameter.
    if (id < 0 || id >= kAntallVegParametre)
        throw std::runtime_error("NormalprofilHandling::SettParameter::Read: Ugyldig parameter-id!");
    // Version 1 has the station before the side; from version 2 the side comes first.
    if (v <= 1) {
        profilnummer = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::RowKey);
        in >> side;
    } else {
        in >> side;
        profilnummer = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::RowKey);
    }
    // The value keeps the range of its parameter, as a typed one does. The old value
    // is taken again from the typical section when the command is done.
    in >> ny;
    // A parameter for which no range is given takes its value unchecked.
    if (const auto omfang = VegParameterOmfang(static_cast<VegParameterId>(id)))
        PSL::CheckReadRoadValue(in, *omfang, ny, PSL::RoadValueRole::Alone);
    in >> gammel;
    if (v >= 3) in >> hadde;
    in.EndObject(header);
    referanse_.swap(referanse);
    id_ = id;
    side_ = NormalisertSide(side);
    profilnummer_ = profilnummer;
    nyVerdi_ = ny;
    gammelVerdi_ = gammel;
    haddePunkt_ = hadde;
}

// Reads the former state before setting the value, as afterwards the point exists in any case. The
// members are assigned last, so when the setting throws, they keep what an earlier Do recorded. A
// repeated Do records the state afresh.
void SettParameter::Do() {
    Normalprofil& normalprofil = FinnNormalprofil(kEndringSviktet);
    const bool hadde = normalprofil.HarParameterpunkt(id_, side_, profilnummer_);
    const double gammel = normalprofil.GiParameterVerdi(id_, side_, profilnummer_);
    normalprofil.SettParameterVerdi(id_, side_, profilnummer_, nyVerdi_);
    gammelVerdi_ = gammel;
    haddePunkt_ = hadde;
}

void SettParameter::Undo() {
    Normalprofil& normalprofil = FinnNormalprofil(kAngreEndringSviktet);
    // Where Do added the point, putting the old value back would leave a point that was not there
    // before, so the point itself is removed.
    if (!haddePunkt_)
        normalprofil.SlettParameterpunkt(id_, side_, profilnummer_);
    else
        normalprofil.SettParameterVerdi(id_, side_, profilnummer_, gammelVerdi_);
}

std::string SettParameter::Description() {
    // The name every typical section gives the id (the same text GiParameterNavn
    // gives), so that the undo lists never need the document.
    std::string navn = VegParameterNavn(id_);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // letters outside ASCII have where char is signed.
    for (char& c : navn) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The values fill the placeholders in the order of the text: name, new value with three
    // decimals, station.
    return tkl::FillPlaceholders(tkl::LoadStringA(kStrEndringAv),
                {navn, tkl::FormatNumber(nyVerdi_, 3, true, 0), Profilnummertekst(profilnummer_)});
}

// --- MementoKommando ---------------------------------------------------------

void MementoKommando::TaVare(const Normalprofil& normalprofil) {
    // The inner block ends the PSL stream before the text is taken, so nothing it may still write
    // when it closes is lost. The memento is replaced only after the whole section has been
    // written; if that throws, the former one remains.
    std::ostringstream tekst;
    {
        PSL::TOStream_PSL out(tekst);
        normalprofil.Write(out);
    }
    memento_ = tekst.str();
}

// Needs a memento from an earlier Do or from Read. It reads into the existing section, so the
// reference stays valid, and leaves the memento unchanged.
void MementoKommando::Gjenopprett(const char* feil) const {
    Normalprofil& normalprofil = FinnNormalprofil(feil);
    std::istringstream tekst(memento_);
    PSL::TIStream_PSL in(tekst);
    normalprofil.Read(in);
}

// --- Ny ----------------------------------------------------------------------

Ny::Ny(const Normalprofil& normalprofil) : MementoKommando(normalprofil) {}

void Ny::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    SkrivStart(out, *this, referanse_);
    out << memento_;
    out.EndObject(header);
}

// There is one version so far, so the number ReadHeader returns is not used. As in SettParameter,
// the fields are swapped in after EndObject.
void Ny::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    Action::Command::Read(in);
    std::string referanse;
    std::string memento;
    in >> referanse >> memento;
    in.EndObject(header);
    referanse_.swap(referanse);
    memento_.swap(memento);
}

void Ny::Do() {
    Normalprofil& normalprofil = FinnNormalprofil(kInitialiseringSviktet);
    // Must come before Initialiser, or the memento would hold the section with its variations
    // already gone. If it throws, the section has not been changed.
    TaVare(normalprofil);
    normalprofil.Initialiser();
}

void Ny::Undo() { Gjenopprett(kAngreInitialiseringSviktet); }

std::string Ny::Description() { return tkl::LoadStringA(kStrInitialisering); }

// --- Opprydding --------------------------------------------------------------

Opprydding::Opprydding(const Normalprofil& normalprofil, int modus, double profilnummer)
    : MementoKommando(normalprofil), modus_(modus), profilnummer_(profilnummer) {}

void Opprydding::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    SkrivStart(out, *this, referanse_);
    // The station comes before the mode here and in Read, the reverse of the constructor's order.
    out << profilnummer_ << modus_ << memento_;
    out.EndObject(header);
}

void Opprydding::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    Action::Command::Read(in);
    std::string referanse;
    double profilnummer = 0.0;
    // The mode is taken as it stands, without a range check; IsValid answers false for an unknown
    // one, and Do changes nothing for it.
    int modus = 0;
    std::string memento;
    in >> referanse;
    profilnummer = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::RowKey);
    in >> modus >> memento;
    in.EndObject(header);
    referanse_.swap(referanse);
    profilnummer_ = profilnummer;
    modus_ = modus;
    memento_.swap(memento);
}

void Opprydding::Do() {
    Normalprofil& normalprofil = FinnNormalprofil(kOppryddingSviktet);
    // Taken for every mode, so Undo needs no switch of its own: it reads the whole section back,
    // whichever clean-up ran.
    TaVare(normalprofil);
    switch (modus_) {
        case FjernAlle:
            normalprofil.FjernAlleVariasjoner(profilnummer_);
            break;
        // Superfluous points go first, so that the collecting works on what is left. Only the
        // second step depends on the station.
        case FjernOverfloedige:
            normalprofil.FjernOverfloedigeVariasjoner();
            normalprofil.SamleFasteVerdier(profilnummer_);
            break;
        case SamleFaste:
            normalprofil.SamleFasteVerdier(profilnummer_);
            break;
        default:
            break;
    }
}

void Opprydding::Undo() { Gjenopprett(kAngreOppryddingSviktet); }

std::string Opprydding::Description() { return tkl::LoadStringA(kStrOpprydding); }

// --- SettUtstrekning ---------------------------------------------------------

SettUtstrekning::SettUtstrekning(const Normalprofil& normalprofil, int modus, double start, double slutt)
    : Kommando(normalprofil), nyModus_(modus), nyStart_(start), nySlutt_(slutt) {}

void SettUtstrekning::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    SkrivStart(out, *this, referanse_);
    // The three new values come first, then the three old ones, each group as mode, start, end.
    out << nyModus_ << nyStart_ << nySlutt_ << gammelModus_ << gammelStart_ << gammelSlutt_;
    out.EndObject(header);
}

void SettUtstrekning::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    Action::Command::Read(in);
    SettUtstrekning lest;
    in >> lest.referanse_;
    lest.nyModus_ = LesUtstrekningsmodus(in);
    // The new bounds go through a reader that also accepts an unbounded extent. The old ones
    // further down are read as plain numbers, and Do replaces them with what the section holds.
    lest.nyStart_ = PSL::ReadRoadValueOrUnbounded(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Extent);
    lest.nySlutt_ = PSL::ReadRoadValueOrUnbounded(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Extent);
    lest.gammelModus_ = LesUtstrekningsmodus(in);
    in >> lest.gammelStart_ >> lest.gammelSlutt_;
    in.EndObject(header);
    *this = lest;
}

void SettUtstrekning::Do() {
    Normalprofil& normalprofil = FinnNormalprofil(kUtstrekningSviktet);
    // Asks for the stored bounds, since these are what Undo hands back to SettUtstrekning.
    const int gammelModus = normalprofil.GiUtstrekningsmodus();
    const double gammelStart = normalprofil.GiLagretStartprofil();
    const double gammelSlutt = normalprofil.GiLagretSluttprofil();
    {
        // The guard covers both setters and the catch block, so the channel is paused while the
        // mode is new and the bounds are still old, and also while the mode is put back.
        PauseGuard pause(Meldingskanal::Instance());
        try {
            normalprofil.SettUtstrekningsmodus(nyModus_);
            normalprofil.SettUtstrekning(nyStart_, nySlutt_);
        } catch (...) {
            // The mode has already changed when the second setter throws, so it is set back before
            // the error goes on to the caller.
            normalprofil.SettUtstrekningsmodus(gammelModus);
            throw;
        }
    }
    // Reached only when both setters succeeded; a failed Do leaves the values for Undo as they
    // were.
    gammelModus_ = gammelModus;
    gammelStart_ = gammelStart;
    gammelSlutt_ = gammelSlutt;
}

void SettUtstrekning::Undo() {
    Normalprofil& normalprofil = FinnNormalprofil(kAngreUtstrekningSviktet);
    PauseGuard pause(Meldingskanal::Instance());
    // Mode first, then bounds, as in Do, and again with the channel paused for both.
    normalprofil.SettUtstrekningsmodus(gammelModus_);
    normalprofil.SettUtstrekning(gammelStart_, gammelSlutt_);
}

std::string SettUtstrekning::Description() {
    std::string tekst = tkl::LoadStringA(kStrEndringUtstrekning);
    // Only the bounded mode names its stations. An unknown mode adds nothing, so the text is then
    // just its first part.
    switch (nyModus_) {
        case UtstrekningAutomatisk:
            tekst += tkl::LoadStringA(kStrTilAuto);
            break;
        case UtstrekningAvgrenset:
            tekst += tkl::FillPlaceholders(tkl::LoadStringA(kStrTilIntervall), {Profilnummertekst(nyStart_), Profilnummertekst(nySlutt_)});
            break;
        case UtstrekningIngen:
            tekst += tkl::LoadStringA(kStrTilIngen);
            break;
        default:
            break;
    }
    return tekst;
}

// --- Validity ----------------------------------------------------------------

namespace {

// isfinite is false for NaN as well as for both infinities; NaN would slip through a test that
// only looks for values too large or too small.
bool Endelig(std::initializer_list<double> verdier) {
    return std::all_of(verdier.begin(), verdier.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

bool SettParameter::IsValid() {
    const Normalprofil& normalprofil = FinnNormalprofil(kEndringSviktet);
    // The id is tested first, so GiParameter is not asked for an id out of range. GiParameter in
    // turn rules out a side on which the section lacks the parameter. The old value is not tested,
    // since Do records it anew.
    return id_ >= 0 && id_ < kAntallVegParametre && normalprofil.GiParameter(id_, side_) &&
           Endelig({profilnummer_, nyVerdi_});
}

// The memento is taken anew at every Do.
bool Ny::IsValid() {
    // Called only for the error it throws when the reference names nothing; the command has no
    // other input to test.
    FinnNormalprofil(kInitialiseringSviktet);
    return true;
}

bool Opprydding::IsValid() {
    FinnNormalprofil(kOppryddingSviktet);
    // Relies on the modes being consecutive, 0 to 2. A new mode after SamleFaste needs this upper
    // limit moved as well as a case in Do.
    return modus_ >= FjernAlle && modus_ <= SamleFaste && Endelig({profilnummer_});
}

bool SettUtstrekning::IsValid() {
    FinnNormalprofil(kUtstrekningSviktet);
    // The bounds must be finite in every mode, also where the description does not show them,
    // because Do passes them on regardless of the mode.
    return nyModus_ >= UtstrekningAutomatisk && nyModus_ <= UtstrekningIngen && Endelig({nyStart_, nySlutt_});
}

}  // namespace NormalprofilHandling
