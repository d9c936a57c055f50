/*
 * Supplies only construction and teardown for two abstract classes; the profile leaves the message
 * channel when destroyed.
 */
#include "cross_section/model/profile/Konstruksjonsprofil.h"

Planum::Planum(int flate, double profilnummer, bool registrer)
    : Lagskille(flate, profilnummer, registrer, false) {}

Planum::~Planum() = default;

Konstruksjonsprofil::Konstruksjonsprofil(bool registrer) : Komponent(registrer, true) {}

Konstruksjonsprofil::~Konstruksjonsprofil() { Avregistrer(); }
