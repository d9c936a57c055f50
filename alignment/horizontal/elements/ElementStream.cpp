// Stored form of the alignment elements. Every kind writes its own object
// ("HKRL", "HKSB", "HKKL", version 1) holding the common section "HKEL" version 1
// (from-station, to-station, start point, end point) and then its own values.

#include "alignment/horizontal/elements/Element.h"

#include "core/persistent/Persistent.h"
#include "core/psl/RoadRange.h"

namespace hkurv {

namespace {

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
    p.x = PSL::ReadRoadValue(in, PSL::RoadQuantity::Coordinate);
    p.y = PSL::ReadRoadValue(in, PSL::RoadQuantity::Coordinate);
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
    fromStation_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station);
    toStation_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Station);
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
    radius_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius);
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
    startRadius_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius);
    endRadius_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::Radius);
    parameter_ = PSL::ReadRoadValue(in, PSL::RoadQuantity::ClothoidParameter);
    in.EndObject(header);
}

}  // namespace hkurv
