/*
 * Enters the vertical alignment's storable classes in the registry passed in: the model, the
 * editing commands and the drawing and window-settings classes. StartUp hands the function to
 * Persistent::StartUp along with those of the other subsystems. It keeps no state of its own and
 * calls nothing but Add.
 */
#include "alignment/vertical/registration/VerticalRegistration.h"

#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "alignment/vertical/draw/VertikalkurvaturVinduEgenskaper.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/model/Vinkelpunkt.h"

void RegisterVerticalClasses(Persistent::Registration& registration) {
    using namespace VertikalkurvaturHandling;
    registration.Add<Vinkelpunkt>();
    registration.Add<Vertikalkurvatur>();
    registration.Add<TilfoeyVinkelpunkt>();
    registration.Add<EndreVinkelpunkt>();
    registration.Add<EndreRadius>();
    registration.Add<EndreKurvepunkt>();
    registration.Add<SlettVinkelpunkt>();
    registration.Add<Hoeydeforskyv>();
    registration.Add<FlyttTangent>();
    registration.Add<EndreStigning>();
    registration.Add<VertikalkurvaturTegner>();
    registration.Add<VertikalkurvaturVinduEgenskaper>();
}
