/*
 * Opens the program's own sheets; only the project information can change the project, and then
 * through the global command history.
 */
#include "app/gui/TavoInfo.h"

#include "app/gui/OmDialog.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "core/action/History.h"
#include "project/admin/gui/AdmInfoDialog.h"
#include "project/commands/ParsellHandling.h"

#include <memory>

void CmAdmInfo(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p || !p->IsOpen()) return;
    // The sheet edits a copy, so a cancel leaves the project untouched and OK can be compared with
    // the original.
    AdmInfo kopi = p->GiAdmInfo();
    auto ark = OpprettAdmInfoDialog(app.GiFrame(), kopi);
    if (ark->Execute() != StandardDialog::IDOK) return;
    // Closed with OK as it opened: nothing to change, and no step that changes nothing.
    if (kopi == p->GiAdmInfo()) return;
    ParsellHandling::SettAdmInfo kommando(*p, kopi);
    Action::GlobalHistory::Instance()->Execute(kommando);
}

void CmOm(Tavo& app) {
    OmDialog dlg(app.GiFrame(), 0);
    dlg.Execute();
}

void VisSplash(QWidget* eier) {
    // On the heap, since it must outlive this call.
    auto* splash = new OmDialog(eier, 2000);
    splash->Create();
    // Paints at once instead of waiting for the event loop.
    splash->repaint();
}
