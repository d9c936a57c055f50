#pragma once
// The road of the road-profile tests: a 3.5 m carriageway at 3 % on each side with
// a 0.56 m pavement (0.04 / 0.12 / 0 / 0.4 / 0), no median, shoulder or sidewalk,
// pavement side slope 1.0, fill slope 0.5, a deep ditch 0.5 m below the formation
// level with inner slope 0.5 and bottom 0.5 m, back slope 0.5, rock face 10, shelf
// 0.5 m, no deep blasting (depth 0.5 is inside the pavement), the break far out.
// The vertical alignment is level at 100, the horizontal one a straight.

#include "tests/support/ProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace roadtest {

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
        p.Sett(16, 3.5);
        p.Sett(17, 3.0);
        p.Sett(18, 0.04);
        p.Sett(19, 0.12);
        p.Sett(20, 0.0);
        p.Sett(21, 0.4);
        p.Sett(22, 0.0);
        p.Sett(25, 0.0);
        p.Sett(28, 0.0);
        p.Sett(63, 1.0);
        p.Sett(64, 0.5);
        p.Sett(65, 0.5);
        p.Sett(66, 0.5);
        p.Sett(67, kP);
        p.Sett(68, 0.5);
        p.Sett(69, 0.0);
        p.Sett(70, 0.5);
        p.Sett(71, 10.0);
        p.Sett(72, 0.5);
        p.Sett(73, 0.5);
        p.Sett(74, 10.0);
        p.Sett(75, -25.0);
        p.Sett(77, 1000.0);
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
