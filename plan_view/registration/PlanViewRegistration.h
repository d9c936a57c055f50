#pragma once
// The persistent classes of the plan view: the plan drawer and the construction drawer.

#include "core/registration/Registration.h"

void RegisterPlanViewClasses(Persistent::Registration& registration);
