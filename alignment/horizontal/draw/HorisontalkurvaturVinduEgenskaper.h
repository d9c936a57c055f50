#pragma once
// HorisontalkurvaturVinduEgenskaper: the properties of a horizontal-alignment
// window: the graphic window's general properties and the alignment drawer.
//
// Stored form ("HKES" 1): the general part as a nested "GVES" 3 object, then the
// drawer as a tagged "HKTG" object. Reading is all or nothing.

#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"
#include "core/persistent/ClassDeclaration.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

struct HorisontalkurvaturVinduEgenskaper : public GrafiskVindu::Egenskaper {
    TAVO_PERSISTENT(Persistent::tags::HKES, 1)

    HorisontalkurvaturVinduEgenskaper() = default;
    HorisontalkurvaturVinduEgenskaper(const HorisontalkurvaturVinduEgenskaper&) = default;
    HorisontalkurvaturVinduEgenskaper& operator=(const HorisontalkurvaturVinduEgenskaper&) = default;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // No alignment, station range 0 to 0 until the window sets them.
    HorisontalkurvaturTegner tegner;
};
