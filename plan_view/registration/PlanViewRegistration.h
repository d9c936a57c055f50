#pragma once
// The persistent classes of the plan view: the plan drawer, the construction drawer and
// the plan window's properties.

#include "core/registration/Registration.h"

void RegisterPlanViewClasses(Persistent::Registration& registration);
