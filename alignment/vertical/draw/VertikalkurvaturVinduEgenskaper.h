#pragma once
// The properties of a vertical-alignment window: the graphic window's ("GVES")
// and the alignment drawer. Stored as "VKES" 1 holding "GVES" 3 and "VKTG".

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

class VertikalkurvaturVinduEgenskaper : public GrafiskVindu::Egenskaper {
public:
    static const std::string& StaticTag();  // "VKES"
    static constexpr int kVersion = 1;

    VertikalkurvaturVinduEgenskaper() = default;
    VertikalkurvaturVinduEgenskaper(const VertikalkurvaturVinduEgenskaper& other) = default;
    VertikalkurvaturVinduEgenskaper& operator=(const VertikalkurvaturVinduEgenskaper& other) = default;

    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return kVersion; }
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override;

    VertikalkurvaturTegner tegner;
};
