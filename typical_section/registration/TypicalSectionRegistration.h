#pragma once
// The persistent classes of the typical section and its variables.

#include "core/registration/Registration.h"

void RegisterTypicalSectionClasses(Persistent::Registration& registration);
