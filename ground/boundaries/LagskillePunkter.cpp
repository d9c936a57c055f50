#include "ground/boundaries/LagskillePunkter.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

namespace {

// Two values in one object. A point is read into locals first, so that a damaged
// record leaves it as it was.
template <class P>
void WriteTwo(const P& p, Persistent::TOStream& out, double a, double b) {
    const Persistent::Header header{p.Tag(), p.Version()};
    out.BeginObject(header);
    out << a << b;
    out.EndObject(header);
}

template <class P>
void ReadTwo(P& p, Persistent::TIStream& in, double& a, double& b) {
    const Persistent::Header header{p.Tag(), p.Version()};
    in.ReadHeader(header);
    double first = 0.0;
    double second = 0.0;
    in >> first >> second;
    in.EndObject(header);
    a = first;
    b = second;
}

}  // namespace

// --- BordybdeLagskillePunkt ------------------------------------------------------------

void BordybdeLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, x, y); }

void BordybdeLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, x, y); }

// --- KartLagskillePunkt ------------------------------------------------------------------

void KartLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, x, y); }

void KartLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, x, y); }

// --- NivellementLagskillePunkt -------------------------------------------------------------

void NivellementLagskillePunkt::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    out << instrumenthoeyde << avstand << avlesning;
    out.EndObject(header);
}

void NivellementLagskillePunkt::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    double h = 0.0;
    double a = 0.0;
    double r = 0.0;
    in >> h >> a >> r;
    in.EndObject(header);
    instrumenthoeyde = h;
    avstand = a;
    avlesning = r;
}

// --- SkraamaalLagskillePunkt ---------------------------------------------------------------

void SkraamaalLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, Skraamaal, Stigning); }

void SkraamaalLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, Skraamaal, Stigning); }

// --- WaterstangLagskillePunkt --------------------------------------------------------------

void WaterstangLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, Avstand, Hoeyde); }

void WaterstangLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, Avstand, Hoeyde); }
