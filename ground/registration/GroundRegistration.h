#pragma once
// The persistent classes of the ground model.

#include "core/registration/Registration.h"

void RegisterGroundClasses(Persistent::Registration& registration);
