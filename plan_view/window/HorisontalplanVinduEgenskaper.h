#pragma once
// HorisontalplanVinduEgenskaper: the properties of a plan window: the graphic
// window's general properties and the plan drawer.
//
// Stored form ("HPES" 1): the general part as a nested "GVES" 3 object (read back by
// its stored version), then the plan drawer as an "HPTG" object. Reading is all or
// nothing.

#include "core/persistent/ClassDeclaration.h"
#include "plan_view/draw/HorisontalplanTegner.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <exception>
#include <optional>
#include <string>

struct HorisontalplanVinduEgenskaper : public GrafiskVindu::Egenskaper {
    TAVO_PERSISTENT(Persistent::tags::HPES, 1)

    HorisontalplanVinduEgenskaper() = default;
    HorisontalplanVinduEgenskaper(const HorisontalplanVinduEgenskaper&) = default;
    HorisontalplanVinduEgenskaper& operator=(const HorisontalplanVinduEgenskaper&) = default;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // The defaults of a new plan window: rulers, 1:1000, the dotted 25 mm grid with
    // vertical labels, a dashed black centre line; then the user's standard preset
    // over them when there is one (an unreadable preset is passed over, and so is
    // one whose view is outside its kinds' ranges: its words are returned).
    std::optional<std::string> SettStandard();
    // The program's own defaults alone (the window reads the preset over them).
    void SettInnebygd();

    // No project until the window sets it.
    HorisontalplanTegner tegner;
};

// What a drawing error of the plan says to the user, in plain words: the cause for
// the errors the construction drawer names, the error's own text otherwise.
std::string PlanTegnefeil(const std::exception& e);
