#pragma once
// Adding a vertex of the centre line by pointing into the plan: the first point of an
// empty alignment becomes a straight of length 0 there; the second replaces it by a
// straight from the first point to the second; every later one appends a straight
// from the end of the last element. Each is one undoable step of the global history.

#include "toolkit/geometry/LinearAlgebra.h"

class Horisontalkurvatur;

// Adds the vertex P; std::runtime_error when the alignment refuses it (nothing is
// added then).
void TilfoeyVinkelpunkt(Horisontalkurvatur& h, const tkl::linear_algebra::Point& P);
