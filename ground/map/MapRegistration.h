#pragma once
// The persistent classes of the background map: the map ("KART"), its curves
// ("KOTE", "HKUR") and the centimetre point records ("PTI2", "PTI3").

#include "core/registration/Registration.h"

void RegisterMapClasses(Persistent::Registration& registration);
