#pragma once
// The properties of a longitudinal-profile window: the graphic window's ("GVES")
// and the profile drawer. Stored as "LPES" 1 holding "GVES" 3 and "LPTG". The
// drawer's project is not stored: the window sets it before every drawing.

#include "project/profile/LengdeprofilTegner.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

class LengdeprofilVinduEgenskaper : public GrafiskVindu::Egenskaper {
public:
    static const std::string& StaticTag();  // "LPES"
    static constexpr int kVersion = 1;

    LengdeprofilVinduEgenskaper() = default;
    LengdeprofilVinduEgenskaper(const LengdeprofilVinduEgenskaper& other) = default;
    LengdeprofilVinduEgenskaper& operator=(const LengdeprofilVinduEgenskaper& other) = default;

    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return kVersion; }
    void Write(Persistent::TOStream& out) const override;
    // Reads into a copy; a failure leaves these properties as they were.
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override;

    LengdeprofilTegner tegner;
};
