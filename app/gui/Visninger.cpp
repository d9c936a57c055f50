#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Visningsfabrikk.h"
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
}
