#pragma once
// The persistent classes of the cross-section model: the cross-sections, the station
// table, the obsolete side shift, and the undoable commands of the cross-sections and
// of the station table.

#include "core/registration/Registration.h"

void RegisterCrossSectionClasses(Persistent::Registration& registration);
