#pragma once
// The parts of a road profile's record (Vegprofil::Data), shared by its interface
// (Vegprofil.cpp) and its calculation (VegprofilSide.cpp). Not for other files.

#include "cross_section/model/road_profile/Vegprofil.h"
#include "toolkit/geometry/Geometry.h"

#include <array>

struct Vegprofil::Data::Deler {
    explicit Deler(Vegprofil* eier);

    PlanumVeg planum;
    // The deep-blasting level (surface kind -1).
    Lagskille konstruksjonslinje;
    std::array<Point, kAntallTemapunkter> tema{};
    // Line k has surface kind k. Held in place, with the layers, so that the parts
    // of one profile are one allocation; the layers go before the lines they hold.
    std::array<Lagskille, 5> linjer;
    std::array<AvgrensetLag, kAntallDeler * kAntallLag> lag;
};
