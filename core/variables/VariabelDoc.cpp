/*
 * Gives a variable its value at a station and carries its points and constant to and from a
 * stream. A typed point is checked against ranges before use, while a point read from a stream is
 * checked as it arrives, with the value's range passed from the table's creator to
 * VariabelPunkt::Read through a thread-local. SkrivVari and LesVari handle the shared inner
 * object, and the step and linear variants wrap it in an object of their own. Both variants look
 * their value up by walking the points in station order.
 */
#include "core/variables/VariabelDoc.h"

#include "core/persistent/XLesefeil.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/tables/RadAvvisning.h"
#include "toolkit/geometry/Geometry.h"

#include <stdexcept>
#include <utility>

// --- VariabelPunkt -----------------------------------------------------------

// Per cent are crossfalls and m/m side slopes, as metres are widths: each keeps its
// kind's range.
std::optional<PSL::RoadQuantity> VerdiOmfang(const std::string& enhet) {
    if (enhet == "m") return PSL::RoadQuantity::Width;
    if (enhet == "%") return PSL::RoadQuantity::Crossfall;
    if (enhet == "m/m") return PSL::RoadQuantity::Slope;
    // A kind chosen by its number (a ditch's type).
    if (enhet == "/") return PSL::RoadQuantity::Count;
    // Units are compared exactly, so "cm" or an empty text ends here, and TyptPunktUtenfor then
    // checks the station alone.
    return std::nullopt;
}

// The station is tested first, so a point with both numbers out of range is refused for its
// station only.
std::optional<std::string> TyptPunktUtenfor(const VariabelPunkt& punkt, const Variabel& variabel) {
    if (auto feil = PSL::TypedRoadValueRefusal(PSL::RoadQuantity::Station, punkt.Profilnummer)) return feil;
    if (const auto omfang = variabel.GiVerdiOmfang()) return PSL::TypedRoadValueRefusal(*omfang, punkt.Verdi);
    return std::nullopt;
}

void VariabelPunkt::Write(Persistent::TOStream& out) const {
    PersistentVektor::SkrivVerdi(out, tkl::linear_algebra::Vector(Profilnummer, Verdi));
}

namespace {
// The range of the values of the points being read, when their variable gives one
// (VariabelDoc::PunktSkaper).
thread_local std::optional<PSL::RoadQuantity> lesteVerdiersOmfang;
}  // namespace

// Both numbers go through a local vector and reach the fields after the checks, so an exception on
// the way leaves the point as it was.
void VariabelPunkt::Read(Persistent::TIStream& in) {
    tkl::linear_algebra::Vector v;
    PersistentVektor::LesVerdi(in, v);
    // The station keys the point among the others.
    PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Station, v.x, PSL::RoadValueRole::RowKey);
    // Empty unless PunktSkaper::Les is running on this thread with a range, so a point read
    // directly has only its station checked.
    if (lesteVerdiersOmfang) PSL::CheckReadRoadValue(in, *lesteVerdiersOmfang, v.y, PSL::RoadValueRole::Alone);
    Profilnummer = v.x;
    Verdi = v.y;
}

// --- Variabel ----------------------------------------------------------------

Variabel::Variabel(double verdi, std::string navn, std::string tillegg, std::string enhet)
    : Verdi(verdi), Navn(std::move(navn)), Tillegg(std::move(tillegg)), Enhet(std::move(enhet)),
      omfang_(VerdiOmfang(Enhet)) {}

Variabel::~Variabel() = default;

double Variabel::GiVerdi(double /*profilnummer*/) const { return Verdi; }

void Variabel::SettVerdi(double verdi) { Verdi = verdi; }

// --- VariabelDoc -------------------------------------------------------------

namespace {

std::string Tittel(const std::string& navn, const std::string& tillegg) {
    if (navn.empty()) return tillegg;
    if (tillegg.empty()) return navn;
    return navn + " - " + tillegg;
}

}  // namespace

VariabelDoc::VariabelDoc() : VariabelDoc(nullptr, 0.0, "", "", "m", 10) {}

VariabelDoc::VariabelDoc(platform::Document* parent, double verdi, const std::string& navn,
                         const std::string& tillegg, const std::string& enhet, unsigned kapasitet)
    : Variabel(verdi, navn, tillegg, enhet),
      TDSTabellDocT<VariabelPunkt>(parent, kHendelsesbase, kapasitet, nullptr),
      tittel_(Tittel(navn, tillegg)) {
    // The table base is constructed before punktSkaper_, so it gets nullptr at first and the
    // creator here, once the member exists. LesElement and SkrivElement go through this pointer.
    SettSkaper(&punktSkaper_);
}

VariabelDoc::~VariabelDoc() = default;

std::unique_ptr<VariabelPunkt> VariabelDoc::PunktSkaper::Les(Persistent::TIStream& in) {
    const std::optional<PSL::RoadQuantity> ytre = lesteVerdiersOmfang;
    // The range comes from PunktOmfang, not from the unit, so a variable in "m" is not held to
    // widths on reading unless its class overrides PunktOmfang. The former range is put back on
    // both ways out, or later points on the thread would be checked against this variable's range.
    lesteVerdiersOmfang = eier_.PunktOmfang();
    try {
        std::unique_ptr<VariabelPunkt> punkt = DefaultSkaper<VariabelPunkt>::Les(in);
        lesteVerdiersOmfang = ytre;
        return punkt;
    } catch (...) {
        lesteVerdiersOmfang = ytre;
        throw;
    }
}

void VariabelDoc::SettVerdi(double verdi) {
    // Stored before the notification, so that a view asking for the constant in response gets the
    // new one.
    Variabel::SettVerdi(verdi);
    Toemt();
}

// The points come before the constant, the order LesVari relies on.
void VariabelDoc::SkrivVari(Persistent::TOStream& out) const {
    const Persistent::Header header{VariabelDoc::StaticTag(), 3};
    out.BeginObject(header);
    if (!SkrivAlle(out)) throw std::runtime_error("Skrivefeil");
    out << Verdi;
    out.EndObject(header);
}

void VariabelDoc::LesVari(Persistent::TIStream& in) {
    const Persistent::Header header{VariabelDoc::StaticTag(), 3};
    const int stored = in.ReadHeader(header);
    // The constant follows the points; it is read before the points replace the
    // table, so that a file cut off after the points leaves the variable unchanged.
    lesKonstant_ = stored >= 2;
    bool lest = false;
    try {
        lest = LesAlle(in);
    } catch (...) {
        lesKonstant_ = false;
        throw;
    }
    // Cleared on success and on exception alike, since LesTillegg would otherwise take a number
    // from the stream in a later read that has no constant.
    lesKonstant_ = false;
    if (!lest) throw LestAvvisningsfeil(in);
    // An object of version 1 holds no constant, so Verdi then keeps its earlier value.
    if (stored >= 2) SettVerdi(lestKonstant_);
    in.EndObject(header);
}

std::string VariabelDoc::Avvisning(const VariabelPunkt& punkt, unsigned i, bool endre) const {
    if (!ErAnnenRad(Finn(punkt), i, endre)) return std::string();
    using Q = PSL::RoadQuantity;
    // A variable without a range has its value worded as a plain Amount.
    return RadAvvisning("punktet i profilnummer " + PSL::RoadValueText(Q::Station, punkt.Profilnummer) +
                            " med verdien " + PSL::RoadValueText(GiVerdiOmfang().value_or(Q::Amount), punkt.Verdi),
                        "et annet punkt har samme profilnummer");
}

bool VariabelDoc::LesTillegg(Persistent::TIStream& in, std::uint64_t) {
    // A constant that cannot be read throws the stream's own error, as before; only
    // now the table has not been touched yet.
    if (lesKonstant_) {
        in >> lestKonstant_;
        // The number is held in lestKonstant_ until LesVari applies it, so a refusal here leaves
        // Verdi alone.
        if (const auto omfang = PunktOmfang()) PSL::CheckReadRoadValue(in, *omfang, lestKonstant_, PSL::RoadValueRole::Alone);
    }
    return true;
}

void VariabelDoc::Write(Persistent::TOStream& out) const { SkrivVari(out); }

void VariabelDoc::Read(Persistent::TIStream& in) { LesVari(in); }

// --- FlatVariabelDoc ---------------------------------------------------------

double FlatVariabelDoc::GiVerdi(double profilnummer) const {
    const unsigned n = GiAntall();
    if (n == 0) return Verdi;
    double verdi = Element(0).Verdi;
    // Stops at the first point beyond the station, which needs ascending order. With 3 at 100 and
    // 5 at 200, station 199 gives 3, 200 gives 5, and 50 gives 3 from point 0.
    for (unsigned i = 1; i < n && profilnummer >= Element(i).Profilnummer; ++i) verdi = Element(i).Verdi;
    return verdi;
}

void FlatVariabelDoc::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivVari(out);
    out.EndObject(header);
}

// The outer version is not used; whether a constant follows is decided by the inner header in
// LesVari.
void FlatVariabelDoc::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    LesVari(in);
    in.EndObject(header);
}

// --- InterpolertVariabelDoc --------------------------------------------------

double InterpolertVariabelDoc::GiVerdi(double profilnummer) const {
    const unsigned n = GiAntall();
    if (n == 0) return Verdi;
    const VariabelPunkt* a = &Element(0);
    const VariabelPunkt* b = a;
    // Moves a to the last point before the station and b to the one after it. At or before the
    // first point, and beyond the last, both end on the same point.
    if (profilnummer > a->Profilnummer) {
        for (unsigned i = 1; i < n; ++i) {
            b = &Element(i);
            if (profilnummer > b->Profilnummer)
                a = b;
            else
                break;
        }
    }
    // Handles the flat ends, where a and b are one point, before the division below could meet a
    // zero distance.
    if (a->Verdi == b->Verdi) return a->Verdi;
    const double d = b->Profilnummer - a->Profilnummer;
    if (d == 0) throw tkl::geometry::Line::XVertical();
    const double k = (b->Verdi - a->Verdi) / d;
    // With 3 at 100 and 5 at 200, k is 0.02 and station 150 gives 3 - 2 + 3 = 4.
    return a->Verdi - k * a->Profilnummer + k * profilnummer;
}

void InterpolertVariabelDoc::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivVari(out);
    out.EndObject(header);
}

void InterpolertVariabelDoc::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    LesVari(in);
    in.EndObject(header);
}
