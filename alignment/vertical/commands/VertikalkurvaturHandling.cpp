/*
 * Commands that change a vertical alignment and can be undone, stored and replayed. Each finds its
 * alignment through a stored reference every time it runs, and a failure is thrown rather than
 * returned. The height shift undoes itself with the opposite shift. Moving a tangent instead needs
 * the old line, which Do records and Undo moves back to, so Do or a stored record must come first.
 * The gradient change is the same move with a line worked out from the gradient.
 */
#include "alignment/vertical/commands/VertikalkurvaturHandling.h"

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Errors.h"
#include "core/persistent/KastFeil.h"
#include "core/persistent_geometry/PersistentLinje.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"
#include "toolkit/util/LoadString.h"

#include <cmath>
#include <sstream>

namespace VertikalkurvaturHandling {

namespace {

constexpr int kHoeydeforskyvningTekst = 11003;  // "høydeforskyvning av vertikalkurvatur"
constexpr int kMeter = 11004;                   // "meter"
constexpr int kForskyvningAvTangent = 11005;    // "forskyvning av tangent #"
constexpr int kEndringAvStigning = 11006;       // "endring av stigningen til tangent #"

// The alignment a reference names; the failure text when it names nothing, or
// something else, so that callers that catch std::runtime_error see it.
Vertikalkurvatur& Kurvatur(const std::string& referanse, const char* feil) {
    auto* kurvatur = dynamic_cast<Vertikalkurvatur*>(&TabellHandling::detail::FinnReferanse(referanse, feil));
    if (!kurvatur) KastFeil(feil);
    return *kurvatur;
}

bool Endelig(const tkl::linear_algebra::Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

double StigningIPromille(const tkl::geometry::Line& linje) {
    // Rise over run, scaled: the direction (50, 2) gives 0.04 times kPromillePerStigning. The
    // reversed direction (-50, -2) gives the same, since the signs cancel.
    return kPromillePerStigning * linje.direction.y / linje.direction.x;
}

// --- Hoeydeforskyv -------------------------------------------------------------------

Hoeydeforskyv::Hoeydeforskyv(Vertikalkurvatur& kurvatur, double forskyvning)
    : referanse_(TabellHandling::detail::LagReferanse(kurvatur)), forskyvning_(forskyvning) {}

void Hoeydeforskyv::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Action::Command::Write(out);
    out << referanse_ << forskyvning_;
    out.EndObject(header);
}

void Hoeydeforskyv::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    Action::Command::Read(in);
    std::string referanse;
    in >> referanse;
    // Read into a local like the reference above; both members change only after EndObject, so a
    // record that breaks off leaves them as they were.
    const double forskyvning = PSL::ReadRoadValue(in, PSL::RoadQuantity::Height, PSL::RoadValueRole::Alone);
    in.EndObject(header);
    referanse_.swap(referanse);
    forskyvning_ = forskyvning;
}

void Hoeydeforskyv::Utfoer(double dh) const {
    if (!Kurvatur(referanse_, kHoeydeforskyvningSviktet).Hoeydeforskyv(dh)) KastFeil(kHoeydeforskyvningSviktet);
}

void Hoeydeforskyv::Do() { Utfoer(forskyvning_); }

// No earlier state is kept: a shift of 0.5 is undone by one of -0.5.
void Hoeydeforskyv::Undo() { Utfoer(-forskyvning_); }

bool Hoeydeforskyv::IsValid() {
    // Called for its exception alone: a reference that finds no vertical alignment throws here
    // instead of answering false.
    Kurvatur(referanse_, kHoeydeforskyvningSviktet);
    return std::isfinite(forskyvning_);
}

std::string Hoeydeforskyv::Description() {
    std::ostringstream tekst;
    // Keeps the decimal point and leaves out digit grouping, whatever the program's global locale
    // is.
    tekst.imbue(std::locale::classic());
    tekst.precision(HentTallFormat(::Hoeyde)->Desimaler);
    tekst << tkl::LoadStringA(kHoeydeforskyvningTekst) << ' ' << forskyvning_ << ' ' << tkl::LoadStringA(kMeter);
    return tekst.str();
}

// --- FlyttTangent -------------------------------------------------------------------

FlyttTangent::FlyttTangent(Vertikalkurvatur& kurvatur, int tangent, const tkl::geometry::Line& nyLinje)
    : Base(kurvatur, VinkelpunktMemento(), tangent), nyLinje_(nyLinje) {}

Vertikalkurvatur& FlyttTangent::FinnKurvatur() const {
    auto* kurvatur = dynamic_cast<Vertikalkurvatur*>(&FinnTabell(kFlyttingSviktet));
    if (!kurvatur) KastFeil(kFlyttingSviktet);
    return *kurvatur;
}

void FlyttTangent::Write(Persistent::TOStream& out) const {
    // The tag is named outright because EndreStigning::Write places this record inside its own,
    // and the inner one must still carry the tag that Read expects.
    const Persistent::Header header{FlyttTangentTraits::Tag(), kVersjon};
    out.BeginObject(header);
    SkrivKommando(out);
    PersistentLinje::SkrivVerdi(out, nyLinje_);
    PersistentLinje::SkrivVerdi(out, gammelLinje_);
    out.EndObject(header);
}

void FlyttTangent::Read(Persistent::TIStream& in) {
    const Persistent::Header header{FlyttTangentTraits::Tag(), kVersjon};
    const int versjon = in.ReadHeader(header);
    if (versjon < kVersjon) throw Persistent::XVersion(FlyttTangentTraits::Tag(), in.LastField());
    // Everything is read into a copy that replaces this command only at the end, so a damaged
    // record leaves the command unchanged.
    FlyttTangent lest(*this);
    lest.LesKommando(in);
    PersistentLinje::LesVerdi(in, lest.nyLinje_);
    // The tangent's point is a VPI's station and height.
    PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Station, lest.nyLinje_.point.x, PSL::RoadValueRole::Geometry);
    PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Height, lest.nyLinje_.point.y, PSL::RoadValueRole::Geometry);
    // Its direction is the tangent's gradient, held to the kind it is typed in; one
    // set to the nearest end of the range turns the line to that gradient.
    const double lestPromille = StigningIPromille(lest.nyLinje_);
    // The check may change promille, so the value as read is kept beside it for the comparison
    // below.
    double promille = lestPromille;
    PSL::CheckReadRoadValue(in, kStigningsart, promille, PSL::RoadValueRole::Geometry);
    // An exact comparison is right here, since it only asks whether the check changed the value.
    // An unchanged line keeps its stored direction to the last bit instead of one rebuilt by
    // division.
    if (promille != lestPromille)
        lest.nyLinje_.direction = tkl::linear_algebra::Vector(1.0, promille / kPromillePerStigning);
    PersistentLinje::LesVerdi(in, lest.gammelLinje_);
    in.EndObject(header);
    *this = lest;
}

void FlyttTangent::Do() {
    Vertikalkurvatur& kurvatur = FinnKurvatur();
    const int i = indeks_;
    // Tangent i runs from point i to point i + 1, so 4 points allow 0 to 2. The test for negative
    // values is needed by itself: -1 as unsigned plus 1 wraps to 0 and would pass the second test.
    if (i < 0 || static_cast<unsigned>(i) + 1 >= kurvatur.GiAntall()) KastFeil(kFlyttingSviktet);
    const Vinkelpunkt& a = kurvatur.Element(static_cast<unsigned>(i));
    const Vinkelpunkt& b = kurvatur.Element(static_cast<unsigned>(i) + 1);
    // The new gradient keeps its kind's range as a typed one, before anything moves:
    // "Tangent 1 (fra profilnummer 0) ville få promilleverdien 100000, ...".
    PSL::CheckMadeRoadValue(kStigningsart, StigningIPromille(nyLinje_), [&] {
        return "Tangent " + std::to_string(i + 1) + " (fra profilnummer " +
               PSL::RoadValueText(PSL::RoadQuantity::Station, a.x) + ")";
    });
    // Taken before the move, while a and b still give the old position.
    const tkl::geometry::Line gammel(a.GiPunkt(), b.GiPunkt() - a.GiPunkt());
    // Why the curve cannot follow, in the words of the table's refusal, so that a
    // replay says it as the window does.
    std::string grunn;
    if (!kurvatur.FlyttTangent(i, nyLinje_, &grunn)) {
        // Without a reason from the table only the general failure can be reported; with one, the
        // exception carries both.
        if (grunn.empty()) KastFeil(kFlyttingSviktet);
        throw XRadAvvist(kFlyttingSviktet, grunn);
    }
    // Stored only once the move has succeeded, so a refused Do does not disturb the line Undo
    // would use.
    gammelLinje_ = gammel;
}

void FlyttTangent::Undo() {
    Vertikalkurvatur& kurvatur = FinnKurvatur();
    const int i = indeks_;
    if (i < 0 || static_cast<unsigned>(i) + 1 >= kurvatur.GiAntall()) KastFeil(kFlyttingSviktet);
    // Neither the gradient check nor the table's reason is asked for here; a refusal gives the
    // general failure.
    if (!kurvatur.FlyttTangent(i, gammelLinje_)) KastFeil(kFlyttingSviktet);
}

bool FlyttTangent::IsValid() {
    FinnKurvatur();
    // Only the lower end of the index is tested; the upper end depends on the number of points and
    // is tested in Do and Undo.
    return indeks_ >= 0 && Endelig(nyLinje_.point) && Endelig(nyLinje_.direction);
}

std::string FlyttTangent::Description() {
    // Tangents are numbered from 1 in the text, so index 0 reads as 1. The widening comes before
    // the addition, which therefore cannot overflow an int.
    return tkl::LoadStringA(kForskyvningAvTangent) + std::to_string(static_cast<long long>(indeks_) + 1);
}

// --- EndreStigning -------------------------------------------------------------------

namespace {

tkl::geometry::Line StigningsLinje(Vertikalkurvatur& kurvatur, int tangent, double stigning) {
    if (tangent < 0 || static_cast<unsigned>(tangent) >= kurvatur.GiAntall()) KastFeil(kFlyttingSviktet);
    const Vinkelpunkt& a = kurvatur.Element(static_cast<unsigned>(tangent));
    // The line passes through the tangent's first point, so the gradient turns about that point.
    // The gradient is a plain ratio and not per mille: 0.04 gives the direction (1, 0.04), a rise
    // of 4 over 100.
    return tkl::geometry::Line(a.GiPunkt(), tkl::linear_algebra::Vector(1.0, stigning));
}

}  // namespace

EndreStigning::EndreStigning(Vertikalkurvatur& kurvatur, int tangent, double stigning)
    : FlyttTangent(kurvatur, tangent, StigningsLinje(kurvatur, tangent, stigning)) {}

void EndreStigning::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), 1};
    out.BeginObject(header);
    // The whole record of the tangent move lies inside this one, and nothing is added to it: the
    // gradient is already held by the new line.
    FlyttTangent::Write(out);
    out.EndObject(header);
}

void EndreStigning::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), 1};
    in.ReadHeader(header);
    // Reads the inner record with its own header, version test and range checks before the outer
    // object is closed.
    FlyttTangent::Read(in);
    in.EndObject(header);
}

std::string EndreStigning::Description() {
    return tkl::LoadStringA(kEndringAvStigning) + std::to_string(static_cast<long long>(Indeks()) + 1);
}

}  // namespace VertikalkurvaturHandling
