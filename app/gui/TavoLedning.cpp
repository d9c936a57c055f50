/*
 * Binds a handler that looks up the project on every run and does nothing without one.
 */
#include "app/gui/TavoLedning.h"

#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "project/tools/gui/OpprettLedningDlg.h"

void KobleOpprettLedning(Tavo& app) {
    app.BindKommando(Tavo::CM_OPPRETTLEDNING, [&app] {
        if (Parsell* p = app.GiParsell()) OpprettLedning::KjoerOpprettLedning(app.GiFrame(), *p);
    });
}
