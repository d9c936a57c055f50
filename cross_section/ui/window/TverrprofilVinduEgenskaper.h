#pragma once
// TverrprofilVinduEgenskaper: what a graphic cross-section window shows and how:
// the graphic-window fields (scales, centre, grid, rulers), the cross-section
// drawer with its options, the height-adjustment mode and the view's offset from
// the cross-section's reference point (the view centre minus that point, which
// height adjustment keeps when the cross-section changes).

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/ui/draw/TverrprofilTegner.h"

#include "toolkit/geometry/LinearAlgebra.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <memory>
#include <string>
#include <vector>

class TverrprofilVinduEgenskaper : public GrafiskVindu::Egenskaper {
public:
    TAVO_PERSISTENT(Persistent::tags::TPES, 2)

    TverrprofilVinduEgenskaper() = default;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // The offset across the centre line and the height above the reference point,
    // checked with the rest of a stored view.
    std::vector<Visningsverdi> FlereVisningsverdier() const override;

    EnkeltTverrprofilTegner tegner;
    bool hoeydejustering = true;
    tkl::linear_algebra::Vector forskyvning{0.0, 0.0};
};
