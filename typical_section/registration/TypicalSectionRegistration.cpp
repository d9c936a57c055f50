#include "typical_section/registration/TypicalSectionRegistration.h"

#include "typical_section/variables/VariabelDoc.h"

void RegisterTypicalSectionClasses(Persistent::Registration& registration) {
    registration.Add<VariabelDoc>();
    registration.Add<FlatVariabelDoc>();
    registration.Add<InterpolertVariabelDoc>();
}
