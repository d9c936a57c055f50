/*
 * Registers a factory for the table view under its class name; when called, it looks up the
 * project's vertical alignment and returns null if the project has none.
 */
#include "alignment/vertical/gui/registration/VerticalGuiRegistration.h"

#include "alignment/vertical/gui/VerticalViews.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterVerticalViews() {
    RegistrerVisning(
        VerticalViews::kDataViewKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Vertikalkurvatur* kurvatur = FinnDel<Vertikalkurvatur>(prosjekt);
            return kurvatur ? VerticalViews::LagVertikalVisning(VerticalViews::kDataViewKlasse, *kurvatur) : nullptr;
        },
        "vertikalkurvatur");
}
