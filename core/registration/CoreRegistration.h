#pragma once
// The persistent classes of the core library (see Registration.h).

#include "core/registration/Registration.h"

// Offers the creators of every persistent class of the core library, those of the
// command history (Action::RegisterActionClasses) included.
void RegisterCoreClasses(Persistent::Registration& registration);

// Offers the creators of the station-dependent variables (core/variables): the plain,
// the stepped and the interpolated variable. Kept apart from RegisterCoreClasses so
// that a program states that it stores variables.
void RegisterVariableClasses(Persistent::Registration& registration);

// The start-up of a program that links nothing above core (the core test program):
// Persistent::StartUp with core's classes only, the variables included.
void StartUpCore();
