/*
 * Old stored content goes straight through to eier_ while the stream is read; the nested headers
 * are closed innermost first.
 */
#include "cross_section/model/stations/Sideforskyvning.h"

#include "core/persistent/XLesefeil.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/variables/VariabelDoc.h"

#include <stdexcept>

void Sideforskyvning::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out.EndObject(header);
}

void Sideforskyvning::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    if (in.ReadHeader(header) >= 2) {
        // What this program writes: the object alone.
        in.EndObject(header);
        // Returning before the owner check lets a version 2 object load without an owner.
        return;
    }
    const Persistent::Header ivar{InterpolertVariabelDoc::StaticTag(), 1};
    in.ReadHeader(ivar);
    const Persistent::Header vari{VariabelDoc::StaticTag(), 3};
    const int versjon = in.ReadHeader(vari);
    if (!eier_) throw Persistent::XLesefeil(in);
    if (!eier_->LesAlle(in)) throw eier_->LestAvvisningsfeil(in);
    // The constant follows the points in the stream; before VARI version 2 there is none, so
    // SettVerdi is not called.
    if (versjon >= 2) {
        double verdi = 0.0;
        in >> verdi;
        eier_->SettVerdi(verdi);
    }
    in.EndObject(vari);
    in.EndObject(ivar);
    in.EndObject(header);
}
