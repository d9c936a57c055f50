/*
 * Hands the settings object by reference from the caller to the page.
 */
#include "printing/gui/TegnerPage.h"

TegnerPage::TegnerPage(StandardPropertySheet* sheet, int dialogId, Persistent::Class& objekt, const std::string& tittel)
    : Oppsett::PropertyPage(sheet, dialogId, tittel), objekt_(objekt) {}
