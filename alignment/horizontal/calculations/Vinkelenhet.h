#pragma once
// Directions shown as angles, and numbers read from the fields of the alignment's
// dialogs and table.
//
// An angle is measured clockwise from north in one of three units: 0 degrees
// ("grader", full circle 360), 1 gon (400), 2 radians (2 pi). Directions are plan
// vectors (east, north).

#include "alignment/horizontal/elements/Element.h"

#include <optional>
#include <string_view>

namespace hkurv {

// The full circle of a unit; any other index counts as degrees.
double FullSirkel(int enhet);
// The angle of a direction: arccos(dy / |d|) in the unit, full circle minus that
// when dx < 0; a zero vector gives 0.
double RetningTilVinkel(const Vector& retning, int enhet);
// The unit direction of an angle: e = pi/2 - a * 2pi / full, (cos e, sin e).
Vector VinkelTilRetning(double vinkel, int enhet);

// A number typed into a field: white space around it is allowed, a comma counts as
// a decimal point, and a blank field gives `tom`. Anything else that is not one
// whole number (letters, two numbers, "nan") gives nothing: the caller refuses it.
std::optional<double> LesFelt(std::string_view tekst, double tom = 0.0);

}  // namespace hkurv
