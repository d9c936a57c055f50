#pragma once
// The persistent classes of the longitudinal-profile bands and sheet.

#include "core/registration/Registration.h"

void RegisterBandClasses(Persistent::Registration& registration);
