#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Visningsfabrikk.h"
#include "ground/boundaries/gui/LagskilleVisninger.h"
#include "project/document/Parsell.h"

void RegistrerProgrammetsVisninger() {
    // The point views of the measured boundaries, which the cross-section data view
    // asks each boundary for.
    RegistrerLagskilleVisninger();

    RegistrerVisning(VerticalViews::kDataViewKlasse, [](Parsell& p) -> QWidget* {
        Vertikalkurvatur* kurvatur = p.GiVertikalkurvatur();
        return kurvatur ? VerticalViews::LagVertikalVisning(VerticalViews::kDataViewKlasse, *kurvatur) : nullptr;
    });
}
