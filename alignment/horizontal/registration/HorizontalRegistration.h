#pragma once
// The persistent classes of the horizontal alignment.

#include "core/registration/Registration.h"

void RegisterHorizontalClasses(Persistent::Registration& registration);
