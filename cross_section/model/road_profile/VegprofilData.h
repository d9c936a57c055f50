#pragma once
// The data record of a road profile, shared by its interface (Vegprofil.cpp) and its
// calculation (VegprofilSide.cpp). Not for other files.

#include "cross_section/model/road_profile/Vegprofil.h"
#include "toolkit/geometry/Geometry.h"

#include <array>
#include <memory>

struct Vegprofil::Data {
    explicit Data(Vegprofil* eier);

    // The calculation as a whole: false for missing preconditions and failing layers;
    // throws Beregning::XError for bad parameters and lines that do not meet.
    bool Beregn();

    Vegprofil* eier;
    Normalprofil* normalprofil = nullptr;
    Vertikalkurvatur* vertikalkurvatur = nullptr;
    Ledninger* ledninger = nullptr;
    CrossSectionGround* tverrprofil = nullptr;
    PlanumVeg planum;
    // The deep-blasting level (surface kind -1).
    Lagskille konstruksjonslinje;
    std::array<Point, kAntallTemapunkter> tema{};
    // Line k has surface kind k.
    std::array<std::unique_ptr<Lagskille>, 5> linjer;
    std::array<std::unique_ptr<AvgrensetLag>, kAntallDeler * kAntallLag> lag;
    double profilnummer = 0.0;
    // The pavement side slope of each side: through the outer edge of the surface,
    // direction (1, -d * "Overbygning, helling").
    std::array<tkl::geometry::Line, 2> skraaning{};
    double tykkelse[2][5][7] = {};
};
