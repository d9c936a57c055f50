/*
 * Adds the persistent classes of the project library to the registration handed in, one call per
 * class. Nested types, such as the contact in AdmInfo and the commands in ParsellHandling, have
 * calls of their own beside the classes around them.
 */
#include "project/registration/ProjectRegistration.h"

#include "core/registration/Registration.h"
#include "project/admin/AdmInfo.h"
#include "project/commands/ParsellHandling.h"
#include "project/profile/LengdeprofilTegner.h"
#include "project/profile/LengdeprofilVinduEgenskaper.h"
#include "project/quantities/Korreksjonsfaktorer.h"
#include "project/state/ProsjektTilstand.h"
#include "project/state/Vindusarrangement.h"
#include "project/tools/OpprettLedning.h"

void RegisterProjectClasses(Persistent::Registration& registration) {
    registration.Add<AdmInfo::Kontakt>();
    registration.Add<AdmInfo>();
    registration.Add<Massebalanse::Korreksjonsfaktorer>();
    registration.Add<ProsjektTilstand>();
    registration.Add<Vindusarrangement>();
    // The profile drawer is registered as well as the window properties that hold it, just as the
    // window arrangement is beside the project state that embeds it.
    registration.Add<LengdeprofilTegner>();
    registration.Add<LengdeprofilVinduEgenskaper>();
    registration.Add<ParsellHandling::SettAdmInfo>();
    registration.Add<ParsellHandling::SettKorreksjonsfaktorer>();
    registration.Add<ParsellHandling::Tverrprofilering>();
    registration.Add<ParsellHandling::Import>();
    registration.Add<OpprettLedning::Parametre>();
}
