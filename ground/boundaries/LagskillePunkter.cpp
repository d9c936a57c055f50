#include "ground/boundaries/LagskillePunkter.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/registration/ClassTags.h"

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

const std::string& BordybdeLagskillePunkt::StaticTag() {
    static const std::string tag(Persistent::tags::BDPT);
    return tag;
}

void BordybdeLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, x, y); }

void BordybdeLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, x, y); }

std::unique_ptr<Persistent::Class> BordybdeLagskillePunkt::Clone() const {
    return std::make_unique<BordybdeLagskillePunkt>(*this);
}

// --- KartLagskillePunkt ------------------------------------------------------------------

const std::string& KartLagskillePunkt::StaticTag() {
    static const std::string tag(Persistent::tags::KAPT);
    return tag;
}

void KartLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, x, y); }

void KartLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, x, y); }

std::unique_ptr<Persistent::Class> KartLagskillePunkt::Clone() const {
    return std::make_unique<KartLagskillePunkt>(*this);
}

// --- NivellementLagskillePunkt -------------------------------------------------------------

const std::string& NivellementLagskillePunkt::StaticTag() {
    static const std::string tag(Persistent::tags::NIPT);
    return tag;
}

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

std::unique_ptr<Persistent::Class> NivellementLagskillePunkt::Clone() const {
    return std::make_unique<NivellementLagskillePunkt>(*this);
}

// --- SkraamaalLagskillePunkt ---------------------------------------------------------------

const std::string& SkraamaalLagskillePunkt::StaticTag() {
    static const std::string tag(Persistent::tags::SKPT);
    return tag;
}

void SkraamaalLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, Skraamaal, Stigning); }

void SkraamaalLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, Skraamaal, Stigning); }

std::unique_ptr<Persistent::Class> SkraamaalLagskillePunkt::Clone() const {
    return std::make_unique<SkraamaalLagskillePunkt>(*this);
}

// --- WaterstangLagskillePunkt --------------------------------------------------------------

const std::string& WaterstangLagskillePunkt::StaticTag() {
    static const std::string tag(Persistent::tags::WAPT);
    return tag;
}

void WaterstangLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, Avstand, Hoeyde); }

void WaterstangLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, Avstand, Hoeyde); }

std::unique_ptr<Persistent::Class> WaterstangLagskillePunkt::Clone() const {
    return std::make_unique<WaterstangLagskillePunkt>(*this);
}
