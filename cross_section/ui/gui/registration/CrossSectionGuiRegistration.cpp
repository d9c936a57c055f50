/*
 * Puts three views of the station table in the view register, each with its class key, a maker and
 * a short name. A maker receives the project document, looks up its Profilinndeling with FinnDel
 * and builds the view on it.
 */
#include "cross_section/ui/gui/registration/CrossSectionGuiRegistration.h"

#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterCrossSectionViews() {
    RegistrerVisning(
        ProfilinndelingView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            // A project without a station table gives null instead of a view, here and in the two
            // makers below.
            Profilinndeling* tabell = FinnDel<Profilinndeling>(prosjekt);
            return tabell ? new ProfilinndelingView(*tabell) : nullptr;
        },
        "profilinndeling");
    RegistrerVisning(
        ProfilDataView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Profilinndeling* tabell = FinnDel<Profilinndeling>(prosjekt);
            return tabell ? new ProfilDataView(*tabell) : nullptr;
        },
        "tverrprofildata");
    RegistrerVisning(
        GrafiskProfilView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Profilinndeling* tabell = FinnDel<Profilinndeling>(prosjekt);
            return tabell ? new GrafiskProfilView(*tabell) : nullptr;
        },
        "tverrprofil");
}
