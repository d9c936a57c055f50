#pragma once
// HorisontalkurvaturVinduEgenskaper: the properties of a horizontal-alignment
// window: the graphic window's general properties and the alignment drawer.
//
// Stored form ("HKES" 1): the general part as a nested "GVES" 3 object, then the
// drawer as a tagged "HKTG" object. Reading is all or nothing.

#include "alignment/horizontal/drawing/HorisontalkurvaturTegner.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

struct HorisontalkurvaturVinduEgenskaper : public GrafiskVindu::Egenskaper {
    static const std::string& StaticTag();  // "HKES"
    static constexpr int kVersion = 1;

    HorisontalkurvaturVinduEgenskaper() = default;
    HorisontalkurvaturVinduEgenskaper(const HorisontalkurvaturVinduEgenskaper&) = default;
    HorisontalkurvaturVinduEgenskaper& operator=(const HorisontalkurvaturVinduEgenskaper&) = default;

    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return kVersion; }
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override;

    // No alignment, station range 0 to 0 until the window sets them.
    HorisontalkurvaturTegner tegner;
};
