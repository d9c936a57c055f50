/*
 * Stores the window properties as one object, the graphic window's part first and the drawer after
 * it, and reads them back in the same order.
 */
#include "project/profile/LengdeprofilVinduEgenskaper.h"

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

void LengdeprofilVinduEgenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    GrafiskVindu::Egenskaper::Write(out);
    out << tegner;
    out.EndObject(header);
}

void LengdeprofilVinduEgenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    LengdeprofilVinduEgenskaper ny(*this);
    ny.GrafiskVindu::Egenskaper::Read(in);
    in >> ny.tegner;
    in.EndObject(header);
    static_cast<GrafiskVindu::Egenskaper&>(*this) = ny;
    // The project pointer is run-time state, so it is carried across the assignment of the drawer
    // just read.
    Parsell* modell = tegner.GiModell();
    tegner = ny.tegner;
    tegner.SettModell(modell);
}
