#pragma once
// The persistent classes of the vertical alignment.

#include "core/registration/Registration.h"

void RegisterVerticalClasses(Persistent::Registration& registration);
