#pragma once
// The road of the road-profile tests: a 3.5 m carriageway at 3 % on each side with
// a 0.56 m pavement (0.04 / 0.12 / 0 / 0.4 / 0), no median, shoulder or sidewalk,
// pavement side slope 1.0, fill slope 0.5, a deep ditch 0.5 m below the formation
// level with inner slope 0.5 and bottom 0.5 m, back slope 0.5, rock face 10, shelf
// 0.5 m, no deep blasting (depth 0.5 is inside the pavement), the break far out.
// The vertical alignment is level at 100, the horizontal one a straight.

#include "tests/support/ProjectFixture.h"
#include "typical_section/model/VegParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace roadtest {

// The tests set typical-section parameters by their names.
using namespace vegparameter;
using tavo::test::Flat;
using tavo::test::ProjectFixture;
using tavo::test::Punkt;

inline constexpr double kTol = 1e-9;

// The pavement and slope numbers the hand calculations use.
inline constexpr double kT = 0.56;           // total pavement thickness
inline constexpr double kK = 0.03;           // carriageway crossfall
inline constexpr double kP = 1.0;            // pavement side slope
inline constexpr double kW = kT / (kP - kK); // horizontal run from the edge to F
inline constexpr double kPy = 100.0 - 3.5 * kK;  // height of the road edge (99.895)

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.SettVertikal({Punkt(-1000, 100), Punkt(2000, 100)});
        LeggHorisontal();
        p.Sett(KjoerebaneBredde, 3.5);
        p.Sett(KjoerebaneTverrfall, 3.0);
        p.Sett(KjoerebaneDekkeTykkelse, 0.04);
        p.Sett(KjoerebaneBaerelag1Tykkelse, 0.12);
        p.Sett(KjoerebaneBaerelag2Tykkelse, 0.0);
        p.Sett(KjoerebaneForsterkningslag1Tykkelse, 0.4);
        p.Sett(KjoerebaneForsterkningslag2Tykkelse, 0.0);
        p.Sett(SkulderBredde, 0.0);
        p.Sett(RekkverksromBredde, 0.0);
        p.Sett(SidegroeftType, 1.0);
        p.Sett(SidegroeftDybde, 0.5);
        p.Sett(SidegroeftHelling, 0.5);
        p.Sett(SidegroeftBunnBredde, 0.5);
        p.Sett(OverbygningHelling, kP);
        p.Sett(FyllingHelling, 0.5);
        p.Sett(FyllingsfotType, 0.0);
        p.Sett(SkjaeringJordHelling, 0.5);
        p.Sett(SkjaeringFjellHelling, 10.0);
        p.Sett(FjellhylleBredde, 0.5);
        p.Sett(DypsprengningDybde, 0.5);
        p.Sett(DypsprengningTverrfall, 10.0);
        p.Sett(DypsprengningDreneringsflateTverrfall, -25.0);
        p.Sett(AvbruddAvstand, 1000.0);
    }

    // The horizontal alignment: a straight 0..1000 unless a test lays its own.
    virtual void LeggHorisontal() { p.SettRettlinje(0, 1000); }

    ProjectFixture p;
};

inline ::testing::AssertionResult Naer(const Punkt& a, double x, double y, double tol = kTol) {
    if (std::fabs(a.x - x) <= tol && std::fabs(a.y - y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << x << ", " << y << ")";
}

}  // namespace roadtest
