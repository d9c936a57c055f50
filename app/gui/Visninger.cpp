#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Visningsfabrikk.h"
#include "project/document/Parsell.h"

void RegistrerProgrammetsVisninger() {
    RegistrerVisning(VerticalViews::kDataViewKlasse, [](Parsell& p) -> QWidget* {
        Vertikalkurvatur* kurvatur = p.GiVertikalkurvatur();
        return kurvatur ? VerticalViews::LagVertikalVisning(VerticalViews::kDataViewKlasse, *kurvatur) : nullptr;
    });
}
