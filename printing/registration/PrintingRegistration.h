#pragma once
// The persistent classes of printing (see core/registration/Registration.h).

#include "core/registration/Registration.h"

// Offers the creators of the title-block texts and drawer, the page drawer, the
// print job and the print batch.
void RegisterPrintingClasses(Persistent::Registration& registration);
