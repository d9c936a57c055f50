#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Tavo.h"
#include "app/gui/Visningsfabrikk.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "ground/boundaries/gui/LagskilleVisninger.h"
#include "ground/map/gui/KartTegnerDlg.h"
#include "pipes/gui/LedningListeView.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneView.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "project/document/Parsell.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "reports/quantities/gui/KostnaderView.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/NormalprofilView.h"
#include "typical_section/gui/NormalprofilVisninger.h"

#include <QWidget>

void RegistrerProgrammetsVisninger() {
    // The point views of the measured boundaries, which the cross-section data view
    // asks each boundary for.
    RegistrerLagskilleVisninger();

    RegistrerVisning(VerticalViews::kDataViewKlasse, [](Parsell& p) -> QWidget* {
        Vertikalkurvatur* kurvatur = p.GiVertikalkurvatur();
        return kurvatur ? VerticalViews::LagVertikalVisning(VerticalViews::kDataViewKlasse, *kurvatur) : nullptr;
    });

    // The quantities view opens the cross-section windows of its selected row through
    // the factory, on the open project.
    RegistrerVisning(MengdeberegningView::kKlasse, [](Parsell& p) -> QWidget* {
        return p.IsOpen() ? new MengdeberegningView(p) : nullptr;
    });
    MengdeberegningView::SettVisningsaapner([](const std::string& klassenavn) {
        Tavo* tavo = Tavo::Instans();
        if (!tavo) return false;
        // Every cost view shows the one table of unit prices: an open one is brought up.
        if (klassenavn == KostnaderView::kKlasse && tavo->AktiverVisning(klassenavn)) return true;
        return tavo->VisVisning(klassenavn) != nullptr;
    });
    // The cost view: "Vis/Kostnader", the quantities view's shortcut menu and the
    // window arrangements.
    RegistrerVisning(KostnaderView::kKlasse, [](Parsell& p) -> QWidget* {
        return p.IsOpen() ? new KostnaderView(p) : nullptr;
    });
    RegistrerVisning("class LedningListeView", [](Parsell& p) -> QWidget* {
        Ledninger* ledninger = p.GiLedninger();
        return ledninger ? new LedningListeView(*ledninger) : nullptr;
    });
    RegistrerVisning("class StikkrenneView", [](Parsell& p) -> QWidget* {
        Stikkrenner* stikkrenner = p.GiStikkrenner();
        return stikkrenner ? new StikkrenneView(*stikkrenner) : nullptr;
    });
    // The pipe sheets open the pipe list (4970) as a view of its own.
    RegistrerVisning("class LedningerView", [](Parsell& p) -> QWidget* {
        Ledninger* ledninger = p.GiLedninger();
        return ledninger ? new LedningerView(*ledninger) : nullptr;
    });
    LedningerView::SettVisningsaapner([](const std::string& klassenavn) {
        Tavo* tavo = Tavo::Instans();
        return tavo && tavo->VisVisning(klassenavn) != nullptr;
    });
    // The cross-section list and the two viewers, all on the station table; the
    // list opens new viewers of its selected cross-section as the menu does.
    RegistrerVisning("class ProfilinndelingView", [](Parsell& p) -> QWidget* {
        Profilinndeling* tabell = p.GiProfilinndeling();
        return tabell ? new ProfilinndelingView(*tabell) : nullptr;
    });
    RegistrerVisning("class ProfilDataView", [](Parsell& p) -> QWidget* {
        Profilinndeling* tabell = p.GiProfilinndeling();
        return tabell ? new ProfilDataView(*tabell) : nullptr;
    });
    RegistrerVisning("class GrafiskProfilView", [](Parsell& p) -> QWidget* {
        Profilinndeling* tabell = p.GiProfilinndeling();
        return tabell ? new GrafiskProfilView(*tabell) : nullptr;
    });
    ProfilinndelingView::SettVisningsaapner([](const std::string& klassenavn) {
        if (Tavo* app = Tavo::Instans()) app->VisVisning(klassenavn);
    });

    // The typical section: its window (285) and the parameter view (286), which the
    // parameter list also opens on a cell; those are wrapped in an MDI child as well.
    RegistrerVisning(NormalprofilVisninger::kNormalprofilView, [](Parsell& p) -> QWidget* {
        Normalprofil* n = p.GiNormalprofil();
        return n ? new NormalprofilView(*n) : nullptr;
    });
    RegistrerVisning(NormalprofilVisninger::kNormalprofilParameterView, [](Parsell& p) -> QWidget* {
        Normalprofil* n = p.GiNormalprofil();
        return n ? new NormalprofilParameterView(*n, NormalprofilParameterView::kStandardParameter, 0) : nullptr;
    });
    NormalprofilVisninger::SettAapner([](QWidget* visning, const std::string& klassenavn) {
        Tavo* tavo = Tavo::Instans();
        if (tavo && tavo->EvNyVisning(visning, klassenavn)) return;
        visning->setAttribute(Qt::WA_DeleteOnClose);
        visning->show();
    });
    // The longitudinal profile (command 292).
    RegistrerVisning(LengdeprofilView::kKlasse, [](Parsell& p) -> QWidget* {
        return p.IsOpen() ? new LengdeprofilView(p) : nullptr;
    });
    // The horizontal plan (command 290).
    RegistrerVisning(HorisontalplanView::kKlasse, [](Parsell& p) -> QWidget* {
        return p.IsOpen() ? new HorisontalplanView(p) : nullptr;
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
