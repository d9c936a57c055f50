/*
 * Adds the typical section's persistent classes to the registration it is given, one call per
 * type: first the model classes, from the single parameter up to the whole section, then the
 * commands that act on them. It keeps no state of its own.
 */
#include "typical_section/registration/TypicalSectionRegistration.h"

#include "typical_section/commands/NormalprofilHandling.h"
#include "typical_section/commands/VariabelPunktKommandoer.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "typical_section/model/NormalprofilParametre.h"

void RegisterTypicalSectionClasses(Persistent::Registration& registration) {
    registration.Add<Normalprofil::Parameter>();
    registration.Add<Normalprofil::Parametre::Side_>();
    registration.Add<Normalprofil::Parametre>();
    registration.Add<Normalprofil>();
    // From here on the entries are commands rather than parts of the model.
    registration.Add<NormalprofilHandling::SettParameter>();
    registration.Add<NormalprofilHandling::Ny>();
    registration.Add<NormalprofilHandling::Opprydding>();
    registration.Add<NormalprofilHandling::SettUtstrekning>();
    registration.Add<TilfoeyVariabelPunkt>();
    registration.Add<EndreVariabelPunkt>();
    registration.Add<SlettVariabelPunkt>();
}
