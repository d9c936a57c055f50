#include "app/gui/TavoInfo.h"

#include "app/gui/OmDialog.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "core/action/History.h"
#include "project/admin/gui/AdmInfoDialog.h"
#include "project/commands/ParsellHandling.h"

#include <memory>

namespace {

void AdmInfoKommando(Tavo& app) {
    Parsell* p = app.GiParsell();
    if (!p || !p->IsOpen()) return;
    AdmInfo kopi = p->GiAdmInfo();
    auto ark = OpprettAdmInfoDialog(app.GiFrame(), kopi);
    if (ark->Execute() != StandardDialog::IDOK) return;
    ParsellHandling::SettAdmInfo kommando(*p, kopi);
    Action::GlobalHistory::Instance()->Execute(kommando);
}

}  // namespace

void KobleInfo(Tavo& app) {
    app.BindKommando(Tavo::CM_ADMINFO, [&app] { AdmInfoKommando(app); });
    app.BindKommando(Tavo::CM_OM, [&app] {
        OmDialog dlg(app.GiFrame(), 0);
        dlg.Execute();
    });
    app.SettSplash([](QWidget* eier) {
        auto* splash = new OmDialog(eier, 2000);
        splash->Create();
        splash->repaint();
    });
}
