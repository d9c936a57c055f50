/*
 * Enters nine printing classes, drawers and print jobs alike, in the registration it is handed,
 * one Add call for each.
 */
#include "printing/registration/PrintingRegistration.h"

#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/draw/TittelfeltTegner.h"
#include "printing/draw/UtskriftTegner.h"
#include "printing/info/UtskriftInfo.h"
#include "printing/job/Utskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/plan/HorisontalplanUtskrift.h"

void RegisterPrintingClasses(Persistent::Registration& registration) {
    // Add takes the class as its template argument, so a class added to this list also needs its
    // header included above.
    registration.Add<UtskriftTegner>();
    registration.Add<Utskrift>();
    registration.Add<UtskriftInfo>();
    registration.Add<UtskriftBatch>();
    registration.Add<TittelfeltTegner>();
    registration.Add<TverrprofilUtskriftTegner>();
    registration.Add<TverrprofilUtskrift>();
    registration.Add<HorisontalplanUtskriftTegner>();
    registration.Add<HorisontalplanUtskrift>();
}
