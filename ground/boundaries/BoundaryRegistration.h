#pragma once
// The persistent classes of the measured layer boundaries and their points.

#include "core/registration/Registration.h"

void RegisterBoundaryClasses(Persistent::Registration& registration);
