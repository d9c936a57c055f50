#pragma once
// The data record of a road profile, shared by its interface (Vegprofil.cpp) and its
// calculation (VegprofilSide.cpp). Not for other files.

#include "cross_section/model/road_profile/CrossSectionBinding.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "toolkit/geometry/Geometry.h"

#include <array>
#include <memory>
#include <optional>

struct Vegprofil::Data {
    // The lines, layers and theme points the calculation fills. A project holds a
    // road profile for every cross-section, and most are not calculated until the
    // project is, so they are made at the first calculation or the first question
    // for one of them, not with the profile (GiDeler).
    struct Deler {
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

    explicit Data(Vegprofil* eier);

    // The calculation as a whole: false for missing preconditions and failing layers;
    // throws Beregning::XError for bad parameters and lines that do not meet.
    bool Beregn();

    // The parts, made on first use in the profile's own group (so that their going
    // away is told to its cross-section only) and moved to its station.
    Deler& GiDeler();

    Vegprofil* eier;
    Normalprofil* normalprofil = nullptr;
    Vertikalkurvatur* vertikalkurvatur = nullptr;
    Ledninger* ledninger = nullptr;
    // The ground of the calculation: the document's (through `egenGrunn`) or a bare one.
    CrossSectionGround* tverrprofil = nullptr;
    Tverrprofil* dokument = nullptr;
    // Held in place: a profile of every cross-section is bound to its document.
    std::optional<DocumentGround> egenGrunn;
    double profilnummer = 0.0;
    // Null until first used.
    std::unique_ptr<Deler> deler;
};
