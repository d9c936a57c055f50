#include "ground/boundaries/LagskillePunkter.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"

#include <utility>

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

// Each value keeps its kind's range; kNotGiven (a centre row's height, or a height
// the map did not give) is no number of a kind. The first value keys the point among
// the others of its table.
template <class P>
void ReadTwo(P& p, Persistent::TIStream& in, double& a, double& b, PSL::RoadQuantity firstKind,
             PSL::RoadQuantity secondKind) {
    const Persistent::Header header{p.Tag(), p.Version()};
    in.ReadHeader(header);
    const double first = PSL::ReadRoadValueOrUnbounded(in, firstKind, PSL::RoadValueRole::RowKey);
    const double second = PSL::ReadRoadValueOrUnbounded(in, secondKind, PSL::RoadValueRole::Alone);
    in.EndObject(header);
    a = first;
    b = second;
}

using Q = PSL::RoadQuantity;

// The reading that the chained points read now take their first value by.
thread_local KjedetLesing* gjeldende = nullptr;

// A chained point: its first value as KjedetLesing says, the second of its kind.
// Both place every point after it (each is reckoned from the one before), so neither
// is set to the nearest end of its range on an opening.
template <class P>
void ReadChained(P& p, Persistent::TIStream& in, double& first, double& second, PSL::RoadQuantity secondKind) {
    const Persistent::Header header{p.Tag(), p.Version()};
    in.ReadHeader(header);
    const double a = KjedetLesing::LesForsteVerdi(in);
    const double b = PSL::ReadRoadValueOrUnbounded(in, secondKind, PSL::RoadValueRole::Geometry);
    in.EndObject(header);
    first = a;
    second = b;
}

}  // namespace

// --- the chained points' first value -------------------------------------------------------

PSL::RoadQuantity KjedetForsteVerdiArt(bool senterrad) { return senterrad ? Q::Height : Q::Offset; }

KjedetLesing::KjedetLesing(Rad rad) : rad_(rad), forrige_(std::exchange(gjeldende, this)) {}

KjedetLesing::~KjedetLesing() { gjeldende = forrige_; }

double KjedetLesing::LesForsteVerdi(Persistent::TIStream& in) {
    double verdi = 0.0;
    in >> verdi;
    if (gjeldende && gjeldende->rad_ == Rad::Utsatt) {
        gjeldende->steder_.push_back(PSL::FieldOfReadValue(in));
        return verdi;
    }
    // kNotGiven (the centre row's height not given) is no number of a kind.
    if (!PSL::IsUnboundedMark(verdi))
        PSL::CheckReadRoadValue(in, KjedetForsteVerdiArt(gjeldende && gjeldende->rad_ == Rad::Senter), verdi,
                                PSL::RoadValueRole::Geometry);
    return verdi;
}

void KjedetLesing::SjekkForsteVerdi(Persistent::TIStream& in, const Persistent::ReadField& felt, std::size_t rad,
                                    bool senter, double& verdi) {
    if (PSL::IsUnboundedMark(verdi)) return;
    PSL::ReadTableRow(rad, [&] {
        PSL::CheckReadRoadValueAt(in, felt, KjedetForsteVerdiArt(senter), verdi, PSL::RoadValueRole::Geometry);
    });
}

// --- BordybdeLagskillePunkt ------------------------------------------------------------

void BordybdeLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, x, y); }

void BordybdeLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, x, y, Q::Offset, Q::Depth); }

// --- KartLagskillePunkt ------------------------------------------------------------------

void KartLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, x, y); }

void KartLagskillePunkt::Read(Persistent::TIStream& in) { ReadTwo(*this, in, x, y, Q::Offset, Q::Height); }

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
    const double h = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    // The offset keys the point among the others.
    const double a = PSL::ReadRoadValue(in, Q::Offset, PSL::RoadValueRole::RowKey);
    // The reading is a height on the staff, typed and shown as one.
    const double r = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    in.EndObject(header);
    instrumenthoeyde = h;
    avstand = a;
    avlesning = r;
}

// --- SkraamaalLagskillePunkt ---------------------------------------------------------------

void SkraamaalLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, Skraamaal, Stigning); }

void SkraamaalLagskillePunkt::Read(Persistent::TIStream& in) {
    // The first value is a length along the ground, or the centre row's height.
    ReadChained(*this, in, Skraamaal, Stigning, Q::Slope);
}

// --- WaterstangLagskillePunkt --------------------------------------------------------------

void WaterstangLagskillePunkt::Write(Persistent::TOStream& out) const { WriteTwo(*this, out, Avstand, Hoeyde); }

void WaterstangLagskillePunkt::Read(Persistent::TIStream& in) {
    // The first value is a distance, or the centre row's height.
    ReadChained(*this, in, Avstand, Hoeyde, Q::Height);
}

// --- in messages ---------------------------------------------------------------------------

namespace {

std::string Tall(Q art, double verdi) { return PSL::RoadValueText(art, verdi); }

}  // namespace

std::string PunktTekst(const BordybdeLagskillePunkt& punkt) {
    return "bordybdepunktet i avstand " + Tall(Q::Offset, punkt.Avstand()) + " med dybden " +
           Tall(Q::Depth, punkt.Dybde());
}

std::string PunktTekst(const KartLagskillePunkt& punkt) {
    return "kartpunktet i avstand " + Tall(Q::Offset, punkt.Avstand()) + " med h\xF8yden " +
           Tall(Q::Height, punkt.Hoeyde());
}

std::string PunktTekst(const NivellementLagskillePunkt& punkt) {
    return "nivellementpunktet i avstand " + Tall(Q::Offset, punkt.avstand) + " med avlesningen " +
           Tall(Q::Height, punkt.avlesning) + " og instrumenth\xF8yden " + Tall(Q::Height, punkt.instrumenthoeyde);
}

namespace {

// A chained point's words: in the centre row its first value alone, named as the
// kind of the row names it; elsewhere both values, the first as `ord` names it.
std::string KjedetPunktTekst(const char* punktet, bool senterrad, const char* ord, double forste,
                             const std::string& andre) {
    const Q art = KjedetForsteVerdiArt(senterrad);
    if (senterrad)
        return std::string(punktet) + " i senterlinja med " + PSL::RoadRangeOf(art).one + " " + Tall(art, forste);
    return std::string(punktet) + " med " + ord + " " + Tall(art, forste) + " og " + andre;
}

}  // namespace

std::string PunktTekst(const SkraamaalLagskillePunkt& punkt, bool senterrad) {
    return KjedetPunktTekst("skr\xE5m\xE5lpunktet", senterrad, "skr\xE5m\xE5let", punkt.Skraamaal,
                            "stigningen " + Tall(Q::Slope, punkt.Stigning));
}

std::string PunktTekst(const WaterstangLagskillePunkt& punkt, bool senterrad) {
    return KjedetPunktTekst("waterstangpunktet", senterrad, "avstanden", punkt.Avstand,
                            "h\xF8ydeforskjellen " + Tall(Q::Height, punkt.Hoeyde));
}

std::string PunktFeil(const BordybdeLagskillePunkt& punkt) {
    if (!punkt.IsFinite()) return "et av tallene er ikke et tall";
    if (!(punkt.Dybde() >= 0)) return "dybden er negativ";
    return std::string();
}
