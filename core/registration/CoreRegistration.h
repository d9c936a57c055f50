#pragma once
// The persistent classes of the core library (see Registration.h).

#include "core/registration/Registration.h"

// Offers the creators of core's persistent classes.
void RegisterCoreClasses(Persistent::Registration& registration);

// The start-up of a program that links nothing above core (the core test program):
// Persistent::StartUp with core's classes only.
void StartUpCore();
