#pragma once
// The properties of a vertical-alignment window: the graphic window's ("GVES")
// and the alignment drawer. Stored as "VKES" 1 holding "GVES" 3 and "VKTG".

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "core/persistent/ClassDeclaration.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

class VertikalkurvaturVinduEgenskaper : public GrafiskVindu::Egenskaper {
public:
    TAVO_PERSISTENT(Persistent::tags::VKES, 1)

    VertikalkurvaturVinduEgenskaper() = default;
    VertikalkurvaturVinduEgenskaper(const VertikalkurvaturVinduEgenskaper& other) = default;
    VertikalkurvaturVinduEgenskaper& operator=(const VertikalkurvaturVinduEgenskaper& other) = default;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    VertikalkurvaturTegner tegner;
};
