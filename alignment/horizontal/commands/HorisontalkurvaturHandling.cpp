/*
 * Runs, stores and undoes the calculations on a whole alignment, and instantiates the table
 * commands for its elements. Do resolves the text reference, snapshots the alignment as PSL text
 * and hands over to the command's own Beregn; Undo resolves the reference again and reads that
 * text back. No pointer to the alignment is kept between runs, so the reference must still name it
 * each time. Reading a command from a stream works on a copy that replaces the command at the end,
 * and the fields must be read in the order Write puts them out.
 */
#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"

#include "core/persistent/KastFeil.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/Registration.h"
#include "toolkit/util/LoadString.h"

#include <cmath>
#include <exception>
#include <sstream>

// The table command templates are instantiated here once for the alignment element.
template class TabellHandling::TilfoeyElement<hkurv::Element,
                                              HorisontalkurvaturHandling::ElementRedigering::TilfoeyElementTraits,
                                              HorisontalkurvaturHandling::ElementMemento>;
template class TabellHandling::EndreElement<hkurv::Element,
                                            HorisontalkurvaturHandling::ElementRedigering::EndreElementTraits,
                                            HorisontalkurvaturHandling::ElementMemento>;
template class TabellHandling::SlettElement<hkurv::Element,
                                            HorisontalkurvaturHandling::ElementRedigering::SlettElementTraits,
                                            HorisontalkurvaturHandling::ElementMemento>;

namespace HorisontalkurvaturHandling {

namespace {

constexpr int kBeskrivelseKoordinater = 16501;  // "beregning av koordinater for horisontalkurvatur"
constexpr int kBeskrivelseProfilnummer = 16502;  // "beregning av profilnummer for horisontalkurvatur"
constexpr int kBeskrivelseSirkelbue = 16503;     // "beregning av sirkelbue i horisontalkurvatur"

// The alignment a reference names; the failure text when it names nothing or
// something else.
Horisontalkurvatur& Kurvatur(const std::string& referanse, const char* feil) {
    // The pointer cast gives null for an object of another type, so both kinds of bad reference
    // end in the same failure text. The return below relies on KastFeil not coming back.
    auto* kurvatur = dynamic_cast<Horisontalkurvatur*>(&TabellHandling::detail::FinnReferanse(referanse, feil));
    if (!kurvatur) KastFeil(feil);
    return *kurvatur;
}

// Points are vectors too.
bool Endelig(const hkurv::Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Reads a command's own part into a copy and takes it over only when all of it was
// read, so that a damaged stream changes nothing.
template <class C, class F>
void LesAlt(C& kommando, Persistent::TIStream& in, F lesFelt) {
    // The header is built from the command's own tag and version, so this one template serves each
    // calculation class.
    const Persistent::Header header{kommando.Tag(), kommando.Version()};
    in.ReadHeader(header);
    // The copy starts from the present command, so a field that lesFelt leaves alone keeps its
    // value. The base part is read first because each Write puts Action::Command out right after
    // its header.
    C lest(kommando);
    lest.Action::Command::Read(in);
    lesFelt(lest);
    in.EndObject(header);
    // This comes after EndObject on purpose: an exception from any read above leaves kommando as
    // it was.
    kommando = std::move(lest);
}

}  // namespace

// --- Memento -------------------------------------------------------------------------

Memento::Memento(const Horisontalkurvatur& kurvatur) {
    // The snapshot goes through the alignment's own Write, so Gjenopprett needs nothing but the
    // matching Read, and the memento can itself be stored as a single string.
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    kurvatur.Write(out);
    tekst_ = tekst.str();
}

void Memento::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out << tekst_;
    out.EndObject(header);
}

void Memento::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    // Read into a local and swapped in after EndObject, so a stream that fails halfway leaves the
    // old snapshot in place.
    std::string tekst;
    in >> tekst;
    in.EndObject(header);
    tekst_.swap(tekst);
}

void Memento::Gjenopprett(Horisontalkurvatur& kurvatur) const {
    std::istringstream tekst(tekst_);
    PSL::TIStream_PSL in(tekst);
    kurvatur.Read(in);
}

// --- Beregning -----------------------------------------------------------------------

Beregning::Beregning(const Horisontalkurvatur& kurvatur)
    : referanse_(TabellHandling::detail::LagReferanse(kurvatur)) {}

void Beregning::Do() {
    Horisontalkurvatur& kurvatur = Kurvatur(referanse_, kBeregningSviktet);
    // The snapshot has to be taken before Beregn alters the alignment, but is stored only after
    // Beregn returns. If Beregn throws, memento_ still holds what it held before. Doing the
    // command again takes a fresh snapshot.
    Memento foer(kurvatur);
    Beregn(kurvatur);
    memento_ = std::move(foer);
}

void Beregning::Undo() {
    Horisontalkurvatur& kurvatur = Kurvatur(referanse_, kAngreBeregningSviktet);
    // A command read back from a history that was never done here has nothing to
    // restore; an unreadable snapshot changes nothing.
    if (memento_.ErTom()) KastFeil(kAngreBeregningSviktet);
    try {
        // The memento is kept after the restore; a later Do overwrites it.
        memento_.Gjenopprett(kurvatur);
    } catch (const std::exception&) {
        // Whatever standard exception the reading throws is replaced by the undo failure text, so
        // the user is not shown a parsing error.
        KastFeil(kAngreBeregningSviktet);
    }
}

bool Beregning::IsValid() {
    // Called for its failure alone: a bad reference leaves through KastFeil, not through a false
    // result. The derived classes call this first, so their numbers are looked at only once the
    // alignment has been found.
    Kurvatur(referanse_, kBeregningSviktet);
    return true;
}

// --- BeregnSirkelbue -----------------------------------------------------------------

BeregnSirkelbue::BeregnSirkelbue(const Horisontalkurvatur& kurvatur, int indeks, double radius)
    : Beregning(kurvatur), indeks_(indeks), radius_(radius) {}

void BeregnSirkelbue::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Action::Command::Write(out);
    // The order here is the file format: reference, index, radius, memento. Read must follow it
    // exactly.
    out << referanse_ << indeks_ << radius_ << memento_;
    out.EndObject(header);
}

void BeregnSirkelbue::Read(Persistent::TIStream& in) {
    // The lambda fills k, the copy made by LesAlt, and must not touch this object's own fields.
    LesAlt(*this, in, [&in](BeregnSirkelbue& k) {
        in >> k.referanse_ >> k.indeks_;
        k.radius_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius, PSL::RoadValueRole::Geometry);
        in >> k.memento_;
    });
}

// Of the radius only finiteness is asked here, so 0 and negative values pass this test; NaN and
// the infinities do not.
bool BeregnSirkelbue::IsValid() { return Beregning::IsValid() && indeks_ >= 0 && std::isfinite(radius_); }

std::string BeregnSirkelbue::Description() { return tkl::LoadStringA(kBeskrivelseSirkelbue); }

void BeregnSirkelbue::Beregn(Horisontalkurvatur& kurvatur) { kurvatur.BeregnSirkelbue(indeks_, radius_); }

// --- BeregnProfilnummer --------------------------------------------------------------

BeregnProfilnummer::BeregnProfilnummer(const Horisontalkurvatur& kurvatur, double startProfilnummer,
                                       const hkurv::Point& startpunkt)
    : Beregning(kurvatur), startProfilnummer_(startProfilnummer), startpunkt_(startpunkt) {}

void BeregnProfilnummer::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Action::Command::Write(out);
    out << referanse_ << startProfilnummer_;
    PersistentVektor::SkrivVerdi(out, startpunkt_);
    out << memento_;
    out.EndObject(header);
}

void BeregnProfilnummer::Read(Persistent::TIStream& in) {
    LesAlt(*this, in, [&in](BeregnProfilnummer& k) {
        in >> k.referanse_;
        k.startProfilnummer_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, PSL::RoadValueRole::Geometry);
        PersistentVektor::LesVerdi(in, k.startpunkt_);
        // The point is read whole first, then each coordinate is checked as a road coordinate;
        // both steps work on the copy.
        PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, k.startpunkt_.x, PSL::RoadValueRole::Geometry);
        PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, k.startpunkt_.y, PSL::RoadValueRole::Geometry);
        in >> k.memento_;
    });
}

bool BeregnProfilnummer::IsValid() {
    return Beregning::IsValid() && std::isfinite(startProfilnummer_) && Endelig(startpunkt_);
}

std::string BeregnProfilnummer::Description() { return tkl::LoadStringA(kBeskrivelseProfilnummer); }

void BeregnProfilnummer::Beregn(Horisontalkurvatur& kurvatur) {
    kurvatur.BeregnProfilnummer(startProfilnummer_, startpunkt_);
}

// --- BeregnKoordinater ---------------------------------------------------------------

BeregnKoordinater::BeregnKoordinater(const Horisontalkurvatur& kurvatur, const hkurv::Point& startpunkt,
                                     const hkurv::Vector& retning)
    : Beregning(kurvatur), startpunkt_(startpunkt), retning_(retning) {}

void BeregnKoordinater::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Action::Command::Write(out);
    out << referanse_;
    PersistentVektor::SkrivVerdi(out, startpunkt_);
    PersistentVektor::SkrivVerdi(out, retning_);
    out << memento_;
    out.EndObject(header);
}

void BeregnKoordinater::Read(Persistent::TIStream& in) {
    LesAlt(*this, in, [&in](BeregnKoordinater& k) {
        in >> k.referanse_;
        PersistentVektor::LesVerdi(in, k.startpunkt_);
        PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, k.startpunkt_.x, PSL::RoadValueRole::Geometry);
        PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, k.startpunkt_.y, PSL::RoadValueRole::Geometry);
        // The direction is a vector of any length: only its way counts.
        PersistentVektor::LesVerdi(in, k.retning_);
        in >> k.memento_;
    });
}

// Finiteness is all that is asked of the direction, as its length carries no meaning.
bool BeregnKoordinater::IsValid() { return Beregning::IsValid() && Endelig(startpunkt_) && Endelig(retning_); }

std::string BeregnKoordinater::Description() { return tkl::LoadStringA(kBeskrivelseKoordinater); }

void BeregnKoordinater::Beregn(Horisontalkurvatur& kurvatur) { kurvatur.BeregnKoordinater(startpunkt_, retning_); }

}  // namespace HorisontalkurvaturHandling

void RegisterHorizontalCommandClasses(Persistent::Registration& registration) {
    using namespace HorisontalkurvaturHandling;
    // Registration lets a stored history create these classes from their tags. Beregning is left
    // out because it is abstract and cannot be created; a new calculation class needs its own line
    // here.
    registration.Add<Memento>();
    registration.Add<BeregnSirkelbue>();
    registration.Add<BeregnProfilnummer>();
    registration.Add<BeregnKoordinater>();
    registration.Add<TilfoeyElement>();
    registration.Add<EndreElement>();
    registration.Add<SlettElement>();
}
