// Stored form of the alignment elements. Every kind writes its own object
// ("HKRL", "HKSB", "HKKL", version 1) holding the common section "HKEL" version 1
// (from-station, to-station, start point, end point) and then its own values.

#include "alignment/horizontal/elements/Element.h"

#include "core/persistent/Persistent.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"
#include "toolkit/util/LoadString.h"

#include <utility>

namespace hkurv {

namespace {

// Every value of an element fixes its geometry, and so where every station of the
// road lies: none is set to the nearest end of its range on an opening.
constexpr PSL::RoadValueRole kGeometry = PSL::RoadValueRole::Geometry;

// A point as a "VKTR" object (a compact record in the text form).
void writePoint(Persistent::TOStream& out, const Point& p)
{
    static const Persistent::Header header{"VKTR", 1};
    out.BeginObject(header);
    out << p.x << p.y;
    out.EndObject(header);
}

void readPoint(Persistent::TIStream& in, Point& p)
{
    static const Persistent::Header header{"VKTR", 1};
    in.ReadHeader(header);
    p.x = PSL::ReadRoadValue(in, PSL::RoadQuantity::Coordinate, kGeometry);
    p.y = PSL::ReadRoadValue(in, PSL::RoadQuantity::Coordinate, kGeometry);
    in.EndObject(header);
}

const Persistent::Header& commonHeader()
{
    static const Persistent::Header header{ElementSectionTag(), 1};
    return header;
}

}  // namespace

const std::string& ElementSectionTag()
{
    static const std::string tag = "HKEL";
    return tag;
}

void Element::writeCommon(Persistent::TOStream& out) const
{
    out.BeginObject(commonHeader());
    out << fromStation_ << toStation_;
    writePoint(out, startPoint_);
    writePoint(out, endPoint_);
    out.EndObject(commonHeader());
}

void Element::readCommon(Persistent::TIStream& in)
{
    in.ReadHeader(commonHeader());
    fromStation_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, kGeometry);
    toStation_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station, kGeometry);
    readPoint(in, startPoint_);
    readPoint(in, endPoint_);
    in.EndObject(commonHeader());
}

// --- Rettlinje

void Rettlinje::Write(Persistent::TOStream& out) const
{
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    writeCommon(out);
    out.EndObject(header);
}

void Rettlinje::Read(Persistent::TIStream& in)
{
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    readCommon(in);
    in.EndObject(header);
}

// --- Sirkelbue

void Sirkelbue::Write(Persistent::TOStream& out) const
{
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    writeCommon(out);
    out << radius_;
    out.EndObject(header);
}

void Sirkelbue::Read(Persistent::TIStream& in)
{
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    readCommon(in);
    radius_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius, kGeometry);
    // A radius in the kind's range that no arc can have is refused where it stands,
    // in the words the table refuses it with when it is typed: it is a part of the
    // geometry, and nothing can be set in its place.
    if (const std::string feil = Radiusfeil(*this); !feil.empty())
        throw Persistent::XLesefeil(in, RadAvvisning(ElementRad(*this), feil));
    in.EndObject(header);
}

// --- Klotoide

void Klotoide::Write(Persistent::TOStream& out) const
{
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    writeCommon(out);
    out << startRadius_ << endRadius_ << parameter_;
    out.EndObject(header);
}

void Klotoide::Read(Persistent::TIStream& in)
{
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    readCommon(in);
    startRadius_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius, kGeometry);
    endRadius_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius, kGeometry);
    parameter_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::ClothoidParameter, kGeometry);
    in.EndObject(header);
}

// --- what a calculation made, held to the ranges of the readers above

namespace {

// The values of an element with their kinds, the common part's and its kind's own:
// at most nine, kept without an allocation (a calculation checks every element).
struct Verdier : ConstVisitor {
    std::pair<PSL::RoadQuantity, double> verdi[9];
    int antall = 0;
    void LeggTil(PSL::RoadQuantity art, double v) { verdi[antall++] = {art, v}; }
    void VisitRettlinje(const Rettlinje&) override {}
    void VisitSirkelbue(const Sirkelbue& e) override { LeggTil(PSL::RoadQuantity::Radius, e.radius()); }
    void VisitKlotoide(const Klotoide& e) override {
        LeggTil(PSL::RoadQuantity::Radius, e.startRadius());
        LeggTil(PSL::RoadQuantity::Radius, e.endRadius());
        LeggTil(PSL::RoadQuantity::ClothoidParameter, e.parameter());
    }
};

}  // namespace

std::string ArtNavn(const Element& element)
{
    int art = 5731;  // "Rettlinje"
    if (dynamic_cast<const Sirkelbue*>(&element)) art = 5730;
    if (dynamic_cast<const Klotoide*>(&element)) art = 5729;
    std::string navn = tkl::LoadStringA(art);
    if (!navn.empty() && navn[0] >= 'A' && navn[0] <= 'Z') navn[0] = static_cast<char>(navn[0] - 'A' + 'a');
    return navn;
}

std::string ElementTekst(const Element& element, std::size_t indeks)
{
    return "Element " + std::to_string(indeks + 1) + " (" + ArtNavn(element) + ")";
}

void SjekkBeregnet(const Element& element, std::size_t indeks)
{
    using Q = PSL::RoadQuantity;
    Verdier verdier;
    verdier.LeggTil(Q::Station, element.fromStation());
    verdier.LeggTil(Q::Station, element.toStation());
    for (const Point& p : {element.startPoint(), element.endPoint()}) {
        verdier.LeggTil(Q::Coordinate, p.x);
        verdier.LeggTil(Q::Coordinate, p.y);
    }
    element.Aksepter(verdier);
    for (int i = 0; i < verdier.antall; ++i)
        PSL::CheckMadeRoadValue(verdier.verdi[i].first, verdier.verdi[i].second,
                                [&] { return ElementTekst(element, indeks); });
}

std::string Baklengsfeil(const Element& element)
{
    if (!(element.toStation() < element.fromStation())) return std::string();
    using Q = PSL::RoadQuantity;
    return "sluttprofil " + PSL::RoadValueText(Q::Station, element.toStation()) + " er mindre enn startprofil " +
           PSL::RoadValueText(Q::Station, element.fromStation()) + ", og et element kan ikke g\xE5 baklengs";
}

std::string Radiusfeil(const Element& element)
{
    const auto* bue = dynamic_cast<const Sirkelbue*>(&element);
    if (!bue || bue->radius() != 0.0) return std::string();
    return "radien er 0, og en sirkelbue m\xE5 ha en radius";
}

std::string ElementRad(const Element& element)
{
    using Q = PSL::RoadQuantity;
    // The kinds' names all end in "e": the definite form adds an "n".
    return ArtNavn(element) + "n fra profilnummer " + PSL::RoadValueText(Q::Station, element.fromStation()) + " til " +
           PSL::RoadValueText(Q::Station, element.toStation());
}

}  // namespace hkurv
