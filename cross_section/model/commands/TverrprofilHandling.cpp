/*
 * Carries out, undoes and stores edits of the boundaries of a single cross-section. The commands
 * keep the cross-section as a reference text and look it up anew in each call, so they hold no
 * pointer that could outlive it. Do saves the old state and sets the new one, and Undo puts the
 * saved state back, so Undo needs a Do or a stored old state before it. Heights and depths are
 * saved as exact number texts, whole boundaries as their serialized form. Reading fills a
 * temporary command first.
 */
#include "cross_section/model/commands/TverrprofilHandling.h"

#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Master.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/ClassTags.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LeseDokument.h"
#include "ground/boundaries/LesTall.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/Placeholders.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace TverrprofilHandling {

namespace {

PersistentReference::Master<std::string>& Master() {
    PersistentReference::Master<std::string>* master = PersistentReference::GiMaster();
    if (!master) throw std::logic_error("TverrprofilHandling: No reference master!");
    return *master;
}

// Windows-1252 text in lower case (the surface names in the descriptions).
std::string SmaaBokstaver(std::string tekst) {
    for (char& c : tekst) {
        const auto u = static_cast<unsigned char>(c);
        // In Windows-1252 these capitals lie 0x20 below their small letters, as 0xD8 and 0xF8 for
        // Ø and ø. 0xD7 is the multiplication sign in the middle of that range and must stay as it
        // is.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) c = static_cast<char>(u + 0x20);
    }
    return tekst;
}

std::string Profilnummertekst(double profilnummer) {
    return tkl::FormatNumber(profilnummer, HentTallFormat(::Profilnummer)->Desimaler);
}

bool GyldigFlate(int flate) { return flate >= 0 && flate < kAntallFlater; }

// The height of a boundary at offset 0, when it exists and calculates.
std::optional<double> HoeydeISenter(Lagskille* b) {
    // No value is an answer of its own: SettVerdi stores it as an empty text, and Undo then passes
    // on no value instead of 0.
    if (!b || !b->Beregn()) return std::nullopt;
    return b->GiHoeyde(0.0);
}

// A value kept as its text: refused on its line when it is a number outside the
// range of its kind (a text that is no number is the command's own to refuse).
void SjekkLestVerdi(Persistent::TIStream& in, PSL::RoadQuantity art, const std::string& tekst) {
    std::optional<double> verdi;
    try {
        verdi = LesEksakt(tekst);
    } catch (const std::exception&) {
        return;
    }
    // An empty text has no value and passes unchecked; it is a valid old value for a boundary that
    // had none.
    if (verdi) PSL::CheckReadRoadValue(in, art, *verdi, PSL::RoadValueRole::Alone);
}

// The common header of the commands: the class tag, then the empty command part.
void SkrivStart(Persistent::TOStream& out, const Persistent::Header& header, const Action::Command& c) {
    // Leaves the object open: the caller writes its fields and must close it with EndObject and
    // the same header.
    out.BeginObject(header);
    c.Action::Command::Write(out);
}

}  // namespace

EnkeltTverrprofil& FinnTverrprofil(const std::string& referanse) {
    PersistentReference::Object* objekt = Master().Dereference(referanse);
    auto* t = dynamic_cast<EnkeltTverrprofil*>(objekt);
    // The cast also gives null for a null object, so a missing cross-section and an object of
    // another class both end here.
    if (!t) throw std::bad_cast();
    return *t;
}

std::string LagReferanse(const EnkeltTverrprofil& t) { return Master().CreateReference(&t); }

std::string EksaktTekst(double verdi) {
    char buffer[64];
    // Without a precision to_chars writes the shortest text that reads back as the same double, so
    // Undo restores the old value without rounding. That text is well below 64 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, verdi);
    return std::string(buffer, result.ptr);
}

// Reads "12,5" and " +12.5 " as 12.5. Blank text means no value, while text that is not wholly a
// finite number throws XIkkeTall with the text as it was given.
std::optional<double> LesEksakt(const std::string& tekst) {
    std::string tall = tekst;
    for (char& c : tall) {
        if (c == ',') c = '.';
    }
    const char* first = tall.data();
    const char* last = first + tall.size();
    while (first != last && (*first == ' ' || *first == '\t')) ++first;
    while (last != first && (last[-1] == ' ' || last[-1] == '\t')) --last;
    if (first == last) return std::nullopt;
    // from_chars does not accept a leading plus sign.
    if (*first == '+') ++first;
    double verdi = 0.0;
    const auto result = std::from_chars(first, last, verdi);
    // The end position catches trailing characters, as in "12m", and the last test catches "inf"
    // and "nan", which from_chars reads as numbers.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(verdi)) throw XIkkeTall(tekst);
    return verdi;
}

// --- traits -------------------------------------------------------------------------------

const std::string& HoeydeTraits::Tag() {
    static const std::string tag(Persistent::tags::CTSH);
    return tag;
}

std::optional<double> HoeydeTraits::GammelVerdi(EnkeltTverrprofil& t, int flate) {
    return HoeydeISenter(t.GiLagskille(flate));
}

void HoeydeTraits::Sett(EnkeltTverrprofil& t, int flate, const std::string& tekst) { t.SettHoeyde(flate, tekst); }

void HoeydeTraits::SettEksakt(EnkeltTverrprofil& t, int flate, std::optional<double> verdi) {
    t.SettHoeydeVerdi(flate, verdi);
}

const std::string& DybdeTraits::Tag() {
    static const std::string tag(Persistent::tags::CTSD);
    return tag;
}

// Depth is measured down from the terrain at offset 0: terrain 102.5 and boundary 100 give 2.5.
// Both must calculate, otherwise there is no old depth.
std::optional<double> DybdeTraits::GammelVerdi(EnkeltTverrprofil& t, int flate) {
    const std::optional<double> b = HoeydeISenter(t.GiLagskille(flate));
    const std::optional<double> terreng = HoeydeISenter(t.GiLagskille(kTerreng));
    if (!b || !terreng) return std::nullopt;
    return *terreng - *b;
}

void DybdeTraits::Sett(EnkeltTverrprofil& t, int flate, const std::string& tekst) { t.SettDybde(flate, tekst); }

void DybdeTraits::SettEksakt(EnkeltTverrprofil& t, int flate, std::optional<double> verdi) {
    t.SettDybdeVerdi(flate, verdi);
}

// --- SettVerdi ------------------------------------------------------------------------------

template <class Traits>
SettVerdi<Traits>::SettVerdi(const EnkeltTverrprofil& t, int flate, std::string tekst)
    : referanse_(LagReferanse(t)), profilnummer_(t.GiProfilnummer()), flate_(flate), nyVerdi_(std::move(tekst)) {}

// The order of the fields is the stored format and must match Read.
template <class Traits>
void SettVerdi<Traits>::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    SkrivStart(out, header, *this);
    out << referanse_ << profilnummer_ << flate_ << nyVerdi_ << gammelVerdi_;
    out.EndObject(header);
}

template <class Traits>
void SettVerdi<Traits>::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    Action::Command::Read(in);
    // Everything is read into a separate command and moved over after EndObject, so a read that
    // throws leaves this command unchanged.
    SettVerdi lest;
    in >> lest.referanse_;
    lest.profilnummer_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::RowKey);
    in >> lest.flate_ >> lest.nyVerdi_;
    SjekkLestVerdi(in, Traits::kArt, lest.nyVerdi_);
    in >> lest.gammelVerdi_;
    SjekkLestVerdi(in, Traits::kArt, lest.gammelVerdi_);
    in.EndObject(header);
    *this = std::move(lest);
}

template <class Traits>
void SettVerdi<Traits>::Do() {
    EnkeltTverrprofil& t = FinnTverrprofil(referanse_);
    // The old value must be taken before Sett changes it, and it is stored only afterwards, so a
    // refused text leaves gammelVerdi_ as it was. A repeated Do takes the old value afresh.
    const std::optional<double> gammel = Traits::GammelVerdi(t, flate_);
    Traits::Sett(t, flate_, nyVerdi_);
    gammelVerdi_ = gammel ? EksaktTekst(*gammel) : std::string();
}

template <class Traits>
void SettVerdi<Traits>::Undo() {
    EnkeltTverrprofil& t = FinnTverrprofil(referanse_);
    // An empty gammelVerdi_ comes back from LesEksakt as no value.
    Traits::SettEksakt(t, flate_, LesEksakt(gammelVerdi_));
}

template <class Traits>
bool SettVerdi<Traits>::IsValid() {
    // The lookup is made for its exceptions: an unknown reference throws here and does not return
    // false. Only a surface number out of range gives false.
    FinnTverrprofil(referanse_);
    return GyldigFlate(flate_);
}

template <class Traits>
std::string SettVerdi<Traits>::Description() {
    // The surface name is looked up only for a valid number, so a command with a bad one can still
    // be described.
    const std::string flate = GyldigFlate(flate_) ? SmaaBokstaver(EnkeltTverrprofil::GiFlatenavn(flate_)) : std::string();
    return tkl::FillPlaceholders(tkl::LoadStringA(15505),
                                 {tkl::LoadStringA(Traits::kOrd), nyVerdi_, flate, Profilnummertekst(profilnummer_)});
}

template class SettVerdi<HoeydeTraits>;
template class SettVerdi<DybdeTraits>;

// --- SettAlle -----------------------------------------------------------------------------------

void SettAlle::Do() {
    // The guard covers the whole group of rows and is released on return, also when a row throws.
    StopGuard stopp(Meldingskanal::Instance());
    rader_.Do();
}

void SettAlle::Undo() {
    StopGuard stopp(Meldingskanal::Instance());
    rader_.Undo();
}

// --- SettLagskille::Memento -------------------------------------------------------------------

SettLagskille::Memento::Memento(const KorrigertLagskille* b) {
    // No boundary is kept as an empty text, which Opprett turns back into null.
    if (!b) return;
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    Persistent::Master::Instance().WriteObject(out, b);
    tekst_ = tekst.str();
}

void SettLagskille::Memento::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out << tekst_;
    out.EndObject(header);
}

void SettLagskille::Memento::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    std::string tekst;
    in >> tekst;
    in.EndObject(header);
    // Swapped in only after the object has been read to its end, so a failed read keeps the old
    // text.
    tekst_.swap(tekst);
}

// Builds a new boundary on each call and hands it to the caller, so the same memento serves
// repeated Do and Undo.
std::unique_ptr<KorrigertLagskille> SettLagskille::Memento::Opprett(EnkeltTverrprofil& t) const {
    if (tekst_.empty()) return nullptr;
    std::istringstream tekst(tekst_);
    PSL::TIStream_PSL in(tekst);
    // The document scope and the group guard must be in place before the object is read and last
    // until it is finished; as locals they end on return.
    ReadingDocumentScope lesing(&t);
    GruppeVakt gruppe(t.GiGruppe());
    return Persistent::ReadObjectAs<KorrigertLagskille>(in);
}

// --- SettLagskille ------------------------------------------------------------------------------

SettLagskille::SettLagskille(const EnkeltTverrprofil& t, int flate, const KorrigertLagskille* ny)
    : referanse_(LagReferanse(t)), profilnummer_(t.GiProfilnummer()), flate_(flate), ny_(ny) {}

void SettLagskille::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    SkrivStart(out, header, *this);
    // Both states are stored, the new and the old, so a command read back can be undone as well as
    // done.
    out << referanse_ << profilnummer_ << flate_ << ny_ << gammel_;
    out.EndObject(header);
}

void SettLagskille::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    Action::Command::Read(in);
    SettLagskille lest;
    in >> lest.referanse_;
    lest.profilnummer_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::RowKey);
    in >> lest.flate_ >> lest.ny_ >> lest.gammel_;
    in.EndObject(header);
    *this = std::move(lest);
}

void SettLagskille::CheckImport() const {
    Action::Command::CheckImport();
    // Builds the boundary only to see that the stored text can be read, then discards it; a
    // failure shows as an exception before Do is run.
    std::unique_ptr<KorrigertLagskille> ny = ny_.Opprett(FinnTverrprofil(referanse_));
}

void SettLagskille::Do() {
    EnkeltTverrprofil& t = FinnTverrprofil(referanse_);
    // The current boundary is serialized before it is replaced, since afterwards it may no longer
    // exist. A surface without a boundary gives an empty memento.
    Memento gammel(t.GiLagskille(flate_));
    std::unique_ptr<KorrigertLagskille> ny = ny_.Opprett(t);
    t.SettLagskille(flate_, ny.get());
    // Ownership is given up only after SettLagskille has returned; if that call throws, the
    // unique_ptr still deletes the new boundary, and gammel_ keeps its earlier content.
    static_cast<void>(ny.release());
    gammel_ = std::move(gammel);
}

void SettLagskille::Undo() {
    EnkeltTverrprofil& t = FinnTverrprofil(referanse_);
    std::unique_ptr<KorrigertLagskille> gammel = gammel_.Opprett(t);
    // Passes null when there was no boundary before Do. Ownership is handed over in the same order
    // as in Do.
    t.SettLagskille(flate_, gammel.get());
    static_cast<void>(gammel.release());
}

bool SettLagskille::IsValid() {
    FinnTverrprofil(referanse_);
    return GyldigFlate(flate_);
}

std::string SettLagskille::Description() {
    const std::string flate = GyldigFlate(flate_) ? SmaaBokstaver(EnkeltTverrprofil::GiFlatenavn(flate_)) : std::string();
    return tkl::FillPlaceholders(tkl::LoadStringA(15506), {flate, Profilnummertekst(profilnummer_)});
}

}  // namespace TverrprofilHandling
