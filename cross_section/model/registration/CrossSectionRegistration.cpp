/*
 * Adds the persistent classes of the cross-section model to the registry the caller passes in, and
 * keeps no state of its own. SettLagskille::Memento is added as a class in its own right beside
 * its command; being nested, it can be named only because the included header defines
 * SettLagskille in full.
 */
#include "cross_section/model/registration/CrossSectionRegistration.h"

#include "cross_section/model/commands/ProfilinndelingHandling.h"
#include "cross_section/model/commands/TverrprofilHandling.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/model/stations/Sideforskyvning.h"

void RegisterCrossSectionClasses(Persistent::Registration& registration) {
    registration.Add<Tverrprofil>();
    registration.Add<EnkeltTverrprofil>();
    registration.Add<Profilinndeling>();
    registration.Add<Sideforskyvning>();
    registration.Add<TverrprofilHandling::SettHoeyde>();
    registration.Add<TverrprofilHandling::SettDybde>();
    registration.Add<TverrprofilHandling::SettLagskille>();
    registration.Add<TverrprofilHandling::SettLagskille::Memento>();
    registration.Add<ProfilinndelingHandling::TilfoeyTverrprofil>();
    registration.Add<ProfilinndelingHandling::EndreTverrprofil>();
    registration.Add<ProfilinndelingHandling::SlettTverrprofil>();
}
