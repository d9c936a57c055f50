#pragma once
// The persistent classes of the pipes and culverts.

#include "core/registration/Registration.h"

void RegisterPipesClasses(Persistent::Registration& registration);
