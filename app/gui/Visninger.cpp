#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Visningsfabrikk.h"
#include "app/gui/Tavo.h"
#include "project/document/Parsell.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/NormalprofilView.h"
#include "typical_section/gui/NormalprofilVisninger.h"

#include <QWidget>

void RegistrerProgrammetsVisninger() {
    RegistrerVisning(VerticalViews::kDataViewKlasse, [](Parsell& p) -> QWidget* {
        Vertikalkurvatur* kurvatur = p.GiVertikalkurvatur();
        return kurvatur ? VerticalViews::LagVertikalVisning(VerticalViews::kDataViewKlasse, *kurvatur) : nullptr;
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
