#include "app/gui/TavoInfo.h"

#include "app/gui/OmDialog.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "core/action/History.h"
#include "printing/gui/TittelfeltDialog.h"
#include "project/admin/gui/AdmInfoDialog.h"
#include "project/commands/ParsellHandling.h"

#include <memory>

void CmAdmInfo(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p || !p->IsOpen()) return;
    AdmInfo kopi = p->GiAdmInfo();
    // The texts the drawings print in their title blocks are refused where one of
    // them would print it cut.
    auto ark = OpprettAdmInfoDialog(app.GiFrame(), kopi, TittelfeltetsAdmInfoTekster(ProsjektetsTittelfelt(*p)));
    if (ark->Execute() != StandardDialog::IDOK) return;
    ParsellHandling::EndreAdmInfo(*p, kopi);
}

void CmOm(Tavo& app) {
    OmDialog dlg(app.GiFrame(), 0);
    dlg.Execute();
}

void VisSplash(QWidget* eier) {
    auto* splash = new OmDialog(eier, 2000);
    splash->Create();
    splash->repaint();
}
