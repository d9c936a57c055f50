/*
 * Writes and reads plane vectors, space points and lines as tagged objects, each set of values
 * bracketed by a begin and an end under the same header. Each Read takes its values in the order
 * its Write puts them, and a line nests two vector objects inside its own. The static functions
 * carry bare geometry values through these classes and hand the stream back for chaining.
 */
#include "core/persistent_geometry/PersistentLinje.h"
#include "core/persistent_geometry/PersistentPunkt3.h"
#include "core/persistent_geometry/PersistentVektor.h"

// --- PersistentVektor --------------------------------------------------------

void PersistentVektor::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << x << y;
    out.EndObject(header);
}

void PersistentVektor::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    // The returned version is not used: an object of any version the check lets through is read as
    // x, then y.
    in.ReadHeader(header);
    in >> x >> y;
    in.EndObject(header);
}

Persistent::TOStream& PersistentVektor::SkrivVerdi(Persistent::TOStream& out,
                                                   const tkl::linear_algebra::Vector& v) {
    PersistentVektor(v).Write(out);
    return out;
}

Persistent::TIStream& PersistentVektor::LesVerdi(Persistent::TIStream& in, tkl::linear_algebra::Vector& v) {
    // Read into a temporary, so that v keeps its old value when reading throws.
    PersistentVektor value;
    value.Read(in);
    v = value;
    return in;
}

// --- PersistentPunkt3 --------------------------------------------------------

void PersistentPunkt3::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << x << y << z;
    out.EndObject(header);
}

void PersistentPunkt3::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    in >> x >> y >> z;
    in.EndObject(header);
}

Persistent::TIStream& PersistentPunkt3::LesVerdi(Persistent::TIStream& in, tkl::linear_algebra::Point3& p) {
    PersistentPunkt3 value;
    value.Read(in);
    p = value;
    return in;
}

// --- PersistentLinje ---------------------------------------------------------

void PersistentLinje::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Point and direction go out as two objects of the same tag, so only their order tells them
    // apart.
    PersistentVektor(point).Write(out);
    PersistentVektor(direction).Write(out);
    out.EndObject(header);
}

void PersistentLinje::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    tkl::linear_algebra::Vector p;
    PersistentVektor::LesVerdi(in, p);
    point = tkl::linear_algebra::Point(p);
    // By now point is already replaced: a throw here leaves this object with the new point and the
    // old direction. LesVerdi spares its caller's line that by reading into a temporary.
    PersistentVektor::LesVerdi(in, direction);
    in.EndObject(header);
}

Persistent::TOStream& PersistentLinje::SkrivVerdi(Persistent::TOStream& out, const tkl::geometry::Line& line) {
    PersistentLinje(line).Write(out);
    return out;
}

Persistent::TIStream& PersistentLinje::LesVerdi(Persistent::TIStream& in, tkl::geometry::Line& line) {
    PersistentLinje value;
    value.Read(in);
    line = value;
    return in;
}
