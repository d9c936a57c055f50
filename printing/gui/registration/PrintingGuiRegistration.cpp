/*
 * Calls the two installers, first the print dialogs, then the horizontal-plan pages.
 */
#include "printing/gui/registration/PrintingGuiRegistration.h"

#include "printing/gui/HorisontalplanSider.h"
#include "printing/gui/UtskriftsDialoger.h"

void RegisterPrintingWindows() {
    InstallerUtskriftsdialoger();
    InstallerHorisontalplanSider();
}
