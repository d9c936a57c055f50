#include "printing/gui/TegnerPage.h"

TegnerPage::TegnerPage(StandardPropertySheet* sheet, int dialogId, Persistent::Class& objekt)
    : Oppsett::PropertyPage(sheet, dialogId), objekt_(objekt) {}
