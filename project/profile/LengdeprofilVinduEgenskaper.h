#pragma once
// The properties of a longitudinal-profile window: the graphic window's ("GVES")
// and the profile drawer. Stored as "LPES" 1 holding "GVES" 3 and "LPTG". The
// drawer's project is not stored: the window sets it before every drawing.

#include "core/persistent/ClassDeclaration.h"
#include "project/profile/LengdeprofilTegner.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

class LengdeprofilVinduEgenskaper : public GrafiskVindu::Egenskaper {
public:
    TAVO_PERSISTENT(Persistent::tags::LPES, 1)

    LengdeprofilVinduEgenskaper() = default;
    LengdeprofilVinduEgenskaper(const LengdeprofilVinduEgenskaper& other) = default;
    LengdeprofilVinduEgenskaper& operator=(const LengdeprofilVinduEgenskaper& other) = default;

    void Write(Persistent::TOStream& out) const override;
    // Reads into a copy; a failure leaves these properties as they were.
    void Read(Persistent::TIStream& in) override;

    LengdeprofilTegner tegner;
};
