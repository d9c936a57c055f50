// Stored form of the alignment elements. Every kind writes its own object
// ("HKRL", "HKSB", "HKKL", version 1) holding the common section "HKEL" version 1
// (from-station, to-station, start point, end point) and then its own values.

#include "alignment/horizontal/elements/Element.h"

#include "core/persistent/Persistent.h"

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
    in >> p.x >> p.y;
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

const std::string& Rettlinje::StaticTag()
{
    static const std::string tag = "HKRL";
    return tag;
}

const std::string& Sirkelbue::StaticTag()
{
    static const std::string tag = "HKSB";
    return tag;
}

const std::string& Klotoide::StaticTag()
{
    static const std::string tag = "HKKL";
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
    in >> fromStation_ >> toStation_;
    readPoint(in, startPoint_);
    readPoint(in, endPoint_);
    in.EndObject(commonHeader());
}

// --- Rettlinje

const std::string& Rettlinje::Tag() const { return StaticTag(); }
int Rettlinje::Version() const { return 1; }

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

std::unique_ptr<Persistent::Class> Rettlinje::Clone() const { return std::make_unique<Rettlinje>(*this); }

// --- Sirkelbue

const std::string& Sirkelbue::Tag() const { return StaticTag(); }
int Sirkelbue::Version() const { return 1; }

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
    in >> radius_;
    in.EndObject(header);
}

std::unique_ptr<Persistent::Class> Sirkelbue::Clone() const { return std::make_unique<Sirkelbue>(*this); }

// --- Klotoide

const std::string& Klotoide::Tag() const { return StaticTag(); }
int Klotoide::Version() const { return 1; }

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
    in >> startRadius_ >> endRadius_ >> parameter_;
    in.EndObject(header);
}

std::unique_ptr<Persistent::Class> Klotoide::Clone() const { return std::make_unique<Klotoide>(*this); }

}  // namespace hkurv
