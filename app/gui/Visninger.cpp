#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Tavo.h"
#include "app/gui/Visningsfabrikk.h"
#include "ground/map/gui/KartTegnerDlg.h"
#include "project/document/Parsell.h"
#include "project/profile/gui/LengdeprofilVindu.h"

void RegistrerProgrammetsVisninger() {
    RegistrerVisning(VerticalViews::kDataViewKlasse, [](Parsell& p) -> QWidget* {
        Vertikalkurvatur* kurvatur = p.GiVertikalkurvatur();
        return kurvatur ? VerticalViews::LagVertikalVisning(VerticalViews::kDataViewKlasse, *kurvatur) : nullptr;
    });
    // The longitudinal profile (command 292).
    RegistrerVisning(LengdeprofilView::kKlasse, [](Parsell& p) -> QWidget* {
        return p.IsOpen() ? new LengdeprofilView(p) : nullptr;
    });
    // The map drawer's dialog names feature codes from the application's register.
    KartTegnerDlg::SettRegisterkilde([]() -> const tkl::sosi::FeatureRegister* {
        Tavo* tavo = Tavo::Instans();
        if (!tavo) return nullptr;
        try {
            return &tavo->GiTemakodeRegister();
        } catch (const std::exception&) {
            return nullptr;
        }
    });
}
