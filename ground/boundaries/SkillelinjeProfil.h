#pragma once
// The map's terrain operations (Kart::BeregnLengdeprofil, Kart::BeregnTverrprofil)
// write their points into a ProfileLine; this one writes them straight into a
// boundary polyline, so that the terrain along the centre line or across a
// cross-section line becomes a Skillelinje, with its heights and inverse-distance
// estimates, and from there the point table of a map-taken boundary.
//
// It works on the polyline's own stored points, whatever a subclass makes of them.

#include "ground/boundaries/Skillelinje.h"
#include "ground/map/ProfileLine.h"

class SkillelinjeProfil final : public ProfileLine {
public:
    explicit SkillelinjeProfil(Skillelinje& linje) : linje_(linje) {}

    std::size_t Count() const override { return Punkter().size(); }
    tkl::linear_algebra::Point At(std::size_t i) const override { return Punkter()[i]; }
    void Insert(const tkl::linear_algebra::Point& p) override { linje_.TilfoeyPunkt(p); }
    bool HasX(double x) const override { return linje_.HarPunkt(Skillelinje::Punkt(x, 0.0)); }
    void Erase(std::size_t i) override { linje_.SlettPunkt(static_cast<int>(i)); }
    void Replace(std::size_t i, const tkl::linear_algebra::Point& p) override {
        linje_.ErstattPunkt(static_cast<int>(i), p);
    }

private:
    const std::vector<Skillelinje::Punkt>& Punkter() const { return linje_.Skillelinje::GiPunkter(); }

    Skillelinje& linje_;
};
