/*
 * Adds the bands, the drawer and the print job to the persistence registration it is given.
 */
#include "printing/bands/registration/BandsRegistration.h"

#include "printing/bands/bands/HoeydeRubrikk.h"
#include "printing/bands/bands/LedningRubrikk.h"
#include "printing/bands/bands/LengdeprofilRubrikk.h"
#include "printing/bands/bands/StikkrenneRubrikk.h"
#include "printing/bands/bands/VegRubrikker.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"

void RegisterBandClasses(Persistent::Registration& registration) {
    // A new drawing no longer gets this band, but LengdeprofilUtskriftTegner::Read still converts
    // it from version 1 and 2 data, so the entry has to stay.
    registration.Add<LedningRubrikk>();
    registration.Add<LedningerRubrikk>();
    registration.Add<StikkrenneRubrikk>();
    registration.Add<LengdeprofilUtskriftTegner>();
    registration.Add<LengdeprofilUtskrift>();
    registration.Add<LengdeprofilRubrikk>();
    registration.Add<TverrfallRubrikk>();
    registration.Add<TerrengHoeydeRubrikk>();
    registration.Add<KonstruksjonHoeydeRubrikk>();
    registration.Add<BreddeutvidelseRubrikk>();
    registration.Add<HorisontalkurvaturRubrikk>();
    registration.Add<VertikalkurvaturRubrikk>();
    registration.Add<OverbygningRubrikk>();
}
