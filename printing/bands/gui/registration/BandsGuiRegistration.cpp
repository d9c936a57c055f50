/*
 * Forwards the start-up registration of the band windows to InstallerRubrikkSider.
 */
#include "printing/bands/gui/registration/BandsGuiRegistration.h"

#include "printing/bands/gui/RubrikkSider.h"

void RegisterBandWindows() { InstallerRubrikkSider(); }
