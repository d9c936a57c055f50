#pragma once
// The persistent classes of the typical section (the variables it rests on are
// offered by core: RegisterVariableClasses).

#include "core/registration/Registration.h"

void RegisterTypicalSectionClasses(Persistent::Registration& registration);
