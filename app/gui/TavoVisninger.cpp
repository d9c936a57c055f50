/*
 * Makes the table of the horizontal alignment available by class name in two places: the register
 * of view makers and the factory function held by the application object. Either way the view is
 * built on the project's own alignment, and a missing alignment gives null instead of a window.
 */
#include "app/gui/TavoVisninger.h"

#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "app/gui/Tavo.h"
#include "app/gui/Visningsfabrikk.h"
#include "project/document/Parsell.h"

#include <string>

namespace {

constexpr const char* kHorisontalkurvaturKlasse = "class HorisontalkurvaturDataView";

Horisontalkurvatur* aapenHorisontalkurvatur(const Tavo& tavo) {
    Parsell* parsell = tavo.GiParsell();
    return parsell ? parsell->GiHorisontalkurvatur() : nullptr;
}

}  // namespace

void KobleHorisontalkurvaturVisning(Tavo& tavo) {
    // Known to the view factory by its class name, so that window arrangements and the
    // "Vis" menu make it on the open project.
    RegistrerVisning(kHorisontalkurvaturKlasse, [](Parsell& p) -> QWidget* {
        Horisontalkurvatur* hk = p.GiHorisontalkurvatur();
        return hk ? new HorisontalkurvaturDataView(*hk) : nullptr;
    });
    // The earlier factory is copied before the new one takes its place, so that names not matched
    // here still reach it.
    Tavo::Visningsfabrikk forrige = tavo.GiVisningsfabrikk();
    tavo.SettVisningsfabrikk([&tavo, forrige](const std::string& klasse) -> QWidget* {
        if (klasse == kHorisontalkurvaturKlasse || klasse == HorisontalkurvaturDataView::kNavn) {
            // Looked up at each call, so a project opened after the wiring is found.
            Horisontalkurvatur* hk = aapenHorisontalkurvatur(tavo);
            return hk ? new HorisontalkurvaturDataView(*hk) : nullptr;
        }
        return forrige ? forrige(klasse) : nullptr;
    });
}

void KobleVisninger(Tavo& tavo) { KobleHorisontalkurvaturVisning(tavo); }
