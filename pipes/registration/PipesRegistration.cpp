/*
 * Adds the stored classes of pipes and culverts to the registration it is given: points, pipes and
 * their documents, the command classes and the drawers. Each class has its own line, so a new
 * stored class must be added here as well.
 */
#include "pipes/registration/PipesRegistration.h"

#include "pipes/commands/LedningHandling.h"
#include "pipes/culverts/StikkrenneHandling.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/draw/LedningerTegner.h"
#include "pipes/draw/StikkrenneTegner.h"
#include "pipes/model/Ledninger.h"

// The two using directives let the command classes be named without their namespace; a name
// declared in both would be ambiguous here.
void RegisterPipesClasses(Persistent::Registration& registration) {
    using namespace LedningerHandling;
    using namespace StikkrenneHandling;
    registration.Add<Ledningsknekk>();
    registration.Add<Ledning>();
    registration.Add<Ledninger>();
    registration.Add<TilfoeyLedningsknekk>();
    registration.Add<EndreLedningsknekk>();
    registration.Add<SlettLedningsknekk>();
    registration.Add<TilfoeyLedning>();
    registration.Add<EndreLedning>();
    registration.Add<SlettLedning>();
    registration.Add<FlyttLedning>();
    registration.Add<KopierElement>();
    registration.Add<Stikkrenne>();
    registration.Add<Stikkrenner>();
    registration.Add<TilfoeyStikkrenne>();
    registration.Add<EndreStikkrenne>();
    registration.Add<SlettStikkrenne>();
    registration.Add<LedningTegner>();
    registration.Add<LedningerTegner>();
    registration.Add<StikkrenneTegner>();
}
