#pragma once
// The persistent classes of the window, drawing and dialog framework (see
// core/registration/Registration.h).

#include "core/registration/Registration.h"

// Offers the creators of the framework's persistent classes: the drawer base and
// the drawing attributes, the scales, the coordinate grid and the graphic window
// properties.
void RegisterUiClasses(Persistent::Registration& registration);
