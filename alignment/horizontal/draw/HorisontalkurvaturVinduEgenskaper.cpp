/*
 * Stores and restores the window's properties as one tagged object, base part first and drawer
 * second; reading fills a copy that replaces the object only once EndObject has returned.
 */
#include "alignment/horizontal/draw/HorisontalkurvaturVinduEgenskaper.h"


void HorisontalkurvaturVinduEgenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    GrafiskVindu::Egenskaper::Write(out);
    out << tegner;
    out.EndObject(header);
}

void HorisontalkurvaturVinduEgenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    HorisontalkurvaturVinduEgenskaper ny(*this);
    ny.GrafiskVindu::Egenskaper::Read(in);
    in >> ny.tegner;
    in.EndObject(header);
    *this = ny;
}
