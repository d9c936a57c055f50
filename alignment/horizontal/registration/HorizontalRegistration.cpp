/*
 * Enters the persistent classes of the horizontal alignment in one registration: the three element
 * kinds, the older element record, the table itself and the drawing settings.
 */
#include "alignment/horizontal/registration/HorizontalRegistration.h"

#include "alignment/horizontal/commands/HorisontalkurvaturHandling.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/draw/HorisontalkurvaturTegner.h"
#include "alignment/horizontal/draw/HorisontalkurvaturVinduEgenskaper.h"
#include "alignment/horizontal/persistence/HKElement.h"

void RegisterHorizontalClasses(Persistent::Registration& registration) {
    registration.Add<hkurv::Rettlinje>();
    registration.Add<hkurv::Sirkelbue>();
    registration.Add<hkurv::Klotoide>();
    registration.Add<HKElement>();
    registration.Add<Horisontalkurvatur>();
    registration.Add<HorisontalkurvaturTegner>();
    registration.Add<HorisontalkurvaturVinduEgenskaper>();
    // The command classes are entered by a function of their own, into the same registration.
    RegisterHorizontalCommandClasses(registration);
}
