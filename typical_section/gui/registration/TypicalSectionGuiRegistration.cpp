/*
 * Registers two kinds of view, each under its class key with a factory that finds the typical
 * section in the given project and makes a view on it.
 */
#include "typical_section/gui/registration/TypicalSectionGuiRegistration.h"

#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/NormalprofilView.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/gui/services/Visningsregister.h"

void RegisterTypicalSectionViews() {
    RegistrerVisning(
        NormalprofilView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Normalprofil* n = FinnDel<Normalprofil>(prosjekt);
            // A project without a typical section gives null instead of a widget, so the code that
            // opens views must handle that.
            return n ? new NormalprofilView(*n) : nullptr;
        },
        "normalprofil");
    RegistrerVisning(
        NormalprofilParameterView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            Normalprofil* n = FinnDel<Normalprofil>(prosjekt);
            return n ? new NormalprofilParameterView(*n, NormalprofilParameterView::kStandardParameter, 0) : nullptr;
        },
        "normalprofilparameter");
}
