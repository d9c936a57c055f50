#pragma once
// The persistent classes of the ground model: each topic offers its own.

#include "core/registration/Registration.h"

void RegisterGroundClasses(Persistent::Registration& registration);
