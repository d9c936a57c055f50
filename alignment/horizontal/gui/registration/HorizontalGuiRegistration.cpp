/*
 * Ties the class name of the alignment's table view to a factory that makes the view for a given
 * document.
 */
#include "alignment/horizontal/gui/registration/HorizontalGuiRegistration.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterHorizontalViews() {
    RegistrerVisning(
        HorisontalkurvaturDataView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Horisontalkurvatur* hk = FinnDel<Horisontalkurvatur>(prosjekt);
            // A document without a horizontal alignment gets null instead of a view.
            return hk ? new HorisontalkurvaturDataView(*hk) : nullptr;
        },
        "horisontalkurvatur");
}
