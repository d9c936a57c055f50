#pragma once
// The persistent classes of the cross-section display: the drawers of boundaries,
// layers, areas, road profiles and cross-sections.

#include "core/registration/Registration.h"

void RegisterCrossSectionUiClasses(Persistent::Registration& registration);
