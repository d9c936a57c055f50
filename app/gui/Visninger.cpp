#include "app/gui/Visninger.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "app/gui/Visningsfabrikk.h"
#include "pipes/gui/LedningListeView.h"
#include "pipes/gui/StikkrenneView.h"
#include "project/document/Parsell.h"

void RegistrerProgrammetsVisninger() {
    RegistrerVisning(VerticalViews::kDataViewKlasse, [](Parsell& p) -> QWidget* {
        Vertikalkurvatur* kurvatur = p.GiVertikalkurvatur();
        return kurvatur ? VerticalViews::LagVertikalVisning(VerticalViews::kDataViewKlasse, *kurvatur) : nullptr;
    });
    RegistrerVisning("class LedningListeView", [](Parsell& p) -> QWidget* {
        Ledninger* ledninger = p.GiLedninger();
        return ledninger ? new LedningListeView(*ledninger) : nullptr;
    });
    RegistrerVisning("class StikkrenneView", [](Parsell& p) -> QWidget* {
        Stikkrenner* stikkrenner = p.GiStikkrenner();
        return stikkrenner ? new StikkrenneView(*stikkrenner) : nullptr;
    });
}
