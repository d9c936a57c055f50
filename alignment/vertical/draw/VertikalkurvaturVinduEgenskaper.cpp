#include "alignment/vertical/draw/VertikalkurvaturVinduEgenskaper.h"


void VertikalkurvaturVinduEgenskaper::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    GrafiskVindu::Egenskaper::Write(out);
    out << tegner;
    out.EndObject(header);
}

void VertikalkurvaturVinduEgenskaper::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    in.ReadHeader(header);
    // Read into a copy, so that a failure leaves these properties as they were.
    VertikalkurvaturVinduEgenskaper ny(*this);
    ny.GrafiskVindu::Egenskaper::Read(in);
    in >> ny.tegner;
    in.EndObject(header);
    static_cast<GrafiskVindu::Egenskaper&>(*this) = ny;
    tegner = ny.tegner;
}
