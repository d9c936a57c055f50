/*
 * Adds the framework's persistent classes to the registration it is given, by type alone and
 * without keeping any state. The scale classes go in together, since MaalestokkCache stores
 * XYMaalestokk pairs and each pair stores two Maalestokk objects.
 */
#include "ui/registration/UiRegistration.h"

#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/grid/RutenettGenerator.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/grid/RutenettTegner.h"
#include "ui/scale/Maalestokk.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

void RegisterUiClasses(Persistent::Registration& registration) {
    registration.Add<Tegner>();
    registration.Add<Penn>();
    registration.Add<Fyll>();
    registration.Add<Skrift>();
    registration.Add<Maalestokk>();
    registration.Add<XYMaalestokk>();
    registration.Add<MaalestokkCache>();
    registration.Add<RutenettGenerator>();
    registration.Add<RutenettTegner>();
    registration.Add<RutenettSystemTegner>();
    registration.Add<GrafiskVindu::Egenskaper>();
}
