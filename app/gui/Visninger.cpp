#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Tavo.h"
#include "app/gui/Visningsfabrikk.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "ground/boundaries/gui/LagskilleVisninger.h"
#include "project/document/Parsell.h"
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
}
