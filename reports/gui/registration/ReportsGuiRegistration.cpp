/*
 * Registers, for each of the two quantity views, a function that makes the view for a given
 * document.
 */
#include "reports/gui/registration/ReportsGuiRegistration.h"

#include "project/document/Parsell.h"
#include "reports/quantities/gui/KostnaderView.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterReportViews() {
    RegistrerVisning(
        MengdeberegningView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            // The function receives a general document; one that is no Parsell, or is not open,
            // gives a null pointer instead of a view.
            auto* p = dynamic_cast<Parsell*>(&prosjekt);
            return p && p->IsOpen() ? new MengdeberegningView(*p) : nullptr;
        },
        "mengder");
    RegistrerVisning(
        KostnaderView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            auto* p = dynamic_cast<Parsell*>(&prosjekt);
            return p && p->IsOpen() ? new KostnaderView(*p) : nullptr;
        },
        "mengder");
}
