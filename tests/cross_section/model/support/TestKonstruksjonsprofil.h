#pragma once
// A construction profile for tests of the cross-section model: a formation level
// with zones given by offset ranges, a construction line and a shallow-blasting
// depth, all set directly by the test. Its calculation succeeds while `gyldig` is
// set and both lines have points.
//
// Also lines (layer boundaries) in one call, for the layer and area tests.

#include "cross_section/model/profile/Konstruksjonsprofil.h"
#include "ground/boundaries/Lagskille.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace cstest {

using Punkt = Skillelinje::Punkt;

// Replaces the line's points and drops its cached result.
inline void SettPunkter(Lagskille& linje, std::initializer_list<Punkt> punkter) {
    linje.Toem();
    for (const Punkt& p : punkter) linje.TilfoeyPunkt(p);
    linje.SettResultat(false);
}

inline void SettPunkter(Lagskille& linje, const std::vector<Punkt>& punkter) {
    linje.Toem();
    for (const Punkt& p : punkter) linje.TilfoeyPunkt(p);
    linje.SettResultat(false);
}

// A plain finite boundary (surface 0) with the given points, not on the channel
// unless asked.
inline std::unique_ptr<Lagskille> Linje(std::initializer_list<Punkt> punkter, double profilnummer = 0.0,
                                        bool registrer = false) {
    auto linje = std::make_unique<Lagskille>(0, profilnummer, registrer, false);
    SettPunkter(*linje, punkter);
    return linje;
}

// The formation level: zone 1 outside the given ranges.
class TestPlanum : public Planum {
public:
    struct Sone {
        double fra;
        double til;
        int sone;
    };

    explicit TestPlanum(double profilnummer) : Planum(0, profilnummer, false) {}

    int GiSone(double x) const override {
        for (const Sone& s : soner) {
            if (x >= s.fra && x <= s.til) return s.sone;
        }
        return 1;
    }

    std::vector<Sone> soner;
};

class TestKonstruksjonsprofil : public Konstruksjonsprofil {
public:
    explicit TestKonstruksjonsprofil(double profilnummer = 0.0, bool registrer = false)
        : Konstruksjonsprofil(registrer), planum(profilnummer), linje(0, profilnummer, false, false) {}
    ~TestKonstruksjonsprofil() override { Avregistrer(); }

    Planum& GiPlanum() override { return planum; }
    double GiFlaasprengningsdybde() override { return dybde; }
    Lagskille& GiKonstruksjonslinje() override { return linje; }
    std::pair<double, double> GiUtstrekningY(double a, double b) override {
        std::pair<double, double> y = kTomtHoeydeintervall;
        if (planum.Beregn()) Utvid(y, planum.GiUtstrekningY(a, b));
        if (linje.Beregn()) Utvid(y, linje.GiUtstrekningY(a, b));
        return y;
    }
    TverrprofilOmraade GiOmraade() override {
        TverrprofilOmraade r{1e308, 1e308, -1e308, -1e308};
        for (const Lagskille* l : std::initializer_list<const Lagskille*>{&planum, &linje}) {
            for (const Punkt& p : l->GiPunkter()) {
                r.x0 = std::min(r.x0, p.x);
                r.y0 = std::min(r.y0, p.y);
                r.x1 = std::max(r.x1, p.x);
                r.y1 = std::max(r.y1, p.y);
            }
        }
        return r;
    }

    // Changes what the profile answers and drops its cached result.
    void Endre() { SettResultat(false); }

    TestPlanum planum;
    Lagskille linje;
    double dybde = 0.0;
    bool gyldig = true;

protected:
    bool UtfoerBeregning() override { return gyldig && planum.Beregn() && linje.Beregn(); }
};

}  // namespace cstest
