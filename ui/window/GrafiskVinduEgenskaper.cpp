#include "ui/window/GrafiskVinduEgenskaper.h"

#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/Storable.h"

namespace GrafiskVindu {

void Egenskaper::Skriv(Persistent::TOStream& out) const {
    // A value the file cannot hold is named by the field of the window's Egenskaper
    // that shows it.
    PSL::WriteNamed("\xABM\xE5lestokk\xBB i vinduets egenskaper", [&] { out << maalestokk; });
    PSL::WriteNamed("\xABSenter\xBB i vinduets egenskaper", [&] { PersistentVektor::SkrivVerdi(out, senter); });
    out << rutenettPaa;
    PSL::WriteNamed("rutenettet i vinduets egenskaper", [&] { out << rutenett; });
    out << linjalerPaa;
}

void Egenskaper::Les(Persistent::TIStream& in, int versjon) {
    // Read into a copy, so that a failure leaves this object as it was.
    Egenskaper ny(*this);
    if (versjon < 3) {
        in >> ny.maalestokk.x >> ny.maalestokk.y;
    } else {
        in >> ny.maalestokk;
    }
    tkl::linear_algebra::Vector senter;
    PersistentVektor::LesVerdi(in, senter);
    ny.senter = tkl::linear_algebra::Point(senter);
    in >> ny.rutenettPaa >> ny.rutenett;
    if (versjon >= 2) in >> ny.linjalerPaa;
    *this = ny;
}

void Egenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Skriv(out);
    out.EndObject(header);
}

void Egenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const int versjon = in.ReadHeader(header);
    Les(in, versjon);
    in.EndObject(header);
}

}  // namespace GrafiskVindu
