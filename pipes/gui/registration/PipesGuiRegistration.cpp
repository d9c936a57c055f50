/*
 * Enters the pipe sheets, the pipe list and the culvert table in the view register. Each entry
 * carries a function that finds the view's data in a given project and builds the view on it, so
 * no view is made at registration.
 */
#include "pipes/gui/registration/PipesGuiRegistration.h"

#include "pipes/culverts/Stikkrenner.h"
#include "pipes/gui/LedningListeView.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneView.h"
#include "pipes/model/Ledninger.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterPipesViews() {
    RegistrerVisning(
        LedningerView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Ledninger* ledninger = FinnDel<Ledninger>(prosjekt);
            // The view takes a reference, so a project without pipes must give null here.
            return ledninger ? new LedningerView(*ledninger) : nullptr;
        },
        "ledninger");
    RegistrerVisning(
        LedningListeView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Ledninger* ledninger = FinnDel<Ledninger>(prosjekt);
            return ledninger ? new LedningListeView(*ledninger) : nullptr;
        },
        "ledninger");
    RegistrerVisning(
        StikkrenneView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Stikkrenner* stikkrenner = FinnDel<Stikkrenner>(prosjekt);
            // Null again when the project has no culvert table.
            return stikkrenner ? new StikkrenneView(*stikkrenner) : nullptr;
        },
        "stikkrenner");
}
